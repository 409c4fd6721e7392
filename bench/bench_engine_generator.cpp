// The engine's workspace generator on datasets with very many attributes: `zyv GENERATE` of a CSV and of a
// GeoJSON file of 25,000 and 50,000 attributes (read, built and saved), and the editor's schema read of the
// same files (+MODE 1). Each attribute is looked up once per feature where it appears: the goal is 50,000
// attributes in 0.3 s. ZYV_BENCH_QUICK=1 uses 5,000 attributes and fewer rounds. Prints min, median and max
// of several rounds (wall clock, then the processor time of the process, every thread's: a loaded machine
// inflates it less, and the GeoJSON reading parses large features on threads of their own) and the
// machine's load.
#include "benchtiming.h"

#include "engine/zyvworkspacegenerator.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <cstdio>
#include <vector>

namespace {

// A CSV of `columns` columns and `rows` rows; the first column an id, the others numbers and texts.
bool writeCsv(const QString& path, int columns, int rows)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    QByteArray line;
    for (int c = 0; c < columns; ++c)
        line += (c ? "," : "") + QByteArray("attribute_") + QByteArray::number(c);
    f.write(line + '\n');
    for (int r = 0; r < rows; ++r) {
        line.clear();
        for (int c = 0; c < columns; ++c)
            line += (c ? "," : "") + (c % 2 ? QByteArray::number(r * c) : "text" + QByteArray::number(c));
        f.write(line + '\n');
    }
    return true;
}

// A GeoJSON collection of `features` points, each with the same `properties` properties.
bool writeGeoJson(const QString& path, int properties, int features)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write("{\"type\":\"FeatureCollection\",\"features\":[\n");
    for (int i = 0; i < features; ++i) {
        QByteArray feature = "{\"type\":\"Feature\",\"geometry\":{\"type\":\"Point\",\"coordinates\":[1,2]},\"properties\":{";
        for (int p = 0; p < properties; ++p)
            feature += (p ? "," : "") + QByteArray("\"attribute_") + QByteArray::number(p) + "\":"
                + (p % 2 ? QByteArray::number(i * p) : "\"text\"");
        f.write(feature + "}}" + (i + 1 < features ? ",\n" : "\n"));
    }
    f.write("]}\n");
    return true;
}

QString loadAverage()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()).section(QLatin1Char(' '), 0, 2) : QStringLiteral("?");
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const bool quick = qEnvironmentVariableIntValue("ZYV_BENCH_QUICK") == 1;
    const std::vector<int> sizes = quick ? std::vector<int>{5000} : std::vector<int>{25000, 50000};
    const int rounds = quick ? 2 : 7;
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    std::printf("Machine load (1, 5, 15 min) before: %s\n", qPrintable(loadAverage()));
    for (const int n : sizes) {
        const QString csv = dir.filePath(QStringLiteral("wide%1.csv").arg(n));
        const QString geojson = dir.filePath(QStringLiteral("wide%1.geojson").arg(n));
        if (!writeCsv(csv, n, 3) || !writeGeoJson(geojson, n, 3))
            return 1;
        const QString workspace = dir.filePath(QStringLiteral("generated.zqw"));
        struct Case
        {
            const char* what;
            QStringList arguments;
        };
        const QList<Case> cases{
            {"GENERATE CSV GEOJSON", {QStringLiteral("CSV"), QStringLiteral("GEOJSON"), csv, workspace, QStringLiteral("DestDataset"),
                                      dir.filePath(QStringLiteral("out.geojson"))}},
            {"GENERATE GEOJSON GEOJSON", {QStringLiteral("GEOJSON"), QStringLiteral("GEOJSON"), geojson, workspace,
                                          QStringLiteral("DestDataset"), dir.filePath(QStringLiteral("out.geojson"))}},
            {"schema read of the CSV (+MODE 1)", {QStringLiteral("CSV"), QStringLiteral("NULL"), csv, workspace, QStringLiteral("+MODE"),
                                                  QStringLiteral("1")}},
            {"schema read of the GeoJSON (+MODE 1)", {QStringLiteral("GEOJSON"), QStringLiteral("NULL"), geojson, workspace,
                                                      QStringLiteral("+MODE"), QStringLiteral("1")}},
        };
        for (const Case& c : cases) {
            std::vector<double> ms;
            std::vector<double> cpu;
            for (int r = 0; r < rounds; ++r) {
                QFile::remove(workspace);
                const auto start = benchtiming::Clock::now();
                const double cpuStart = benchtiming::processCpuMs();
                if (ZYVWorkspaceGenerator::exec(c.arguments) != 0 || !QFile::exists(workspace)) {
                    std::fprintf(stderr, "%s of %d attributes failed\n", c.what, n);
                    return 1;
                }
                ms.push_back(benchtiming::msSince(start));
                cpu.push_back(benchtiming::processCpuMs() - cpuStart);
            }
            const QByteArray label = QByteArray(c.what) + ", " + QByteArray::number(n) + " attributes";
            benchtiming::reportFigures(label.constData(), ms, n == 50000 ? 300 : 0);
            benchtiming::reportFigures("  processor time of the same, all threads", cpu, 0);
        }
    }
    std::printf("Machine load (1, 5, 15 min) after: %s\n", qPrintable(loadAverage()));
    return 0;
}
