/*
 * Follows the Schema Preview dock through an edit, its undo and its redo, with the dock open and
 * then closed, in an editor that has opened a copy of the sample. The canvas selection decides
 * which feature type is shown, and the leaves of the preview's tree are compared after events have
 * been drained. The same item pointer must survive the edit, which tells a refresh from a rebuild.
 * Closing the dock has to freeze the tree and opening it has to bring it up to date.
 */
#include "zyvtest.h"
#include "editorfixture.h"

#include "canvas/tlcanvas.h"
#include "docking/cdockwidget.h"
#include "document/tlsuperdocscopedoperation.h"
#include "editors/schemapreviewtreeview.h"
#include "editors/tlschemapreviewdetailsitem.h"
#include "editors/tlschemapreviewdlg.h"
#include "mainwindow/tlmainwindow.h"
#include "navigator/tlsuperdocview.h"
#include "widgets/qzyvinteraction.h"
#include "wsmodel/recordnodemgr.h"
#include "wsmodel/tlattribute.h"
#include "wsmodel/tlfeaturetype.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlrecordnode.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocoperationstack.h"

#include <QAction>
#include <QFile>
#include <QTemporaryDir>
#include <QTreeView>

namespace {

// The leaves of the shown preview, in order.
QStringList previewLeaves(const TLSchemaPreviewDlg* panel)
{
    QStringList leaves;
    // Without a current item the model stays null, the loop is not entered and the list comes back
    // empty.
    const TLSchemaPreviewDetailsItem* item = panel->currentItem();
    const QAbstractItemModel* model = item ? item->treeView()->model() : nullptr;
    // The tree has two levels: groups on top, attributes or geometry below. Group names are left
    // out, so the expected lists hold leaves alone.
    for (int g = 0; model && g < model->rowCount(); ++g)
        for (int r = 0; r < model->rowCount(model->index(g, 0)); ++r)
            leaves.append(model->index(r, 0, model->index(g, 0)).data().toString());
    return leaves;
}

// Returns the first node of that name, or null when there is none, which the caller checks.
TLRecordNode* recordNodeNamed(TLMainDoc* main, const QString& name)
{
    for (TLRecordNode* node : main->recordNodeMgr()->getList())
        if (node->name() == name)
            return node;
    return nullptr;
}

} // namespace

// The Schema Preview dock of the whole editor on the sample: an undoable edit of the shown feature type
// under the same selection updates the tree, its undo too (the window refreshes its docks after each step);
// with the dock closed the panel keeps still and catches up when the dock is opened again.
class TestSchemaPreviewDock : public QObject
{
    Q_OBJECT

private slots:
    void init() { QZYVInteraction::clear(); }

    void editsAndUndoUpdateTheShownSchema()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("sample.zqw"));
        EditorFixture e;
        QVERIFY(e.ok);
        QVERIFY(QFile::copy(zyvtest::sourceDir() + QStringLiteral("/examples/sample.zqw"), path));
        // QFile::copy carries the permissions over, so a copy from a read-only source tree has to
        // be made writable.
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        // The answer must be waiting before the command runs, as the file dialog takes it while
        // trigger() is still executing.
        QZYVInteraction::pushAnswer(QStringLiteral("Open"), path);
        e.command(QStringLiteral("FileOpen"))->trigger();
        TLMainDoc* main = e.doc().mainDocument();
        e.window()->superView()->setActiveDocument(main);
        ads::CDockWidget* dock = e.window()->getDockWidget(QStringLiteral("schema preview"));
        QVERIFY(dock);
        QVERIFY(dock->isClosed());
        // Found by its text with the mnemonic "&" stripped. text() returns a copy, so the action's
        // own label is not changed.
        for (QAction* action : e.window()->findChildren<QAction*>())
            if (action->text().remove(QLatin1Char('&')) == QLatin1String("Show Schema Preview"))
                action->trigger();
        zyvtest::drainEvents();
        TLSchemaPreviewDlg* panel = e.window()->schemaPreviewPanel();
        QVERIFY(panel && panel->isVisible());

        TLRecordNode* parks = recordNodeNamed(main, QStringLiteral("parks"));
        QVERIFY(parks);
        TLCanvas* canvas = e.window()->superView()->currentCanvas();
        QVERIFY(canvas);
        canvas->selectObjects({parks->id()});
        zyvtest::drainEvents();
        // Kept to compare by address after the edit.
        TLSchemaPreviewDetailsItem* shown = panel->currentItem();
        QVERIFY(shown);
        const QStringList before{"park_name", "area_ha", "internal_code", "zyv_polygon"};
        QCOMPARE(previewLeaves(panel), before);

        const auto rename = [&](const QString& name) {
            // The operation ends with the lambda, so the step is complete before the caller drains
            // events. The attribute is looked up as park_name, so this works only while it still
            // has that name.
            TLSuperDocScopedOperation scope(QStringLiteral("Rename Attribute"), main, &e.doc());
            TLAttribute* attribute = parks->recordFeatureType()->attribute(QStringLiteral("park_name"));
            zqw::AttributeDef definition = attribute->attributeDef();
            definition.name = name;
            attribute->setAttributeDef(definition);
        };
        rename(QStringLiteral("park_title"));
        zyvtest::drainEvents();
        QCOMPARE(panel->currentItem(), shown); // the same selection: refreshed, not rebuilt
        QCOMPARE(previewLeaves(panel), (QStringList{"park_title", "area_ha", "internal_code", "zyv_polygon"}));
        e.doc().operationStack().undo();
        zyvtest::drainEvents();
        QCOMPARE(previewLeaves(panel), before);

        // Closed, the panel keeps what it showed through an edit; opened again it shows the edit.
        dock->toggleViewAction()->trigger();
        QVERIFY(dock->isClosed());
        // The redo repeats the rename with the dock closed. Events are drained before comparing,
        // so an unchanged tree means the panel held still, not that its refresh was late.
        e.doc().operationStack().redo();
        zyvtest::drainEvents();
        QCOMPARE(previewLeaves(panel), before);
        dock->toggleViewAction()->trigger();
        zyvtest::drainEvents();
        QVERIFY(!dock->isClosed());
        QCOMPARE(previewLeaves(panel), (QStringList{"park_title", "area_ha", "internal_code", "zyv_polygon"}));
    }
};

ZYV_TEST_MAIN(TestSchemaPreviewDock)
#include "tst_schemapreviewdock.moc"
