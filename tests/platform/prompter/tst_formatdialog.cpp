#include "zyvtest.h"

#include "catalogue/formatutil.h"
#include "prompter/qzyvformatdialog.h"
#include "prompter/qzyvparameter.h"
#include "prompter/qzyvqueryview.h"
#include "uicore/textutil.h"
#include "widgets/qzyvinteraction.h"

#include <QTest>

class TestFormatDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        ui::param::model::FormatUtil::instance().setFolders(zyvtest::sourceDir() + QStringLiteral("/data/catalogue"),
                                                            QString());
        ui::param::model::FormatUtil::instance().loadFormats();
    }
    void init() { QZYVInteraction::clear(); }

    // A CSV reader: the dataset takes several files, the format's settings are asked for and come back
    // as runtime and meta macros.
    void readerSettings()
    {
        QZYVScriptedAnswer answer;
        answer.match = QStringLiteral("Add Reader");
        answer.answer = QStringLiteral("Ok");
        answer.values = {{QZYVFormatDialog::kDatasetParameter, QStringLiteral("/data/a.csv")},
                         {QStringLiteral("SEPARATOR"), QStringLiteral(";")},
                         {QStringLiteral("ENCODING"), QStringLiteral("ISO-8859-1")}};
        QZYVInteraction::pushAnswer(answer);
        QString format = QStringLiteral("CSV");
        QString metafile, chosen, coordsys, runtime, meta, ids;
        QCOMPARE(showFormatsDialog(format, QString(), QStringLiteral("Add Reader"), format, metafile, chosen, coordsys,
                                   runtime, meta, ids, QString(), 0, false, 0),
                 1);
        QCOMPARE(format, QStringLiteral("CSV"));
        QCOMPARE(metafile, QStringLiteral("CSV"));
        QCOMPARE(chosen, QStringLiteral("/data/a.csv"));
        QCOMPARE(ui::core::sdfStringToList(runtime, ','),
                 (QStringList{QStringLiteral("SEPARATOR"), QStringLiteral(";"), QStringLiteral("ENCODING"),
                              QStringLiteral("ISO-8859-1"), QStringLiteral("SKIP_HEADER"), QStringLiteral("Yes")}));
        QVERIFY(meta.startsWith(QStringLiteral("SourceCSV_SEPARATOR,;")));
        QCOMPARE(QZYVInteraction::unexpected().size(), 0);
    }

    // Choosing another format shows that format's settings; a writer also says how its schema is made.
    void writerSwitchesFormat()
    {
        QZYVFormatDialog dialog(true, QStringLiteral("CSV"), QString(), QStringLiteral("Add Writer"), QString(),
                                QString(), QString(), nullptr);
        QVERIFY(dialog.settingNames().contains(QStringLiteral("SEPARATOR")));
        QCOMPARE(dialog.view()->parameterNamed(QZYVFormatDialog::kDatasetParameter)->widgetKind(), QStringLiteral("file"));
        dialog.applyScriptedValues({{QZYVFormatDialog::kFormatParameter, QStringLiteral("GEOJSON")},
                                    {QZYVFormatDialog::kDatasetParameter, QStringLiteral("/out/o.geojson")},
                                    {QStringLiteral("PRETTY_PRINT"), QStringLiteral("Yes")}});
        QCOMPARE(dialog.format(), QStringLiteral("GEOJSON"));
        QCOMPARE(dialog.settingNames(), QStringList{QStringLiteral("PRETTY_PRINT")});
        const QStringList runtime = ui::core::sdfStringToList(dialog.runtimeMacros(), ',');
        QCOMPARE(runtime, (QStringList{QStringLiteral("PRETTY_PRINT"), QStringLiteral("Yes"),
                                       QZYVFormatDialog::kSchemaChoiceParameter, QZYVFormatDialog::kSchemaChoiceAutomatic}));
        QCOMPARE(dialog.dataset(), QStringLiteral("/out/o.geojson"));
    }

    // Cancel changes nothing; a forced format is the only one offered.
    void cancelledAndForced()
    {
        QZYVInteraction::pushAnswer(QStringLiteral("Add Reader"), QStringLiteral("Cancel"));
        QString format = QStringLiteral("CSV");
        QString metafile, chosen, coordsys, runtime = QStringLiteral("kept"), meta, ids;
        QCOMPARE(showFormatsDialog(format, QString(), QStringLiteral("Add Reader"), format, metafile, chosen, coordsys,
                                   runtime, meta, ids, QString(), 0, false, 0),
                 0);
        QCOMPARE(runtime, QStringLiteral("kept"));
        QZYVFormatDialog forced(false, QString(), QString(), QStringLiteral("Add Reader"), QStringLiteral("GEOJSON"),
                                QString(), QString(), nullptr);
        QCOMPARE(forced.format(), QStringLiteral("GEOJSON"));
    }

    void guessFormat_data()
    {
        QTest::addColumn<QString>("dataset");
        QTest::addColumn<QString>("expected");
        QTest::newRow("csv") << "/data/roads.csv" << "CSV";
        QTest::newRow("several files, the first decides") << "/data/a.geojson,/data/b.csv" << "GEOJSON";
        QTest::newRow("unknown extension") << "/data/roads.xyz" << "";
        QTest::newRow("no extension") << "/data/roads" << "";
        QTest::newRow("empty") << "" << "";
    }
    void guessFormat()
    {
        QFETCH(QString, dataset);
        QFETCH(QString, expected);
        QCOMPARE(guessFormatFromDataset(dataset), expected);
    }

    void exposedList()
    {
        QString exposed = QStringLiteral("id zyv_geometry name");
        QVERIFY(removeAttributeFromExposedList(QStringLiteral("zyv_geometry"), exposed));
        QCOMPARE(exposed, QStringLiteral("id name"));
        QVERIFY(!removeAttributeFromExposedList(QStringLiteral("zyv_geometry"), exposed));
        QCOMPARE(exposed, QStringLiteral("id name"));
    }
};

ZYV_TEST_MAIN(TestFormatDialog)
#include "tst_formatdialog.moc"
