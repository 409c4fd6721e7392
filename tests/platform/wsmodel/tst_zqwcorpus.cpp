#include "zyvtest.h"

#include "zqwfixture.h"

#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocrecoverymanager.h"
#include "wsmodel/workspaceloader.h"
#include "wsmodel/workspacesaver.h"
#include "wsmodel/zqwheader.h"
#include "wsmodel/zqwloader.h"

#include "../../../bench/zqwpathologicalshapes.h"


namespace {
QString corpus(const QString& name)
{
    return zyvtest::dataDir() + QStringLiteral("/corpus/") + name;
}

// Loads text that is expected to fail; answers the failure.
WorkspaceLoaderException loadFailure(const QByteArray& text)
{
    TLSuperDoc sd;
    try {
        WorkspaceLoader(&sd, QStringLiteral("made.zqw")).loadFromBuffer(text);
    } catch (const WorkspaceLoaderException& e) {
        if (sd.mainDocument()->objectCount() != 0)
            return WorkspaceLoaderException(QStringLiteral("half loaded"));
        return e;
    }
    return WorkspaceLoaderException(QStringLiteral("loaded"));
}

QByteArray smallWorkspace(const QByteArray& objects)
{
    return "ZQW0001\n<workspace version=\"1\" type=\"0\">\n<document role=\"main\" title=\"Main\">\n" + objects
        + "</document>\n</workspace>\n";
}

QByteArray jsonWorkspace(const QByteArray& header)
{
    return "{\"format\": \"zyv-workspace\", \"header\": " + header
        + ", \"body\": {\"element\": \"workspace\", \"version\": \"1\", \"type\": \"0\", \"children\": "
          "[{\"element\": \"document\", \"role\": \"main\", \"title\": \"Main\"}]}}\n";
}

// `count` header entries A0, A1, ... in the JSON form, or as header lines of the text form.
// `first` are named entries that come before them.
QByteArray manyTags(int count, bool json, const QList<QByteArray>& first = {})
{
    QByteArray out = json ? "[" : "";
    for (int i = 0; i < count; ++i) {
        const QByteArray name = i < first.size() ? first.at(i) : "A" + QByteArray::number(i);
        out += json ? (i ? ", " : "") + ("{\"name\": \"" + name + "\", \"value\": \"v\"}")
                    : "#! " + name + "=\"v\"\n";
    }
    return json ? out + "]" : out;
}

QByteArray fullWorkspace(int count, bool json, const QList<QByteArray>& first = {})
{
    return json ? jsonWorkspace(manyTags(count, true, first))
                : "ZQW0001\n" + manyTags(count, false, first)
            + "<workspace version=\"1\" type=\"0\">\n<document role=\"main\" title=\"Main\"/>\n</workspace>\n";
}
} // namespace

class TestZqwCorpus : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void brokenFilesFailWithLineColumnAndReason_data();
    void brokenFilesFailWithLineColumnAndReason();
    void boundsHoldForMadeUpInput_data();
    void boundsHoldForMadeUpInput();
    void oversizedFileIsRefusedBeforeReading();
    void pathologicalShapesLoadWhole_data();
    void pathologicalShapesLoadWhole();
    void headersAreCheckedTheSameInBothForms_data();
    void headersAreCheckedTheSameInBothForms();
    void fullHeaderSavesAndLoadsAgain_data();
    void fullHeaderSavesAndLoadsAgain();
};

