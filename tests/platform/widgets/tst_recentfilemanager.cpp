/*
 * Exercises the recent-file list against persistent application settings. Tests write through one
 * manager and read back through the same one, through a second one or straight from the store,
 * because the list has to survive the object that wrote it. Managers built with 1 as first
 * argument clean and compare paths, while those built with 0 keep the texts exactly, together with
 * a format and extras. Positions count from 1, the newest entry first.
 */
#include "zyvtest.h"

#include "uicore/settingsmanager.h"
#include "widgets/qzyvrecentfilemanager.h"

#include <QDir>
#include <QSettings>
#include <QSignalSpy>

#include <memory>

namespace {

const QString kApplication = QStringLiteral("ZYV Trellan");
const QString kListKey = QStringLiteral("Recent File List/File");
const QString kMaxKey = QStringLiteral("Settings/Max MRU");

// Each call builds a new manager over the same application and keys, so two calls act like two
// windows or two runs.
std::unique_ptr<QZYVRecentFileManager> trellanList()
{
    return std::make_unique<QZYVRecentFileManager>(1, kApplication, kListKey, kMaxKey);
}

// The caller owns the settings object; destroying it also writes pending changes.
std::unique_ptr<QSettings> store(const QString& application = kApplication)
{
    return std::unique_ptr<QSettings>(ui::core::SettingsManager::getApplicationSettings(application));
}

} // namespace

