// The floating toolbar of one canvas object: which entries each kind of object gets where, and entries
// that follow the object while the toolbar is open.
#include "actions/actioncanvasfixture.h"
#include "zyvtest.h"
#include "zyvtestcatalogue.h"

#include "canvas/tlcanvasscenecontroller.h"
#include "canvas/tlcommentgraphicsitem.h"
#include "canvas/tlgraphicsitem.h"
#include "canvas/tlgraphicsscene.h"
#include "canvas/tlgraphicstoolbarproxy.h"
#include "actions/tlobjtoolbarcreator.h"
#include "canvas/tltoplevelgraphicsitem.h"
#include "actions/enabledisableaction.h"
#include "resources/qzyvthemesettings.h"
#include "widgets/qzyvinteraction.h"
#include "wsmodel/tlannotationnode.h"
#include "wsmodel/tlbookmarknode.h"
#include "wsmodel/tlcommentnode.h"
#include "wsmodel/tlloopnode.h"
#include "wsmodel/tlsubdoc.h"
#include "wsmodel/tlsuperdocoperationstack.h"

#include <QAction>
#include <QKeySequence>

#include <memory>

namespace {

// The entries a toolbar was built with, by object name, in order ("|" for separators between them).
QStringList toolbarEntries(const TLGraphicsToolbarProxy& toolbar)
{
    // Visibility is not looked at, so an entry that hides itself is listed too. Separators are
    // collapsed: a leading or repeated one is skipped, since it only counts after an entry.
    QStringList names;
    for (QAction* action : toolbar.actions()) {
        if (action->isSeparator()) {
            if (!names.isEmpty() && names.constLast() != QLatin1String("|"))
                names << QStringLiteral("|");
            continue;
        }
        names << action->objectName();
    }
    // Takes off a separator that nothing follows, so the expected lists never end in "|".
    while (!names.isEmpty() && names.constLast() == QLatin1String("|"))
        names.removeLast();
    return names;
}

} // namespace

