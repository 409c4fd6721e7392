// Install benchmarks: the command-line installer's scan of the installed definitions, the package check
// of opening a large workspace that uses many packages, and the remote-transformer look-up of a local
// transformer. Figures are min / median / max in ms.
#include "benchtiming.h"
#include "workspacegenerator.h"

#include "app/commandlineinstaller.h"
#include "app/tlapp.h"
#include "catalogue/resourcedirectories.h"
#include "catalogue/transformermgr.h"
#include "document/documentcontroller.h"
#include "params/qzyvpackagemanager.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsuperdoc.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

using namespace benchtiming;

namespace {

// The name fills every %1, so the title and the TRANSFORMER_BEGIN line agree: Installed7 gives
// TITLE="Installed7" and TRANSFORMER_BEGIN Installed7.
QByteArray definitionText(const QString& name)
{
    return QStringLiteral("ZQX0001\n#! TITLE=\"%1\"\n\n# TRANSFORMER_BEGIN %1\nVERSION 1\nINPUT_PORT INPUT\n"
                          "OUTPUT_PORT OUTPUT\nBODY_BEGIN\n<workspace/>\nBODY_END\n# TRANSFORMER_END\n")
        .arg(name)
        .toUtf8();
}

// Replaces the file if it exists. QFile creates no folders, so callers make the parent folder
// first; a path that cannot be opened is passed over without a message.
void write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

// Takes the figures by value, so sorting them here leaves the caller's order alone. The vector
// must hold at least one figure, since front() and back() are read as min and max.
void report(const char* what, std::vector<double> figures, const char* unit = "ms")
{
    std::sort(figures.begin(), figures.end());
    std::printf("%-62s min %9.4f  median %9.4f  max %9.4f %s\n", what, figures.front(), median(figures), figures.back(),
                unit);
}

} // namespace

// The three parts run in one process and build on each other: the last looks up a definition that
// the first wrote and loaded.
int main(int argc, char** argv)
{
    QTemporaryDir home;
    // Set before the application objects exist and before the resource folder is asked for, so
    // that code reading these variables finds the temporary home, which lives until main returns.
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/.local/share")).toLocal8Bit());
    qputenv("XDG_CACHE_HOME", (home.path() + QStringLiteral("/.cache")).toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("ZYV_TEST_MODE", "1"); // the installer's boxes answer themselves
    QApplication application(argc, argv);
    const bool quick = qEnvironmentVariableIntValue("ZYV_BENCH_QUICK") == 1;
    const int rounds = quick ? 3 : 9;
    TLApp app;

    // 1. The installer's scan over 1,000 installed definitions (each round installs one new definition).
    const QString folder = ZYV_userResourceDirectory(ResourceType::Transformer);
    QDir().mkpath(folder);
    const int installed = quick ? 100 : 1000;
    for (int i = 0; i < installed; ++i)
        write(QDir(folder).filePath(QStringLiteral("Installed%1.zqx").arg(i)), definitionText(QStringLiteral("Installed%1").arg(i)));
    // The definitions went straight to disk, so they are loaded here, before the clock runs.
    TransformerMgr::instance().reloadTransformers();
    QTemporaryDir given;
    std::vector<double> scan;
    for (int r = 0; r < rounds; ++r) {
        // A new name each round (Fresh0, Fresh1, ...) keeps a round from meeting a definition that
        // an earlier one installed.
        const QString name = QStringLiteral("Fresh%1").arg(r);
        const QString path = QDir(given.path()).filePath(name + QStringLiteral(".zqx"));
        write(path, definitionText(name));
        CommandLineInstaller installer(nullptr, path, false, false);
        // Writing the file and constructing the installer stay outside the figure.
        const auto start = Clock::now();
        installer.checkForTransformerInstall();
        scan.push_back(msSince(start));
    }
    report(qPrintable(QStringLiteral("install scan over %1 installed definitions").arg(installed)), scan);

    // 2. The package check of a 10,000-node workspace using 100 installed packages.
    QTemporaryDir packageRoot;
    const int packageCount = 100;
    for (int p = 0; p < packageCount; ++p) {
        const QString id = QStringLiteral("acme.p%1").arg(p);
        QDir().mkpath(QDir(packageRoot.path()).filePath(id));
        // Package acme.p7 lists the transformer acme.p7.Tool, the same name that is added to the
        // document below.
        write(QDir(packageRoot.path()).filePath(id + QStringLiteral("/package.json")),
              QJsonDocument(QJsonObject{{"name", id}, {"version", "1.0"}, {"transformers", QJsonArray{id + ".Tool"}}})
                  .toJson());
    }
    QZYVPackageManager::instance()->setPackageFolders({packageRoot.path()});
    // Declared before the document, which is given its address, and so destroyed after it.
    DocumentController controller;
    TLSuperDoc doc(&controller);
    WorkspaceShape shape;
    shape.nodes = quick ? 1000 : 10000;
    // Integer arithmetic, multiplied first: 10,000 nodes give 12,000 links, 1,000 give 1,200.
    shape.links = shape.nodes * 6 / 5;
    WorkspaceGenerator::generate(doc, shape);
    // One reference to each package, on top of the generated nodes.
    for (int p = 0; p < packageCount; ++p)
        doc.mainDocument()->addTransformer(QStringLiteral("acme.p%1.Tool").arg(p), QStringLiteral("Pkg%1").arg(p));
    std::vector<double> check;
    for (int r = 0; r < rounds; ++r) {
        const auto start = Clock::now();
        controller.checkIncompatibleWorkspacePackages();
        check.push_back(msSince(start));
    }
    report(qPrintable(QStringLiteral("package check, %1 nodes, %2 package references").arg(shape.nodes).arg(packageCount)),
           check);

    // 3. loadRemoteTransformer of an installed local transformer (per call).
    const int calls = 10000;
    std::vector<double> lookUp;
    for (int r = 0; r < rounds; ++r) {
        const auto start = Clock::now();
        // Installed7 exists in a quick run too, which writes Installed0 to Installed99.
        for (int i = 0; i < calls; ++i)
            app.loadRemoteTransformer(QStringLiteral("Installed7"), -1, false);
        // Milliseconds for the whole loop become microseconds per call: 25 ms over 10,000 calls is
        // 2.5 us. One call alone would be too short to time well.
        lookUp.push_back(msSince(start) * 1000.0 / calls);
    }
    report("loadRemoteTransformer of an installed local transformer", lookUp, "us");
    return 0;
}
