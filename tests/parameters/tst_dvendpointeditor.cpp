#include "zyvtest.h"

#include "parameters/qzyvdvendpointeditor.h"
#include "uicore/queuedcallbackeventfilter.h"
#include "widgets/qzyvbannerlabel.h"
#include "widgets/qzyvinteraction.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsuperdoc.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

bool writePanelFile(const QString& path, const QByteArray& text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

// A saved data-virtualization workspace with the endpoints "GET /roads" and "My Endpoint", a templates
// folder whose manifest names the roads template, and a sample-data folder with two samples.
struct EndpointFixture
{
    QTemporaryDir dir;
    TLSuperDoc sd;
    TLMainDoc* main = sd.mainDocument();
    QString templates = dir.filePath(QStringLiteral("templates"));
    QString samples = dir.filePath(QStringLiteral("sampledata"));

    explicit EndpointFixture(const QByteArray& manifest = R"([["GET _roads", "roads.json"]])")
    {
        sd.setPathName(dir.filePath(QStringLiteral("api.zqw")), false);
        main->addReader(TLMainDoc::kDataVirtualizationFormat, QStringLiteral("api"), QStringLiteral("DV_1"));
        for (const char* endpoint : {"My Endpoint", "GET /roads"})
            main->addFeatureType(QStringLiteral("DV_1"), QLatin1String(endpoint));
        QDir().mkpath(templates);
        QDir().mkpath(samples);
        writePanelFile(templates + QStringLiteral("/.file.manifest"), manifest);
        writePanelFile(templates + QStringLiteral("/roads.json"), "{\"road\": 1}");
        writePanelFile(samples + QStringLiteral("/a.json"), "{\"a\": 1}");
        writePanelFile(samples + QStringLiteral("/b.json"), "{\"b\": 2}");
    }
};

template <typename W>
W* child(QWidget* panel, const char* name)
{
    return panel->findChild<W*>(QLatin1String(name));
}

QString editorText(QWidget* panel)
{
    return child<QPlainTextEdit>(panel, "dv_json_editor")->toPlainText();
}

bool bannerShown(QWidget* panel)
{
    return !child<QZYVBannerLabel>(panel, "dv_warning_banner")->isHidden();
}

// Switches to samples and waits for the folder's listing to arrive.
bool useSamples(QZYVDVEndpointEditor& panel)
{
    QSignalSpy listed(&panel, &QZYVDVEndpointEditor::sampleListRefreshed);
    child<QRadioButton>(&panel, "dv_use_sample")->click();
    return listed.wait(10000);
}

} // namespace