void TestZqwCorpus::brokenFilesFailWithLineColumnAndReason_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("reason");
    auto row = [](const char* file, int line, int column, const char* reason) {
        QTest::newRow(file) << QString::fromLatin1(file) << line << column << QString::fromUtf8(reason);
    };
    // The text form's head.
    row("empty.zqw", 1, 1, "the first line is not \"ZQW0001\"");
    row("wrong-magic.zqw", 1, 1, "the first line is not \"ZQW0001\"");
    row("header-unquoted.zqw", 2, 19, "expected =\" after LAST_SAVE_BUILD");
    row("header-unclosed.zqw", 2, 26, "the value is not closed");
    row("header-twice.zqw", 3, 4, "the header tag LAST_SAVE_BUILD appears twice");
    row("header-bad-name.zqw", 2, 4, "expected NAME=\"value\"");
    // The XML body.
    row("doctype-entities.zqw", 3, 1, "document type declarations are not allowed");
    row("text-content.zqw", 4, 38, "unexpected text inside <document>");
    row("mismatched-tag.zqw", 12, 5, "</transformr> does not close <transformer>");
    row("unclosed-workspace.zqw", 3, 1, "the element <workspace> is not closed");
    row("truncated.zqw", 14, 7, "is not closed");
    row("comment-unclosed.zqw", 18, 5, "a comment is not closed");
    row("attribute-twice.zqw", 8, 98, "the attribute name appears twice");
    row("unknown-entity.zqw", 8, 89, "unknown entity \"&creator;\"");
    row("surrogate-reference.zqw", 8, 89, "character reference to an invalid character");
    row("lt-in-value.zqw", 8, 90, "\"<\" inside an attribute value");
    row("content-after-body.zqw", 21, 1, "unexpected content after the end of the workspace body");
    // What the body says.
    row("unknown-element.zqw", 18, 5, "unknown element <gadget>");
    row("missing-id.zqw", 13, 5, "<transformer> needs the attribute id");
    row("bad-reference.zqw", 13, 5, "is not an object reference");
    row("component-id-on-node.zqw", 13, 5, "must name a top-level object");
    row("id-twice.zqw", 18, 5, "the id 2 appears twice");
    row("link-to-missing-port.zqw", 18, 5, "ports the workspace does not have");
    row("link-backwards.zqw", 18, 5, "joins an output feature port to an input feature port");
    row("not-a-number.zqw", 13, 5, "the attribute x of <transformer> is not a number");
    row("infinite-number.zqw", 13, 5, "the attribute x of <transformer> is not a number");
    row("kind-out-of-range.zqw", 13, 5, "is not a whole number from 0 to 2");
    row("bad-side.zqw", 14, 7, "\"in\" or \"out\"");
    row("port-twice.zqw", 16, 9, "a feature type has one port");
    row("unknown-property.zqw", 11, 11, "unknown display property \"NoSuchProperty\"");
    row("bad-colour.zqw", 18, 5, "the colour of a link is not a colour");
    row("record-without-dataset.zqw", 18, 5, "the dataset GONE, which the workspace does not have");
    row("dataset-twice.zqw", 8, 5, "the dataset CSV_1 appears twice");
    row("primary-not-a-reader.zqw", 4, 3, "the primary reader NOPE is not a reader");
    row("newer-version.zqw", 3, 1, "newer form (2)");
    row("variant-nested.zqw", 6, 7, "DecorationImageProperty cannot be read: values nested deeper than 16 levels");
    row("stylesheet-instruction.zqw", 3, 1, "processing instructions are not allowed");
    row("two-main-documents.zqw", 20, 3, "a workspace has one main document");
    row("no-main-document.zqw", 3, 1, "the workspace has no main document");
    // A hash asking for terabytes of memory is refused without being computed.
    row("hostile-password-hash.zqw", 0, 0, "the password is not correct");
    // The JSON form.
    row("json-unclosed.zqw", 3, 1, "unterminated object");
    row("json-not-workspace.zqw", 0, 0, "\"format\" is not \"zyv-workspace\"");
    row("json-header-twice.zqw", 0, 0, "the header tag PASSWORD appears twice");
}

void TestZqwCorpus::brokenFilesFailWithLineColumnAndReason()
{
    QFETCH(QString, file);
    QFETCH(int, line);
    QFETCH(int, column);
    QFETCH(QString, reason);
    TLSuperDoc sd;
    sd.mainDocument()->addTransformer(QStringLiteral("Leftover"));
    WorkspaceLoader loader(&sd, corpus(file));
    loader.setPassword(QStringLiteral("guess"));
    QVERIFY(!loader.loadFile(true, false, -1));
    const WorkspaceLoaderException* e = loader.error();
    QVERIFY2(e->reason().contains(reason), qPrintable(e->message()));
    QCOMPARE(e->file(), corpus(file));
    QCOMPARE(e->line(), line);
    QCOMPARE(e->column(), column);
    // The message reads "file:line:column: reason".
    if (line > 0)
        QVERIFY(e->message().startsWith(QStringLiteral("%1:%2:%3: ").arg(corpus(file)).arg(line).arg(column)));
    // Nothing is left half loaded, and the document did not take the path.
    QCOMPARE(sd.mainDocument()->objectCount(), 0);
    QVERIFY(sd.pathName().isEmpty());
}