class TestRecentFileManager : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this after each test function and each data row, so a stored maximum or list
    // can't leak into the next one. An application name that a new test writes to has to be added
    // here.
    void cleanup()
    {
        for (const QString& application :
             {kApplication, QStringLiteral("ZYV Hastrel"), QStringLiteral("ZYV Modrake")}) {
            auto settings = store(application);
            settings->clear();
            settings->sync();
        }
    }

    void newestFirstWithoutDuplicates()
    {
        auto list = trellanList();
        QSignalSpy changed(list.get(), &QZYVRecentFileManager::recentFilesChanged);
        list->addRecentFile(QStringLiteral("/w/a.zqw"));
        list->addRecentFile(QStringLiteral("/w/b.zqw"));
        list->addRecentFile(QStringLiteral("/w/c.zqwt"));
        QCOMPARE(list->recentFiles(), QStringList({"/w/c.zqwt", "/w/b.zqw", "/w/a.zqw"}));
        // One signal for each addition.
        QCOMPARE(changed.count(), 3);

        // Adding a listed file moves it to the front; it is never listed twice.
        list->addRecentFile(QStringLiteral("/w/a.zqw"));
        QCOMPARE(list->recentFiles(), QStringList({"/w/a.zqw", "/w/c.zqwt", "/w/b.zqw"}));
        QCOMPARE(list->numRecentMenuItems(), 3);
        QCOMPARE(list->getRecentFile(1), QStringLiteral("/w/a.zqw"));
        QCOMPARE(list->getRecentFile(3), QStringLiteral("/w/b.zqw"));
        // Positions 0 and 4 lie just outside a list of three and give an empty string instead of
        // failing.
        QCOMPARE(list->getRecentFile(0), QString());
        QCOMPARE(list->getRecentFile(4), QString());
        QCOMPARE(list->indexOfRecentFile(QStringLiteral("/w/c.zqwt")), 2);
        QCOMPARE(list->indexOfRecentFile(QStringLiteral("/w/missing.zqw")), -1);

        // Empty paths are not remembered.
        list->addRecentFile(QString());
        QCOMPARE(list->numRecentMenuItems(), 3);
    }

    void storedUnderTheGivenKeysAndSharedBetweenManagers()
    {
        trellanList()->addRecentFile(QStringLiteral("/w/a.zqw"));
        trellanList()->addRecentFile(QStringLiteral("/w/b.zqw"));

        // File1 is position 1. b was added last, so a has moved on to File2.
        QCOMPARE(store()->value(QStringLiteral("Recent File List/File1")).toString(), QStringLiteral("/w/b.zqw"));
        QCOMPARE(store()->value(QStringLiteral("Recent File List/File2")).toString(), QStringLiteral("/w/a.zqw"));

        // A second manager (another window, the next run) sees the same list; another program does not.
        auto again = trellanList();
        QCOMPARE(again->recentFiles(), QStringList({"/w/b.zqw", "/w/a.zqw"}));
        // The keys are the same as above; only the application name keeps the two lists apart.
        QZYVRecentFileManager modrake(1, QStringLiteral("ZYV Modrake"), kListKey, kMaxKey);
        QCOMPARE(modrake.numRecentMenuItems(), 0);
        // Removing b from File1 moves a up into its place. The old File2 has to be deleted as
        // well, or the next reader would find a twice.
        again->removeRecentFile(QStringLiteral("/w/b.zqw"));
        QCOMPARE(trellanList()->recentFiles(), QStringList{"/w/a.zqw"});
        QVERIFY(!store()->contains(QStringLiteral("Recent File List/File2")));
    }

    void maximumLength_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<int>("expected");
        // An invalid variant tells the test to store nothing, so the built-in default applies.
        QTest::newRow("missing") << QVariant() << int(QZYVRecentFileManager::kDefaultMaxCount);
        QTest::newRow("three") << QVariant(3) << 3;
        QTest::newRow("text three") << QVariant(QStringLiteral(" 3 ")) << 3;
        // Zero is a valid maximum and is not replaced by the default.
        QTest::newRow("zero keeps none") << QVariant(0) << 0;
        QTest::newRow("garbage") << QVariant(QStringLiteral("banana")) << int(QZYVRecentFileManager::kDefaultMaxCount);
        QTest::newRow("negative") << QVariant(-4) << int(QZYVRecentFileManager::kDefaultMaxCount);
        // Too large a number is cut to the limit, whereas text that is no number and negative
        // numbers fall back to the default.
        QTest::newRow("huge") << QVariant(100000) << int(QZYVRecentFileManager::kMaxCountLimit);
    }

    void maximumLength()
    {
        QFETCH(QVariant, stored);
        QFETCH(int, expected);
        // The maximum is written before the manager is built, as a user's earlier setting would
        // be.
        if (stored.isValid()) {
            auto settings = store();
            settings->setValue(kMaxKey, stored);
            settings->sync();
        }
        auto list = trellanList();
        QCOMPARE(list->maxCount(), expected);
        // Adds five more than fit. With a maximum of 3, files 1 to 8 are added and 8, 7, 6 remain:
        // the front is maximum + 5, and the last position holds 6 whatever the maximum is.
        for (int i = 1; i <= expected + 5; ++i)
            list->addRecentFile(QStringLiteral("/w/%1.zqw").arg(i));
        QCOMPARE(list->numRecentMenuItems(), expected);
        // With a maximum of zero there is no position to look at.
        if (expected > 0) {
            QCOMPARE(list->getRecentFile(1), QStringLiteral("/w/%1.zqw").arg(expected + 5));
            QCOMPARE(list->getRecentFile(expected), QStringLiteral("/w/6.zqw"));
        }
    }

    void loweringTheMaximumDropsTheOldest()
    {
        auto list = trellanList();
        for (int i = 1; i <= 6; ++i)
            list->addRecentFile(QStringLiteral("/w/%1.zqw").arg(i));
        // Lowering the maximum trims at once, without waiting for the next addition, and stores
        // both the new maximum and the shortened list.
        list->setMaxCount(2);
        QCOMPARE(list->recentFiles(), QStringList({"/w/6.zqw", "/w/5.zqw"}));
        QCOMPARE(store()->value(kMaxKey).toInt(), 2);
        QVERIFY(!store()->contains(QStringLiteral("Recent File List/File3")));
    }

    void removeKeepsTheOrderOfTheOthers()
    {
        auto list = trellanList();
        for (const char* path : {"/w/a.zqw", "/w/b.zqw", "/w/c.zqw", "/w/d.zqw"})
            list->addRecentFile(QString::fromLatin1(path));
        // Created after the four additions, so it counts removals only. The final count of 1 shows
        // that removing an unlisted path emits nothing.
        QSignalSpy changed(list.get(), &QZYVRecentFileManager::recentFilesChanged);
        list->removeRecentFile(QStringLiteral("/w/c.zqw"));
        QCOMPARE(list->recentFiles(), QStringList({"/w/d.zqw", "/w/b.zqw", "/w/a.zqw"}));
        list->removeRecentFile(QStringLiteral("/w/not-listed.zqw"));
        QCOMPARE(list->numRecentMenuItems(), 3);
        QCOMPARE(changed.count(), 1);
    }

    void fileStyleComparesCleanAbsolutePaths()
    {
        auto list = trellanList();
        // Paths are cleaned when they are added, so other spellings of the same path find the
        // existing entry instead of making a second one.
        list->addRecentFile(QStringLiteral("/w/sub/../a.zqw"));
        QCOMPARE(list->getRecentFile(1), QStringLiteral("/w/a.zqw"));
        list->addRecentFile(QStringLiteral("/w/./a.zqw"));
        QCOMPARE(list->numRecentMenuItems(), 1);
        // The path to look up is cleaned too: the doubled slash still finds position 1.
        QCOMPARE(list->indexOfRecentFile(QStringLiteral("/w//a.zqw")), 1);
        // Letter case counts: these are different files here.
        list->addRecentFile(QStringLiteral("/w/A.zqw"));
        QCOMPARE(list->numRecentMenuItems(), 2);
        // A relative path is stored as absolute, resolved against the current folder at the time
        // of adding.
        list->addRecentFile(QStringLiteral("relative.zqw"));
        QCOMPARE(list->getRecentFile(1), QDir::current().absoluteFilePath(QStringLiteral("relative.zqw")));
    }

    void recordStyleKeepsTextsFormatsAndExtras()
    {
        QZYVRecentFileManager runs(0, QStringLiteral("ZYV Hastrel"), QStringLiteral("RecentFiles/Records/"),
                                   QStringLiteral("RecentFiles/MaxRecentFiles"));
        // A single entry that names two files. The comma inside the second name would break it if
        // the text were split on commas anywhere on the way to the store and back.
        const QString datasets = QStringLiteral("\"/d/a b.csv\",\"/d/c,d.csv\"");
        runs.addRecentFile(QStringLiteral("CSV2"), datasets, QStringList(), true);
        runs.addRecentFile(QStringLiteral("\"/w/run.zqw\""));
        // The extra "a,b" has to come back as one element, so the list can't simply be joined with
        // commas.
        runs.addRecentFile(QStringLiteral("GEOJSON"), QStringLiteral("/d/x.json"),
                           {QStringLiteral("--flag"), QStringLiteral("a,b")}, true);

        // Reads everything back through a new manager. Newest first, the GEOJSON entry is 1, the
        // run file 2 and the CSV2 entry 3.
        QZYVRecentFileManager again(0, QStringLiteral("ZYV Hastrel"), QStringLiteral("RecentFiles/Records/"),
                                    QStringLiteral("RecentFiles/MaxRecentFiles"));
        QCOMPARE(again.numRecentMenuItems(), 3);
        QCOMPARE(again.getRecentFile(3), datasets); // texts kept exactly, quotes and commas included
        QCOMPARE(again.getRecentFormat(3), QStringLiteral("CSV2"));
        QCOMPARE(again.getRecentFile(2), QStringLiteral("\"/w/run.zqw\""));
        QCOMPARE(again.getRecentFormat(2), QString());
        QCOMPARE(again.getRecentExtras(1), QStringList({"--flag", "a,b"}));
        QCOMPARE(again.indexOfRecentFile(QStringLiteral("\"/w/run.zqw\"")), 2);
        // The quotes belong to the text here, so the bare path is a different entry.
        QCOMPARE(again.indexOfRecentFile(QStringLiteral("/w/run.zqw")), -1);

        // Without moving to the front an entry keeps its place and takes the new format.
        again.addRecentFile(QStringLiteral("CSV3"), datasets, QStringList(), false);
        QCOMPARE(again.indexOfRecentFile(datasets), 3);
        QCOMPARE(again.getRecentFormat(3), QStringLiteral("CSV3"));
        again.addRecentFile(QStringLiteral("CSV3"), datasets, QStringList(), true);
        QCOMPARE(again.indexOfRecentFile(datasets), 1);
        QCOMPARE(again.getRecentExtras(1), QStringList());
        // The GEOJSON entry stood at 1 until the datasets moved in front of it.
        QCOMPARE(again.getRecentFormat(2), QStringLiteral("GEOJSON"));
    }

    void handEditedStoreWithAnEmptyEntry()
    {
        {
            // Written past the manager, in a block of its own so that the settings object is gone
            // before the list is read. File4 is left out to make the gap.
            auto settings = store();
            settings->setValue(QStringLiteral("Recent File List/File1"), QStringLiteral("/w/a.zqw"));
            settings->setValue(QStringLiteral("Recent File List/File2"), QString());
            settings->setValue(QStringLiteral("Recent File List/File3"), QStringLiteral("/w/b.zqw"));
            settings->setValue(QStringLiteral("Recent File List/File5"), QStringLiteral("/w/after-gap.zqw"));
            settings->sync();
        }
        auto list = trellanList();
        // The list runs up to the first missing number; an empty entry reads as empty.
        QCOMPARE(list->numRecentMenuItems(), 3);
        QCOMPARE(list->getRecentFile(2), QString());
        // The next write drops the empty entry and what lay beyond the gap.
        list->addRecentFile(QStringLiteral("/w/c.zqw"));
        QCOMPARE(list->recentFiles(), QStringList({"/w/c.zqw", "/w/a.zqw", "/w/b.zqw"}));
        QVERIFY(!store()->contains(QStringLiteral("Recent File List/File5")));
    }
};

ZYV_TEST_MAIN(TestRecentFileManager)
#include "tst_recentfilemanager.moc"
