// The right-click menus a canvas builds: the empty canvas's, the read-only canvas's, and what a right
// click on the canvas shows and runs.
#include "actions/actioncanvasfixture.h"
#include "zyvtest.h"
#include "zyvtestcatalogue.h"

#include "canvas/tlcanvasscenecontroller.h"
#include "canvas/tlgraphicsitem.h"
#include "canvas/tlgraphicsview.h"
#include "canvas/tlobjmenucreator.h"
#include "uicore/settingsmanager.h"
#include "widgets/qzyvinteraction.h"
#include "wsmodel/tlbookmarknode.h"
#include "wsmodel/tlsuperdocoperation.h"

#include <QContextMenuEvent>
#include <QMenu>

#include <memory>

namespace {

// The entries a menu shows (with `hidden`, all it holds), in order, without their mnemonic marks; "|"
// for a separator between entries, as the menu draws it.
QStringList shownEntries(const QMenu& menu, bool hidden = false)
{
    QStringList texts;
    for (QAction* action : menu.actions()) {
        if (!action->isVisible() && !hidden)
            continue;
        if (action->isSeparator()) {
            if (!texts.isEmpty() && texts.constLast() != QLatin1String("|"))
                texts << QStringLiteral("|");
            continue;
        }
        texts << QString(action->text()).remove(QLatin1Char('&'));
    }
    while (!texts.isEmpty() && texts.constLast() == QLatin1String("|"))
        texts.removeLast();
    return texts;
}

struct LoopsSetting
{
    explicit LoopsSetting(bool on)
    {
        ui::core::SettingsManager::instance()->setValue(ui::core::SettingsManager::kDataProcessingLoopsKey, on);
    }
    ~LoopsSetting()
    {
        ui::core::SettingsManager::instance()->setValue(ui::core::SettingsManager::kDataProcessingLoopsKey, true);
    }
};

} // namespace

