#include "zyvtest.h"

#include "prompter/qzyvstartpage.h"

#include <QListWidget>
#include <QSignalSpy>
#include <QTest>

// The start page's recent list when another session changed the list after the page read it (a second
// editor window, or the one an export of a custom transformer starts, adds its file to the shared list):
// the entry chosen opens its own file, found in the list as it now stands, and the page then shows that list.
class TestStartPage : public QObject
{
    Q_OBJECT

private slots:
    void chosenEntryIsItsOwnFile_data()
    {
        QTest::addColumn<QStringList>("listed"); // the list once the page has shown it
        QTest::addColumn<int>("row");            // the row chosen in the list the page shows
        QTest::addColumn<int>("index");          // the place of that file in the list as listed, -1: none
        const QStringList shown{"/w/a.zqw", "/w/b.zqw", "/w/c.zqw"};
        QTest::newRow("unchanged list") << shown << 1 << 1;
        QTest::newRow("a file added at the top") << QStringList{"/w/new.zqx", "/w/a.zqw", "/w/b.zqw", "/w/c.zqw"} << 2
                                                 << 3;
        QTest::newRow("a file opened again moved to the top") << QStringList{"/w/c.zqw", "/w/a.zqw", "/w/b.zqw"} << 0
                                                              << 1;
        QTest::newRow("the file chosen taken off the list") << QStringList{"/w/a.zqw", "/w/c.zqw"} << 1 << -1;
    }

    void chosenEntryIsItsOwnFile()
    {
        QFETCH(QStringList, listed);
        QFETCH(int, row);
        QFETCH(int, index);
        QStringList files{"/w/a.zqw", "/w/b.zqw", "/w/c.zqw"};
        QZYVStartPage page([&files] { return files; });
        page.load();
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        files = listed; // another session writes the shared list

        auto* list = page.findChild<QListWidget*>(QStringLiteral("StartPageRecentFiles"));
        QVERIFY(list);
        QSignalSpy chosen(&page, &QZYVStartPage::recentFileSelected);
        list->setFocus();
        list->setCurrentRow(row);
        QTest::keyClick(list, Qt::Key_Return);

        if (index < 0) {
            QCOMPARE(chosen.count(), 0);
        } else {
            QCOMPARE(chosen.count(), 1);
            QCOMPARE(chosen.first().first().toInt(), index);
            QCOMPARE(listed.at(index), QStringList({"/w/a.zqw", "/w/b.zqw", "/w/c.zqw"}).at(row));
        }
        QCOMPARE(page.shownRecentFiles(), listed);
    }
};

ZYV_TEST_MAIN(TestStartPage)
#include "tst_startpage.moc"
