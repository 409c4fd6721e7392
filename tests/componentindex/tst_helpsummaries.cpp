/*
 * Checks the summaries that the component index loads from a help database. Each test builds or
 * omits a database in a temporary folder, points the shared help engine at that folder, and then
 * resets a new index, which reads the summaries at that moment. The help engine is a singleton and
 * keeps the last folder it was given, so every test sets its own before the reset.
 */
#include "zyvtest.h"

#include "catalogue/transformercfg.h"
#include "catalogue/transformermgr.h"
#include "componentindex/tltranslationcomponentindex.h"
#include "uicore/databasebuilder.h"
#include "widgets/qzyvhelpengine.h"

#include <QFile>
#include <QSet>
#include <QTemporaryDir>

// The help summaries that the index takes as transformer descriptions.
class TestHelpSummaries : public QObject
{
    Q_OBJECT

private slots:
    // Compares in both directions: a visible native transformer without a summary fails, and so
    // does a summary whose name the catalogue does not know.
    void bundledSummariesMatchTheCatalogue()
    {
        QTemporaryDir help;
        QFile source(zyvtest::sourceDir() + QStringLiteral("/data/help/zyv_help_system.sql"));
        QVERIFY(source.open(QIODevice::ReadOnly));
        QVERIFY(!ui::core::DatabaseBuilder::build(QString::fromUtf8(source.readAll()),
                                                  help.filePath(QStringLiteral("zyv_help_system.db"))));
        QZYVHelpEngine::instance().setHelpDirectory(help.path());
        TLTranslationComponentIndex index;
        index.reset();
        const QHash<QString, QString> summaries = index.summaries();

        TransformerMgr::instance().loadTransformers();
        QSet<QString> catalogue;
        for (const QString& name : TransformerMgr::instance().getVisibleTransformers()) {
            const TransformerCfg* cfg =
                TransformerMgr::instance().getTransformer(name, ITransformerMgr::NEWEST_VERSION);
            // Only native transformers need a summary. SubDocumentTransformer is left out by name,
            // although it may pass the type check.
            if (cfg && cfg->transformerType() == TransformerCfg::NativeTransformer
                && name != QLatin1String("SubDocumentTransformer"))
                catalogue.insert(name);
        }
        // Keeps the loop below from passing on an empty or half-loaded catalogue.
        QVERIFY(catalogue.size() > 90);
        for (const QString& name : catalogue)
            QVERIFY2(!summaries.value(name).isEmpty(), qPrintable(QStringLiteral("no summary for ") + name));
        // The lookup goes to the manager and not to the set above, so summaries of transformers
        // that the set leaves out, such as hidden ones, are accepted.
        for (auto it = summaries.constBegin(); it != summaries.constEnd(); ++it)
            QVERIFY2(TransformerMgr::instance().getTransformer(it.key(), ITransformerMgr::NEWEST_VERSION),
                     qPrintable(QStringLiteral("summary of an unknown transformer ") + it.key()));
    }

    void badHelpDatabasesGiveNoSummaries_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::newRow("no file") << QByteArray();
        QTest::newRow("not SQLite") << QByteArray("plain text, not a database\n");
    }

    void badHelpDatabasesGiveNoSummaries()
    {
        QFETCH(QByteArray, contents);
        QTemporaryDir help;
        // Empty contents mean that no file is written, which tests a folder without a database.
        if (!contents.isEmpty()) {
            QFile file(help.filePath(QStringLiteral("broken_help_system.db")));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(contents);
        }
        QZYVHelpEngine::instance().setHelpDirectory(help.path());
        TLTranslationComponentIndex index;
        index.reset();
        QVERIFY(index.summaries().isEmpty());
    }

    void summaryKeyDropsTheFourCharacterPrefix()
    {
        QTemporaryDir help;
        // Both "abcdRoads" and "wxyzRoads" lose four characters and become "Roads", so the later
        // row replaces the earlier one. "ab" is shorter than the prefix and ends up under the
        // empty key; it is neither skipped nor kept whole.
        QVERIFY(!ui::core::DatabaseBuilder::build(
            QStringLiteral("CREATE TABLE transformer_texts (transformer_alias TEXT, transformerSummaryRaw TEXT);"
                           "INSERT INTO transformer_texts VALUES ('abcdRoads', 'first'), ('wxyzRoads', 'second'), "
                           "('ab', 'short');"),
            help.filePath(QStringLiteral("a_help_system.db"))));
        QZYVHelpEngine::instance().setHelpDirectory(help.path());
        TLTranslationComponentIndex index;
        index.reset();
        QCOMPARE(index.summaries().value(QStringLiteral("Roads")), QStringLiteral("second"));
        QCOMPARE(index.summaries().value(QString()), QStringLiteral("short"));
    }
};

ZYV_TEST_MAIN(TestHelpSummaries)
#include "tst_helpsummaries.moc"
