/*
 * Checks which translation files are installed for the default locale and that they can be taken
 * out again. Each test begins with a temporary home folder named by ZYV_HOME, an empty
 * translations folder inside it and German as the locale; provide() then copies a compiled German
 * fixture there under the name a test needs. The probe is translated(), which gives back the
 * English source text as long as no installed translator knows it.
 */
#include "zyvtest.h"

#include "prompter/localization.h"

#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QLocale>
#include <QTemporaryDir>

namespace {

// Qt looks a text up by context and source together, so both must match the entry in the fixture
// exactly.
const char* const kContext = "LocalizationTest";
const char* const kSource = "Loading Transformers...";
const QString kGerman = QStringLiteral("Transformer werden geladen...");

QString translated()
{
    return QCoreApplication::translate(kContext, kSource);
}

} // namespace

class TestLocalization : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> home_;
    QString translations_;

    // Puts the German fixture into the translations folder under the given base name.
    void provide(const QString& base, const QString& language = QStringLiteral("de"))
    {
        // The target name joins base and language, as in transformers_de.qm. QFile::copy() does
        // not overwrite, so a test can provide the same name only once. A failing QVERIFY here
        // leaves just this helper, not the test that called it.
        QVERIFY(
            QFile::copy(zyvtest::dataDir() + QStringLiteral("/localization_de.qm"),
                        translations_ + QLatin1Char('/') + base + QLatin1Char('_') + language + QStringLiteral(".qm")));
    }

private slots:
    void init()
    {
        home_ = std::make_unique<QTemporaryDir>();
        translations_ = home_->path() + QStringLiteral("/translations");
        QVERIFY(QDir().mkpath(translations_));
        // The translations folder is found through this variable, so it has to be set before a
        // test calls any of the initialize functions.
        qputenv("ZYV_HOME", home_->path().toLocal8Bit());
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    }

    void cleanup()
    {
        // The translators go first, and the last line then proves it: a German text still showing
        // here would leak into the next test.
        destroyQApplication();
        QLocale::setDefault(QLocale::c());
        qunsetenv("ZYV_HOME");
        QCOMPARE(translated(), QString::fromLatin1(kSource));
    }

    void translationsFolderIsInTheSuitesHome()
    {
        QCOMPARE(ui::prompter::translationsFolder(),
                 QDir(home_->path()).absolutePath() + QStringLiteral("/translations"));
    }

    void eachGroupInstallsItsOwnFile_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<int>("group");
        QTest::newRow("common texts") << QStringLiteral("zyv") << 0;
        QTest::newRow("transformers") << QStringLiteral("transformers") << 1;
        QTest::newRow("files and formats") << QStringLiteral("zyvfiles") << 2;
    }

    void eachGroupInstallsItsOwnFile()
    {
        QFETCH(QString, base);
        QFETCH(int, group);
        provide(base);
        QCOMPARE(translated(), QString::fromLatin1(kSource));
        const bool qtHasGerman =
            QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_de.qm"));
        // In start-up order; only the group whose file exists installs something (Qt's own German texts
        // count for the first group when the system has them).
        QCOMPARE(initializeQApplication(), group == 0 || qtHasGerman);
        QCOMPARE(initializeTransformersLocalization(), group == 1);
        QCOMPARE(initializeZyvFilesLocalization(), group == 2);
        QCOMPARE(translated(), kGerman);
        // One call takes out the translators of all three groups.
        destroyQApplication();
        QCOMPARE(translated(), QString::fromLatin1(kSource));
    }

    void qtsOwnTextsFollowTheLanguage()
    {
        if (!QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_de.qm")))
            QSKIP("Qt's German translations are not installed on this machine");
        // No fixture is provided in this test, so Qt's own file alone can account for the success.
        QVERIFY(initializeQApplication());
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Abbrechen"));
    }

    void countryVariantFallsBackToTheLanguage()
    {
        provide(QStringLiteral("transformers"));
        // The locale is now de_AT while the folder holds just the _de file.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Austria));
        QVERIFY(initializeTransformersLocalization());
        QCOMPARE(translated(), kGerman);
    }

    void noFileForTheLanguageInstallsNothing()
    {
        // German files are present, so the refusals below come from the language and not from an
        // empty folder.
        provide(QStringLiteral("transformers"));
        provide(QStringLiteral("zyvfiles"));
        QLocale::setDefault(QLocale(QLocale::Welsh));
        QVERIFY(!initializeTransformersLocalization());
        QVERIFY(!initializeZyvFilesLocalization());
        QCOMPARE(translated(), QString::fromLatin1(kSource));
    }

    void repeatedCallReplacesTheEarlierTranslation()
    {
        provide(QStringLiteral("transformers"));
        QVERIFY(initializeTransformersLocalization());
        // The second call must succeed as the first did, with the same file already installed.
        QVERIFY(initializeTransformersLocalization());
        QCOMPARE(translated(), kGerman);
        // The language changed and has no file: the German text is gone, not left behind.
        QLocale::setDefault(QLocale(QLocale::Welsh));
        QVERIFY(!initializeTransformersLocalization());
        QCOMPARE(translated(), QString::fromLatin1(kSource));
    }
};

ZYV_TEST_MAIN(TestLocalization)
#include "tst_localization.moc"
