// The right-click menus a canvas builds: the empty canvas's, the read-only canvas's, and what a right
// click on the canvas shows and runs.
#include "actions/actioncanvasfixture.h"
#include "zyvtest.h"
#include "zyvtestcatalogue.h"

#include "canvas/tlcanvasscenecontroller.h"
#include "canvas/tlgraphicsitem.h"
#include "canvas/tlgraphicsview.h"
#include "actions/tlobjmenucreator.h"
#include "uicore/settingsmanager.h"
#include "widgets/qzyvinteraction.h"
#include "canvas/tlcontainergraphicsitem.h"
#include "wsmodel/tlannotationnode.h"
#include "wsmodel/tlbookmarknode.h"
#include "wsmodel/tlrecordnode.h"
#include "wsmodel/tlsuperdocoperation.h"

#include <QContextMenuEvent>
#include <QMenu>

#include <memory>

namespace {

// The entries a menu shows (with `hidden`, all it holds), in order, without their mnemonic marks; "|"
// for a separator between entries, as the menu draws it.
QStringList shownEntries(const QMenu& menu, bool hidden = false)
{
    // Only the menu's own top level is walked; a submenu counts as one entry, by the text of its
    // menu action. Passing `hidden` lets a test tell an entry that is held but invisible from one
    // that was never added.
    QStringList texts;
    for (QAction* action : menu.actions()) {
        if (!action->isVisible() && !hidden)
            continue;
        // A separator is written down only after an entry, and never twice in a row. With Paste
        // hidden, "Paste | Insert Annotation" therefore comes out as just "Insert Annotation",
        // because the list is still empty when the separator arrives.
        if (action->isSeparator()) {
            if (!texts.isEmpty() && texts.constLast() != QLatin1String("|"))
                texts << QStringLiteral("|");
            continue;
        }
        // The text is copied into a new QString because `remove` edits in place. "Insert
        // &Bookmark" becomes "Insert Bookmark", which is the spelling the expected lists use.
        texts << QString(action->text()).remove(QLatin1Char('&'));
    }
    // A separator whose following entries are all hidden ends up last, so it is taken off here.
    // The test on emptiness has to come first, since `constLast` needs at least one element.
    while (!texts.isEmpty() && texts.constLast() == QLatin1String("|"))
        texts.removeLast();
    return texts;
}

// Sets the loop setting for one scope. The settings manager is a shared instance, so the value
// would otherwise reach later rows and tests; the destructor also runs when a failed QVERIFY
// returns early. It writes true and does not remember what was set before, so the tests that use
// no guard run with the setting on once a guard has gone.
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

// The object names of the entries a menu shows at its top level, in order: a submenu by its own name.
QStringList shownNames(const QMenu& menu)
{
    QStringList names;
    // Separators are dropped here instead of being collapsed, so these lists say nothing about
    // grouping. An entry without an object name still counts and appears as an empty string, which
    // is why an expected list can contain "".
    for (QAction* action : menu.actions())
        if (action->isVisible() && !action->isSeparator())
            names << (action->menu() ? action->menu()->objectName() : action->objectName());
    return names;
}

// A reader's feature type "roads" and writers as asked; "A" (an AttributeManager) into "B" (a Sorter);
// "Gone", a transformer the catalogue does not know; an annotation, a summary annotation on A; an open
// bookmark "Frame" and a collapsed one "Folded", each around nothing.
struct MenuCanvas
{
    // Fills the document first and builds the canvas on it last, so the canvas starts from the
    // finished content. The objects lie apart from each other on a coarse grid, which lets a test
    // aim at one by its position.
    explicit MenuCanvas(int writers = 0)
    {
        // Calling `main()` here works because members with initializers are constructed before the
        // constructor's body runs, so `doc` already exists.
        TLMainDoc* doc = main();
        doc->addReader(QStringLiteral("CSV"), QStringLiteral("/d/a.csv"), QStringLiteral("CSV_1"));
        // The writers are numbered from zero: two of them are OUT_0 on /d/out0.csv and OUT_1 on
        // /d/out1.csv. They get no feature types; only their number matters to the duplicate
        // entries of "roads".
        for (int i = 0; i < writers; ++i)
            doc->addWriter(QStringLiteral("CSV"), QStringLiteral("/d/out%1.csv").arg(i), QStringLiteral("OUT_%1").arg(i));
        roads = doc->addFeatureType(QStringLiteral("CSV_1"), QStringLiteral("roads"), QPointF(0, 0));
        a = doc->addTransformer(QStringLiteral("AttributeManager"), QStringLiteral("A"), QPointF(0, -300));
        b = doc->addTransformer(QStringLiteral("Sorter"), QStringLiteral("B"), QPointF(400, -300));
        // `first()` must not be called on an empty list, so both transformers need their ports by
        // now. The link leaves A and enters B, and both ends are given by port identifier.
        link = doc->addFeatureLink(a->outputs().first()->id(), b->inputs().first()->id());
        gone = doc->addTransformer(QStringLiteral("NoSuchTransformerHere"), QStringLiteral("Gone"), QPointF(0, -600));
        note = doc->addAnnotation(QStringLiteral("note"));
        note->setLocation(QPointF(400, -600));
        summary = doc->addAnnotation(QStringLiteral("summary"), a->id(), true);
        frame = doc->addBookmark(QStringLiteral("Frame"), QRectF(1000, 0, 500, 400));
        folded = doc->addBookmark(QStringLiteral("Folded"), QRectF(1000, -600, 500, 400));
        folded->setCollapsed(true);
        canvas = std::make_unique<TLCanvas>(doc);
        canvas->resize(800, 600);
        canvas->show();
        // Lets pending events run before the constructor returns, so a test can look up graphics
        // items straight away.
        zyvtest::drainEvents();
    }
    // The canvas was built on the document, so it goes first. Reverse member order would do the
    // same as long as `canvas` stays the last member; the explicit reset keeps it true if members
    // are moved.
    ~MenuCanvas() { canvas.reset(); }
    TLMainDoc* main() { return doc.mainDocument(); }
    // Must stay above `doc`, which is handed its address. Members are built in order of
    // declaration and destroyed in reverse, so the delegate exists for the whole life of the
    // document.
    ActionCanvasNotifierDelegate delegate;
    TLSuperDoc doc{&delegate};
    TLRecordNode* roads = nullptr;
    TLTransformerNode* a = nullptr;
    TLTransformerNode* b = nullptr;
    TLTransformerNode* gone = nullptr;
    TLFeatLink* link = nullptr;
    TLAnnotationNode* note = nullptr;
    TLAnnotationNode* summary = nullptr;
    TLBookmarkNode* frame = nullptr;
    TLBookmarkNode* folded = nullptr;
    std::unique_ptr<TLCanvas> canvas;
};

} // namespace

