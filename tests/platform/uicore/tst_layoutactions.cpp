/*
 * Checks how SettingsManager keeps actions for each layout: a perspective name, a status bar
 * switch and a tool bar switch, stored as JSON text under one key of an application's ini file.
 * setActionsForLayout and removeActionsForLayout change a table in memory,
 * saveLayoutActionsToSettings writes it to a named application's store, and
 * loadLayoutActionsFromSettings replaces it with what such a store holds. The table belongs to a
 * singleton and outlives a test function, so init points the stores to a new folder and empties
 * the table first.
 */
#include "zyvtest.h"

#include "uicore/settingsmanager.h"

#include <QSettings>
#include <QTemporaryDir>

using ui::core::SettingsManager;

class TestLayoutActions : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> folder_;
    // Shared by the whole process: a directory or name set here stays in force until init or
    // cleanup changes it.
    SettingsManager* manager_ = SettingsManager::instance();

    // Writes the key straight into another application's store, as an earlier run would have left it.
    void writeStore(const QString& application, const QString& text)
    {
        // QSettings writes pending changes when it is destroyed, so the text is in the file once
        // this function returns and the load that follows can find it.
        QSettings store(manager_->settingsFilePathForApplication(application), QSettings::IniFormat);
        store.setValue(SettingsManager::kLayoutActionsKey, text);
    }

