/*
 * Checks toolbar customizing at three levels: the page alone, the page inside the options dialog,
 * and the toolbar that the manager rebuilds. Edits change only the page's list; the manager and
 * its toolbar follow when the dialog is applied, and a cancel drops them. In the dialog tests the
 * edits happen in a scripted handler that runs while exec() is active, so the answer has to be
 * queued first. CustomizeFixture supplies the window, manager and starting layout, and is built
 * anew in each test that needs them.
 */
#include "zyvtest.h"

#include "options/zyvoptions.h"
#include "options/zyvoptionsdialog.h"
#include "options/zyvtoolbarcustomizepage.h"
#include "widgets/qzyvinteraction.h"
#include "widgets/qzyvtoolbarmanager.h"

#include <QAction>
#include <QListWidget>
#include <QMainWindow>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeWidget>

namespace {

// A window with a toolbar whose manager catalogues three commands under two categories.
struct CustomizeFixture
{
    CustomizeFixture()
    {
        toolBar = window.addToolBar(QStringLiteral("Main"));
        manager = new QZYVToolBarManager(&window);
        manager->setToolBar(toolBar);
        // Each id starts with a four-letter category name, so mid(4) leaves the visible text:
        // "FileNew" becomes "New" and "EditUndo" becomes "Undo". The full id is kept as the object
        // name, which layouts refer to.
        for (const auto& [category, id] : {std::pair{"&File", "FileNew"}, {"&File", "FileSave"}, {"&Edit", "EditUndo"}}) {
            auto* action = new QAction(QString::fromLatin1(id).mid(4), &window);
            action->setObjectName(QString::fromLatin1(id));
            manager->addAction(QString::fromLatin1(category), action);
        }
        // An empty id stands for a separator, so the toolbar starts as New, separator, Undo.
        // FileSave is catalogued but left out, which gives the tests a command to add.
        manager->setToolBarLayout({QStringLiteral("FileNew"), QString(), QStringLiteral("EditUndo")});
    }

    // Finds a command's tree item by its exact text. The recursive flag is needed because commands
    // are children of the category items. The result is null when dialogPage isn't set or nothing
    // matches, since value(0) of an empty list yields a null pointer.
    QTreeWidgetItem* available(const QString& text) const
    {
        auto* page = dialogPage;
        const QList<QTreeWidgetItem*> found =
            page ? page->availableCommands()->findItems(text, Qt::MatchExactly | Qt::MatchRecursive) : QList<QTreeWidgetItem*>();
        return found.value(0);
    }

    QMainWindow window;
    QToolBar* toolBar = nullptr;
    QZYVToolBarManager* manager = nullptr;
    // Not owned: it points to a page on the test's stack or inside the dialog, and must be set
    // before available() can find anything.
    ZYVToolBarCustomizePage* dialogPage = nullptr;
};

// Reads the toolbar itself instead of the manager's layout, writing "|" for a separator, so the
// tests also notice a layout that was stored but not shown.
QStringList toolBarIds(const QToolBar* toolBar)
{
    QStringList ids;
    for (const QAction* action : toolBar->actions())
        ids << (action->isSeparator() ? QStringLiteral("|") : action->objectName());
    return ids;
}

} // namespace

class TestToolBarCustomizePage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void listsCategoriesAndTheLayout();
    void editingKeepsEachCommandOnce();
    void dialogAppliesTheEditedLayout();
    void cancelKeepsTheToolbar();
    void noToolbarPageWithoutAManager();
};

void TestToolBarCustomizePage::listsCategoriesAndTheLayout()
{
    CustomizeFixture f;
    ZYVToolBarCustomizePage page(f.manager);
    QTreeWidget* tree = page.availableCommands();
    // Three commands give two top-level items, one for each category, and the tree shows "&File"
    // without its mnemonic mark.
    QCOMPARE(tree->topLevelItemCount(), 2);
    QCOMPARE(tree->topLevelItem(0)->text(0), QStringLiteral("File"));
    QCOMPARE(tree->topLevelItem(0)->childCount(), 2);
    QCOMPARE(tree->topLevelItem(1)->child(0)->text(0), QStringLiteral("Undo"));
    QCOMPARE(page.toolBarLayout(), (QList<QString>{"FileNew", QString(), "EditUndo"}));
    QVERIFY(!page.isChanged());
}

void TestToolBarCustomizePage::editingKeepsEachCommandOnce()
{
    CustomizeFixture f;
    ZYVToolBarCustomizePage page(f.manager);
    f.dialogPage = &page;

    // Save goes after the current entry (New); New, already there, is not added a second time.
    page.layoutList()->setCurrentRow(0);
    page.availableCommands()->setCurrentItem(f.available(QStringLiteral("Save")));
    page.addSelected();
    page.availableCommands()->setCurrentItem(f.available(QStringLiteral("New")));
    page.addSelected();
    QCOMPARE(page.toolBarLayout(), (QList<QString>{"FileNew", "FileSave", QString(), "EditUndo"}));
    QVERIFY(page.isChanged());

    // Up at the top and down at the bottom change nothing; a separator goes after the current entry.
    page.layoutList()->setCurrentRow(0);
    // New is at row 0, so the first move does nothing; the second swaps it with Save, giving Save,
    // New, separator, Undo.
    page.moveSelected(-1);
    page.moveSelected(1);
    QCOMPARE(page.toolBarLayout(), (QList<QString>{"FileSave", "FileNew", QString(), "EditUndo"}));
    page.layoutList()->setCurrentRow(3);
    // Row 3 is Undo, the last entry, so it stays. The separator added after it becomes the current
    // entry, and removeSelected() therefore takes away that separator and not Undo. Row 2 is then
    // the original separator, leaving Save, New, Undo.
    page.moveSelected(1);
    page.addSeparator();
    page.removeSelected();
    page.layoutList()->setCurrentRow(2);
    page.removeSelected();
    QCOMPARE(page.toolBarLayout(), (QList<QString>{"FileSave", "FileNew", "EditUndo"}));

    // The manager's default here is empty: reset empties the list.
    page.resetToDefault();
    QVERIFY(page.toolBarLayout().isEmpty());
}