void TestZqwCorpus::boundsHoldForMadeUpInput_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("reason");
    QByteArray deep;
    for (int i = 0; i < 200; ++i)
        deep += "<prop>";
    QTest::newRow("nesting") << smallWorkspace(deep) << QStringLiteral("nested deeper than 64 levels");
    QByteArray attributes = "<transformer id=\"1\" type=\"T\"";
    for (int i = 0; i < 300; ++i)
        attributes += " a" + QByteArray::number(i) + "=\"1\"";
    QTest::newRow("attributes") << smallWorkspace(attributes + "/>\n") << QStringLiteral("more than 256 attributes");
    QByteArray points =
        "<transformer id=\"1\" type=\"T\"><featuretype id=\"1.1\" side=\"out\" name=\"o\"/></transformer>\n"
        "<transformer id=\"2\" type=\"T\"><featuretype id=\"2.1\" side=\"in\" name=\"i\"/></transformer>\n"
        "<link id=\"3\" from=\"1.2\" to=\"2.2\" points=\"";
    for (int i = 0; i < 100001; ++i)
        points += "1,1 ";
    QTest::newRow("points") << smallWorkspace(points + "\"/>\n")
                            << QStringLiteral("the points of a link cannot be read");
    QTest::newRow("name length") << smallWorkspace("<" + QByteArray(200, 'n') + "/>\n")
                                 << QStringLiteral("name longer than 128");
    QTest::newRow("component number") << smallWorkspace(
        "<transformer id=\"1\" type=\"T\"><featuretype id=\"1.1048576\" side=\"in\" name=\"i\"/></transformer>\n")
                                      << QStringLiteral("is not an object reference");
    QTest::newRow("object number") << smallWorkspace("<transformer id=\"99999999999999999999\" type=\"T\"/>\n")
                                   << QStringLiteral("is not an object reference");
    // References are decimal digits: "T" or "T.n", nothing around them.
    for (const char* id : {"+1", " 1", "1 ", "1.", ".1", "0", "1.2.3", "1e3", "0x1", "\xd9\xa1"})
        QTest::newRow(qPrintable(QStringLiteral("object reference \"%1\"").arg(QString::fromUtf8(id))))
            << smallWorkspace("<transformer id=\"" + QByteArray(id) + "\" type=\"T\"/>\n")
            << QStringLiteral("is not an object reference");
    for (const char* id : {"1.0", "1.+2", "1.2 ", "1.2.", "1.99999999999999999999"})
        QTest::newRow(qPrintable(QStringLiteral("component reference \"%1\"").arg(QString::fromUtf8(id))))
            << smallWorkspace("<transformer id=\"1\" type=\"T\"><featuretype id=\"" + QByteArray(id)
                              + "\" side=\"in\" name=\"i\"/></transformer>\n")
            << QStringLiteral("is not an object reference");
    const QByteArray nested = zqwfixture::nestedVariantLists(30000);
    QTest::newRow("nested variants") << smallWorkspace(
        "<transformer id=\"1\" type=\"T\">\n<prop key=\"DecorationImageProperty\" type=\"variant\" value=\""
        + nested.toBase64() + "\"/>\n</transformer>\n")
                                     << QStringLiteral("the value of the display property DecorationImageProperty "
                                                       "cannot be read: values nested deeper than 16 levels");
    QTest::newRow("stylesheet instruction") << QByteArray("ZQW0001\n<?xml-stylesheet href=\"a.xsl\"?>\n"
                                                          "<workspace version=\"1\" type=\"0\"/>\n")
                                            << QStringLiteral("processing instructions are not allowed");
    QTest::newRow("declaration, then an instruction")
        << QByteArray("ZQW0001\n<?xml version=\"1.0\"?>\n<?xml-stylesheet href=\"a.xsl\"?>\n<workspace/>\n")
        << QStringLiteral("processing instructions are not allowed");
    // The object is named, not its internal id.
    QTest::newRow("component overflow") << smallWorkspace(
        "<transformer id=\"1\" type=\"T\" name=\"Crowded\"><featuretype id=\"1.1048575\" side=\"out\" "
        "name=\"o\"/></transformer>\n")
                                        << QStringLiteral("The object \"Crowded\" has more than 1048575 components");
    QTest::newRow("element flood") << zqwshapes::elementFlood(4000000) << QStringLiteral("unknown element <a>");
    // Elements of other places among the objects, named as long as an object's kind is.
    for (const char* element : {"port", "prop", "geometry", "document", "featuretype", "Transformer", "LINK"})
        QTest::newRow(qPrintable(QStringLiteral("<%1> among the objects").arg(QLatin1String(element))))
            << smallWorkspace("<" + QByteArray(element) + " id=\"1\"/>\n")
            << QStringLiteral("unknown element <%1>").arg(QLatin1String(element));
    QTest::newRow("parameter twice") << smallWorkspace(
        "<transformer id=\"1\" type=\"T\"><parameter name=\"A\"/><parameter name=\"A\"/></transformer>\n")
                                     << QStringLiteral("the parameter A appears twice");
}