// Compares the menus of the menu creator and the scene controller with written-out lists. Qt Test
// calls each function ending in `_data` first and then runs its partner once per row, so every row
// builds a fresh document and canvas. Most tests ask for the menu directly and own it; those that
// send a real context menu event see it through the canvas's menu hook instead.
class TestObjMenuCreator : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { zyvtest::loadCatalogue(); }
    // Qt Test calls this after every test function and every data row, also after a failure. The
    // hooks capture local variables of the test by reference, and the hook is static, so one left
    // in place would write into variables that no longer exist.
    void cleanup() { TLCanvas::setMenuHookForTests({}); }

    // The empty canvas's menu holds exactly one loop entry: the data-processing loop when that setting
    // is on, the custom transformer's loop when it is off. On the main document the custom
    // transformer's entries hide themselves, and pasting needs something copied.
    void emptyCanvasMenu_data()
    {
        QTest::addColumn<bool>("loops");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QStringList>("shown");
        // `entries` is all the menu holds, `shown` what is left once entries have hidden
        // themselves. The two start differently because Paste is hidden here and the separator
        // after it then leads the menu and is dropped.
        const QStringList head{"Paste", "|", "Insert Annotation", "Insert Bookmark"};
        const QStringList inserts{"Insert Writer Feature Type...", "Inspector", "|", "Insert Transformer Input",
                                  "Insert Transformer Output"};
        const QStringList tail{"|", "Create Custom Transformer...", "|", "View Attached Annotations", "|",
                               "Collapse All Bookmarks", "Expand All Bookmarks"};
        // Between Inspector and the custom transformer entry the full menu has two separators with
        // the transformer input and output between them. Those two are hidden on the main
        // document, so the separators meet and count as one.
        const QStringList shownTail{"Insert Writer Feature Type...", "Inspector", "|", "Create Custom Transformer...", "|",
                                    "View Attached Annotations", "|", "Collapse All Bookmarks", "Expand All Bookmarks"};
        QTest::newRow("data-processing loops")
            << true << head + QStringList{"Insert Loop"} + inserts + tail
            << QStringList{"Insert Annotation", "Insert Bookmark", "Insert Loop"} + shownTail;
        // The loop entry changes place as well as text: with the setting on it follows Insert
        // Bookmark, with it off it comes after the transformer output. In the second case it
        // belongs to the entries hidden on the main document, so `shown` has no loop entry at all.
        QTest::newRow("transformer loops")
            << false << head + inserts + QStringList{"Insert Transformer Loop..."} + tail
            << QStringList{"Insert Annotation", "Insert Bookmark"} + shownTail;
    }
    void emptyCanvasMenu()
    {
        QFETCH(bool, loops);
        QFETCH(QStringList, entries);
        QFETCH(QStringList, shown);
        // Declared before the canvas and the creator, so the setting is in force when both are
        // built and is put back only after they are gone.
        LoopsSetting setting(loops);
        LinkedActionCanvas f;
        TLObjMenuCreator creator(f.canvas.get());
        std::unique_ptr<QMenu> menu(creator.createQMenu(QPointF(100, 100)));
        QVERIFY(menu);
        // `createQMenu` hands over a plain pointer that the unique_ptr deletes. A menu with a
        // parent would have a second owner, so the absence of one is part of what callers rely on.
        QVERIFY(!menu->parent());
        // This property makes QMenu merge neighbouring separators and drop those at either end.
        // `shownEntries` imitates exactly that, so its result matches the drawn menu only while
        // the property is on.
        QVERIFY(menu->separatorsCollapsible());
        QVERIFY2(shownEntries(*menu, true) == entries, qPrintable(shownEntries(*menu, true).join(QLatin1String(" / "))));
        QVERIFY2(shownEntries(*menu) == shown, qPrintable(shownEntries(*menu).join(QLatin1String(" / "))));
    }

    // What a right click offers, by the kinds of the selection and where on the canvas it fell: the
    // entries' object names in order (a submenu by its name). Entries that hide themselves where they do
    // not apply (enabling what is enabled, upgrades without a newer version, a custom transformer's
    // entries on a plain one) are not counted.
    void selectionMenus_data()
    {
        QTest::addColumn<QString>("clicked");
        QTest::addColumn<QStringList>("names");
        // The lists up to `annotate` are runs of entries that several kinds of selection share in
        // the same order. Changing one changes the expectation of each row that uses it.
        const QStringList run{"CanvasRunMenu", "VisualizeDataset"};
        const QStringList edit{"EditNodeCut", "EditNodeCopy", "EditNodeDelete", "NodeDuplicate"};
        // Three separate entries carry the same object name, so the name is repeated. The
        // comparison is on whole lists, and a missing or an extra one of them would fail the row.
        const QStringList connect{"ConnectTransformerAction", "ConnectTransformerAction", "ConnectTransformerAction"};
        const QStringList containers{"InsertBookmark", "InsertLoop"};
        const QStringList order{"EditSendToFront", "EditSendToBack"};
        const QStringList layout{"CanvasAlignMenu", "CanvasSizeMenu", "CanvasSpreadMenu"};
        const QStringList annotate{"NodeAddAnnotationNode", "ShowHideSummaryAnnotationAction"};
        QTest::newRow("one transformer")
            << "A"
            << run + edit + QStringList{"RenameNodeAction", "EnableDisableObjects", "ShowHideAction", "CanvasPanDownstreamMenu"}
                   + connect + annotate + QStringList{"CreateCustomTransformerAction"} + containers
                   + QStringList{"AutoConnectTransformerAction"} + order
                   + QStringList{"ZoomToObjectAction", "CanvasSizeMenu", "SetCreatorOrderAction", "EditProperties"};
        // Several: aligned and spread, not zoomed or renamed; nothing to upgrade.
        QTest::newRow("two transformers")
            << "A+B"
            << run + edit + QStringList{"EnableDisableObjects", "ShowHideAction"} + connect + annotate
                   + QStringList{"CreateCustomTransformerAction"} + containers + order + layout;
        // Missing: no run, copy, rename, enabling or connecting.
        QTest::newRow("missing transformer")
            << "Gone"
            << QStringList{"EditNodeDelete", "NodeAddAnnotationNode"} + containers + order
                   + QStringList{"ZoomToObjectAction", "CanvasSizeMenu", "EditProperties"};
        // Hidden instead of deleted, converted; no cut, duplicate or rename.
        QTest::newRow("summary annotation")
            << "summary"
            << QStringList{"EditNodeCopy", "EditNodeDelete", "EditSummaryAnnotationAction"} + containers + order
                   + QStringList{"ZoomToObjectAction", "CanvasSizeMenu", "FollowAttachedNodeNode"};
        QTest::newRow("annotation")
            << "note"
            << edit + QStringList{"RenameNodeAction"} + containers + order
                   + QStringList{"ZoomToObjectAction", "CanvasSizeMenu", "EditProperties", "Word Wrap", "AttachToTransformer",
                                 "AttachToTransformer", "AttachToFeatureType", "AttachToBookmarkNode"};
        // The plain annotation in the selection brings back cut and duplicate, which a summary
        // annotation alone does not get. Rename, zoom and properties drop out because more than
        // one object is selected, and `layout` takes the place of the single size menu.
        QTest::newRow("annotation and summary annotation")
            << "note+summary" << edit + containers + order + layout + QStringList{"commentBgrd"};
        // The empty string stands for an entry that has no object name. It holds the position
        // between the size menu and the properties.
        const QStringList bookmarkTail = QStringList{"RenameNodeAction", "NodeAddAnnotationNode"} + containers + order
                                         + QStringList{"ZoomToObjectAction", "CanvasSizeMenu", "", "EditProperties"};
        // The word after the space tells the test where to click: "title" aims near the upper
        // edge, "inside" at the open area. An open bookmark answers the two with different menus,
        // so they need separate rows.
        QTest::newRow("bookmark title bar")
            << "Frame title"
            << run + QStringList{"CollapseExpand", "BookmarkSticky", "SelectAllObjectsInBookmark", "CreateCustomTransformerAction"}
                   + edit + bookmarkTail;
        // Its own run, entries and zoom, then the canvas's insert entries and nothing after them.
        QTest::newRow("inside open bookmark")
            << "Frame inside"
            << run + QStringList{"CollapseExpand", "BookmarkSticky", "SelectAllObjectsInBookmark", "CreateCustomTransformerAction",
                                 "ZoomToObjectAction", "NodeAddAnnotationNode", "InsertBookmark", "InsertLoop",
                                 "WritersAddFeatureType", "InsertInspector"};
        // Folded: no duplicate, no sticky contents or selecting them.
        QTest::newRow("collapsed bookmark")
            << "Folded"
            << run + QStringList{"CollapseExpand", "CreateCustomTransformerAction", "EditNodeCut", "EditNodeCopy", "EditNodeDelete"}
                   + bookmarkTail;
        // Common end of the three rows for "roads". They differ in one name only, the duplicate
        // entry in front of this list, which depends on how many writers the document has.
        const QStringList featureType = QStringList{"RenameNodeAction", "EnableDisableObjects", "EnableThisFeatureTypeOnly"}
                                        + connect + annotate + containers
                                        + QStringList{"AddOrEditAttribute", "CopyAttributesFromFeatureType",
                                                      "CopyAttributesFromTransformer"}
                                        + order
                                        + QStringList{"ZoomToObjectAction", "CanvasSizeMenu", "VisualizeDataset",
                                                      "OpenWorkspaceFolder", "editds", "EditProperties"};
        const QStringList readerEdit{"EditNodeCut", "EditNodeCopy", "EditNodeDelete"};
        // With exactly one writer there is nothing to choose and a direct entry,
        // DuplicateNoDataset, is offered. With none or with two it is the submenu; the empty one
        // is examined in `duplicateOnWriterWithoutWriters`.
        QTest::newRow("reader feature type, no writer")
            << "roads" << run + readerEdit + QStringList{"DuplicateOnWriterMenu"} + featureType;
        QTest::newRow("reader feature type, one writer")
            << "roads 1" << run + readerEdit + QStringList{"DuplicateNoDataset"} + featureType;
        QTest::newRow("reader feature type, two writers")
            << "roads 2" << run + readerEdit + QStringList{"DuplicateOnWriterMenu"} + featureType;
        const QStringList linkHead{"EditNodeDelete", "EnableDisableObjects", "ShowHideAction", "CreateTunnel"};
        const QStringList linkTail{"AutoConnectLink", "ConnectTransformerAction", "PortInsertJunction", "LinkAddPoint",
                                   "NodeAddAnnotationNode", "ZoomToObjectAction", "setLinkProperties"};
        // Adding a breakpoint while there is none; the "Breakpoint" submenu only when it has entries to
        // show, with one.
        QTest::newRow("link") << "link" << linkHead + QStringList{"Breakpoint"} + linkTail;
        QTest::newRow("link with breakpoint") << "link breakpoint" << linkHead + QStringList{"CanvasBreakpointMenu"} + linkTail;
        // EnableDisableObjects appears twice in this mixed selection, where either object alone
        // gets it once. The entries special to a link, such as the tunnel, the junction and the
        // breakpoint, are not offered.
        QTest::newRow("transformer and link")
            << "A+link"
            << run + edit + QStringList{"EnableDisableObjects", "ShowHideAction", "EnableDisableObjects"} + connect + annotate
                   + QStringList{"CreateCustomTransformerAction"} + containers + order + layout;
    }
    void selectionMenus()
    {
        QFETCH(QString, clicked);
        QFETCH(QStringList, names);
        // The number of writers is read from the end of the row's click text: "roads 2" gives two,
        // "roads 1" one, and any other text none. The leading space in the pattern keeps a name
        // that merely ends in a digit from matching.
        const int writers = clicked.endsWith(QLatin1String(" 2")) ? 2 : clicked.endsWith(QLatin1String(" 1")) ? 1 : 0;
        MenuCanvas f(writers);
        TLCanvasSceneController* controller = f.canvas->sceneController();
        const QHash<QString, TLObjectID> ids{{"A", f.a->id()},          {"B", f.b->id()},       {"Gone", f.gone->id()},
                                             {"summary", f.summary->id()}, {"note", f.note->id()}, {"Frame", f.frame->id()},
                                             {"Folded", f.folded->id()},   {"roads", f.roads->id()}, {"link", f.link->id()}};
        // The breakpoint has to exist before the menu is built, because the menu chooses between
        // the single entry and the submenu at that time.
        if (clicked == QLatin1String("link breakpoint")) {
            f.link->addBreakpoint();
            zyvtest::drainEvents();
        }
        QList<TLObjectID> selected;
        // Only the part before the first space names objects: "Frame title" selects Frame, "A+B"
        // selects A and B in that order. A name that is missing from `ids` would yield a
        // default-constructed identifier, so new rows need their object in the table above.
        for (const QString& part : clicked.section(QLatin1Char(' '), 0, 0).split(QLatin1Char('+')))
            selected << ids.value(part);
        f.canvas->selectObjects(selected);
        zyvtest::drainEvents();
        // The click always falls on the first object named; the others only widen the selection.
        // Where the lookup of a selectable item finds nothing, the general lookup by identifier is
        // tried, and the test stops if that fails too.
        TLGraphicsItem* item = controller->selectableGraphicsItemFromID(selected.first());
        if (!item)
            item = controller->graphicsItemForID(selected.first());
        QVERIFY(item);
        QStringList shown;
        QString texts;
        if (clicked.endsWith(QLatin1String("inside"))) {
            // A real right click in the open area, as a user gives it: the bookmark's item takes it.
            auto* container = qobject_cast<TLContainerGraphicsItem*>(controller->graphicsItemForID(selected.first()));
            QVERIFY(container);
            // The inner shape is in the item's own coordinates, so it is mapped to the scene
            // before its middle is taken. That point lies in the open area, away from the title
            // bar.
            const QPointF at = container->mapToScene(container->innerShape(false)).boundingRect().center();
            // The hook gets the menu the canvas is about to show. Names and texts are copied out
            // while the menu is at hand, and returning null chooses no entry, so the document
            // stays as it was.
            TLCanvas::setMenuHookForTests([&](QMenu& menu) -> QAction* {
                shown = shownNames(menu);
                texts = shownEntries(menu).join(QLatin1String(" / "));
                return nullptr;
            });
            QWidget* viewport = f.canvas->view()->viewport();
            // The scene point is turned into a viewport pixel, and the event wants that pixel both
            // relative to the viewport and on the screen. `sendEvent` delivers at once, so the
            // hook has run when it returns. If no menu came up, `shown` is still empty and the
            // comparison at the end fails.
            const QPoint pixel = f.canvas->view()->mapFromScene(at);
            QContextMenuEvent event(QContextMenuEvent::Mouse, pixel, viewport->mapToGlobal(pixel));
            QApplication::sendEvent(viewport, &event);
        } else {
            QPointF at = item->sceneBoundingRect().center();
            // Four scene units below the upper edge is within the title bar. The middle of an open
            // bookmark would be its open area, which has a different menu.
            if (clicked.endsWith(QLatin1String("title")))
                at.setY(item->sceneBoundingRect().top() + 4);
            std::unique_ptr<QMenu> menu(controller->createContextMenu(item, at));
            QVERIFY(menu);
            shown = shownNames(*menu);
            texts = shownEntries(*menu).join(QLatin1String(" / "));
        }
        // The names decide; the visible texts are only added to the message, since several entries
        // share a name and one has none.
        QVERIFY2(shown == names, qPrintable(QStringLiteral("\n  names: ") + shown.join(QLatin1String(", "))
                                            + QStringLiteral("\n  texts: ") + texts));
    }

    // A reader's feature type with no writer to copy it onto: the submenu is there and disabled.
    void duplicateOnWriterWithoutWriters()
    {
        // Built with no writers, the default, which is the case this test is about.
        MenuCanvas f;
        TLCanvasSceneController* controller = f.canvas->sceneController();
        std::unique_ptr<QMenu> menu(controller->createContextMenu(controller->selectableGraphicsItemFromID(f.roads->id()), QPointF()));
        QVERIFY(menu);
        // `findChild` searches by object name through all descendants, so the submenu is found
        // wherever it sits in the menu. A disabled submenu still shows the user that the function
        // exists.
        auto* sub = menu->findChild<QMenu*>(QStringLiteral("DuplicateOnWriterMenu"));
        QVERIFY(sub);
        QVERIFY(!sub->isEnabled());
        QVERIFY(sub->actions().isEmpty());
    }

    // A read-only canvas offers nothing on empty canvas and copy, zoom and help on its objects.
    void readOnlyCanvasMenus()
    {
        LinkedActionCanvas f;
        // The call toggles, so it makes the canvas read-only only because the fixture's canvas
        // starts out editable. It comes before any menu is asked for.
        f.canvas->toggleReadOnly();
        TLCanvasSceneController* controller = f.canvas->sceneController();
        // A null item stands for a click on empty canvas. The answer is a null menu, not an empty
        // one, so callers have to check it before use.
        std::unique_ptr<QMenu> empty(controller->createContextMenu(nullptr, QPointF(100, 100)));
        QVERIFY(!empty);
        TLGraphicsItem* node = controller->selectableGraphicsItemFromID(f.a->id());
        QVERIFY(node);
        std::unique_ptr<QMenu> menu(controller->createContextMenu(node, QPointF()));
        QVERIFY(menu);
        QCOMPARE(shownEntries(*menu), (QStringList{"Copy", "Zoom to Transformer", "|", "Help"}));
        // The link is fetched by the general lookup. Its menu is built like the transformer's, and
        // only the zoom entry's text follows the kind of object.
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
        // The rows list a few telling entries instead of the whole menu. "Present" shows that the
        // object's own menu came up, "absent" that the node's or link's menu did not; Connect
        // Logger also separates an output port from an input port.
        QTest::newRow("output port") << "output port" << QStringList{"Connect Logger", "Insert Junction"}
                                     << QStringList{"Rename", "Properties...", "Run", "Delete"};
        QTest::newRow("input port") << "input port" << QStringList{"Insert Junction"}
                                    << QStringList{"Rename", "Properties...", "Run", "Connect Logger"};
        QTest::newRow("breakpoint") << "breakpoint" << QStringList{"Remove Breakpoint", "Edit Breakpoint..."}
                                    << QStringList{"Delete", "Properties...", "Run"};
        // The click text still begins with "output", so the same port of A is clicked as in the
        // first row. Only the selection differs, and the menu for the selection wins over that of
        // the port.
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
        // Anything that does not begin with "output" starts out with B's input port. For the
        // breakpoint row this is only a placeholder, replaced below once the breakpoint exists and
        // has an identifier.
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
        // `contains` compares whole entry texts. "Remove Breakpoint" would therefore not count as
        // "Delete", and an entry "Run" must be called exactly that.
        for (const QString& entry : present)
            QVERIFY2(entries.contains(entry), qPrintable(entry + QLatin1String(" missing from ") + entries.join(QLatin1String(" / "))));
        for (const QString& entry : absent)
            QVERIFY2(!entries.contains(entry), qPrintable(entry + QLatin1String(" in ") + entries.join(QLatin1String(" / "))));
    }

    // A menu's entries keep what they act on by identifier: after the object went away while the menu
    // was open, choosing them changes nothing and nothing breaks.
    void entriesOutliveTheirObjects_data()
    {
        QTest::addColumn<QString>("clicked");
        QTest::newRow("transformer") << "A";
        QTest::newRow("connection") << "link";
        QTest::newRow("bookmark") << "Frame";
        QTest::newRow("reader feature type") << "roads";
        QTest::newRow("annotation") << "note";
    }
    void entriesOutliveTheirObjects()
    {
        QFETCH(QString, clicked);
        // One writer is enough for "roads" to get its direct duplicate entry instead of an empty
        // submenu, so that entry is triggered too.
        MenuCanvas f(1);
        TLCanvasSceneController* controller = f.canvas->sceneController();
        const QHash<QString, TLObjectID> ids{{"A", f.a->id()},         {"link", f.link->id()}, {"Frame", f.frame->id()},
                                             {"roads", f.roads->id()}, {"note", f.note->id()}};
        const TLObjectID id = ids.value(clicked);
        // Queued before any entry is triggered, so that an entry which asks a question finds an
        // answer waiting.
        QZYVInteraction::pushAnswer(QString(), QStringLiteral("Cancel"), true);
        TLGraphicsItem* item = controller->selectableGraphicsItemFromID(id);
        if (!item)
            item = controller->graphicsItemForID(id);
        QVERIFY(item);
        std::unique_ptr<QMenu> menu(controller->createContextMenu(item, item->sceneBoundingRect().center()));
        QVERIFY(menu);
        // The menu is built first and the object deleted afterwards, the order in which a user
        // would meet it. From here on `item` must not be used, because the canvas may have removed
        // it while the events were drained.
        f.main()->deleteObject(id);
        zyvtest::drainEvents();
        QVERIFY(!f.main()->objectWithID(id));
        // Counted after the deletion, so that a step recorded for the deletion itself is not taken
        // for the work of an entry.
        const int steps = f.doc.operationStack().count();
        QStringList changed;
        // `findChildren` goes down into submenus, so their entries are triggered as well, hidden
        // ones included. Actions that only open a submenu or draw a separator have nothing to run
        // and are skipped.
        for (QAction* action : menu->findChildren<QAction*>()) {
            if (action->menu() || action->isSeparator())
                continue;
            // The count is taken again around each entry, so a failure names the entries that
            // changed the document and not just the fact that something did.
            const int before = f.doc.operationStack().count();
            action->trigger();
            if (f.doc.operationStack().count() != before)
                changed << action->text();
        }
        QVERIFY2(changed.isEmpty(), qPrintable(changed.join(QLatin1String(", "))));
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
            // The action's own text still has its mnemonic mark, hence "Insert &Bookmark" here and
            // "Insert Bookmark" in the stripped list below. Returning the action makes it the one
            // chosen from the menu.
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
        // One step in total, so the bookmark and its placement are undone together. The count also
        // relies on the fixture leaving the operation stack empty.
        QCOMPARE(f.doc.operationStack().count(), 1);
        const QPointF placed = f.canvas->mapToDocument(QPointF(150, 400));
        const QRectF area = bookmarks.first()->bounds();
        // At the click, up to the snapping of the grid.
        QVERIFY2((area.topLeft() - placed).manhattanLength() <= 4,
                 qPrintable(QStringLiteral("at (%1, %2), placed (%3, %4)")
                                .arg(placed.x()).arg(placed.y()).arg(area.left()).arg(area.top())));
    }
};

// The class uses Q_OBJECT inside a .cpp file, so the generated .moc has to be included after it;
// without that the class's meta-object code would be missing when the test is linked.
ZYV_TEST_MAIN(TestObjMenuCreator)
#include "tst_objmenucreator.moc"