void TestToolBarCustomizePage::dialogAppliesTheEditedLayout()
{
    CustomizeFixture f;
    // The spy is created after the fixture has set its starting layout, so only changes made
    // through the dialog are counted.
    QSignalSpy customised(f.manager, &QZYVToolBarManager::toolBarLayoutCustomised);
    QZYVScriptedAnswer answer;
    answer.match = QStringLiteral("ZYV Options");
    answer.answer = QStringLiteral("Ok");
    answer.handler = [&f](QDialog& dialog) {
        auto& options = static_cast<ZYVOptionsDialog&>(dialog);
        // available() searches through this pointer, so it has to be set before the first lookup.
        // It also tells the test afterwards that the handler ran and found a page.
        f.dialogPage = options.toolBarPage();
        if (!f.dialogPage)
            return QString();
        // The toolbar page is in front; Undo is taken off and Save added at the end.
        if (options.currentPage() != ZYVOptions::Toolbar)
            return QStringLiteral("Cancel");
        f.dialogPage->layoutList()->setCurrentRow(2);
        f.dialogPage->removeSelected();
        // With no current row the new command goes to the end. The layout runs from New,
        // separator, Undo to New, separator, and then to New, separator, Save.
        f.dialogPage->layoutList()->setCurrentRow(-1);
        f.dialogPage->availableCommands()->setCurrentItem(f.available(QStringLiteral("Save")));
        f.dialogPage->addSelected();
        return QString();
    };
    QZYVInteraction::pushAnswer(answer);

    // The dialog is only built here and runs at exec(), which leaves room to attach the spy to its
    // signal.
    std::unique_ptr<QDialog> dialog = ZYVOptions::showOptionsDialog(&f.window, ZYVOptions::Toolbar, 0, nullptr);
    auto* options = qobject_cast<ZYVOptionsDialog*>(dialog.get());
    QVERIFY(options);
    QSignalSpy applied(options, &ZYVOptionsDialog::settingsApplied);
    QCOMPARE(dialog->exec(), int(QDialog::Accepted));
    QVERIFY(f.dialogPage);
    QCOMPARE(applied.count(), 1);
    const QList<QString> expected{"FileNew", QString(), "FileSave"};
    QCOMPARE(f.manager->toolBarLayout(), expected);
    QCOMPARE(toolBarIds(f.toolBar), (QStringList{"FileNew", "|", "FileSave"}));
    QCOMPARE(customised.count(), 1);
    QCOMPARE(customised.first().first().value<QList<QString>>(), expected);

    // Applying again without an edit reports the settings but not a new layout.
    options->apply();
    // The first apply came with Ok. This one raises the settings count to 2, while the layout
    // count stays at 1 because the list hasn't changed since.
    QCOMPARE(applied.count(), 2);
    QCOMPARE(customised.count(), 1);
}

void TestToolBarCustomizePage::cancelKeepsTheToolbar()
{
    CustomizeFixture f;
    QSignalSpy customised(f.manager, &QZYVToolBarManager::toolBarLayoutCustomised);
    QZYVScriptedAnswer answer;
    answer.match = QStringLiteral("ZYV Options");
    answer.answer = QStringLiteral("Cancel");
    answer.handler = [](QDialog& dialog) {
        if (ZYVToolBarCustomizePage* page = static_cast<ZYVOptionsDialog&>(dialog).toolBarPage()) {
            // A real edit is made before the cancel, taking New off the page's list; without it an
            // unchanged toolbar would prove nothing.
            page->layoutList()->setCurrentRow(0);
            page->removeSelected();
        }
        return QString();
    };
    QZYVInteraction::pushAnswer(answer);
    std::unique_ptr<QDialog> dialog = ZYVOptions::showOptionsDialog(&f.window, ZYVOptions::Toolbar, 0, nullptr);
    QCOMPARE(dialog->exec(), int(QDialog::Rejected));
    QCOMPARE(toolBarIds(f.toolBar), (QStringList{"FileNew", "|", "EditUndo"}));
    QCOMPARE(customised.count(), 0);
}

void TestToolBarCustomizePage::noToolbarPageWithoutAManager()
{
    // This window has no toolbar manager, so there is nothing to customize: the page is left out
    // and the request for it falls back to General.
    QMainWindow bare;
    std::unique_ptr<QDialog> dialog = ZYVOptions::showOptionsDialog(&bare, ZYVOptions::Toolbar, 0, nullptr);
    auto* options = qobject_cast<ZYVOptionsDialog*>(dialog.get());
    QVERIFY(options);
    QVERIFY(!options->toolBarPage());
    QCOMPARE(options->currentPage(), int(ZYVOptions::General));
}

ZYV_TEST_MAIN(TestToolBarCustomizePage)
#include "tst_toolbarcustomizepage.moc"
