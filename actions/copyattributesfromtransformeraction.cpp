/*
 * Reuses the target lookup, the enabled state and appendCopies of the base class, and replaces
 * only the source. Names are gathered over all output ports and mapped once, then each port's
 * attributes are added in turn with one shared set of handled names.
 */
#include "actions/copyattributesfromtransformeraction.h"

#include "actions/runnodeselectdlg.h"
#include "catalogue/zyvdatatypemgr.h"
#include "document/tlsuperdocscopedoperation.h"
#include "wsmodel/tlattribute.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlfeaturetype.h"
#include "wsmodel/tlrecordnode.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tltransformernode.h"

#include <QCoreApplication>
#include <QSet>

CopyAttributesFromTransformerAction::CopyAttributesFromTransformerAction(TLCanvas* canvas,
                                                                         unsigned long long featureTypeId,
                                                                         QObject* parent)
    : CopyAttributesFromFeatureTypeAction(canvas, featureTypeId, parent)
{
    // The base constructor has already set its own text and object name; both are replaced here.
    setText(tr("Copy Attributes Fr&om Transformer..."));
    setObjectName(QStringLiteral("CopyAttributesFromTransformer"));
}

void CopyAttributesFromTransformerAction::onTriggered()
{
    TLRecordNode* node = target();
    TLDoc* doc = node ? node->document() : nullptr;
    if (!doc || !doc->parent() || !node->recordFeatureType())
        return;
    TLTransformerNode* picked = RunNodeSelectDlg<TLTransformerNode>(
        QCoreApplication::translate("QObject", "Copy Attributes"),
        QCoreApplication::translate("QObject", "Copy Attributes From:"), doc->transformerNodes(), {}, {}, nullptr);
    if (!picked)
        return;
    targets().endEdits();
    TLSuperDocScopedOperation scope(tr("Copy Attributes From Transformer"), doc, doc->parent());
    const std::unique_ptr<ZYVDataTypeMgr> to = node->zyvDataTypeMgr();
    if (!to)
        return;
    const QList<TLFeatureType*> outputs = picked->featureTypes(TLObjProps::OutputPort);
    QList<QString> names;
    QSet<QString> seen;
    // Each name enters the list once, in the order of the ports, so the mapping is asked about no
    // name twice.
    for (const TLFeatureType* output : outputs)
        for (const TLAttribute* a : output->attributes())
            if (!seen.contains(a->name())) {
                seen.insert(a->name());
                names.append(a->name());
            }
    const QHash<QString, QString> mapped = node->recordFeatureType()->mapAttributeNames(names);
    // Must outlive the loop. With ports holding (x, y) and (y, z), the first gives x and y and the
    // second only z; a new set per port would offer y again.
    QSet<QString> handled;
    for (const TLFeatureType* output : outputs) {
        // Types are converted from the format of the port they come from, so each output brings
        // its own manager.
        const std::unique_ptr<ZYVDataTypeMgr> from = output->zyvDataTypeMgr();
        appendCopies(node, output->attributes(), from.get(), to.get(), mapped, &handled);
    }
}

#include "moc_copyattributesfromtransformeraction.cpp"
