/*
 * Exercises the recent-file list kept by TLApp's recent-file manager: which paths are admitted, in
 * what order they come back, how many are kept and how one leaves. The list lives in stored
 * settings and not in the application object, so init() empties it before every test and two tests
 * read with a second TLApp what a first one left. Tests that depend on command-line options get
 * their application from appWith, the others construct a plain TLApp.
 */
#include "appfixture.h"
#include "zyvtest.h"

#include "app/tlapp.h"
#include "uicore/settingsmanager.h"
#include "uicore/tempdvdirectory.h"
#include "widgets/qzyvrecentfilemanager.h"

#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

using appfixture::appWith;

namespace {

// getRecentFileList appends to the list it is given, so starting from an empty one yields exactly
// the stored entries, newest first.
QStringList recentList(const TLApp& app)
{
    QList<QString> paths;
    app.getRecentFileList(paths);
    return paths;
}

} // namespace

// Qt Test pairs each slot ending in _data with the slot of the same name and runs that one once
// per row.
class TestRecentFiles : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void admission_data();
    void admission();
    void managerKeysAndLimit();
    void mostRecentFirstWithoutDuplicates();
    void templatesOnlyByTheirSuffix_data();
    void templatesOnlyByTheirSuffix();
    void editingModeAddsNothingButStillRemoves();
    void readingAppendsWithoutClearing();
};

// Runs before each test and each data row. The temporary TLApp is gone before the test makes its
// own; only the emptied list remains.
void TestRecentFiles::init()
{
    TLApp app;
    app.recentFileManager()->clear();
}

void TestRecentFiles::admission_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("admitted");
    QTest::newRow("no options") << QStringList{} << "/w/roads.zqw" << true;
    QTest::newRow("editing a tool") << QStringList{"-EDITING-ETL-TOOL"} << "/w/roads.zqw" << false;
    QTest::newRow("converting the file") << QStringList{"/w/roads.zqw", "-CONVERT-TO-ZDS"} << "/w/roads.zqw" << false;
    QTest::newRow("converting, another file")
        << QStringList{"/w/roads.zqw", "-CONVERT-TO-ZQX"} << "/w/other.zqw" << true;
    // The path is compared with the converted file case-sensitively, so ROADS.zqw counts as
    // another file and is admitted.
    QTest::newRow("converting, other case") << QStringList{"/w/roads.zqw", "-CONVERT-TO-ZQX"} << "/w/ROADS.zqw" << true;
    QTest::newRow("new tool, its file") << QStringList{"/w/tool.zqw", "-NEW-ETL-TOOL"} << "/w/tool.zqw" << false;
    // Refused for its location alone, as no option is given.
    QTest::newRow("data-virtualization folder") << QStringList{} << ui::core::tempDVDirectory() + "/dv.zqw" << false;
}

void TestRecentFiles::admission()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, path);
    QFETCH(bool, admitted);
    auto app = appWith(arguments);
    QCOMPARE(app->canAddToRecentFileList(path), admitted);
    app->addToRecentFileList(path);
    // The predicate above could be right while adding ignored it, so the stored list is checked
    // too, under the absolute path.
    QCOMPARE(recentList(*app).contains(QFileInfo(path).absoluteFilePath()), admitted);
}

void TestRecentFiles::managerKeysAndLimit()
{
    TLApp app;
    QZYVRecentFileManager* manager = app.recentFileManager();
    QCOMPARE(manager->applicationName(), QStringLiteral("ZYV Trellan"));
    QCOMPARE(manager->style(), 1);
    QSettings* store = ui::core::SettingsManager::getApplicationSettings(QStringLiteral("ZYV Trellan"));
    // With a limit of 2, adding a, b and c pushes out a, the oldest, and leaves c, b.
    store->setValue(QStringLiteral("Settings/Max MRU"), 2);
    store->sync();
    // The caller owns the QSettings object returned by getApplicationSettings.
    delete store;
    for (const char* name : {"/w/a.zqw", "/w/b.zqw", "/w/c.zqw"})
        app.addToRecentFileList(QString::fromLatin1(name));
    QCOMPARE(recentList(app), QStringList({"/w/c.zqw", "/w/b.zqw"}));
    store = ui::core::SettingsManager::getApplicationSettings(QStringLiteral("ZYV Trellan"));
    // Stored entries are numbered from 1, and File1 holds the newest.
    QCOMPARE(store->value(QStringLiteral("Recent File List/File1")).toString(), QStringLiteral("/w/c.zqw"));
    // The limit is stored like the list and would otherwise still apply to later tests.
    store->remove(QStringLiteral("Settings/Max MRU"));
    delete store;
}

void TestRecentFiles::mostRecentFirstWithoutDuplicates()
{
    TLApp app;
    app.addToRecentFileList(QStringLiteral("/w/a.zqw"));
    app.addToRecentFileList(QStringLiteral("/w/b.zqw"));
    // Adding a again moves it to the front: a, then b a, then a b. The empty path added next
    // leaves no entry.
    app.addToRecentFileList(QStringLiteral("/w/a.zqw"));
    app.addToRecentFileList(QString());
    QCOMPARE(recentList(app), QStringList({"/w/a.zqw", "/w/b.zqw"}));
    // The list outlives the application object.
    TLApp later;
    QCOMPARE(recentList(later), QStringList({"/w/a.zqw", "/w/b.zqw"}));
}

void TestRecentFiles::templatesOnlyByTheirSuffix_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("added");
    QTest::newRow("template") << "/w/t.zqwt" << true;
    QTest::newRow("upper-case template") << "/w/T.ZQWT" << true;
    QTest::newRow("workspace") << "/w/w.zqw" << false;
    // The name is zqwt but has no dot, hence no suffix.
    QTest::newRow("no suffix") << "/w/zqwt" << false;
}

void TestRecentFiles::templatesOnlyByTheirSuffix()
{
    QFETCH(QString, path);
    QFETCH(bool, added);
    TLApp app;
    app.addToRecentTemplateList(path);
    QCOMPARE(recentList(app).contains(path), added);
}

void TestRecentFiles::editingModeAddsNothingButStillRemoves()
{
    {
        // This application is destroyed before the editing one starts, so the entry reaches it
        // through the settings.
        TLApp app;
        app.addToRecentFileList(QStringLiteral("/w/kept.zqw"));
    }
    auto app = appWith({"-EDITING-ETL-TOOL"});
    app->addToRecentFileList(QStringLiteral("/w/new.zqw"));
    app->addToRecentTemplateList(QStringLiteral("/w/new.zqwt"));
    QCOMPARE(recentList(*app), QStringList({"/w/kept.zqw"}));
    // The option blocks additions only; removal still changes the stored list.
    app->removeFromRecentFileList(QStringLiteral("/w/kept.zqw"));
    QCOMPARE(recentList(*app), QStringList());
}

void TestRecentFiles::readingAppendsWithoutClearing()
{
    TLApp app;
    app.addToRecentFileList(QStringLiteral("/w/b.zqw"));
    app.addToRecentFileList(QStringLiteral("/w/a.zqw"));
    // The entry already in the caller's list must stay first, with the stored ones following it.
    QList<QString> paths{QStringLiteral("/kept/first.zqw")};
    app.getRecentFileList(paths);
    QCOMPARE(paths, QList<QString>({"/kept/first.zqw", "/w/a.zqw", "/w/b.zqw"}));
}

ZYV_TEST_MAIN(TestRecentFiles)
#include "tst_recentfiles.moc"
