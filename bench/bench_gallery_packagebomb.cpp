// Package check of an archive that inflates to far more than it weighs: two entries of 250 MiB of zeros
// (an archive of about half a megabyte) whose manifest hash is wrong, so that every byte is inflated and
// hashed before the refusal. Figures: the time of the refusal and the peak resident memory it adds
// (VmHWM after the peak was reset), min / median / max.
#include "benchtiming.h"

#include "gallery/qzyvpackageinstaller.h"
#include "params/qzyvpackagemanager.h"
#include "wsmodel/zyvarchive.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

using namespace benchtiming;

namespace {

void report(const char* what, std::vector<double> figures, const char* unit)
{
    std::sort(figures.begin(), figures.end());
    std::printf("%-62s min %9.1f  median %9.1f  max %9.1f %s\n", what, figures.front(), median(figures), figures.back(),
                unit);
}

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir home;
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_CACHE_HOME", (home.path() + QStringLiteral("/.cache")).toLocal8Bit());
    QCoreApplication application(argc, argv);
    const bool quick = qEnvironmentVariableIntValue("ZYV_BENCH_QUICK") == 1;
    const int rounds = quick ? 2 : 7;

    QTemporaryDir dir;
    QFile zeros(dir.filePath(QStringLiteral("zeros")));
    const qint64 entryBytes = qint64(quick ? 32 : 250) << 20;
    if (!zeros.open(QIODevice::WriteOnly) || !zeros.resize(entryBytes))
        return 1;
    zeros.close();
    const QJsonObject manifest{{"name", "acme.bomb"}, {"version", "1.0"}, {"sha256", QString(64, QLatin1Char('0'))}};
    const QString archive = dir.filePath(QStringLiteral("acme.bomb-1.0.zpkg"));
    QString error;
    if (!ZYVArchive::create(archive,
                            {{QStringLiteral("a.bin"), QByteArray(), zeros.fileName()},
                             {QStringLiteral("b.bin"), QByteArray(), zeros.fileName()},
                             {QStringLiteral("manifest.json"), QJsonDocument(manifest).toJson(), QString()}},
                            &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    QTemporaryDir packages;
    QZYVPackageManager::instance()->setPackageFolders({packages.path()});

    std::vector<double> times;
    std::vector<double> peaks;
    for (int r = 0; r < rounds; ++r) {
        benchtiming::resetResidentPeak();
        const double before = benchtiming::statusMiB("VmHWM");
        const auto start = Clock::now();
        const bool installed = QZYVPackageInstaller::install(archive, QString(), QString(), error);
        times.push_back(msSince(start));
        peaks.push_back(benchtiming::statusMiB("VmHWM") - before);
        if (installed || !error.contains(QStringLiteral("damaged or was altered")))
            std::fprintf(stderr, "unexpected: %s\n", qPrintable(error));
    }
    std::printf("archive of %lld KiB holding 2 x %lld MiB\n", QFileInfo(archive).size() / 1024, entryBytes >> 20);
    report("refusal of the package (hash checked as it streams)", times, "ms");
    report("peak resident memory added by the check", peaks, "MiB");
    return 0;
}
