// Definition editor benchmark for large definitions: opening a definition whose version has 2,000 input
// ports, and one whose version has 100,000 parameters, from the command line to the editing page (file
// read, port list and parameter lists shown), then closing it. Medians of five runs (three with
// ZYV_BENCH_QUICK=1), and the memory the open definition of 100,000 parameters holds (heap in use while
// it is open). Then the program itself, zyvmodrake from build/bin, opens each file from its command line
// and quits (a test-input script): its wall time from start to exit and its peak resident size, the
// figure the memory target is about. Targets: 2,000 ports in 1 s; 100,000 parameters in 5 s and 500 MB.
#include "benchtiming.h"

#include "definitioneditor/zqxeditorwindow.h"
#include "definitioneditor/zqxportmgrwidget.h"

#include <xformdef/zqxjwriter.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

using namespace ui::param::def;

ui::xform::def::Transformer largeDefinition(int inputPorts, int outputPorts, int parameters)
{
    ui::xform::def::Transformer transformer;
    transformer.info.name = QStringLiteral("bench.Large");
    transformer.minimumBuild = 26270;
    ui::xform::def::TransformerVersion version;
    version.number = 1;
    version.executionInstructions = {QStringLiteral("FACTORY_DEF {*} TeeFactory")};
    for (int i = 0; i < parameters; ++i) {
        Parameter text(QStringLiteral("P%1").arg(i), TextSettings(), QStringLiteral("Parameter %1:").arg(i));
        text.setDefaultValue(QVariant(QStringLiteral("value %1").arg(i)));
        version.form.append(text);
    }
    for (int i = 0; i < inputPorts; ++i)
        version.inputPorts.emplace_back(QStringLiteral("IN%1").arg(i));
    for (int i = 0; i < outputPorts; ++i)
        version.outputPorts.emplace_back(QStringLiteral("OUT%1").arg(i));
    transformer.versions.append(version);
    return transformer;
}

// Opens the file as zyvmodrake does from its command line; the time until the editing page shows.
bool openAndClose(const QString& path, std::vector<double>& opened, std::vector<double>& closed,
                  std::vector<double>* heap = nullptr)
{
    QByteArray pathBytes = path.toUtf8();
    char program[] = "zyvmodrake";
    char* arguments[] = {program, pathBytes.data()};
    const double heapBefore = benchtiming::heapMiB();
    auto start = benchtiming::Clock::now();
    auto* window = new ZqxEditorWindow;
    window->show();
    window->loadFileFromCmdLine(2, arguments);
    QCoreApplication::processEvents();
    opened.push_back(benchtiming::msSince(start));
    if (window->isStartPageActive()) {
        std::fprintf(stderr, "%s did not open\n", qPrintable(path));
        return false;
    }
    if (heap)
        heap->push_back(benchtiming::heapMiB() - heapBefore);
    start = benchtiming::Clock::now();
    delete window;
    QCoreApplication::processEvents();
    closed.push_back(benchtiming::msSince(start));
    return true;
}

} // namespace

// zyvmodrake started on the file, quitting once it has shown it: wall time and peak resident size.
bool runProgram(const QString& file, const QString& home, double* ms, double* peakMiB)
{
    QTemporaryDir records;
    const QString script = records.filePath(QStringLiteral("quit.json"));
    QFile quit(script);
    if (!quit.open(QIODevice::WriteOnly))
        return false;
    quit.write(R"([{"record": "definition"}, {"quit": 0}])");
    quit.close();
    QProcess program;
    QProcessEnvironment env = benchtiming::programEnvironment(records.path(), home);
    env.insert(QStringLiteral("ZYV_TEST_INPUT"), script);
    program.setProcessEnvironment(env);
    const auto start = benchtiming::Clock::now();
    program.start(QCoreApplication::applicationDirPath() + QStringLiteral("/zyvmodrake"), {file});
    if (!program.waitForStarted(60000))
        return false;
    // Read from the program while it runs, every 10 ms: the peak only grows. (The peak getrusage gives
    // for children counts this benchmark's own pages, which the child holds from the fork to its exec.)
    const QString pid = QString::number(program.processId());
    double peak = 0;
    const QDeadlineTimer deadline(600000);
    while (!program.waitForFinished(10)) {
        peak = std::max(peak, benchtiming::statusMiB("VmHWM", pid));
        if (deadline.hasExpired())
            return false;
    }
    if (program.exitStatus() != QProcess::NormalExit || program.exitCode() != 0)
        return false;
    *ms = benchtiming::msSince(start);
    *peakMiB = peak;
    return true;
}

