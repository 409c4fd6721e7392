/*
 * Drives the drop-down menus of the undo and redo toolbar buttons in a real editor window, and
 * checks both what they list and where a chosen entry takes the history. Each test builds its own
 * EditorFixture, makes the main document active, records steps with addStep and then reads a menu
 * that openedMenu has filled. Entries are found by object name, EditQuickUndoN or EditQuickRedoN,
 * where N is 1 for the step nearest to the present. After a jump the stack's index is compared, in
 * two tests together with the number of bookmarks, so that an index that moved without its
 * document would be noticed.
 */
#include "zyvtest.h"

#include "editorfixture.h"

#include "mainwindow/tlmainwindow.h"
#include "mainwindow/tltoolbarmanager.h"
#include "navigator/tlsuperdocview.h"
#include "wsmodel/tlbookmarknode.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocoperationitem.h"
#include "wsmodel/tlsuperdocoperationmodel.h"
#include "wsmodel/tlsuperdocoperationstack.h"

#include <QMenu>

// Position in the undo list (1 = most recent) -> the user's own description.
using Described = QMap<int, QString>;

namespace {

// One step of the history: a bookmark added inside a scope, so that the bookmarks left count the steps done.
void addStep(TLSuperDoc& doc, const QString& description)
{
    // The bookmark has to be added between begin and end, so that one call makes one history item;
    // the tests rely on this when they compare the index with the number of calls.
    TLSuperDocOperationStack& stack = doc.operationStack();
    stack.onBeginSuperDocScopedOperation();
    // An empty description still gives the bookmark a name, while the scope below is closed with
    // the empty text, so it is the history item that stays undescribed.
    doc.mainDocument()->addBookmark(description.isEmpty() ? QStringLiteral("unnamed") : description,
                                    QRectF(0, 0, 10, 10));
    stack.onEndSuperDocScopedOperation(description);
}

// The cast gives the count the same type as the int step counts it is compared with.
int bookmarkCount(const TLSuperDoc& doc)
{
    return int(doc.mainDocument()->getNodes(TLObjProps::Bookmark).size());
}

// The drop-down of the toolbar button, as the user opens it (it fills itself) and closes it again.
QMenu* openedMenu(EditorFixture& e, const QString& id)
{
    QMenu* menu = e.window()->toolBarManager()->getMenuForButton(id);
    if (!menu)
        return nullptr;
    // popup() returns at once, where exec() would wait for a user. Showing the menu is what makes
    // it fill, and its entries can still be read and triggered after hide().
    menu->popup(QPoint(0, 0));
    menu->hide();
    return menu;
}

// The menu's entries: texts, "-" for a separator.
QStringList entryTexts(const QMenu* menu)
{
    QStringList texts;
    for (const QAction* action : menu->actions())
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return texts;
}

// Looks entries up by object name because their texts change with the descriptions; gives nullptr
// when the menu has no such entry.
QAction* entryNamed(const QMenu* menu, const QString& name)
{
    for (QAction* action : menu->actions())
        if (action->objectName() == name)
            return action;
    return nullptr;
}

// Takes the closing entry's text from the Edit menu, so the expected lists need not spell it out;
// the result is empty when no action's name contains the words looked for.
QString historyText(EditorFixture& e)
{
    const QList<QAction*> edit = e.window()->editMenu()->actions();
    for (const QAction* action : edit)
        if (action->objectName().contains(QLatin1String("undo view")))
            return action->text();
    return QString();
}

} // namespace

// Qt Test runs the private slots as tests; a slot ending in _data fills the table for the slot of
// the same name without the ending.
class TestUndoRedoMenus : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void undoMenuLists_data();
    void undoMenuLists();
    void longDescriptionsAreShortenedInTheMiddle_data();
    void longDescriptionsAreShortenedInTheMiddle();
    void redoMenuJumpsForward();
    void entryStopsAtItsOwnItem();
    void menusStillFillAfterResetWindows();
};

