// Downloads from the connected server that the editor asks for outside the server's own windows: the
// data-virtualization item a workspace was made from, into the folder of that workspace.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

namespace corvix_rest_api::dv {

// What a download of a data-virtualization item needs: where it lives on the server, where it goes,
// whether what is there already is replaced, and how many records the server sends at a time.
struct DownloadParameters
{
    QString server;
    QString repository;
    QString item;
    QString version;
    QString workspaceFile; // the workspace the item belongs to
    QString folder; // the folder it is downloaded into
    QString specFileName; // the item's OpenAPI description file in that folder
    bool force = false;
    int pageSize = 100;
};

} // namespace corvix_rest_api::dv

namespace qzyvutil::dv {

// The filter of JSON sample files, and the manifest that names each endpoint's template file.
inline constexpr char kJsonWildCard[] = "*.json";
inline constexpr char kFileManifest[] = ".file.manifest";

// The places of a data-virtualization workspace's files: the workspace file and its folder, the folder
// of the endpoints' JSON templates (with their manifest) and the folder of the user's sample data
// (docs/formats/dv-endpoint-files.md).
struct Paths
{
    QString workspaceFile;
    QString folder;
    QString templatesFolder;
    QString sampleDataFolder;
    // The folder that must exist for templates to be offered.
    const QString& requiredFolder() const { return templatesFolder; }
};
// The paths of a saved workspace whose folder exists; none for an unsaved one or a folder that is gone.
std::optional<Paths> resolvePaths(const QString& workspacePath);
// The OpenAPI description file of an item: its name with the suffix ".json" (empty for no name).
QString getSpecFileName(const QString& itemName);

} // namespace qzyvutil::dv

// Calls on the connected server (corvix_rest_api::Manager) that the editor's commands make outside the
// server's own windows. Each answers failure at once while no server is connected; a failure is logged
// through the server client's log and its message kept in lastError() for an error box.
class QZYVServerUtil
{
public:
    // Downloads the items (none: the record's own item) of the parameters' repository into the
    // parameters' folder: the record's item becomes its OpenAPI description file (specFileName), another
    // item keeps its name. What is there already stays unless `force`; only a regular file is replaced.
    // The bytes pass through a private temporary folder first. True when every item arrived; false at once
    // while no server is connected or when the record names another server than the connected one.
    static bool downloadDVItem(const corvix_rest_api::dv::DownloadParameters& parameters, const QStringList& items,
                               QWidget* parent);

    // The names of the connected server's repositories; none when it could not be asked.
    static std::optional<QStringList> getRepositories(QWidget* parent);

    // Developer commands' deletions on the connected server; true when the server deleted.
    static bool TESTENV_deleteRepository(const QString& name);
    static bool TESTENV_deleteItem(const QString& repository, const QString& item);
    static bool TESTENV_deleteDeploymentParameter(const QString& name);

    // Why the last call failed (empty after one that succeeded). GUI thread.
    static QString lastError();
};