void TestZqwCorpus::boundsHoldForMadeUpInput()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, reason);
    const WorkspaceLoaderException e = loadFailure(text);
    QVERIFY2(e.reason().contains(reason), qPrintable(e.message()));
    QVERIFY(e.line() > 0);
}

void TestZqwCorpus::oversizedFileIsRefusedBeforeReading()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("huge.zqw"));
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("ZQW0001\n");
        QVERIFY(f.resize(WorkspaceLoader::kMaxFileSize + 1)); // sparse: no disk used
    }
    TLSuperDoc sd;
    WorkspaceLoader loader(&sd, path);
    QVERIFY(!loader.loadFile(false, false, -1));
    QVERIFY2(loader.errorString().contains(QLatin1String("larger than")), qPrintable(loader.errorString()));
}

// Shapes that once took quadratic time load whole; at these sizes a quadratic step would take
// minutes and the test would time out.
void TestZqwCorpus::pathologicalShapesLoadWhole_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("objects");
    QTest::addColumn<int>("datasets");
    const auto shapes = zqwshapes::loadable(1.0);
    const int objects[] = {10000, 1 + 40000, 1 + 40000 * 2, 0};
    const int datasets[] = {0, 0, 0, 16000};
    for (int i = 0; i < shapes.size(); ++i)
        QTest::newRow(shapes[i].first) << shapes[i].second << objects[i] << datasets[i];
}

void TestZqwCorpus::pathologicalShapesLoadWhole()
{
    QFETCH(QByteArray, text);
    QFETCH(int, objects);
    QFETCH(int, datasets);
    TLSuperDoc sd;
    WorkspaceLoader(&sd, QStringLiteral("shape.zqw")).loadFromBuffer(text);
    QVERIFY(sd.mainDocument()->objectCount() >= objects);
    QCOMPARE(int(sd.mainDocument()->keywords().size()), datasets);
}