void TestUndoRedoMenus::undoMenuLists_data()
{
    QTest::addColumn<int>("steps");
    QTest::addColumn<Described>("described");
    // Entry texts after "Back to: ", "-" a separator; the history command follows.
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<int>("undone");

    // With fewer than five steps all are listed. The third entry is the oldest step, so choosing
    // it leaves index 0.
    QTest::newRow("three steps") << 3 << Described() << QStringList{"Step 3", "Step 2", "Step 1"}
                                 << "EditQuickUndo3" << 3;
    // Position 1 is Step 40, so position 12 is Step 29. The object name carries the position and
    // not the row in the menu: "twentieth" is the seventh entry, but is named EditQuickUndo20 and
    // leaves index 20.
    QTest::newRow("forty, three described beyond five")
        << 40 << Described{{12, "twelfth"}, {20, "twentieth"}, {33, "thirty-third"}}
        << QStringList{"Step 40", "Step 39", "Step 38", "Step 37", "Step 36", "-", "twelfth", "twentieth",
                       "thirty-third"}
        << "EditQuickUndo20" << 20;
    // Twenty steps, positions 6 to 25, get a description, but the menu takes just the ten nearest,
    // 6 to 15. Choosing the last one undoes 15 of 30 steps.
    Described many;
    for (int i = 6; i <= 25; ++i)
        many.insert(i, QStringLiteral("mine %1").arg(i));
    QStringList firstTen{"Step 30", "Step 29", "Step 28", "Step 27", "Step 26", "-"};
    for (int i = 6; i <= 15; ++i)
        firstTen << QStringLiteral("mine %1").arg(i);
    QTest::newRow("more than ten described") << 30 << many << firstTen << "EditQuickUndo15" << 15;
    // Position 2 of six is Step 5, whose text is replaced where it stands. Step 1 is sixth and has
    // no description of the user's, so it is left out and no inner separator appears.
    QTest::newRow("own description within the first five wins")
        << 6 << Described{{2, "my move"}} << QStringList{"Step 6", "my move", "Step 4", "Step 3", "Step 2"}
        << "EditQuickUndo1" << 1;
    QTest::newRow("empty history") << 0 << Described() << QStringList() << QString() << 0;
}

void TestUndoRedoMenus::undoMenuLists()
{
    QFETCH(int, steps);
    // The alias is needed here: the comma in QMap<int, QString> would split the macro's arguments.
    QFETCH(Described, described);
    QFETCH(QStringList, labels);
    QFETCH(QString, chosen);
    QFETCH(int, undone);

    EditorFixture e;
    QVERIFY(e.ok);
    e.window()->superView()->setActiveDocument(e.doc().mainDocument());
    for (int i = 1; i <= steps; ++i)
        addStep(e.doc(), QStringLiteral("Step %1").arg(i));
    TLSuperDocOperationModel* model = e.doc().operationStack().model();
    // Model rows run from the oldest step at 0, positions from the newest at 1. With 40 steps,
    // position 12 is row 28, which is Step 29.
    for (auto it = described.cbegin(); it != described.cend(); ++it)
        QVERIFY(model->setData(model->index(steps - it.key(), 2), it.value(), Qt::UserRole));

    QMenu* menu = openedMenu(e, QStringLiteral("EditUndo"));
    QVERIFY(menu);
    QStringList expected;
    for (const QString& label : std::as_const(labels))
        expected << (label == QLatin1String("-") ? label : "Back to: " + label);
    // The separator and the history command close the menu even when there are no steps.
    expected << "-" << historyText(e);
    QCOMPARE(entryTexts(menu), expected);

    if (chosen.isEmpty())
        return;
    QAction* entry = entryNamed(menu, chosen);
    QVERIFY(entry);
    entry->trigger();
    QCOMPARE(e.doc().operationStack().index(), steps - undone);
    QCOMPARE(bookmarkCount(e.doc()), steps - undone);
}

void TestUndoRedoMenus::longDescriptionsAreShortenedInTheMiddle_data()
{
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("shown");
    // "Back to: " is 9 characters of the entry's text.
    const QString hundred = QString(91, QLatin1Char('a'));
    // 9 + 91 = 100 characters, the longest text that is shown whole.
    QTest::newRow("100 characters, whole") << hundred << "Back to: " + hundred;
    const QString longer = QString(46, QLatin1Char('b')) + QStringLiteral("MIDDLE") + QString(40, QLatin1Char('c'));
    const QString full = "Back to: " + longer;
    // The text is 9 + 46 + 6 + 40 = 101 characters. Its first 49 and last 48 are kept around three
    // dots, which makes 100 again; the four characters dropped are all from the run of b, so
    // MIDDLE survives.
    QTest::newRow("101 characters, shortened") << longer << full.left(49) + "..." + full.right(48);
    // The expected text holds the workspace's title, which is known only once the editor exists,
    // so the test builds it itself.
    QTest::newRow("no description: the workspace") << QString() << QString();
}

void TestUndoRedoMenus::longDescriptionsAreShortenedInTheMiddle()
{
    QFETCH(QString, description);
    QFETCH(QString, shown);

    EditorFixture e;
    QVERIFY(e.ok);
    e.window()->superView()->setActiveDocument(e.doc().mainDocument());
    addStep(e.doc(), description);
    QMenu* menu = openedMenu(e, QStringLiteral("EditUndo"));
    QVERIFY(menu);
    QAction* entry = entryNamed(menu, QStringLiteral("EditQuickUndo1"));
    QVERIFY(entry);
    if (description.isEmpty()) {
        const QString open = "Back to: Open " + e.doc().workspaceTitle();
        QCOMPARE(entry->text(), open);
        QCOMPARE(entry->toolTip(), open);
        return;
    }
    QCOMPARE(entry->text(), shown);
    // The tooltip keeps the full description even where the entry's text is shortened.
    QCOMPARE(entry->toolTip(), "Back to: " + description);
    QVERIFY(entry->text().size() <= 100);
}

