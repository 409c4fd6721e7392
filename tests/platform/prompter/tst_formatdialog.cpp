/*
 * Exercises the dialog that asks for a data format and that format's settings, both as a
 * QZYVFormatDialog object and through the function showFormatsDialog(), together with two string
 * helpers for guessing a format and for shortening an attribute list. The format catalogue is
 * loaded once before the first test, because the dialogs take their formats and setting names from
 * it. Modal runs get their reply from the queue in QZYVInteraction, so a reply has to be pushed
 * before the dialog is opened.
 */
#include "zyvtest.h"
#include "zyvtestscreen.h"

#include "catalogue/formatutil.h"
#include "prompter/qzyvformatdialog.h"
#include "prompter/qzyvparameter.h"
#include "prompter/qzyvqueryview.h"
#include "widgets/qzyvdialog.h"
#include "uicore/textutil.h"
#include "widgets/qzyvinteraction.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>

class TestFormatDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The folders are set before loadFormats() is called, as loading depends on them. The
        // instance is shared by the whole program, so one load serves all the tests here.
        ui::param::model::FormatUtil::instance().setFolders(zyvtest::sourceDir() + QStringLiteral("/data/catalogue"),
                                                            QString());
        ui::param::model::FormatUtil::instance().loadFormats();
    }
    // Qt Test calls init() before each test function and each data row, so an answer or record
    // left by one test can't affect the next.
    void init() { QZYVInteraction::clear(); }

    // The Add Reader and Add Writer dialogs on screens of two sizes, shown before a format is chosen: when
    // a format's fields appear, and another format's after them, the dialog grows, within the screen, so
    // that no caption is cut and nothing scrolls sideways. Each screen size runs in a program of its own.
    void growsWithItsFields_data()
    {
        QTest::addColumn<bool>("writer");
        QTest::addColumn<QStringList>("formats");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        // Two screen sizes times two modes give four rows. The format lists run in different
        // orders, so the reader grows from CSV first and the writer from GEOJSON first.
        for (const QSize& screen : {QSize(1600, 1000), QSize(1200, 800)}) {
            const QString size = QStringLiteral("%1x%2").arg(screen.width()).arg(screen.height());
            QTest::addRow("reader %s", qPrintable(size)) << false << QStringList{"CSV", "GEOJSON"} << screen.width()
                                                        << screen.height();
            QTest::addRow("writer %s", qPrintable(size)) << true << QStringList{"GEOJSON", "CSV", "SQLITE3"}
                                                        << screen.width() << screen.height();
        }
    }
    void growsWithItsFields()
    {
        QFETCH(bool, writer);
        QFETCH(QStringList, formats);
        QFETCH(int, width);
        QFETCH(int, height);
        // A false result ends the row here without any checks, since those below make sense only
        // where the primary screen has the row's size. The comparison that follows confirms that
        // size.
        if (!zyvtest::runsOnScreen(QSize(width, height), QStringLiteral("formatdialog")))
            return;
        QCOMPARE(QGuiApplication::primaryScreen()->size(), QSize(width, height));
        const QString title = writer ? QStringLiteral("Add Writer") : QStringLiteral("Add Reader");
        QZYVFormatDialog dialog(writer, QString(), QString(), title, QString(), QString(), QString(), nullptr);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // The size before any format is chosen is the baseline that the first format must exceed.
        const QSize first = dialog.size();
        for (const QString& format : formats) {
            dialog.applyScriptedValues({{QZYVFormatDialog::kFormatParameter, format}});
            QCOMPARE(dialog.format(), format);
            // The format's fields need more room than the dialog first took: it takes what they need.
            for (int pass = 0; pass < 8; ++pass)
                QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            // Handling one layout request can post another for the parent widget, hence the eight
            // passes above before sizeHint() is read. The hint is then cut to the largest size
            // allowed at the dialog's position: a hint of 700x1100 under a limit of 900x950
            // becomes 700x950.
            const QSize needed = dialog.sizeHint().boundedTo(QZYVDialog::maximumZyvDialogSize(dialog.pos(), false));
            // Later formats are not held to this, because they start from a dialog that has
            // already grown and may need less room than it has.
            if (format == formats.first())
                QVERIFY(needed.width() > first.width() || needed.height() > first.height());
            // The resize may come only after further turns of the event loop, so the check is
            // retried until it holds or times out. The message carries both sizes for the failure
            // log.
            QTRY_VERIFY2(dialog.width() >= needed.width() && dialog.height() >= needed.height(),
                         qPrintable(QStringLiteral("%1: %2x%3, needs %4x%5")
                                        .arg(format).arg(dialog.width()).arg(dialog.height())
                                        .arg(needed.width()).arg(needed.height())));
            QCOMPARE(zyvtest::unreadableParts(dialog), QStringList());
            QVERIFY(dialog.width() <= width && dialog.height() <= height);
        }
    }

    // A CSV reader: the dataset takes several files, the format's settings are asked for and come back
    // as runtime and meta macros.
    void readerSettings()
    {
        QZYVScriptedAnswer answer;
        answer.match = QStringLiteral("Add Reader");
        answer.answer = QStringLiteral("Ok");
        // SKIP_HEADER is left out on purpose of the comparison below: it is not scripted, yet it
        // must come back with the value it already had.
        answer.values = {{QZYVFormatDialog::kDatasetParameter, QStringLiteral("/data/a.csv")},
                         {QStringLiteral("SEPARATOR"), QStringLiteral(";")},
                         {QStringLiteral("ENCODING"), QStringLiteral("ISO-8859-1")}};
        QZYVInteraction::pushAnswer(answer);
        QString format = QStringLiteral("CSV");
        QString metafile, chosen, coordsys, runtime, meta, ids;
        // CSV goes in as the first argument, which is also written back, and again as the fourth.
        // The call returns 1 after Ok; cancelledAndForced() shows 0 for Cancel.
        QCOMPARE(showFormatsDialog(format, QString(), QStringLiteral("Add Reader"), format, metafile, chosen, coordsys,
                                   runtime, meta, ids, QString(), 0, false, 0),
                 1);
        QCOMPARE(format, QStringLiteral("CSV"));
        QCOMPARE(metafile, QStringLiteral("CSV"));
        QCOMPARE(chosen, QStringLiteral("/data/a.csv"));
        // The runtime macros are one comma-separated string of alternating names and values, so
        // three settings give six list items.
        QCOMPARE(ui::core::sdfStringToList(runtime, ','),
                 (QStringList{QStringLiteral("SEPARATOR"), QStringLiteral(";"), QStringLiteral("ENCODING"),
                              QStringLiteral("ISO-8859-1"), QStringLiteral("SKIP_HEADER"), QStringLiteral("Yes")}));
        // A meta macro's name is built from "Source", the format, an underscore and the setting:
        // CSV and SEPARATOR give SourceCSV_SEPARATOR, followed by a comma and the value.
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
        // One call carries both the new format and a value for PRETTY_PRINT, which is a setting of
        // that new format. The switch therefore has to take effect before the value can be
        // applied.
        dialog.applyScriptedValues({{QZYVFormatDialog::kFormatParameter, QStringLiteral("GEOJSON")},
                                    {QZYVFormatDialog::kDatasetParameter, QStringLiteral("/out/o.geojson")},
                                    {QStringLiteral("PRETTY_PRINT"), QStringLiteral("Yes")}});
        QCOMPARE(dialog.format(), QStringLiteral("GEOJSON"));
        // An exact list is compared, so a CSV setting such as SEPARATOR left behind by the switch
        // would fail here.
        QCOMPARE(dialog.settingNames(), QStringList{QStringLiteral("PRETTY_PRINT")});
        const QStringList runtime = ui::core::sdfStringToList(dialog.runtimeMacros(), ',');
        // The schema choice follows the format's own settings and comes back as automatic when
        // nothing else was chosen.
        QCOMPARE(runtime, (QStringList{QStringLiteral("PRETTY_PRINT"), QStringLiteral("Yes"),
                                       QZYVFormatDialog::kSchemaChoiceParameter, QZYVFormatDialog::kSchemaChoiceAutomatic}));
        QCOMPARE(dialog.dataset(), QStringLiteral("/out/o.geojson"));
    }

    // Cancel changes nothing; a forced format is the only one offered.
    void cancelledAndForced()
    {
        QZYVInteraction::pushAnswer(QStringLiteral("Add Reader"), QStringLiteral("Cancel"));
        QString format = QStringLiteral("CSV");
        // The runtime text starts filled, so that a cancelled dialog which cleared it would be
        // noticed.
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
        // Several files arrive as one comma-separated string; the .geojson of the first outweighs
        // the .csv of the second.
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
        // The list is changed in place and its names are parted by blanks. Taking out the middle
        // name must take one blank with it, leaving "id name" and not two blanks in a row. A
        // second removal finds nothing, returns false and leaves the text alone.
        QString exposed = QStringLiteral("id zyv_geometry name");
        QVERIFY(removeAttributeFromExposedList(QStringLiteral("zyv_geometry"), exposed));
        QCOMPARE(exposed, QStringLiteral("id name"));
        QVERIFY(!removeAttributeFromExposedList(QStringLiteral("zyv_geometry"), exposed));
        QCOMPARE(exposed, QStringLiteral("id name"));
    }
};

// The moc output is included below because the Q_OBJECT class is declared in this source file and
// not in a header.
ZYV_TEST_MAIN(TestFormatDialog)
#include "tst_formatdialog.moc"