int main(int argc, char** argv)
{
    QTemporaryDir home;
    benchtiming::useHeadlessTestMode(home.path());
    QApplication app(argc, argv);
    const int runs = qEnvironmentVariableIsSet("ZYV_BENCH_QUICK") ? 3 : 5;

    // ZYV_BENCH_PORTS and ZYV_BENCH_PARAMETERS: other sizes (for profiling).
    const int portCount = qEnvironmentVariableIntValue("ZYV_BENCH_PORTS") > 0 ? qEnvironmentVariableIntValue("ZYV_BENCH_PORTS") : 2000;
    const int parameterCount = qEnvironmentVariableIntValue("ZYV_BENCH_PARAMETERS") > 0
        ? qEnvironmentVariableIntValue("ZYV_BENCH_PARAMETERS")
        : 100000;
    QTemporaryDir dir;
    const QString ports = dir.filePath(QStringLiteral("bench.Ports.zqxj"));
    const QString parameters = dir.filePath(QStringLiteral("bench.Parameters.zqxj"));
    QString error;
    if (!ui::xform::def::writeZqxjFile(ports, largeDefinition(portCount, 0, 1), 26270, &error)
        || !ui::xform::def::writeZqxjFile(parameters, largeDefinition(1, 1, parameterCount), 26270, &error)) {
        std::fprintf(stderr, "cannot write the definitions: %s\n", qPrintable(error));
        return 1;
    }
    // ZYV_BENCH_WRITE=<folder>: keep copies of the two definitions there (to open them in zyvmodrake).
    if (const QString keep = qEnvironmentVariable("ZYV_BENCH_WRITE"); !keep.isEmpty()) {
        QFile::copy(ports, keep + QStringLiteral("/bench.Ports.zqxj"));
        QFile::copy(parameters, keep + QStringLiteral("/bench.Parameters.zqxj"));
    }
    std::vector<double> portsOpen, portsClose, parametersOpen, parametersClose, heap;
    for (int run = 0; run < runs; ++run)
        if (!openAndClose(ports, portsOpen, portsClose))
            return 1;
    for (int run = 0; run < runs; ++run)
        if (!openAndClose(parameters, parametersOpen, parametersClose, &heap))
            return 1;
    std::printf("%d input ports; %d parameters\n", portCount, parameterCount);
    benchtiming::reportFigures("open the input ports", portsOpen, 1000);
    benchtiming::reportFigures("  close it", portsClose, 1000);
    benchtiming::reportFigures("open the parameters", parametersOpen, 5000);
    benchtiming::reportFigures("  close it", parametersClose, 5000);
    benchtiming::reportFigures("  heap held while open", heap, 500, "MiB");
    std::printf("%-46s %9.1f MiB\n", "peak resident size of this benchmark", benchtiming::statusMiB("VmHWM"));
    // The program's start and quit alone: a definition of one port and one parameter.
    const QString small = dir.filePath(QStringLiteral("bench.Small.zqxj"));
    if (!ui::xform::def::writeZqxjFile(small, largeDefinition(1, 0, 1), 26270, &error))
        return 1;
    std::vector<double> smallProgram, portsProgram, parametersProgram, peaks;
    for (int run = 0; run < runs; ++run) {
        double ms = 0, peak = 0;
        if (!runProgram(small, home.path(), &ms, &peak))
            return 1;
        smallProgram.push_back(ms);
    }
    for (int run = 0; run < runs; ++run) {
        double ms = 0, peak = 0;
        if (!runProgram(ports, home.path(), &ms, &peak))
            return 1;
        portsProgram.push_back(ms);
    }
    for (int run = 0; run < runs; ++run) {
        double ms = 0, peak = 0;
        if (!runProgram(parameters, home.path(), &ms, &peak)) {
            std::fprintf(stderr, "zyvmodrake did not open %s\n", qPrintable(parameters));
            return 1;
        }
        parametersProgram.push_back(ms);
        peaks.push_back(peak);
    }
    benchtiming::reportFigures("zyvmodrake: start, open a small one, quit", smallProgram, 0);
    benchtiming::reportFigures("zyvmodrake: start, open the ports, quit", portsProgram, 0);
    benchtiming::reportFigures("zyvmodrake: start, open the parameters, quit", parametersProgram, 0);
    benchtiming::reportFigures("  its peak resident size", peaks, 500, "MiB");
    return 0;
}
