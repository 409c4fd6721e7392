#include "zyvtest.h"

#include "zqwfixture.h"

#include "wsmodel/workspaceloader.h"
#include "wsmodel/workspacesaver.h"

#include <QFile>
#include <QIODevice>
#include <QPointF>
#include <QProcessEnvironment>
#include <QtCore/QElapsedTimer>
#include <QtCore/QProcess>
#include <QtCore/QRandomGenerator>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>

#include <algorithm>
#include <deque>
#include <memory>

namespace {

// A workspace large enough that writing it takes a while.
QByteArray largeWorkspaceText(int transformers, const QString& type)
{
    TLSuperDoc sd;
    zqwfixture::buildRich(sd);
    TLMainDoc* main = sd.mainDocument();
    TLTransformerNode* previous = nullptr;
    for (int i = 0; i < transformers; ++i) {
        TLTransformerNode* t = main->addTransformer(type, QString(), QPointF(i * 10, i % 7), TLObject::INVALID_ID);
        t->setParameterValue(QStringLiteral("EXPRESSION"), QStringLiteral("@Value(attr_%1) * 2").arg(i));
        if (previous)
            main->addFeatureLink(previous->outputs().first()->id(), t->inputs().first()->id());
        previous = t;
    }
    return WorkspaceSaver::workspaceText(&sd);
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestZqwKill : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void killedSaveLeavesAWholeFile();
    void saveLoopChild();
};

void TestZqwKill::killedSaveLeavesAWholeFile()
{
    QTemporaryDir dir;
    const QString a = dir.filePath(QStringLiteral("a.zqw"));
    const QString b = dir.filePath(QStringLiteral("b.zqw"));
    const QString target = dir.filePath(QStringLiteral("target.zqw"));
    const QByteArray textA = largeWorkspaceText(1000, QStringLiteral("Scaler"));
    const QByteArray textB = largeWorkspaceText(1200, QStringLiteral("Offsetter"));
    for (const auto& [path, text] : {std::pair{a, textA}, std::pair{b, textB}}) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    QVERIFY(QFile::copy(a, target));

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ZQW_SAVE_LOOP"), target);
    env.insert(QStringLiteral("ZQW_SAVE_A"), a);
    env.insert(QStringLiteral("ZQW_SAVE_B"), b);
    // The killed children's own temporary folders go with this test's.
    env.insert(QStringLiteral("TMPDIR"), dir.path());
    // Each child loads the two workspaces and then waits for a line on its input before it saves: the
    // children of the next rounds load while this round's child saves and is killed. Only one child
    // ever writes the file.
    constexpr int kLoadingAhead = 2;
    std::deque<std::unique_ptr<QProcess>> waiting;
    const auto startChild = [&] {
        auto child = std::make_unique<QProcess>();
        child->setProcessEnvironment(env);
        child->start(QCoreApplication::applicationFilePath(), {QStringLiteral("saveLoopChild")});
        waiting.push_back(std::move(child));
    };

    QRandomGenerator random(20240611u);
    int seenA = 0, seenB = 0, midSave = 0;
    bool loadedA = false, loadedB = false;
    const int rounds = 20;
    for (int ahead = 0; ahead < kLoadingAhead && ahead < rounds; ++ahead)
        startChild();
    for (int round = 0; round < rounds; ++round) {
        const std::unique_ptr<QProcess> child = std::move(waiting.front());
        waiting.pop_front();
        if (round + kLoadingAhead < rounds)
            startChild();
        QVERIFY(child->waitForStarted(10000));
        child->write("save\n");
        // Wait until it has saved once (timing that save), and until it says it saves again; then kill it
        // at a moment within the time its first save took, so that the kill falls inside the save.
        QByteArray said;
        QElapsedTimer saveTime;
        qint64 took = -1;
        while (took < 0 || !said.endsWith("saving\n")) {
            if (!child->waitForReadyRead(20000))
                QFAIL(qPrintable(QStringLiteral("the saving child did not start: %1")
                                     .arg(QString::fromUtf8(child->readAllStandardError()))));
            said += child->readAllStandardOutput();
            if (!saveTime.isValid() && said.contains("saving\n"))
                saveTime.start();
            if (took < 0 && said.contains("saved\n")) {
                took = saveTime.elapsed();
                said.clear();
            }
        }
        QThread::usleep(random.bounded(quint32(std::max<qint64>(took, 1) * 800))); // up to 80 % of it
        child->kill();
        QVERIFY(child->waitForFinished(10000));
        // The child says "saving" before each save and "saved" after it.
        const QList<QByteArray> lines = (said + child->readAllStandardOutput()).trimmed().split('\n');
        if (lines.last().trimmed() == "saving")
            ++midSave;
        const QByteArray now = readFile(target);
        if (now == textA)
            ++seenA;
        else if (now == textB)
            ++seenB;
        else
            QFAIL(qPrintable(QStringLiteral("round %1: the file is neither the old nor the new workspace (%2 bytes)")
                                 .arg(round)
                                 .arg(now.size())));
        // The file is byte for byte one of the two workspaces: each of them needs loading from it only once.
        bool& loaded = now == textA ? loadedA : loadedB;
        if (!loaded) {
            TLSuperDoc check;
            QVERIFY(WorkspaceLoader(&check, target).loadFile(false, false, -1));
            loaded = true;
        }
    }
    qInfo(
        "%d kills, %d of them in the middle of a save: the file held the first workspace %d times, the second %d times",
        rounds, midSave, seenA, seenB);
    QVERIFY(midSave > 0);
}

// Runs only as the child of killedSaveLeavesAWholeFile: loads two workspaces and, once told to on its
// input, saves them in turn until killed.
void TestZqwKill::saveLoopChild()
{
    const QString target = qEnvironmentVariable("ZQW_SAVE_LOOP");
    if (target.isEmpty())
        QSKIP("runs as the child process of killedSaveLeavesAWholeFile");
    TLSuperDoc a, b;
    QVERIFY(WorkspaceLoader(&a, qEnvironmentVariable("ZQW_SAVE_A")).loadFile(false, false, -1));
    QVERIFY(WorkspaceLoader(&b, qEnvironmentVariable("ZQW_SAVE_B")).loadFile(false, false, -1));
    QFile in;
    QVERIFY(in.open(stdin, QIODevice::ReadOnly));
    if (in.readLine().trimmed() != "save")
        return; // the test ended without needing this child
    QFile out;
    out.open(stdout, QIODevice::WriteOnly);
    for (int i = 0;; ++i) {
        out.write("saving\n");
        out.flush();
        QVERIFY(WorkspaceSaver(i % 2 ? &a : &b, target).save());
        out.write("saved\n");
        out.flush();
    }
}

ZYV_TEST_MAIN(TestZqwKill)
#include "tst_zqwkill.moc"
