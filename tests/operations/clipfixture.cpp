/*
 * Builds the sample through the document model and turns documents and copies into bytes that
 * tests can compare. The undo check rests on saved(), so it notices a difference exactly when the
 * workspace text shows it. The copy helpers ask ClipboardMgr for its MIME data directly and pick
 * one format from it.
 */
#include "clipfixture.h"

#include "document/clipboardmgr.h"
#include "wsmodel/globalparametermgr.h"
#include "wsmodel/tlfeatlink.h"
#include "wsmodel/tlfeatport.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlparameterdef.h"
#include "wsmodel/tlrecordnode.h"
#include "wsmodel/tlsubdoc.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocoperationstack.h"
#include "wsmodel/tltransformernode.h"
#include "wsmodel/workspacesaver.h"

#include <QMimeData>
#include <QTest>

#include <memory>

namespace clipfixture {

ClipSample buildClipSample(TLSuperDoc& doc)
{
    TLMainDoc* main = doc.mainDocument();
    GlobalParameterMgr* mgr = main->globalParameterManager();
    for (const auto& [name, value] : {std::pair{QStringLiteral("SRC_DIR"), QStringLiteral("/data")},
                                      std::pair{QStringLiteral("TOKEN"), QStringLiteral("abc")}}) {
        TLParameterDef def;
        def.name = name;
        mgr->addGlobalParameter(mgr, name, QString(), -1, def, 0, nullptr, value);
    }
    // The keyword CSV_1 given here is what the feature type below names as its reader.
    main->addReader(QStringLiteral("CSV"), QStringLiteral("$(SRC_DIR)/roads.csv"), QStringLiteral("CSV_1"));
    ClipSample s;
    s.roads = main->addFeatureType(QStringLiteral("CSV_1"), QStringLiteral("roads"), QPointF(0, 0));
    s.fix = main->addTransformer(QStringLiteral("AttributeManager"), QStringLiteral("Fix"), QPointF(200, 0));
    s.fix->setParameterValue(QStringLiteral("ATTR_TABLE"), QStringLiteral("$(TOKEN)"));
    s.sort = main->addTransformer(QStringLiteral("Sorter"), QStringLiteral("Sort"), QPointF(400, 0));
    // Links are made between port ids, so both ends must exist first. The chain is roads, Fix,
    // Sort; the custom transformer stays unconnected.
    s.toFix = main->addFeatureLink(s.roads->outputs().first()->id(), s.fix->inputs().first()->id());
    s.toSort = main->addFeatureLink(s.fix->outputs().first()->id(), s.sort->inputs().first()->id());
    TLSubDoc* sub = doc.createSubDocument(QStringLiteral("MyCustom"));
    sub->addTransformer(QStringLiteral("Sorter"), QStringLiteral("Inner"), QPointF(0, 0));
    s.custom = main->addSubDocTransformer(sub, false, QPointF(600, 0));
    return s;
}

QByteArray saved(TLSuperDoc& doc)
{
    QString error;
    const QByteArray text = WorkspaceSaver::workspaceText(&doc, &error);
    // A failed save just warns, and the text is still returned for the caller to compare.
    if (!error.isEmpty())
        qWarning("save failed: %s", qPrintable(error));
    return text;
}

void expectExactUndoRedo(TLSuperDoc& doc, const QByteArray& before)
{
    // Taken before the first undo, while the step is still applied. On success the document is
    // left undone, equal to `before`; a failed QCOMPARE returns from this helper, not from the
    // calling test.
    const QByteArray afterDo = saved(doc);
    doc.operationStack().undoLast();
    QCOMPARE(saved(doc), before);
    doc.operationStack().redoLast();
    QCOMPARE(saved(doc), afterDo);
    doc.operationStack().undoLast();
    QCOMPARE(saved(doc), before);
}

QByteArray clipOf(TLSuperDoc& doc, const QList<unsigned long long>& ids, bool keepPersistentIds)
{
    // The caller of getMimeData owns the result; the returned byte array outlives it.
    std::unique_ptr<QMimeData> mime(ClipboardMgr::getMimeData(doc.mainDocument(), ids, {}, keepPersistentIds));
    return mime->data(kWorkspaceMimeData);
}

QByteArray headerOf(TLSuperDoc& doc, const QList<unsigned long long>& ids)
{
    std::unique_ptr<QMimeData> mime(ClipboardMgr::getMimeData(doc.mainDocument(), ids, {}, false));
    return mime->data(kTLHeaderMimeData);
}

} // namespace clipfixture