class TestObjMenuCreator : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { zyvtest::loadCatalogue(); }
    void cleanup() { TLCanvas::setMenuHookForTests({}); }

    // The empty canvas's menu holds exactly one loop entry: the data-processing loop when that setting
    // is on, the custom transformer's loop when it is off. On the main document the custom
    // transformer's entries hide themselves, and pasting needs something copied.
    void emptyCanvasMenu_data()
    {
        QTest::addColumn<bool>("loops");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QStringList>("shown");
        const QStringList head{"Paste", "|", "Insert Annotation", "Insert Bookmark"};
        const QStringList inserts{"Insert Writer Feature Type...", "Inspector", "|", "Insert Transformer Input",
                                  "Insert Transformer Output"};
        const QStringList tail{"|", "Create Custom Transformer...", "|", "View Attached Annotations", "|",
                               "Collapse All Bookmarks", "Expand All Bookmarks"};
        const QStringList shownTail{"Insert Writer Feature Type...", "Inspector", "|", "Create Custom Transformer...", "|",
                                    "View Attached Annotations", "|", "Collapse All Bookmarks", "Expand All Bookmarks"};
        QTest::newRow("data-processing loops")
            << true << head + QStringList{"Insert Loop"} + inserts + tail
            << QStringList{"Insert Annotation", "Insert Bookmark", "Insert Loop"} + shownTail;
        QTest::newRow("transformer loops")
            << false << head + inserts + QStringList{"Insert Transformer Loop..."} + tail
            << QStringList{"Insert Annotation", "Insert Bookmark"} + shownTail;
    }
    void emptyCanvasMenu()
    {
        QFETCH(bool, loops);
        QFETCH(QStringList, entries);
        QFETCH(QStringList, shown);
        LoopsSetting setting(loops);
        LinkedActionCanvas f;
        TLObjMenuCreator creator(f.canvas.get());
        std::unique_ptr<QMenu> menu(creator.createQMenu(QPointF(100, 100)));
        QVERIFY(menu);
        QVERIFY(!menu->parent());
        QVERIFY(menu->separatorsCollapsible());
        QVERIFY2(shownEntries(*menu, true) == entries, qPrintable(shownEntries(*menu, true).join(QLatin1String(" / "))));
        QVERIFY2(shownEntries(*menu) == shown, qPrintable(shownEntries(*menu).join(QLatin1String(" / "))));
    }

    // A read-only canvas offers nothing on empty canvas and copy, zoom and help on its objects.
    void readOnlyCanvasMenus()
    {
        LinkedActionCanvas f;
        f.canvas->toggleReadOnly();
        TLCanvasSceneController* controller = f.canvas->sceneController();
        std::unique_ptr<QMenu> empty(controller->createContextMenu(nullptr, QPointF(100, 100)));
        QVERIFY(!empty);
        TLGraphicsItem* node = controller->selectableGraphicsItemFromID(f.a->id());
        QVERIFY(node);
        std::unique_ptr<QMenu> menu(controller->createContextMenu(node, QPointF()));
        QVERIFY(menu);
        QCOMPARE(shownEntries(*menu), (QStringList{"Copy", "Zoom to Transformer", "|", "Help"}));
        std::unique_ptr<QMenu> link(controller->createContextMenu(controller->graphicsItemForID(f.link->id()), QPointF()));
        QVERIFY(link);
        QCOMPARE(shownEntries(*link), (QStringList{"Copy", "Zoom to Connection", "|", "Help"}));
    }

    // A right click on a port or on what a node draws of its feature types gives that object's own
    // menu, unless other objects are selected too; a breakpoint's marker gives the breakpoint's.
    void objectsDrawnOnNodesHaveTheirOwnMenus_data()
    {
        QTest::addColumn<QString>("clicked");
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QStringList>("absent");
        QTest::newRow("output port") << "output port" << QStringList{"Connect Logger", "Insert Junction"}
                                     << QStringList{"Rename", "Properties...", "Run", "Delete"};
        QTest::newRow("input port") << "input port" << QStringList{"Insert Junction"}
                                    << QStringList{"Rename", "Properties...", "Run", "Connect Logger"};
        QTest::newRow("breakpoint") << "breakpoint" << QStringList{"Remove Breakpoint", "Edit Breakpoint..."}
                                    << QStringList{"Delete", "Properties...", "Run"};
        QTest::newRow("port with its node and another selected")
            << "output port, both selected" << QStringList{"Run", "Create Custom Transformer..."}
            << QStringList{"Insert Junction"};
    }
    void objectsDrawnOnNodesHaveTheirOwnMenus()
    {
        QFETCH(QString, clicked);
        QFETCH(QStringList, present);
        QFETCH(QStringList, absent);
        LinkedActionCanvas f;
        TLCanvasSceneController* controller = f.canvas->sceneController();
        TLObjectID id = clicked.startsWith(QLatin1String("output")) ? f.a->outputs().first()->id()
                                                                     : f.b->inputs().first()->id();
        if (clicked == QLatin1String("breakpoint")) {
            f.link->addBreakpoint();
            zyvtest::drainEvents();
            id = f.link->breakpoint()->id();
        }
        if (clicked.endsWith(QLatin1String("both selected"))) {
            f.canvas->selectObjects({f.a->id(), f.b->id()});
            zyvtest::drainEvents();
        }
        TLGraphicsItem* item = controller->graphicsItemForID(id);
        QVERIFY(item);
        std::unique_ptr<QMenu> menu(controller->createContextMenu(item, QPointF()));
        QVERIFY(menu);
        const QStringList entries = shownEntries(*menu);
        for (const QString& entry : present)
            QVERIFY2(entries.contains(entry), qPrintable(entry + QLatin1String(" missing from ") + entries.join(QLatin1String(" / "))));
        for (const QString& entry : absent)
            QVERIFY2(!entries.contains(entry), qPrintable(entry + QLatin1String(" in ") + entries.join(QLatin1String(" / "))));
    }

    // A menu's entries keep what they act on by identifier: after the object went away while the menu
    // was open, choosing them changes nothing and nothing breaks.
    void entriesOutliveTheirObjects()
    {
        LinkedActionCanvas f;
        TLCanvasSceneController* controller = f.canvas->sceneController();
        QZYVInteraction::pushAnswer(QString(), QStringLiteral("Cancel"), true);
        std::unique_ptr<QMenu> menu(controller->createContextMenu(controller->selectableGraphicsItemFromID(f.a->id()), QPointF()));
        QVERIFY(menu);
        f.doc.mainDocument()->deleteObject(f.a->id());
        zyvtest::drainEvents();
        QCOMPARE(f.doc.mainDocument()->objectWithID(f.b->id()) != nullptr, true);
        const int steps = f.doc.operationStack().count();
        for (QAction* action : menu->findChildren<QAction*>())
            if (!action->menu() && !action->isSeparator())
                action->trigger();
        QCOMPARE(f.doc.operationStack().count(), steps);
        QZYVInteraction::clear();
    }

    // A right click on empty canvas shows the canvas menu there; its insert entries place the new object
    // at the click, as one step.
    void rightClickOnEmptyCanvasInsertsThere()
    {
        LinkedActionCanvas f;
        QStringList offered;
        QString shownAs;
        TLCanvas::setMenuHookForTests([&](QMenu& menu) -> QAction* {
            offered = shownEntries(menu);
            shownAs = menu.objectName();
            for (QAction* action : menu.actions())
                if (action->text() == QLatin1String("Insert &Bookmark"))
                    return action;
            return nullptr;
        });
        QWidget* viewport = f.canvas->view()->viewport();
        const QPoint at = f.canvas->view()->mapFromScene(QPointF(150, 400));
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, viewport->mapToGlobal(at));
        QApplication::sendEvent(viewport, &event);
        QCOMPARE(shownAs, QStringLiteral("CanvasContextMenu"));
        QVERIFY2(offered.contains("Insert Bookmark"), qPrintable(offered.join('|')));
        const QList<TLNode*> bookmarks = f.doc.mainDocument()->getNodes(TLObjProps::Bookmark);
        QCOMPARE(bookmarks.size(), 1);
        QCOMPARE(f.doc.operationStack().count(), 1);
        const QPointF placed = f.canvas->mapToDocument(QPointF(150, 400));
        const QRectF area = bookmarks.first()->bounds();
        // At the click, up to the snapping of the grid.
        QVERIFY2((area.topLeft() - placed).manhattanLength() <= 4,
                 qPrintable(QStringLiteral("at (%1, %2), placed (%3, %4)")
                                .arg(placed.x()).arg(placed.y()).arg(area.left()).arg(area.top())));
    }
};

ZYV_TEST_MAIN(TestObjMenuCreator)
#include "tst_objmenucreator.moc"