class TestDVEndpointEditor : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // As the editor's start-up does: listings come back through the queued-callback filter.
        qApp->installEventFilter(new ui::core::QueuedCallbackEventFilter(qApp));
    }
    void init() { QZYVInteraction::clear(); }

    // Endpoints in natural order; the manifest entry is found through the file-name form of the
    // endpoint, but not across letter case, and a missing template shows the warning.
    void templates_data()
    {
        QTest::addColumn<QByteArray>("manifest");
        QTest::addColumn<QString>("endpoint");
        QTest::addColumn<QString>("text");
        QTest::newRow("sanitized name matches") << QByteArray(R"([["GET _roads", "roads.json"]])") << "get /roads"
                                                << "{\"road\": 1}";
        QTest::newRow("other letter case") << QByteArray(R"([["get /roads", "roads.json"]])") << "GET /roads" << "";
        QTest::newRow("no entry") << QByteArray(R"([["Other", "roads.json"]])") << "GET /roads" << "";
        QTest::newRow("malformed manifest") << QByteArray("{not json") << "GET /roads" << "";
        QTest::newRow("file outside the folder") << QByteArray(R"([["GET /roads", "../api.zqw"]])") << "GET /roads"
                                                 << "";
    }
    void templates()
    {
        QFETCH(QByteArray, manifest);
        QFETCH(QString, endpoint);
        QFETCH(QString, text);
        EndpointFixture f(manifest);
        writePanelFile(f.dir.filePath(QStringLiteral("api.zqw")), "secret workspace");
        QZYVDVEndpointEditor panel(f.main);
        auto* endpoints = child<QComboBox>(&panel, "dv_select_endpoint");
        QCOMPARE(endpoints->count(), 2);
        QCOMPARE(endpoints->itemText(0), QStringLiteral("GET /roads"));
        panel.setEndPoint(endpoint);
        QCOMPARE(panel.endPoint(), QStringLiteral("GET /roads"));
        QCOMPARE(editorText(&panel), text);
        QCOMPARE(bannerShown(&panel), text.isEmpty());
        QVERIFY(!child<QPushButton>(&panel, "dv_save")->isEnabled());
        QCOMPARE(child<QPushButton>(&panel, "dv_save")->text(), QStringLiteral("Save As Sample ..."));
    }

    // Samples: the listing fills the combo; choosing a file loads it; a missing folder warns.
    void samples()
    {
        EndpointFixture f;
        QZYVDVEndpointEditor panel(f.main);
        QCOMPARE(panel.samplesFolder(), QFileInfo(f.samples).canonicalFilePath());
        QVERIFY(useSamples(panel));
        QCOMPARE(child<QPushButton>(&panel, "dv_save")->text(), QStringLiteral("Save"));
        QStringList listed = panel.sampleFiles();
        listed.sort();
        QCOMPARE(listed, (QStringList{"a.json", "b.json"}));
        child<QComboBox>(&panel, "dv_sample_files")->setCurrentText(QStringLiteral("b.json"));
        QCOMPARE(editorText(&panel), QStringLiteral("{\"b\": 2}"));
        QVERIFY(!bannerShown(&panel));
        child<QComboBox>(&panel, "dv_sample_files")->setEditText(QStringLiteral("gone.json"));
        QVERIFY(bannerShown(&panel));
        QCOMPARE(editorText(&panel), QString());
    }

    // A listing of the same names in another order leaves the list as it is.
    void sameNamesKeepTheirOrder()
    {
        EndpointFixture f;
        QZYVDVEndpointEditor panel(f.main);
        QVERIFY(useSamples(panel));
        const QStringList first = panel.sampleFiles();
        QSignalSpy listed(&panel, &QZYVDVEndpointEditor::sampleListRefreshed);
        writePanelFile(f.samples + QStringLiteral("/c.txt"), "not a sample"); // the folder changes, the samples not
        QVERIFY(listed.wait(10000));
        QCOMPARE(panel.sampleFiles(), first);
    }

    // Saving the template proposes the lower-case file-name form in the samples folder; a cancelled
    // dialog disables the button, a failed write keeps it and tells so.
    void saveTemplateAsSample()
    {
        EndpointFixture f;
        QZYVDVEndpointEditor panel(f.main);
        panel.setEndPoint(QStringLiteral("My Endpoint"));
        auto* save = child<QPushButton>(&panel, "dv_save");
        panel.setJsonSample(QStringLiteral("{\"mine\": true}"));
        QVERIFY(save->isEnabled());
        save->click(); // unscripted: cancelled
        QVERIFY(!save->isEnabled());
        const QList<QZYVInteractionRecord> asked = QZYVInteraction::records();
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.first().kind, QStringLiteral("file-save"));
        QCOMPARE(asked.first().text, QDir(panel.samplesFolder()).filePath(QStringLiteral("my endpoint-sample.json")));

        panel.setJsonSample(QStringLiteral("{\"mine\": 2}"));
        QZYVInteraction::pushAnswer(QStringLiteral("my endpoint-sample.json"), f.samples + QStringLiteral("/kept.json"));
        save->click();
        QVERIFY(!save->isEnabled());
        QFile kept(f.samples + QStringLiteral("/kept.json"));
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray("{\"mine\": 2}"));

        panel.setJsonSample(QStringLiteral("{\"mine\": 3}"));
        QZYVInteraction::pushAnswer(QStringLiteral("my endpoint-sample.json"), f.dir.filePath(QStringLiteral("no/such/folder/x.json")));
        QZYVInteraction::pushAnswer(QStringLiteral("Unable to save template as sample"), QStringLiteral("Ok"));
        save->click();
        QVERIFY(save->isEnabled());
        QCOMPARE(QZYVInteraction::unexpected().size(), 1); // the first, cancelled chooser
    }

    // In sample mode an existing sample is overwritten without a dialog; a new one is asked for and
    // then offered and shown.
    void saveSample()
    {
        EndpointFixture f;
        QZYVDVEndpointEditor panel(f.main);
        QVERIFY(useSamples(panel));
        child<QComboBox>(&panel, "dv_sample_files")->setCurrentText(QStringLiteral("a.json"));
        panel.setJsonSample(QStringLiteral("{\"a\": 9}"));
        child<QPushButton>(&panel, "dv_save")->click();
        QCOMPARE(QZYVInteraction::records().size(), 0);
        QFile a(f.samples + QStringLiteral("/a.json"));
        QVERIFY(a.open(QIODevice::ReadOnly));
        QCOMPARE(a.readAll(), QByteArray("{\"a\": 9}"));

        child<QComboBox>(&panel, "dv_sample_files")->setEditText(QStringLiteral("new"));
        panel.setJsonSample(QStringLiteral("{\"new\": 1}"));
        QZYVInteraction::pushAnswer(QStringLiteral("sampledata.json"), f.samples + QStringLiteral("/fresh.json"));
        child<QPushButton>(&panel, "dv_save")->click();
        QCOMPARE(child<QComboBox>(&panel, "dv_sample_files")->currentText(), QStringLiteral("fresh.json"));
        QCOMPARE(editorText(&panel), QStringLiteral("{\"new\": 1}"));
    }

    // Cancelling the folder chooser after choosing another folder, or deleting the samples folder,
    // brings the default folder back at the next listing.
    void samplesFolderFallsBackToTheDefault()
    {
        EndpointFixture f;
        QTemporaryDir other;
        writePanelFile(other.filePath(QStringLiteral("z.json")), "{}");
        QZYVDVEndpointEditor panel(f.main);
        QVERIFY(useSamples(panel));
        const QString standard = panel.samplesFolder();
        QSignalSpy listed(&panel, &QZYVDVEndpointEditor::sampleListRefreshed);
        QZYVInteraction::pushAnswer(QStringLiteral("Select 'Sample Data Directory'"), other.path());
        child<QPushButton>(&panel, "dv_select_samples_dir")->click();
        QCOMPARE(panel.samplesFolder(), other.path());
        QVERIFY(listed.wait(10000));
        QCOMPARE(panel.sampleFiles(), QStringList{"z.json"});
        child<QPushButton>(&panel, "dv_select_samples_dir")->click(); // unscripted: cancelled
        QCOMPARE(panel.samplesFolder(), standard);

        listed.clear();
        QVERIFY(QDir(f.samples).removeRecursively());
        QVERIFY(listed.wait(10000));
        QCOMPARE(panel.samplesFolder(), QString());
    }
};

ZYV_TEST_MAIN(TestDVEndpointEditor)

#include "tst_dvendpointeditor.moc"