private slots:
    void init()
    {
        // The assignment destroys the previous QTemporaryDir, which removes that folder with its
        // stores. cleanup has already turned the manager away from it.
        folder_ = std::make_unique<QTemporaryDir>();
        manager_->setSettingsDirectory(folder_->path());
        manager_->setApplicationName(QStringLiteral("ZYV Test"));
        // The new folder holds no store of this name, so the load leaves the table without
        // layouts. Otherwise a layout set by one test would still be there in the next.
        SettingsManager::loadLayoutActionsFromSettings(QStringLiteral("nobody"));
    }

    void cleanup()
    {
        manager_->setSettingsDirectory(QString());
        manager_->setApplicationName(QString());
    }

    void loadsWhatTheStoreHolds()
    {
        // One entry for each case: Editing has all three values, Review lacks statusBar, Broken is
        // a number instead of an object, and the last has an empty name.
        writeStore(QStringLiteral("ZYV Trellan"),
                   QStringLiteral(R"({"Editing":{"perspective":"Default","statusBar":false,"toolBar":true},)"
                                  R"("Review":{"perspective":"Regular","toolBar":false},"Broken":7,"":{}})"));
        SettingsManager::loadLayoutActionsFromSettings(QStringLiteral("ZYV Trellan"));
        // Hidden differs from what a missing layout gives, so this check cannot pass unless the
        // store was read.
        QVERIFY(!SettingsManager::getShowStatusBarForLayout(QStringLiteral("Editing")));
        QVERIFY(SettingsManager::getShowToolBarForLayout(QStringLiteral("Editing")));
        QCOMPARE(SettingsManager::getPerspectiveForLayout(QStringLiteral("Editing")), QStringLiteral("Default"));
        // A missing switch reads as shown.
        QVERIFY(SettingsManager::getShowStatusBarForLayout(QStringLiteral("Review")));
        QVERIFY(!SettingsManager::getShowToolBarForLayout(QStringLiteral("Review")));
        // Entries that are no layout, and layouts never stored, show both.
        QVERIFY(SettingsManager::getShowStatusBarForLayout(QStringLiteral("Broken")));
        QVERIFY(SettingsManager::getShowToolBarForLayout(QStringLiteral("Unknown")));
        QCOMPARE(SettingsManager::getPerspectiveForLayout(QStringLiteral("Unknown")), QString());

        // Loading another store replaces what was loaded, also with nothing.
        SettingsManager::loadLayoutActionsFromSettings(QStringLiteral("ZYV Other"));
        // Editing's status bar was off after the first load. Shown now means that the table was
        // replaced, not merged with the new store.
        QVERIFY(SettingsManager::getShowStatusBarForLayout(QStringLiteral("Editing")));
    }

    void unreadableStoreLoadsNoLayouts_data()
    {
        QTest::addColumn<QString>("text");
        // The key has no quotes and the closing brace is missing, so the JSON parser rejects the
        // text.
        QTest::newRow("not JSON") << QStringLiteral("{Editing: off");
        // Valid JSON, but the top level is an array and gives no layout names.
        QTest::newRow("an array") << QStringLiteral(R"([{"statusBar":false}])");
        QTest::newRow("empty") << QString();
    }

    void unreadableStoreLoadsNoLayouts()
    {
        QFETCH(QString, text);
        // Both switches start off, the opposite of the fallback. If a failed load kept the old
        // table, the two checks at the end would fail.
        SettingsManager::setActionsForLayout(QStringLiteral("Editing"), QString(), false, false);
        writeStore(QStringLiteral("ZYV Trellan"), text);
        SettingsManager::loadLayoutActionsFromSettings(QStringLiteral("ZYV Trellan"));
        QVERIFY(SettingsManager::getShowStatusBarForLayout(QStringLiteral("Editing")));
        QVERIFY(SettingsManager::getShowToolBarForLayout(QStringLiteral("Editing")));
    }

    void savedLayoutsComeBack_data()
    {
        QTest::addColumn<QString>("application");
        QTest::newRow("running program's store") << QStringLiteral("ZYV Test");
        QTest::newRow("another program's store") << QStringLiteral("ZYV Trellan");
    }

    void savedLayoutsComeBack()
    {
        QFETCH(QString, application);
        // QSettings divides keys at a slash and ini values at a bare comma. The names used here
        // contain both and have to come back unchanged.
        SettingsManager::setActionsForLayout(QStringLiteral("Wide, with commas"), QStringLiteral("Default"), false,
                                             true);
        SettingsManager::setActionsForLayout(QStringLiteral("Gone"), QStringLiteral("Default"), false, false);
        SettingsManager::setActionsForLayout(QStringLiteral("Größe/Ansicht"), QStringLiteral("Regular"), true, false);
        // Removed before the save, so the layout must not reach the store. After the reload its
        // status bar reads as shown, although it was set to off.
        SettingsManager::removeActionsForLayout(QStringLiteral("Gone"));
        SettingsManager::saveLayoutActionsToSettings(application);

        // Empties the table, so that the checks after the next load can be met from the store
        // alone. The tool bar of the slash layout was off; shown proves that the table is empty.
        SettingsManager::loadLayoutActionsFromSettings(QStringLiteral("nobody"));
        QVERIFY(SettingsManager::getShowToolBarForLayout(QStringLiteral("Größe/Ansicht")));

        manager_->sync();
        SettingsManager::loadLayoutActionsFromSettings(application);
        QVERIFY(!SettingsManager::getShowStatusBarForLayout(QStringLiteral("Wide, with commas")));
        QVERIFY(SettingsManager::getShowToolBarForLayout(QStringLiteral("Wide, with commas")));
        QVERIFY(!SettingsManager::getShowToolBarForLayout(QStringLiteral("Größe/Ansicht")));
        QCOMPARE(SettingsManager::getPerspectiveForLayout(QStringLiteral("Größe/Ansicht")), QStringLiteral("Regular"));
        QVERIFY(SettingsManager::getShowStatusBarForLayout(QStringLiteral("Gone")));
        // The other program's store was not touched, nor the running program's by a save elsewhere.
        const QString other =
            application == QLatin1String("ZYV Test") ? QStringLiteral("ZYV Trellan") : QStringLiteral("ZYV Test");
        // Opening a QSettings object on a file that was never written gives no keys, so the check
        // also holds when the other store does not exist.
        QSettings otherStore(manager_->settingsFilePathForApplication(other), QSettings::IniFormat);
        QVERIFY(!otherStore.contains(SettingsManager::kLayoutActionsKey));
    }
};

ZYV_TEST_MAIN(TestLayoutActions)
#include "tst_layoutactions.moc"
