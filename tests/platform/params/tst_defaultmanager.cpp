/*
 * Tests default value sets, which DefaultManager keeps in the settings under a context and a set
 * id. Most checks write through one manager and read through another with the same context, so the
 * values must have gone through the shared SettingsManager. That shared state is why init() points
 * it to a separate file and clears the stored defaults before every test function.
 */
#include "zyvtest.h"

#include "params/defaultmanager.h"
#include "uicore/settingsmanager.h"

using ui::param::model::DefaultManager;

class TestDefaultManager : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        // The process id in the file name keeps test runs at the same time apart.
        ui::core::SettingsManager::instance()->setSettingsFile(
            QDir::temp().filePath(QStringLiteral("defaults-%1.ini").arg(QCoreApplication::applicationPid())));
        ui::core::SettingsManager::instance()->remove(QStringLiteral("ParameterDefaults"));
    }

    // Sets written under one context read back from a new manager, and stay apart from other contexts.
    void setsRoundTripPerContext()
    {
        // The values try characters that a settings format could treat specially, such as percent,
        // comma, equals sign and a slash in a key, along with an empty value that must come back
        // as present.
        const QHash<QString, QString> values{
            {"DEST", "C:/out dir"}, {"MODE", "a%b,c"}, {"EMPTY", ""}, {"ODD/KEY", "x=y"}};
        // This manager is a temporary that is gone after the statement, so nothing it holds in
        // memory can help the later read.
        DefaultManager("Workspace One").updateDefaultSetValues(DefaultManager::kZyvDefaultSetId, values);
        DefaultManager("Workspace/Two")
            .updateDefaultSetValues(DefaultManager::kZyvDefaultSetId, {{"DEST", "elsewhere"}});

        DefaultManager one("Workspace One");
        QCOMPARE(one.getValuesForDefaultSet(DefaultManager::kZyvDefaultSetId), values);
        QCOMPARE(one.getValuesForPrimaryDefaultSet(), values);
        QCOMPARE(DefaultManager("Workspace/Two").getValuesForPrimaryDefaultSet().value("DEST"),
                 QStringLiteral("elsewhere"));
        // A context that was never written gives an empty result, not the values of another one.
        QVERIFY(DefaultManager("Unknown").getValuesForPrimaryDefaultSet().isEmpty());
    }

    void emptyingASetAndTheContextSwitch()
    {
        DefaultManager manager("ZYV_SAVE_TO_WORKSPACE");
        manager.updateDefaultSetValues(DefaultManager::kZyvObjDefaultSetId, {{"A", "1"}});
        // Writing no values empties the set but keeps its id listed; only removeDefaultSet() makes
        // the id disappear.
        manager.updateDefaultSetValues(DefaultManager::kZyvObjDefaultSetId, {});
        QVERIFY(manager.getValuesForDefaultSet(DefaultManager::kZyvObjDefaultSetId).isEmpty());
        QVERIFY(manager.defaultSetIds().contains(DefaultManager::kZyvObjDefaultSetId));

        manager.setContext("Other");
        manager.updateDefaultSetValues(DefaultManager::kZyvObjDefaultSetId, {{"B", "2"}});
        manager.setContext("ZYV_SAVE_TO_WORKSPACE");
        // The set has the same id in both contexts, so finding "B" here would mean that the switch
        // back had failed.
        QVERIFY(manager.getValuesForDefaultSet(DefaultManager::kZyvObjDefaultSetId).isEmpty());
        manager.removeDefaultSet(DefaultManager::kZyvObjDefaultSetId);
        QVERIFY(manager.defaultSetIds().isEmpty());
    }

    void primarySetCanBeChosen()
    {
        DefaultManager manager("ctx");
        manager.updateDefaultSetValues("night", {{"A", "dark"}});
        manager.updateDefaultSetValues(DefaultManager::kZyvDefaultSetId, {{"A", "light"}});
        // Until a choice is made, the kZyvDefaultSetId set is the primary one, even though "night"
        // was written first.
        QCOMPARE(manager.getValuesForPrimaryDefaultSet().value("A"), QStringLiteral("light"));
        manager.setPrimaryDefaultSet("night");
        // A new manager sees the choice, so it is stored with the context and not just in the
        // object that made it.
        QCOMPARE(DefaultManager("ctx").getValuesForPrimaryDefaultSet().value("A"), QStringLiteral("dark"));
    }

    // The sets of the first earlier context that has any are copied; later ones are not looked at.
    void copyContextTakesTheFirstEarlierContextWithSets()
    {
        DefaultManager("old-2").updateDefaultSetValues(DefaultManager::kZyvDefaultSetId, {{"A", "from old-2"}});
        DefaultManager("old-3").updateDefaultSetValues(DefaultManager::kZyvDefaultSetId, {{"A", "from old-3"}});
        DefaultManager current("new");
        // "old-1" has no sets and is passed over, "old-2" is copied, and "old-3" would show up as
        // a different value. The return value tells whether anything was found to copy.
        QVERIFY(current.copyContext({"old-1", "old-2", "old-3"}));
        QCOMPARE(current.getValuesForPrimaryDefaultSet().value("A"), QStringLiteral("from old-2"));
        QVERIFY(!DefaultManager("again").copyContext({"nothing-here"}));
    }
};

ZYV_TEST_MAIN(TestDefaultManager)
#include "tst_defaultmanager.moc"
#include <QDir>
#include <QHash>
