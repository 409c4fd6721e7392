/*
 * Looks up the release name of a build number row by row and compares it with the expected text.
 * The match is exact and not by range: 26270 gives 2026.0, but 26271 gives an empty name.
 */
#include "zyvtest.h"

#include "uicore/version.h"
#include "widgets/qzyvversionnamefrombuild.h"

// Every build the suite names reads as its release; any other build has no release name.
class TestVersionNameFromBuild : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void names_data()
    {
        QTest::addColumn<int>("build");
        QTest::addColumn<QString>("name");
        QTest::newRow("assumed for a definition without a minimum") << 25000 << "2025.0";
        QTest::newRow("the definition editor's") << 26270 << "2026.0";
        // Taken from the constants, so this row follows the program's build number and release
        // name when they change.
        QTest::newRow("the running programs'") << ui::core::kBuildNumber << QString::fromLatin1(ui::core::kReleaseName);
        QTest::newRow("one after the editor's") << 26271 << "";
        QTest::newRow("no build") << 0 << "";
    }
    void names()
    {
        QFETCH(int, build);
        QTEST(QZYVVersionNameFromBuild(build), "name");
    }
};

ZYV_TEST_MAIN(TestVersionNameFromBuild)
#include "tst_versionnamefrombuild.moc"
