#include "commands/tltransformersremovetransformersaction.h"

#include "canvas/tlcanvas.h"
#include "commands/tlcommandcontext.h"
#include "document/rundialog.h"
#include "navigator/tlsuperdocview.h"
#include "operations/objectdeleteoperation.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlobject.h"
#include "wsmodel/tltransformernode.h"

#include <QHash>

TLTransformersRemoveTransformersAction::TLTransformersRemoveTransformersAction(QObject* parent)
    : QZYVAbstractTriggeredAction(tr("&Remove Transformers..."), QStringLiteral("TransformersRemoveTransformers"),
                                  parent)
{
    setToolTip(tr("Remove Transformers"));
    setStatusTip(tr("Remove multiple transformers"));
}

void TLTransformersRemoveTransformersAction::updateState()
{
    const TLCanvas* canvas = tlcommand::currentCanvasFor(this);
    const TLDoc* doc = canvas ? canvas->document() : nullptr;
    setEnabled(doc && !doc->transformerNodes().isEmpty() && !canvas->isReadOnly());
}

void TLTransformersRemoveTransformersAction::onTriggered()
{
    TLSuperDocView* view = tlcommand::superViewFor(this);
    TLDoc* doc = view ? view->activeDocument() : nullptr;
    if (!doc)
        return;
    const QList<TLTransformerNode*> transformers = doc->transformerNodes();
    if (transformers.isEmpty()) {
        tlcommand::showInformation(tr("No Transformers in document."));
        return;
    }
    QList<QString> labels;
    QHash<QString, unsigned long long> idOfLabel; // the last transformer bearing a label wins
    for (const TLTransformerNode* node : transformers) {
        const QString label = QStringLiteral("%1 [%2]").arg(node->name(), node->transformerTypeName());
        labels.append(label);
        idOfLabel.insert(label, node->id());
    }
    QList<QString> chosen;
    if (!RunMultiSelectDialog(tr("Remove Transformers"), labels, chosen, QString()))
        return;
    QList<unsigned long long> ids;
    for (const QString& label : std::as_const(chosen))
        ids.append(idOfLabel.value(label, TLObject::INVALID_ID));
    ids.removeAll(TLObject::INVALID_ID);
    if (ids.isEmpty())
        return;
    auto* step = new ObjectDeleteOperation(doc, ids, true, true);
    step->setDescription(chosen.size() == 1 ? tr("Remove '%0'").arg(chosen.first()) : tr("Remove Transformers"));
    step->execute(false);
}

#include "moc_tltransformersremovetransformersaction.cpp"
