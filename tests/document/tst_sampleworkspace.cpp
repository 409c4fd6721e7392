#include "zyvprogramenvironment.h"
#include "zyvtest.h"

#include "documentfixture.h"

#include "wsmodel/tlfeatlink.h"
#include "wsmodel/tlfeatport.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlrecordnode.h"
#include "wsmodel/tlsuperdocoperationstack.h"
#include "wsmodel/tltransformernode.h"
#include "wsmodel/workspacesaver.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

using namespace docfixture;

namespace {

QString samplePath()
{
    return zyvtest::sourceDir() + QStringLiteral("/examples/sample.zqw");
}

// The name of the node downstream of a node's first output, or empty.
QString nextNodeName(TLNetworkNode* node)
{
    const QList<TLNetworkNode*> next = node->neighbours(TLNetworkNode::Downstream, TLNetworkNode::ConnectionFlags());
    return next.size() == 1 ? next.first()->name() : QString();
}

} // namespace

class TestSampleWorkspace : public QObject
{
    Q_OBJECT

private slots:
    void sampleOpensAsReaderTransformersWriter();
    void sampleIsWhatTheSaverWrites();
    void editorOpensTheSampleCleanly();
};

void TestSampleWorkspace::sampleOpensAsReaderTransformersWriter()
{
    resetInteractions();
    Controlled c;
    QVERIFY(c.controller->openFile(samplePath(), -1));
    TLMainDoc* main = c.doc->mainDocument();
    QCOMPARE(main->readers().size(), 1);
    QCOMPARE(main->writers().size(), 1);
    QCOMPARE(main->keywordFormat(main->readers().first()), QStringLiteral("CSV"));
    QVERIFY(
        QFileInfo(zyvtest::sourceDir() + QStringLiteral("/examples/") + main->keywordDataset(main->readers().first()))
            .isFile());
    const QList<TLRecordNode*> records = main->recordNodes();
    QCOMPARE(records.size(), 2);
    TLRecordNode* source = records[0]->isSourceNode() ? records[0] : records[1];
    QCOMPARE(nextNodeName(source), QStringLiteral("LaneKilometres"));
    QCOMPARE(nextNodeName(main->transformerNodes()[0]), QStringLiteral("ByLaneKilometres"));
    QCOMPARE(nextNodeName(main->transformerNodes()[1]), QStringLiteral("roads_by_lane_km"));
    QVERIFY(!c.doc->operationStack().isModified());
    QCOMPARE(QZYVInteraction::records().size(), 0);
}

void TestSampleWorkspace::sampleIsWhatTheSaverWrites()
{
    Controlled c;
    QVERIFY(c.controller->openFile(samplePath(), -1));
    QCOMPARE(WorkspaceSaver::workspaceText(c.doc.get()), readAll(samplePath()));
}

void TestSampleWorkspace::editorOpensTheSampleCleanly()
{
    const QString program = zyvtest::binDir() + QStringLiteral("/zyvtrellan");
    QVERIFY2(QFileInfo(program).isExecutable(), "build the zyvtrellan target before running this test");
    QTemporaryDir dir;
    QTemporaryDir records;
    const QString dump = dir.filePath(QStringLiteral("exit.txt"));
    QProcess editor;
    editor.setProcessEnvironment(zyvtest::programEnvironment(records.path(), dir.path()));
    editor.start(program,
                 {samplePath(), QStringLiteral("-IMMEDIATE-SHUTDOWN"), QStringLiteral("-EXITCODE-DUMPFILE"), dump});
    QVERIFY(editor.waitForFinished(60000));
    QCOMPARE(editor.exitStatus(), QProcess::NormalExit);
    QCOMPARE(editor.exitCode(), 0);
    QCOMPARE(readAll(dump), QByteArray("0"));
    QCOMPARE(readAll(records.filePath(QStringLiteral("dialogs.jsonl"))), QByteArray());
    for (const QByteArray& line : readAll(records.filePath(QStringLiteral("log.jsonl"))).split('\n')) {
        if (line.trimmed().isEmpty())
            continue;
        const QJsonObject entry = QJsonDocument::fromJson(line).object();
        QVERIFY2(entry.value(QStringLiteral("level")).toInt() < 7, line.constData());
    }
    // A clean close leaves no recovery file beside the sample.
    QVERIFY(!QFileInfo::exists(zyvtest::sourceDir() + QStringLiteral("/examples/.sample.zqw.recover")));
}

ZYV_TEST_MAIN(TestSampleWorkspace)
#include "tst_sampleworkspace.moc"
