// The navigator's connection and package folders over a large workspace: the generated 10,000 nodes,
// plus 200 readers that use 50 named connections (all in the user's store) and 100 readers whose
// formats come from 100 installed packages, each with a newer version in the catalogue. Figures: a
// model reset with the first level and the default-expanded folders read (the connection folder among
// them), a connection item's context menu, and a package item's context menu. Min / median / max of
// several rounds, in ms of wall time, with the thread's processor time of the reset.
// ZYV_BENCH_QUICK=1 runs a small workspace once.

#include "benchtiming.h"
#include "workspacegenerator.h"

#include "connections/connectionstorageapi.h"
#include "document/documentcontroller.h"
#include "navigator/tlworkspacedocumentitem.h"
#include "navigator/tlworkspacedocumentmodel.h"
#include "navigator/tlworkspacedocumentnamedconnectionuses.h"
#include "params/qzyvpackagemanager.h"
#include "server/cache.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsuperdoc.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

using namespace benchtiming;

namespace {

// Writing truncates an existing file, and false comes back when the file can't be opened or fewer
// bytes were accepted than given. QFile does not create directories, so the parent folder has to
// exist already; run() makes each one with mkpath first.
bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The vector is taken by value, so sorting it leaves the caller's order of rounds alone. It must
// hold at least one value, because front() and back() are undefined on an empty vector; run() adds
// one per round to each vector it reports.
void report(const char* what, std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    std::printf("  %-40s min %7.2f  median %7.2f  max %7.2f ms\n", what, values.front(), median(values), values.back());
}

// Compares the shown text of the first-level rows only, by prefix, so whatever follows the given
// words in a label does not matter. The first match wins, and nullptr means that no row matched,
// which the callers check for.
TLWorkspaceDocumentItem* rowStartingWith(TLWorkspaceDocumentModel& model, const QString& text)
{
    for (int row = 0; row < model.rowCount(); ++row) {
        const QModelIndex index = model.index(row, 0);
        if (index.data().toString().startsWith(text))
            return static_cast<TLWorkspaceDocumentItem*>(index.internalPointer());
    }
    return nullptr;
}

// Settings, packages and catalogue are written before the document is built and the model reads
// it. Both uses % connections and the report need connections and rounds to be at least 1.
void run(int nodes, int uses, int connections, int packages, int rounds, const QString& folder)
{
    // The store, the packages and the catalogue.
    const QString settings = folder + QStringLiteral("/settings");
    QDir().mkpath(settings);
    for (int c = 0; c < connections; ++c) {
        ui::param::model::NamedConnection connection;
        connection.name = QStringLiteral("DB%1").arg(c);
        connection.type = QStringLiteral("POSTGRES");
        connection.settings = {{"HOST", "127.0.0.1"}};
        QString error;
        ui::param::model::ConnectionStorageAPI(0).saveNamedConnection(connection, &error);
    }
    const QString packageFolder = folder + QStringLiteral("/packages");
    QJsonArray entries;
    // The id ties an installed package to its catalogue entry: p = 7 gives bench.pack7, installed
    // as 1.0 with the format PACKFMT7 and listed in the catalogue as 1.1.
    for (int p = 0; p < packages; ++p) {
        const QString id = QStringLiteral("bench.pack%1").arg(p);
        QDir().mkpath(packageFolder + QLatin1Char('/') + id);
        writeFile(packageFolder + QLatin1Char('/') + id + QStringLiteral("/package.json"),
                  QJsonDocument(QJsonObject{{"name", id}, {"version", "1.0"}, {"title", QStringLiteral("Pack %1").arg(p)},
                                            {"formats", QJsonArray{QStringLiteral("PACKFMT%1").arg(p)}}})
                      .toJson());
        entries.append(QJsonObject{{"name", id}, {"version", "1.1"}, {"helpUrl", "https://example.org/" + id}});
    }
    QZYVPackageManager::instance()->setPackageFolders({packageFolder});
    QDir().mkpath(zyv::pellox_rest_api::Cache::folder());
    writeFile(zyv::pellox_rest_api::Cache::folder() + QStringLiteral("/catalogue.json"),
              QJsonDocument(QJsonObject{{"packages", entries}}).toJson());
    zyv::pellox_rest_api::Cache::enable();

    DocumentController controller;
    TLSuperDoc sd(&controller);
    WorkspaceShape shape;
    shape.nodes = nodes;
    // Multiplying before dividing keeps the integer result exact for these sizes: 10000 nodes give
    // 12000 links.
    shape.links = nodes * 6 / 5;
    WorkspaceGenerator::generate(sd, shape);
    TLMainDoc* main = sd.mainDocument();
    // The remainder shares the readers out evenly: with 200 uses and 50 connections, DB0 is used
    // by readers 0, 50, 100 and 150. The names match those saved in the store above.
    for (int u = 0; u < uses; ++u)
        main->addReader(QStringLiteral("POSTGRES"), QStringLiteral("DB%1").arg(u % connections));
    for (int p = 0; p < packages; ++p)
        main->addReader(QStringLiteral("PACKFMT%1").arg(p), QStringLiteral("/data/pack%1.dat").arg(p));

    std::vector<double> resetOnly, reset, resetCpu, connectionMenu, packageMenu, usesWalk, packagesWalk;
    TLWorkspaceDocumentModel model(*main, nullptr);
    int connectionRows = 0;
    int packageRows = 0;
    for (int round = 0; round < rounds; ++round) {
        auto start = Clock::now();
        const double cpu = cpuMs();
        model.reset();
        // The clock is not restarted here, so the longer figure taken below includes this one.
        resetOnly.push_back(msSince(start));
        const int rows = model.rowCount();
        // The text is thrown away; asking for it makes the model produce each first-level label
        // within the timed part.
        for (int row = 0; row < rows; ++row)
            model.index(row, 0).data();
        TLWorkspaceDocumentItem* connectionsFolder = rowStartingWith(model, QStringLiteral("Database Connections"));
        connectionRows = connectionsFolder ? connectionsFolder->childCount() : 0;
        for (int i = 0; i < connectionRows; ++i)
            connectionsFolder->childItem(i)->display();
        reset.push_back(msSince(start));
        resetCpu.push_back(cpuMs() - cpu);

        TLWorkspaceDocumentItem* connection = connectionsFolder ? connectionsFolder->childItem(0) : nullptr;
        start = Clock::now();
        std::unique_ptr<QMenu> menu = connection ? connection->contextMenu() : nullptr;
        // A value is recorded even when there is no connection item, so the vector is never empty;
        // the row counts printed at the end tell such a near-zero time from a real one.
        connectionMenu.push_back(msSince(start));
        // Destroying this menu here keeps its cost out of both menu figures; otherwise the
        // assignment below would delete it while the package menu is being timed.
        menu.reset();

        TLWorkspaceDocumentItem* packagesFolder = rowStartingWith(model, QStringLiteral("Upgradeable Packages"));
        packageRows = packagesFolder ? packagesFolder->childCount() : 0;
        TLWorkspaceDocumentItem* package = packagesFolder ? packagesFolder->childItem(0) : nullptr;
        start = Clock::now();
        menu = package ? package->contextMenu() : nullptr;
        packageMenu.push_back(msSince(start));

        // Parts of the reset: the walk of the named-connection uses, the packages the workspace uses.
        start = Clock::now();
        // Constructing the object is the step being timed. It lives until the end of the round, so
        // its destruction falls outside the figure.
        TLWorkspaceDocumentNamedConnectionUses walked(*main);
        usesWalk.push_back(msSince(start));
        start = Clock::now();
        const int referenced = int(sd.referencedPackages().size());
        packagesWalk.push_back(msSince(start));
        Q_UNUSED(referenced);
    }
    // The node count is read back from the document, and the row counts are those of the last
    // round.
    std::printf("%d nodes, %d connection uses (%d connection rows), %d packages (%d package rows), %d rounds\n",
                int(main->topLevelObjects().size()), uses, connectionRows, packages, packageRows, rounds);
    report("model reset (the root and what it gathers)", resetOnly);
    report("model reset, first level and open folders", reset);
    report("  the same, processor time", resetCpu);
    report("connection item menu", connectionMenu);
    report("package item menu", packageMenu);
    report("  part: the named-connection uses", usesWalk);
    report("  part: the referenced packages", packagesWalk);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Declared before the application, the temporary folder is destroyed after it. The cache and
    // configuration paths below point into it, which keeps the run away from the user's own. The
    // variables are set before QApplication is constructed, since Qt picks its platform plugin at
    // that point.
    QTemporaryDir folder;
    qputenv("ZYV_CACHE_DIR", (folder.path() + QStringLiteral("/cache")).toUtf8());
    qputenv("XDG_CONFIG_HOME", (folder.path() + QStringLiteral("/config")).toUtf8());
    QApplication app(argc, argv);
    if (qEnvironmentVariableIntValue("ZYV_BENCH_QUICK") == 1) {
        // With a single round, min, median and max are the same value.
        run(1000, 20, 5, 10, 1, folder.path());
        return 0;
    }
    run(10000, 200, 50, 100, 9, folder.path());
    return 0;
}
