/*
 * Checks how pythonEffectiveVersion turns the spellings of a required Python version into a
 * setting value.
 */
#include "zyvtest.h"

#include "uicore/settingsmanager.h"

// What a workspace's Python setting becomes to meet a transformer's requirement.
class TestPythonEffectiveVersion : public QObject
{
    Q_OBJECT

private slots:
    void effectiveVersion_data()
    {
        QTest::addColumn<QString>("required");
        QTest::addColumn<QString>("effective");
        // Bare digits of a supported version get the prefix python.
        QTest::newRow("supported digits") << "311" << "python311";
        QTest::newRow("setting value") << "python310" << "python310";
        // 36 does not become python36 but is mapped to python39.
        QTest::newRow("legacy Python 3") << "36" << "python39";
        QTest::newRow("release name") << "Quarnis36" << "quarnis36";
        // A text in no known form comes back unchanged, not as an error or an empty text.
        QTest::newRow("unknown") << "3.9" << "3.9";
    }
    void effectiveVersion()
    {
        QFETCH(QString, required);
        QFETCH(QString, effective);
        QCOMPARE(ui::core::SettingsManager::pythonEffectiveVersion(required), effective);
    }
};

ZYV_TEST_MAIN(TestPythonEffectiveVersion)
#include "tst_pythoneffectiveversion.moc"
