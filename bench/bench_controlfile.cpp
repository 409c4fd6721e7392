// Opening a legacy control file, read through the workspace loader with the document controller as
// delegate, from the file to the filled main document:
// 1. N transformers in a chain and N feature links (a reader feature type into the first, each transformer
//    into the next, the last into a writer feature type);
// 2. N source and N target feature types with one attribute each, and N links with an attribute link
//    (source i to target i); the goal is 1.5 s for N = 5,000 (0.6 MB);
// 3. one feature type whose name is M MB long.
// Each with N (or M), then twice that, to show how the time grows (goal: at most 2.2 times), and the peak
// resident memory the open adds (a small multiple of the file). ZYV_BENCH_QUICK=1 uses 500 (and 5 MB)
// and runs fewer rounds; ZYV_BENCH_N=n another N (for profiling). Prints min/median/max of several rounds.
#include "benchtiming.h"

#include "document/documentcontroller.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/workspaceloader.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QApplication>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

using benchtiming::Clock;
using benchtiming::median;
using benchtiming::msSince;

bool writeControlFile(const QString& path, int transformers)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    QByteArray text = "#! UTF-8\nWORKSPACE_VERSION 1\nSOURCE_TYPE CSV\nTARGET_TYPE GEOJSON\n"
                      "SOURCE_FEATURE\n NAME roads\n POSITION 0 0\n ATTRIBUTE char(20) name\n"
                      "TARGET_FEATURE\n NAME streets\n POSITION 0 100\n ATTRIBUTE char(20) name\n";
    for (int i = 0; i < transformers; ++i) {
        const QByteArray n = QByteArray::number(i);
        text += "TRANSFORMER\n TYPE AttributeManager\n IDENTIFIER T" + n + "\n POSITION " + QByteArray::number(i * 150 % 30000)
            + " " + QByteArray::number(i / 200 * 80) + "\n PARAMETER NOTE step " + n + "\n ATTRIBUTE out" + n + " 0\n";
    }
    text += "GENERIC_FEAT_LINK\n SOURCE_RECNOD roads\n TARGET_TRANSFORMER 0 T0\n";
    for (int i = 1; i < transformers; ++i)
        text += "GENERIC_FEAT_LINK\n SOURCE_TRANSFORMER 0 T" + QByteArray::number(i - 1) + "\n TARGET_TRANSFORMER 0 T"
            + QByteArray::number(i) + "\n";
    text += "GENERIC_FEAT_LINK\n SOURCE_TRANSFORMER 0 T" + QByteArray::number(transformers - 1)
        + "\n TARGET_RECNOD streets\n";
    return f.write(text) == text.size();
}

bool writeFeatureTypeFile(const QString& path, int featureTypes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    QByteArray text = "#! UTF-8\nWORKSPACE_VERSION 1\nSOURCE_TYPE CSV\nTARGET_TYPE GEOJSON\n";
    for (const char* side : {"SOURCE", "TARGET"})
        for (int i = 0; i < featureTypes; ++i)
            text += QByteArray(side) + "_FEATURE\n NAME " + (side[0] == 'S' ? "roads_" : "streets_") + QByteArray::number(i)
                + "\n POSITION " + QByteArray::number(i % 100 * 300) + " " + QByteArray::number(i / 100 * 120)
                + "\n ATTRIBUTE char(20) name\n";
    for (int i = 0; i < featureTypes; ++i)
        text += "LINK\n SOURCE roads_" + QByteArray::number(i) + "\n TARGET streets_" + QByteArray::number(i)
            + "\n ATTR_LINK name name\n";
    return f.write(text) == text.size();
}

bool writeLongNameFile(const QString& path, qint64 nameBytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    const QByteArray text = "#! UTF-8\nWORKSPACE_VERSION 1\nSOURCE_TYPE CSV\nTARGET_TYPE GEOJSON\nSOURCE_FEATURE\n NAME "
        + QByteArray(nameBytes, 'n') + "\n POSITION 0 0\n ATTRIBUTE char(20) name\n";
    return f.write(text) == text.size();
}

