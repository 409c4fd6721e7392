#include "zyvtest.h"

#include "catalogue/formatutil.h"
#include "prompter/qzyvformatdialog.h"
#include "prompter/qzyvparameter.h"
#include "prompter/qzyvqueryview.h"
#include "widgets/qzyvdialog.h"
#include "uicore/textutil.h"
#include "widgets/qzyvinteraction.h"

#include <QAbstractScrollArea>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QProcess>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The captions and scroll areas of a shown dialog that a user cannot read whole: labels narrower than
// their text, and areas that scroll sideways or hide part of their contents' width.
QStringList formatDialogUnreadable(const QWidget& dialog)
{
    QStringList unreadable;
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        if (label->isVisible() && !label->wordWrap() && !label->text().isEmpty()
            && label->width() < label->sizeHint().width())
            unreadable.append(label->text());
    for (const QAbstractScrollArea* area : dialog.findChildren<QAbstractScrollArea*>())
        if (area->isVisible() && area->horizontalScrollBar()->isVisible())
            unreadable.append(QStringLiteral("<sideways scroll bar>"));
    for (const QScrollArea* area : dialog.findChildren<QScrollArea*>())
        if (area->isVisible() && area->widget() && area->widget()->width() > area->viewport()->width())
            unreadable.append(QStringLiteral("<contents wider than their area>"));
    return unreadable;
}

} // namespace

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

    // The Add Reader dialog on screens of two sizes, shown before a format is chosen: when the format's
    // fields appear it grows, within the screen, so that no caption is cut and nothing scrolls sideways.
    // Each screen size runs in a program of its own.
    void addReaderGrowsWithItsFields_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::newRow("1600x1000") << 1600 << 1000;
        QTest::newRow("1200x800") << 1200 << 800;
    }
    void addReaderGrowsWithItsFields()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        if (!qEnvironmentVariableIsSet("ZYV_FORMATDIALOG_SCREEN")) {
            QTemporaryDir dir;
            const QJsonObject screen{{"name", "Screen"}, {"x", 0}, {"y", 0}, {"width", width}, {"height", height},
                                     {"logicalDpi", 96}, {"logicalBaseDpi", 96}, {"dpr", 1}};
            QFile file(dir.filePath(QStringLiteral("screen.json")));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QJsonDocument(QJsonObject{{"screens", QJsonArray{screen}}}).toJson());
            file.close();
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + file.fileName());
            environment.insert(QStringLiteral("ZYV_FORMATDIALOG_SCREEN"), QStringLiteral("1"));
            QProcess child;
            child.setProcessEnvironment(environment);
            child.setProcessChannelMode(QProcess::MergedChannels);
            child.start(QCoreApplication::applicationFilePath(),
                        {QStringLiteral("formatdialog"),
                         QStringLiteral("addReaderGrowsWithItsFields:") + QString::fromLatin1(QTest::currentDataTag())});
            QVERIFY(child.waitForFinished(60000));
            QVERIFY2(child.exitCode() == 0, child.readAll().right(3000).constData());
            return;
        }
        QCOMPARE(QGuiApplication::primaryScreen()->size(), QSize(width, height));
        QZYVFormatDialog dialog(false, QString(), QString(), QStringLiteral("Add Reader"), QString(), QString(),
                                QString(), nullptr);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        const QSize first = dialog.size();
        dialog.applyScriptedValues({{QZYVFormatDialog::kFormatParameter, QStringLiteral("CSV")}});
        // CSV's fields need more room than the dialog first took: it takes what they need.
        for (int pass = 0; pass < 8; ++pass)
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        const QSize needed = dialog.sizeHint().boundedTo(QZYVDialog::maximumZyvDialogSize(dialog.pos(), false));
        QVERIFY(needed.width() > first.width() || needed.height() > first.height());
        QTRY_VERIFY2(dialog.width() >= needed.width() && dialog.height() >= needed.height(),
                     qPrintable(QStringLiteral("%1x%2, needs %3x%4")
                                    .arg(dialog.width()).arg(dialog.height()).arg(needed.width()).arg(needed.height())));
        QCOMPARE(formatDialogUnreadable(dialog), QStringList());
        QVERIFY(dialog.width() <= width && dialog.height() <= height);
    }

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