// A header that loads must save and load again: the JSON form checks its entries like the text form's
// lines, and neither takes more lines than a save may write.
void TestZqwCorpus::headersAreCheckedTheSameInBothForms_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("reason");
    QTest::newRow("json: empty name") << jsonWorkspace(R"([{"name": "", "value": "x"}])")
                                      << QStringLiteral("malformed header name");
    QTest::newRow("json: lower-case name") << jsonWorkspace(R"([{"name": "build", "value": "x"}])")
                                           << QStringLiteral("malformed header name");
    QTest::newRow("json: entry not an object") << jsonWorkspace(R"(["PASSWORD"])") << QStringLiteral("expected {");
    QTest::newRow("json: value not a text") << jsonWorkspace(R"([{"name": "A", "value": 1}])")
                                            << QStringLiteral("expected {");
    QTest::newRow("json: header not a list") << jsonWorkspace(R"({"A": "1"})") << QStringLiteral("not a list");
    // The first, empty, would skip the password check, and the second be saved.
    QTest::newRow("json: two passwords")
        << jsonWorkspace(R"([{"name": "PASSWORD", "value": ""}, {"name": "PASSWORD", "value": "$argon2id$x"}])")
        << QStringLiteral("the header tag PASSWORD appears twice");
    QTest::newRow("json: full header without the build") << jsonWorkspace(manyTags(ZQWHeader::kMaxTags, true))
                                                         << QStringLiteral("a save may add");
    QTest::newRow("text: full header without the build")
        << "ZQW0001\n" + manyTags(ZQWHeader::kMaxTags, false) + "<workspace version=\"1\" type=\"0\"/>\n"
        << QStringLiteral("a save may add");
}

void TestZqwCorpus::headersAreCheckedTheSameInBothForms()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, reason);
    const WorkspaceLoaderException e = loadFailure(text);
    QVERIFY2(e.reason().contains(reason), qPrintable(e.message()));
}

// The largest header that loads is saved again every way a save adds lines: to a new file (build and
// date stamped), as a recovery file and as a run's translation file; one line more does not load.
void TestZqwCorpus::fullHeaderSavesAndLoadsAgain_data()
{
    QTest::addColumn<bool>("json");
    QTest::addColumn<QList<QByteArray>>("first");
    QTest::newRow("text, nothing a save adds") << false << QList<QByteArray>{};
    QTest::newRow("json, stamped before") << true << QList<QByteArray>{"LAST_SAVE_BUILD", "LAST_SAVE_DATE"};
}

void TestZqwCorpus::fullHeaderSavesAndLoadsAgain()
{
    QFETCH(bool, json);
    QFETCH(QList<QByteArray>, first);
    const int largest = ZQWHeader::kMaxTags - int(ZQWHeader::tagsASaveMayAdd().size()) + int(first.size());
    QVERIFY(loadFailure(fullWorkspace(largest + 1, json, first)).reason().contains(QLatin1String("a save may add")));

    TLSuperDoc sd;
    WorkspaceLoader(&sd, QStringLiteral("full.zqw")).loadFromBuffer(fullWorkspace(largest, json, first));
    const int parameters = int(sd.primaryDocument()->parameterNames().size());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("saved.zqw"));
    WorkspaceSaver saver(&sd, path, true, QStringLiteral("pass-phrase"));
    QVERIFY2(saver.save(), qPrintable(saver.errorString()));
    QString error;
    const QByteArray recovery = WorkspaceSaver::workspaceText(&sd, &error, {{TLSuperDocRecoveryManager::kTagRecoveryFor, path},
                                                                            {QStringLiteral("INSPECTOR_DIR"), dir.path()},
                                                                            {QStringLiteral("RUN_OBJECTS"), QString()},
                                                                            {QStringLiteral("RUN_WORKSPACE"), QString()}});
    QVERIFY2(!recovery.isEmpty(), qPrintable(error));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray saved = file.readAll();
    // Stamped (build and date) and protected: three of the tags a save may add.
    QCOMPARE(ZQWHeader::read(saved).tags.size(), largest - int(first.size()) + 3);
    TLSuperDoc again;
    WorkspaceLoader loader(&again, path);
    loader.setPassword(QStringLiteral("pass-phrase"));
    loader.loadFromBuffer(saved);
    QVERIFY(again.primaryDocument()->parameterNames().size() >= parameters);
    TLSuperDoc recovered;
    WorkspaceLoader(&recovered, QStringLiteral("recovered.zqw")).loadFromBuffer(recovery);
}

ZYV_TEST_MAIN(TestZqwCorpus)
#include "tst_zqwcorpus.moc"
#include <QFile>
#include <QIODevice>
#include <QTemporaryDir>