// Medians of the rounds, and prints min/median/max and the peak memory the open added.
double measure(const QString& path, const char* what, int transformers, int featureTypes, int links, int rounds)
{
    std::vector<double> ms;
    double added = 0;
    for (int r = 0; r < rounds; ++r) {
        DocumentController controller;
        TLSuperDoc doc(&controller);
        WorkspaceLoader loader(&doc, path);
        benchtiming::resetResidentPeak();
        const double before = benchtiming::statusMiB("VmHWM");
        const auto start = Clock::now();
        const bool loaded = loader.loadFile(false, false, -1);
        ms.push_back(msSince(start));
        added = std::max(added, benchtiming::statusMiB("VmHWM") - before);
        if (!loaded || doc.mainDocument()->transformerNodes().size() != transformers
            || doc.mainDocument()->recordNodes().size() != featureTypes
            || doc.mainDocument()->featureLinks().size() != links) {
            std::fprintf(stderr, "the control file was not read: %s\n", qPrintable(loader.errorString()));
            std::exit(1);
        }
    }
    std::printf("%-58s min %9.1f  median %9.1f  max %9.1f ms; file %.1f MiB, peak memory added %.1f MiB\n", what,
                *std::min_element(ms.begin(), ms.end()), median(ms), *std::max_element(ms.begin(), ms.end()),
                double(QFileInfo(path).size()) / (1 << 20), added);
    return median(ms);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("ZYV_TEST_MODE", "1");
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/.config")).toUtf8());
    QApplication app(argc, argv);
    const bool quick = qEnvironmentVariableIntValue("ZYV_BENCH_QUICK") == 1;
    const int n = qEnvironmentVariableIntValue("ZYV_BENCH_N") > 0 ? qEnvironmentVariableIntValue("ZYV_BENCH_N")
                                                                  : (quick ? 500 : 5000);
    const int rounds = quick ? 2 : 5;
    QTemporaryDir dir;
    const QString one = dir.filePath(QStringLiteral("one.zqw"));
    const QString two = dir.filePath(QStringLiteral("two.zqw"));
    if (!writeControlFile(one, n) || !writeControlFile(two, 2 * n)) {
        std::fprintf(stderr, "cannot write the control files\n");
        return 1;
    }
    const double a = measure(one, qPrintable(QStringLiteral("%1 transformers, %2 links").arg(n).arg(n + 1)), n, 2, n + 1, rounds);
    const double b = measure(two, qPrintable(QStringLiteral("%1 transformers, %2 links").arg(2 * n).arg(2 * n + 1)), 2 * n,
                             2, 2 * n + 1, rounds);
    std::printf("twice the file: %.2f times the time\n", a > 0 ? b / a : 0.0);

    const QString types = dir.filePath(QStringLiteral("types.zqw"));
    const QString types2 = dir.filePath(QStringLiteral("types2.zqw"));
    if (!writeFeatureTypeFile(types, n) || !writeFeatureTypeFile(types2, 2 * n))
        return 1;
    const double c = measure(types, qPrintable(QStringLiteral("%1 + %1 feature types, %1 links").arg(n)), 0, 2 * n, n, rounds);
    const double d = measure(types2, qPrintable(QStringLiteral("%1 + %1 feature types, %1 links").arg(2 * n)), 0, 4 * n,
                             2 * n, rounds);
    std::printf("twice the file: %.2f times the time (goal: 1.5 s for 5,000 + 5,000, at most 2.2 times)\n",
                c > 0 ? d / c : 0.0);

    const qint64 mb = quick ? 5 : 25;
    const QString longName = dir.filePath(QStringLiteral("long.zqw"));
    const QString longName2 = dir.filePath(QStringLiteral("long2.zqw"));
    if (!writeLongNameFile(longName, mb << 20) || !writeLongNameFile(longName2, (2 * mb) << 20))
        return 1;
    const double e = measure(longName, qPrintable(QStringLiteral("one feature type named by %1 MB").arg(mb)), 0, 1, 0, rounds);
    const double f = measure(longName2, qPrintable(QStringLiteral("one feature type named by %1 MB").arg(2 * mb)), 0, 1, 0,
                             rounds);
    std::printf("twice the file: %.2f times the time\n", e > 0 ? f / e : 0.0);
    return 0;
}
