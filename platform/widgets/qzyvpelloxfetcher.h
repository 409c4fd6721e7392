// Downloads components of the ZYV Pellox catalogue and installs them. The stand-in of the download is
// the depot folder (RemoteTemplateManager::depotFolder: <cache>/pellox/depot, or the setting
// "Pellox/Depot"): a catalogue entry names one file there and the SHA-256 of its bytes. The bytes are
// checked against that hash before anything is written; an entry without a file or a hash, or whose
// file differs, is refused and nothing is installed. A transformer's definition is copied into the
// Pellox folder of the user's transformer folder; a package archive goes to the package installer the
// application sets (which checks the archive's own manifest hash and where its entries go).
#pragma once

#include "server/cache.h"

#include <QtCore/QString>

#include <functional>
#include <memory>

class QWidget;

class QZYVPelloxFetcher
{
public:
    // Where a fetch reports what it does; the prompter's logger is one.
    class Logger
    {
    public:
        virtual ~Logger() = default;
        // level: the engine's message levels (2 warning, 3 error, 0 information).
        virtual void logFetchMessage(const QString& text, int level) = 0;
    };
    // Installs a package archive whose bytes were checked; false with the reason.
    using PackageInstall =
        std::function<bool(const QString& archive, const QString& packageId, const QString& version, QString& error)>;

    // Components larger than this are not fetched.
    static constexpr qint64 kMaxComponentBytes = qint64(256) << 20;

    // depot: the folder of the components' files; empty for the catalogue's depot.
    explicit QZYVPelloxFetcher(const QString& depot = QString());
    virtual ~QZYVPelloxFetcher();

    QString depot() const;

    // Downloads and installs the component of the entry: for a transformer the path of the installed
    // definition, for a package (or a transformer that comes in one) the folder the package was
    // installed in; empty when it was refused or failed
    // (the reason goes to the logger, when there is one, and the log).
    virtual QString fetch(const zyv::pellox_rest_api::Cache::Document& document, Logger* logger, QWidget* parent);
    // The reason of the last failed fetch.
    QString lastError() const { return lastError_; }

    // Asks whether to install a component that did not come from the catalogue itself (a file the user
    // opened); true to go on.
    static bool showComponentInstallWarning(const zyv::pellox_rest_api::Cache::Document& document, int documentType,
                                            QWidget* parent);

    // The user's folder of downloaded transformer definitions: <user transformer folder>/Pellox.
    static QString transformerFolder();

    static void setPackageInstaller(PackageInstall install);

private:
    QString fail(const QString& reason, Logger* logger);

    QString depot_;
    QString lastError_;
};

// The package half of the catalogue: its entries and their download.
class RemotePackageFetcher : public QZYVPelloxFetcher
{
public:
    using QZYVPelloxFetcher::QZYVPelloxFetcher;
    // The installed fetcher, else one over the catalogue's depot while a catalogue exists; null without.
    static RemotePackageFetcher* instance();
    static void setInstance(std::unique_ptr<RemotePackageFetcher> fetcher);
    // The catalogue entry of the package (any version when empty); false when there is none.
    virtual bool package(const QString& packageId, const QString& version,
                         zyv::pellox_rest_api::Cache::Document& document) const;
};

// The transformer half of the catalogue.
class RemoteTransformerFetcher : public QZYVPelloxFetcher
{
public:
    using QZYVPelloxFetcher::QZYVPelloxFetcher;
    static RemoteTransformerFetcher* instance();
    static void setInstance(std::unique_ptr<RemoteTransformerFetcher> fetcher);
    // The catalogue entry of the transformer (rule: 0 exact name, 1 ignoring case).
    virtual std::optional<zyv::pellox_rest_api::Cache::Document> transformer(const QString& name, int version,
                                                                              int rule) const;
};
