// The local cache of the online component catalogue "ZYV Pellox", in the pellox folder of the engine's
// cache folder. Two parts:
// - single catalogue documents (transformers, formats) kept as JSON files, so that a component can be
//   looked up without the network (store, lookup);
// - the downloaded catalogue, catalogue.json (docs/formats/pellox-catalogue.md): every transformer,
//   format, package and example entry with its publisher, read into the one Cache object instance_ when the
//   cache is enabled. No catalogue file (or a malformed or oversized one), no object: instance_ is null.
// The cache is off until enable(); while it is off it neither answers nor keeps anything. The static
// functions are thread-safe; instance_ is read and replaced on the GUI thread.
#pragma once

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include "server/templateinfo.h"

#include <memory>
#include <optional>

namespace zyv::pellox_rest_api {

class Cache
{
public:
    enum DocumentType : int {
        kUnknownDocument = 0,
        kTransformerDocument = 1,
        kFormatDocument = 2,
        kPackageDocument = 3
    };
    // Trust in a publisher: 1 and 2 community, 3 and 4 verified, 5 official; 0 unknown.
    enum PublisherTrustLevel : int {
        kTrustUnknown = 0,
        kTrustCommunity = 1,
        kTrustCommunityKnown = 2,
        kTrustVerified = 3,
        kTrustVerifiedPartner = 4,
        kTrustOfficial = 5
    };
    // Kinds of package contents.
    enum ComponentType : int {
        kTransformerComponent = 0,
        kFormatComponent = 1,
        kPythonPackageComponent = 2,
        kWebServiceComponent = 3,
        kWebFilesystemComponent = 4
    };

    // Who publishes entries: an identifier, the name shown to the user, a link, and the trust level.
    struct Publisher
    {
        QString id;
        QString name;
        QString link;
        PublisherTrustLevel trustLevel = kTrustUnknown;

        friend bool operator==(const Publisher&, const Publisher&) = default;
    };

    // One catalogue entry. For a package document, name is the package identifier and components its
    // contents by ComponentType.
    struct Document
    {
        DocumentType type = kUnknownDocument;
        QString name;
        QString version;
        // The build the component needs at least.
        int minimumBuild = 0;
        // Whether the component comes in a package, and which.
        bool inPackage = false;
        QString packageName;
        QString packageVersion;
        // For a transformer: the name that identifies its definition.
        QString transformerIdentity;
        // The component's file in the depot folder (one plain name) and the SHA-256 of its bytes (64
        // hexadecimal digits): what a download takes and checks before anything is installed.
        QString file;
        QString sha256;
        // Fields of the downloaded catalogue. The package identifier is packageName; inPackage is the
        // packaged mark.
        QString title;
        QString htmlDescription;
        QString markdownDescription;
        QString helpUrl;
        QStringList categories;
        // "source", "destination", "both", "neither".
        QStringList dataProcessing;
        int downloadCount = 0;
        QStringList aliases;
        bool hidden = false;
        // From this build of the application on, the entry is not offered (unless installed).
        std::optional<int> buildLimit;
        QString publisherId;
        QHash<int, QStringList> components;

        int versionNumber() const { return version.toInt(); }

        friend bool operator==(const Document&, const Document&) = default;
    };

    static void enable();
    static void disable();
    static bool isEnabled();

    // <engine cache folder>/pellox (vxk::zyvCacheDir()).
    static QString folder();

    // Keeps the document, replacing an earlier one of the same type and name. False while the cache is
    // disabled, for a document without type or name, and when the file cannot be written.
    static bool store(const Document& document);
    // Copies the kept document of that type and name into `document`; false (document untouched) while
    // the cache is disabled or when there is none or its file is unreadable.
    static bool lookup(DocumentType type, const QString& name, Document& document);
    // Forgets every kept document.
    static void clear();

    // --- The downloaded catalogue -----------------------------------------------------------------
    // The catalogue read from catalogue.json; null while the cache is off or has no readable catalogue.
    static Cache* instance_;
    // Reads catalogue.json again (enable() does it too) and replaces instance_; false when there is
    // no readable catalogue. Files over 16 MiB and malformed files are left out with one log line.
    static bool loadCatalogue();
    // Drops instance_.
    static void unloadCatalogue();
    // The catalogue read from a file, or null (for tools and tests).
    static std::unique_ptr<Cache> readCatalogue(const QString& path, QString* error = nullptr);

    // The entries of one type, in catalogue order.
    const QList<Document>& documents(DocumentType type) const;
    // The entries of one type with exactly that name, in catalogue order (a hash look-up, not a walk).
    QList<const Document*> documentsNamed(DocumentType type, const QString& name) const;
    Publisher publisher(const Document& document) const;
    Publisher publisher(const QString& id) const;
    int maxDownloadCount() const { return maxDownloadCount_; }
    const QStringList& deprecatedTransformers() const { return deprecated_; }
    // The example workspaces of the catalogue ("templates"), in catalogue order, each with its
    // publisher's trust level. Malformed entries were left out.
    const QList<TemplateInfo>& templates() const { return templates_; }
    // Names of transformer entries that contain the text, ignoring case; each once, in catalogue order.
    QStringList searchTransformers(const QString& text) const;
    // A depot file name: one name, no folder, not "." or "..", no control characters: nothing that could
    // lead out of the depot.
    static bool isDepotFileName(const QString& name);
    // 64 hexadecimal digits (either case).
    static bool isSha256Text(const QString& text);

    // A cache exists only once the downloaded catalogue file was read.
    bool catalogDownloaded() const { return true; }

private:
    Cache() = default;

    QHash<int, QList<Document>> documents_;
    // Per type: name -> positions in documents_, ascending.
    QHash<int, QHash<QString, QList<qsizetype>>> positionsByName_;
    QHash<QString, Publisher> publishers_;
    QStringList deprecated_;
    QList<TemplateInfo> templates_;
    int maxDownloadCount_ = 0;
};

} // namespace zyv::pellox_rest_api
