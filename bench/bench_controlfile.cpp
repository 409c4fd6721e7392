// Opening a legacy control file: a generated file with N transformers in a chain and N feature links
// (a reader feature type into the first, each transformer into the next, the last into a writer feature
// type), read through the workspace loader with the document controller as delegate, from the file to
// the filled main document. N = 5,000, then twice that, to show how the time grows.
// ZYV_BENCH_QUICK=1 uses 500 and runs fewer rounds. Prints min/median/max of several rounds.
#include "benchtiming.h"

#include "document/documentcontroller.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/workspaceloader.h"

#include <QtCore/QFile>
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

// Medians of the rounds, and prints min/median/max.
double measure(const QString& path, int transformers, int rounds)
{
    std::vector<double> ms;
    for (int r = 0; r < rounds; ++r) {
        DocumentController controller;
        TLSuperDoc doc(&controller);
        WorkspaceLoader loader(&doc, path);
        const auto start = Clock::now();
        const bool loaded = loader.loadFile(false, false, -1);
        ms.push_back(msSince(start));
        if (!loaded || doc.mainDocument()->transformerNodes().size() != transformers
            || doc.mainDocument()->featureLinks().size() != transformers + 1) {
            std::fprintf(stderr, "the control file was not read: %s\n", qPrintable(loader.errorString()));
            std::exit(1);
        }
    }
    std::printf("control file, %d transformers and %d links: min %.1f ms, median %.1f ms, max %.1f ms\n",
                transformers, transformers + 1, *std::min_element(ms.begin(), ms.end()), median(ms),
                *std::max_element(ms.begin(), ms.end()));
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
    const int n = quick ? 500 : 5000;
    const int rounds = quick ? 2 : 5;
    QTemporaryDir dir;
    const QString one = dir.filePath(QStringLiteral("one.zqw"));
    const QString two = dir.filePath(QStringLiteral("two.zqw"));
    if (!writeControlFile(one, n) || !writeControlFile(two, 2 * n)) {
        std::fprintf(stderr, "cannot write the control files\n");
        return 1;
    }
    const double a = measure(one, n, rounds);
    const double b = measure(two, 2 * n, rounds);
    std::printf("twice the file: %.2f times the time\n", a > 0 ? b / a : 0.0);
    return 0;
}
