// The format catalogue: every data format the suite can read or write, loaded from the catalogue's
// format definitions and the user's custom formats, with the generic data-type conversion table.
// Lookups take the short name as given and, when it is not a key, in upper case; the first lookup
// loads the catalogue. Safe to query from any thread.
#pragma once

#include "cataloguefolders.h"
#include "cataloguereaderror.h"
#include "formatdefinition.h"

#include <QHash>
#include <QObject>
#include <QReadWriteLock>
#include <QSet>
#include <QStringList>

#include <optional>

namespace ui::param::model {

class FormatUtil : public QObject
{
    Q_OBJECT

public:
    enum ErrorCode { MissingDependencies = 0, Deprecated = 1, PlatformNotSupported = 2 };
    enum HelpContentType {
        ReaderHelp = 0,
        WriterHelp = 1,
        FormatHelp = 2,
        ReaderParametersHelp = 6,
        WriterParametersHelp = 7
    };

    static FormatUtil& instance();

    // Where the definitions are read from: the bundled catalogue folder (its "formats" subfolder and
    // "datatypes.json") and the user's custom-format folder. Defaults to the resource directories.
    // Takes effect at the next load.
    void setFolders(const QString& bundledCatalogue, const QString& userFormats);
    QString bundledCatalogueFolder() const;
    QString userFormatFolder() const;

    bool formatsLoaded() const;
    QList<CatalogueReadError> readErrors() const;
    void clearReadErrors();

    // Short names in catalogue order (sorted by name).
    QStringList formatNames() const;
    bool formatExists(const QString& name) const;
    std::optional<FormatDefinition> definition(const QString& name) const;

    QString longName(const QString& name) const;
    bool isReader(const QString& name) const;
    bool isWriter(const QString& name) const;
    bool isZDSFormat(const QString& name) const;
    bool isZYVPelloxFormat(const QString& name) const;
    bool formatInstalled(const QString& name) const;
    QSet<QString> formatCategories(const QString& name) const;
    // File extensions without "*." ("csv", "txt"), from the file filters; lower case.
    QSet<QString> formatExtensions(const QString& name) const;
    bool formatDependenciesMet(const QString& name, bool reader) const;
    bool isPlatformSupported(const QString& name) const;
    QHash<ErrorCode, QString> errorMessages(const QString& name, bool reader) const;

    // The format's information: FORMAT_NAME, FORMAT_LONG_NAME, FILE_EXTENSIONS, DATASET_TYPE,
    // FORMAT_TYPE, READER, WRITER, and when set FORMAT_FAMILY, ZDS_FILE, FORMAT_REPLACED_BY, plus the
    // definition's own entries. Empty for an unknown format.
    QHash<QString, QString> formatInfo(const QString& name) const;

    static QString helpContext(const QString& name, HelpContentType type);
    static QString helpContext(const QString& name, int type) { return helpContext(name, HelpContentType(type)); }
    // The short name of a format given by short name, long name or alias (ignoring case) that reads
    // (reader true) or writes; empty when none.
    static QString resolveToShortName(const QString& name, bool reader);
    static QString localizedDatasetType(const QString& datasetType);

    // Generic types to try, in order, when a type must be carried into a format that may lack it:
    // the type itself first, then the conversion table's fall-backs.
    QStringList conversionCandidates(const QString& zyvType) const;
    // Whether the name (with or without parameters) is a generic type of the table.
    bool isGenericType(const QString& zyvType) const;
    QStringList genericTypeNames() const;

public slots:
    void loadFormats();

signals:
    void formatsUpdated();

private:
    FormatUtil();
    void ensureLoaded() const;
    const FormatDefinition* find(const QString& name) const; // under the read lock
    void loadConversions(const QString& path, QList<CatalogueReadError>& errors, QStringList& genericTypes,
                         QList<QPair<QString, QStringList>>& conversions) const;

    mutable QReadWriteLock lock_;
    CatalogueFolders folders_{ResourceType::Format};
    bool loaded_ = false;
    QStringList order_;
    QHash<QString, FormatDefinition> formats_;
    QList<CatalogueReadError> errors_;
    QStringList genericTypes_; // names and patterns ("zyv_char(width)")
    QList<QPair<QString, QStringList>> conversions_;
};

} // namespace ui::param::model