// Builds toolbars in two ways. Most tests call the toolbar creator directly and own what it
// returns; the last one uses the toolbar that the canvas itself opens for a selection and keeps.
// Entries are recognised by object name, so their texts may change without touching these tests.
class TestObjToolbarCreator : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { zyvtest::loadCatalogue(); }
    // Each kind of object where it stands: the entries its toolbar is built with.
    void entriesByObject_data()
    {
        QTest::addColumn<QString>("object");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("transformer") << "transformer"
                                     << QStringList{"EditProperties", "|", "enDis", "|", "FileRunTo", "FileRunThis",
                                                    "FileRunFrom", "|", "VisualizeDataset", "|", "SelectAIContext"};
        // Being inside a loop takes away the three run entries, while viewing the data remains.
        // The loop itself has them, as its own row shows.
        QTest::newRow("transformer inside a loop")
            << "looped transformer"
            << QStringList{"EditProperties", "|", "enDis", "|", "VisualizeDataset", "|", "SelectAIContext"};
        // A missing transformer is the one kind here whose toolbar offers deletion, and there is
        // no separator between its two entries.
        QTest::newRow("missing transformer") << "missing transformer" << QStringList{"EditProperties", "EditNodeDelete"};
        // Inside a custom transformer both the run entries and viewing the data are gone; compare
        // the plain transformer above.
        QTest::newRow("transformer of a custom transformer")
            << "custom transformer's" << QStringList{"EditProperties", "|", "enDis", "|", "SelectAIContext"};
        QTest::newRow("bookmark") << "bookmark"
                                  << QStringList{"EditProperties", "containerEnDis", "|", "BookmarkSticky", "|",
                                                 "FileRunTo", "FileRunThis", "FileRunFrom", "|", "VisualizeDataset", "|",
                                                 "SelectAIContext"};
        // A loop differs from a bookmark only by the sticky entry, which it lacks. Both use the
        // container's own enable switch and not the "enDis" of a transformer.
        QTest::newRow("loop") << "loop"
                              << QStringList{"EditProperties", "containerEnDis", "|", "FileRunTo", "FileRunThis",
                                             "FileRunFrom", "|", "VisualizeDataset", "|", "SelectAIContext"};
        QTest::newRow("annotation") << "annotation" << QStringList{"Word Wrap", "EditProperties"};
        QTest::newRow("summary annotation") << "summary annotation" << QStringList{"EditProperties"};
    }
    void entriesByObject()
    {
        QFETCH(QString, object);
        QFETCH(QStringList, expected);
        LinkedActionCanvas f;
        TLMainDoc* main = f.doc.mainDocument();
        TLSubDoc* custom = nullptr;
        // Stays empty except in the custom transformer row, and this is how the canvas is chosen
        // further down. It is declared after the fixture, so it is destroyed before the document
        // it shows, even on an early return.
        std::unique_ptr<TLCanvas> customCanvas;
        // The transformer of the fixture is the default. The plain row uses it untouched, and the
        // looped row keeps this identifier too and only puts a loop around it.
        TLObjectID id = f.a->id();
        if (object == QLatin1String("looped transformer")) {
            TLLoopNode* loop = main->addLoop(QStringLiteral("Loop"), QRectF(-50, 100, 700, 300));
            // The transformer is added to the loop's contents explicitly, so the row does not
            // depend on whether the loop's rectangle happens to cover it.
            loop->addToContents({f.a->id()});
        } else if (object == QLatin1String("missing transformer")) {
            id = main->addTransformer(QStringLiteral("NoSuchTransformerAnywhere"), QStringLiteral("Gone"), QPointF(0, -300))->id();
        } else if (object == QLatin1String("bookmark")) {
            id = main->addBookmark(QStringLiteral("Marks"), QRectF(-50, 100, 700, 300))->id();
        } else if (object == QLatin1String("loop")) {
            id = main->addLoop(QStringLiteral("Loop"), QRectF(-50, 100, 700, 300))->id();
        } else if (object == QLatin1String("annotation")) {
            id = main->addComment(QStringLiteral("A note"), QPointF(0, -300))->id();
        } else if (object == QLatin1String("summary annotation")) {
            id = main->addAnnotation(QStringLiteral("About A"), f.a->id(), true)->id();
        } else if (object == QLatin1String("custom transformer's")) {
            custom = f.doc.createSubDocument(QStringLiteral("Cleaner"));
            id = custom->addTransformer(QStringLiteral("Sorter"), QStringLiteral("Inner"), QPointF(0, 0))->id();
            // The fixture's canvas shows the main document, so objects of the custom transformer
            // need a canvas of their own.
            customCanvas = std::make_unique<TLCanvas>(custom);
            customCanvas->resize(800, 600);
            customCanvas->show();
        }
        zyvtest::drainEvents();
        TLCanvas* canvas = customCanvas ? customCanvas.get() : f.canvas.get();
        auto* item = canvas->sceneController()->selectableGraphicsItemFromID(id);
        QVERIFY2(item, qPrintable(object));
        // The creator is a temporary and is gone after this line, while the toolbar lives on. Its
        // entries must therefore not refer back to the creator.
        std::unique_ptr<TLGraphicsToolbarProxy> toolbar(TLObjToolbarCreator(canvas).createToolbar(item));
        QVERIFY(toolbar);
        QVERIFY2(toolbarEntries(*toolbar) == expected, qPrintable(toolbarEntries(*toolbar).join(QLatin1String(" "))));
        // Above the object, at a size on screen that does not follow the theme's zoom.
        QCOMPARE(toolbar->scale(), 1.0 / QZYVThemeSettings::instance()->defaultZoomScale());
        // Enter belongs to the canvas, not to the toolbar's properties entry.
        for (QAction* action : toolbar->actions())
            if (action->objectName() == QLatin1String("EditProperties") && object != QLatin1String("annotation"))
                QCOMPARE(action->shortcut(), QKeySequence());
        // Takes the second canvas down while the fixture and its document still stand.
        customCanvas.reset();
    }

    // A read-only canvas shows no toolbars; an annotation whose text is edited gets none of its entries:
    // its text toolbar carries them then.
    void noToolbarOrNoEntries()
    {
        LinkedActionCanvas f;
        TLCommentNode* note = f.doc.mainDocument()->addComment(QStringLiteral("A note"), QPointF(0, -300));
        zyvtest::drainEvents();
        TLCanvasSceneController* controller = f.canvas->sceneController();
        auto* noteItem = controller->selectableGraphicsItemFromID(note->id());
        QVERIFY(noteItem);
        auto* comment = qobject_cast<TLCommentGraphicsItem*>(noteItem->primaryItem());
        QVERIFY(comment);
        // Starts editing the text in place. The toolbar has to be created after this, since its
        // content depends on the editing state at that moment.
        QVERIFY(comment->rename(false, false, nullptr));
        QVERIFY(comment->isEditing());
        std::unique_ptr<TLGraphicsToolbarProxy> editing(TLObjToolbarCreator(f.canvas.get()).createToolbar(noteItem));
        // During the edit the creator still returns a toolbar object, but one without entries that
        // reports itself as not valid. That differs from the read-only case below, where the
        // result is null.
        QVERIFY(editing);
        QCOMPARE(toolbarEntries(*editing), QStringList());
        QVERIFY(!editing->isValid());
        // The text toolbar of the edit ends with them, Return left to the text.
        QStringList textToolbar;
        // The text toolbar is not returned by any call here, so it is looked for among the scene's
        // items and recognised by its object name.
        for (QGraphicsItem* sceneItem : f.canvas->scene()->items())
            if (auto* proxy = dynamic_cast<TLGraphicsToolbarProxy*>(sceneItem);
                proxy && proxy->toolBar()->objectName() == QLatin1String("TextFormattingToolbar"))
                for (QAction* action : proxy->actions())
                    if (!action->isSeparator())
                        textToolbar << action->objectName() + QLatin1Char(' ') + action->shortcut().toString();
        // Each string is the object name, a space and the shortcut. The trailing space with
        // nothing after it therefore proves that the entry has no shortcut, which keeps Return
        // free for the text. Only the last two are compared, so formatting entries before them may
        // vary.
        QCOMPARE(textToolbar.mid(textToolbar.size() - 2), (QStringList{"Word Wrap ", "EditProperties "}));
        comment->endEdit();

        f.canvas->toggleReadOnly();
        for (TLObjectID id : {f.a->id(), note->id()})
            QVERIFY(!TLObjToolbarCreator(f.canvas.get()).createToolbar(controller->selectableGraphicsItemFromID(id)));
        // A null item is accepted and yields no toolbar.
        QVERIFY(!TLObjToolbarCreator(f.canvas.get()).createToolbar(nullptr));
    }

    // A toolbar's entries keep what they act on by identifier: after its transformer and its bookmark
    // went from the model (before the canvas took the toolbars away), choosing them changes nothing and
    // nothing breaks.
    void entriesOutliveTheirObjects()
    {
        LinkedActionCanvas f;
        TLBookmarkNode* marks = f.doc.mainDocument()->addBookmark(QStringLiteral("Marks"), QRectF(-50, 100, 700, 300));
        zyvtest::drainEvents();
        TLCanvasSceneController* controller = f.canvas->sceneController();
        std::vector<std::unique_ptr<TLGraphicsToolbarProxy>> toolbars;
        // Both toolbars are made while their objects exist and are owned by the vector, so they
        // survive the deletions below. The creator is a temporary each time.
        for (TLObjectID id : {f.a->id(), marks->id()})
            toolbars.emplace_back(TLObjToolbarCreator(f.canvas.get()).createToolbar(controller->selectableGraphicsItemFromID(id)));
        for (const auto& toolbar : toolbars)
            QVERIFY(toolbar && toolbar->isValid());
        QZYVInteraction::pushAnswer(QString(), QStringLiteral("Cancel"), true);
        // No events are drained between the deletions and the triggers. The canvas has had no
        // chance to react to queued notifications, and that is the gap in which a user could still
        // click an entry.
        f.doc.mainDocument()->deleteObject(marks->id());
        f.doc.mainDocument()->deleteObject(f.a->id());
        // Taken after both deletions, so that only steps added by the entries would show up as a
        // difference.
        const int steps = f.doc.operationStack().count();
        for (const auto& toolbar : toolbars)
            for (QAction* action : toolbar->actions())
                if (!action->isSeparator())
                    action->trigger();
        QCOMPARE(f.doc.operationStack().count(), steps);
        QZYVInteraction::clear();
        // Lets the canvas catch up with the deletions while the fixture and the toolbars are still
        // alive.
        zyvtest::drainEvents();
    }

    // The toolbar the canvas shows on a node selected alone follows the node: disabled from the node's
    // menu, its switch turns checked while the toolbar stays open; the switch itself enables it again in
    // one step.
    void enableSwitchFollowsTheNode()
    {
        LinkedActionCanvas f;
        TLCanvasSceneController* controller = f.canvas->sceneController();
        f.canvas->selectObject(f.a->id());
        zyvtest::drainEvents();
        auto* item = controller->selectableGraphicsItemFromID(f.a->id());
        // This toolbar belongs to the canvas, so it is held as a plain pointer and not deleted
        // here. Asking the controller to create one for the same item returns the open toolbar
        // instead of a second.
        TLGraphicsToolbarProxy* toolbar = controller->getToolbar(item);
        QVERIFY(toolbar);
        QVERIFY(toolbar->isVisible());
        QCOMPARE(controller->createToolbar(item), toolbar);
        QAction* enable = nullptr;
        for (QAction* action : toolbar->actions())
            if (action->objectName() == QLatin1String("enDis"))
                enable = action;
        QVERIFY(enable);
        QVERIFY(!enable->isChecked());

        // The node menu's entry, as a right click offers it.
        EnableDisableAction disable(f.canvas.get(), {f.a->id()}, TLObjProps::ObjectTypes::fromInt(TLObjProps::Node), false,
                                    QString(), nullptr);
        QVERIFY(disable.isVisible());
        disable.trigger();
        zyvtest::drainEvents();
        // The same toolbar must still be there, not a rebuilt one. `enable` points into it, so the
        // checks that follow are meaningful only if it was kept.
        QCOMPARE(controller->getToolbar(item), toolbar);
        QVERIFY(enable->isChecked());

        // Checked means disabled, so triggering the checked switch enables the node. Undoing that
        // single step disables it again, and the switch has to follow the undo just as it follows
        // the menu.
        const int steps = f.doc.operationStack().count();
        enable->trigger();
        zyvtest::drainEvents();
        QVERIFY(f.a->isEnabled());
        QCOMPARE(f.doc.operationStack().count(), steps + 1);
        QVERIFY(!enable->isChecked());
        f.doc.operationStack().undo();
        zyvtest::drainEvents();
        QVERIFY(!f.a->isEnabled());
        QVERIFY(enable->isChecked());
    }
};

// Runs the class above as a test program. The .moc include after it supplies the meta-object code
// that Q_OBJECT in a .cpp file needs, including the slots Qt Test looks up by name.
ZYV_TEST_MAIN(TestObjToolbarCreator)
#include "tst_objtoolbarcreator.moc"
