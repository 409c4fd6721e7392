// Opening a large workspace in the whole editor: launches build/bin/zyvtrellan on a generated workspace
// (10,000 nodes and 12,000 links of catalogue transformers; ZYV_BENCH_NODES=n for another size, a tenth
// with ZYV_BENCH_QUICK=1), headless and in test mode, several times, and prints min/median/max of:
//   - launch to the main window shown (telemetry "window_shown"),
//   - launch to the first frame of the canvas (telemetry "canvas_painted"),
//   - launch to the first scripted input answered (a key on the canvas, then a record of it),
//   - the resident memory of the editor once it has stood idle 5 s after that input.
//   bench_trellan_open [runs]        (default 5; ZYV_BENCH_QUICK=1: 3 runs, 1 s idle)
// ZYV_BENCH_WRITE=<file> keeps the generated workspace.
#include "benchtiming.h"
#include "workspacegenerator.h"

#include "catalogue/transformermgr.h"
#include "wsmodel/workspacesaver.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>

namespace {

// Whether a line of the record file `name` in `folder` satisfies `match`.
template <typename Match>
bool recorded(const QString& folder, const char* name, Match match)
{
    QFile file(folder + QLatin1Char('/') + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray& line : file.readAll().split('\n'))
        if (!line.isEmpty() && match(QJsonDocument::fromJson(line).object()))
            return true;
    return false;
}

bool telemetryEvent(const QString& folder, const char* event)
{
    return recorded(folder, "telemetry.jsonl", [event](const QJsonObject& record) {
        return record.value(QStringLiteral("event")).toString() == QLatin1String(event);
    });
}

// The resident memory of a process, in MiB (0 when it is gone).
double residentMiB(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024;
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const bool quick = qEnvironmentVariableIntValue("ZYV_BENCH_QUICK") == 1;
    int runs = quick ? 3 : 5;
    if (argc > 1)
        runs = std::max(1, QString::fromLocal8Bit(argv[1]).toInt());
    const int idleMs = quick ? 1000 : 5000;
    const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/zyvtrellan");

    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("large.zqw"));
    if (const QString keep = qEnvironmentVariable("ZYV_BENCH_WRITE"); !keep.isEmpty())
        path = keep;
    WorkspaceShape shape = workspaceShapeFromEnvironment(quick);
    TransformerMgr::instance().loadTransformers();
    shape.transformerTypes = TransformerMgr::instance().getVisibleTransformers();
    {
        TLSuperDoc source;
        WorkspaceGenerator::generate(source, shape);
        WorkspaceGenerator::placeNotesBesideAnchors(source.mainDocument());
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(WorkspaceSaver::workspaceText(&source)) <= 0) {
            std::printf("the workspace could not be written to %s\n", qPrintable(path));
            return 1;
        }
    }
    std::printf("workspace: %d nodes, %d links, %s transformers\n", shape.nodes, shape.links,
                shape.transformerTypes.isEmpty() ? "uncatalogued" : "catalogue");

    // A key on the canvas, recorded once it is handled; then the editor idles until it is told to end.
    QFile script(dir.filePath(QStringLiteral("input.json")));
    if (!script.open(QIODevice::WriteOnly))
        return 1;
    script.write(QStringLiteral(R"([{"focus": "GraphicsView_Main"}, {"key": "Escape"},
        {"record": "GraphicsView_Main", "wait": %1}, {"record": "GraphicsView_Main"}, {"quit": 0}])")
                     .arg(idleMs + 60000)
                     .toUtf8());
    script.close();

    std::vector<double> shown, painted, answered, resident;
    for (int i = 0; i < runs; ++i) {
        QTemporaryDir records;
        QTemporaryDir home;
        QProcess process;
        QProcessEnvironment env = benchtiming::programEnvironment(records.path(), home.path());
        env.insert(QStringLiteral("ZYV_TEST_INPUT"), script.fileName());
        process.setProcessEnvironment(env);
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);

        QElapsedTimer timer;
        timer.start();
        process.start(program, {path});
        qint64 shownAt = -1, paintedAt = -1, answeredAt = -1;
        while (timer.elapsed() < 120000 && process.state() != QProcess::NotRunning) {
            if (shownAt < 0 && telemetryEvent(records.path(), "window_shown"))
                shownAt = timer.elapsed();
            if (paintedAt < 0 && telemetryEvent(records.path(), "canvas_painted"))
                paintedAt = timer.elapsed();
            if (answeredAt < 0 && recorded(records.path(), "input.jsonl", [](const QJsonObject& r) {
                    return r.value(QStringLiteral("step")).toInt() == 3;
                }))
                answeredAt = timer.elapsed();
            if (shownAt >= 0 && paintedAt >= 0 && answeredAt >= 0)
                break;
            QThread::msleep(2);
        }
        double idleResident = 0;
        if (answeredAt >= 0) {
            QThread::msleep(idleMs);
            idleResident = residentMiB(process.processId());
        }
        process.kill();
        process.waitForFinished(10000);
        if (shownAt < 0 || paintedAt < 0 || answeredAt < 0) {
            std::printf("run %d: not all reported (window %lld, paint %lld, input %lld ms)\n", i + 1, shownAt,
                        paintedAt, answeredAt);
            return 1;
        }
        std::printf("run %d: window shown %lld ms, canvas painted %lld ms, input answered %lld ms, resident "
                    "after %d s idle %.0f MiB\n",
                    i + 1, shownAt, paintedAt, answeredAt, idleMs / 1000, idleResident);
        std::fflush(stdout);
        shown.push_back(double(shownAt));
        painted.push_back(double(paintedAt));
        answered.push_back(double(answeredAt));
        resident.push_back(idleResident);
    }
    benchtiming::reportFigures("launch -> main window shown", shown, 0);
    benchtiming::reportFigures("launch -> canvas painted", painted, 1000);
    benchtiming::reportFigures("launch -> input answered", answered, 1200);
    benchtiming::reportFigures("resident memory, open and idle", resident, 300, "MiB");
    return 0;
}