void TestUndoRedoMenus::redoMenuJumpsForward()
{
    EditorFixture e;
    QVERIFY(e.ok);
    e.window()->superView()->setActiveDocument(e.doc().mainDocument());
    for (int i = 1; i <= 4; ++i)
        addStep(e.doc(), QStringLiteral("Step %1").arg(i));
    // Undoes all four steps, so that the redo menu has the whole history ahead of it, nearest step
    // first.
    e.doc().operationStack().setIndex(0);

    QMenu* menu = openedMenu(e, QStringLiteral("EditRedo"));
    QVERIFY(menu);
    QCOMPARE(entryTexts(menu), (QStringList{"Jump to: Step 1", "Jump to: Step 2", "Jump to: Step 3",
                                            "Jump to: Step 4", "-", historyText(e)}));
    entryNamed(menu, QStringLiteral("EditQuickRedo3"))->trigger();
    QCOMPARE(e.doc().operationStack().index(), 3);
    QCOMPARE(bookmarkCount(e.doc()), 3);
    // The undo side now starts at step 3.
    QCOMPARE(entryTexts(openedMenu(e, QStringLiteral("EditUndo"))).first(), QStringLiteral("Back to: Step 3"));
}

void TestUndoRedoMenus::entryStopsAtItsOwnItem()
{
    EditorFixture e;
    QVERIFY(e.ok);
    e.window()->superView()->setActiveDocument(e.doc().mainDocument());
    TLSuperDocOperationStack& stack = e.doc().operationStack();
    for (int i = 1; i <= 5; ++i)
        addStep(e.doc(), QStringLiteral("Step %1").arg(i));

    // The menu was opened, then the history moved on before the entry was chosen: one more step.
    QMenu* menu = openedMenu(e, QStringLiteral("EditUndo"));
    // Of five steps, EditQuickUndo1 is Step 5 and EditQuickUndo2 is Step 4. Going back to Step 4
    // undoes that step too, which leaves index 3; counting two steps from index 6 would leave 4.
    QAction* backToStep4 = entryNamed(menu, QStringLiteral("EditQuickUndo2"));
    QVERIFY(backToStep4);
    addStep(e.doc(), QStringLiteral("Step 6"));
    backToStep4->trigger();
    // Steps 6, 5 and 4 are undone: the entry went back to its own item, not two steps.
    QCOMPARE(stack.index(), 3);

    // The item is already undone: choosing the entry again does nothing.
    backToStep4->trigger();
    QCOMPARE(stack.index(), 3);

    // The item is gone (a new step after undoing drops it): nothing is undone.
    QAction* backToStep3 = entryNamed(openedMenu(e, QStringLiteral("EditUndo")), QStringLiteral("EditQuickUndo1"));
    QVERIFY(backToStep3);
    // At index 3 the nearest step to undo is Step 3 and the nearest to redo is Step 4.
    QAction* redoStep4 = entryNamed(openedMenu(e, QStringLiteral("EditRedo")), QStringLiteral("EditQuickRedo1"));
    QVERIFY(redoStep4);
    // Recording a step at index 3 drops the undone steps 4, 5 and 6, so the stack holds 3 + 1 = 4
    // items.
    addStep(e.doc(), QStringLiteral("Step 4 again"));
    QCOMPARE(stack.count(), 4);
    redoStep4->trigger();
    QCOMPARE(stack.index(), 4);
    QCOMPARE(stack.undoText(), QStringLiteral("Step 4 again"));
    // Step 3 is still in the stack, below the new step. The entry therefore undoes both, from
    // index 4 to 2.
    backToStep3->trigger();
    QCOMPARE(stack.index(), 2);
}

void TestUndoRedoMenus::menusStillFillAfterResetWindows()
{
    EditorFixture e;
    QVERIFY(e.ok);
    e.window()->superView()->setActiveDocument(e.doc().mainDocument());
    addStep(e.doc(), QStringLiteral("Step 1"));
    e.window()->resetWindowState();
    // value(0) gives an empty string for an empty menu, so a menu that did not fill fails the
    // comparison instead of stopping at an assertion.
    QCOMPARE(entryTexts(openedMenu(e, QStringLiteral("EditUndo"))).value(0), QStringLiteral("Back to: Step 1"));
    // A layout the user customises makes new buttons too.
    QList<QString> layout = e.window()->toolBarManager()->toolBarLayout();
    // Taking out one unrelated button is enough to make the layout differ; the undo button has to
    // stay in it for the check below.
    layout.removeAll(QStringLiteral("FileNew"));
    e.window()->toolBarManager()->applyCustomisedLayout(layout);
    QCOMPARE(entryTexts(openedMenu(e, QStringLiteral("EditUndo"))).value(0), QStringLiteral("Back to: Step 1"));
}

// The class is declared in a .cpp file, so its moc output has to be included here, after the
// class.
ZYV_TEST_MAIN(TestUndoRedoMenus)
#include "tst_undoredomenus.moc"
