// A node of the quick-add component tree: the root, a group row, or one transformer, custom
// transformer, reader or writer that can be added to the workspace. Holds the tree links, the data every
// component shares (source record, descriptions, categories, extensions, aliases, keywords, installed
// state, rank) and what the index, the model, the proxy, the pane and the popup ask of any component.
// GUI thread only; the const queries fill caches.
#pragma once

#include "componentindex/tlquickaddfilter.h"
#include "params/packageinfo.h"
#include "server/cache.h"

#include <QFont>
#include <QIcon>
#include <QList>
#include <QSet>
#include <QString>

#include <memory>
#include <optional>
#include <variant>
#include <vector>

class TLTranslationComponentItem
{
public:
    // A component installed locally (transformer or format catalogue); official.
    struct Data
    {
        std::optional<zyv::internal::_v0::pkg::PackageInfo> packageInfo;
        TLQuickAddFilters typeTrust() const { return Official; }
    };
    // An entry of the Pellox catalogue.
    struct PelloxData
    {
        PelloxData() = default;
        PelloxData(const zyv::pellox_rest_api::Cache::Document& document,
                   const zyv::pellox_rest_api::Cache::Publisher& publisher);
        QString packageId;
        QString packageVersion;
        zyv::pellox_rest_api::Cache::Publisher publisher;
        QString helpUrl;
        QString markdownDescription;
        QString htmlDescription;
        int downloadCount = 0;
        TLQuickAddFilters typeTrust() const;
    };
    using SourceRecord = std::optional<std::variant<Data, PelloxData>>;

    explicit TLTranslationComponentItem(TLTranslationComponentItem* parent);
    virtual ~TLTranslationComponentItem();
    TLTranslationComponentItem(const TLTranslationComponentItem&) = delete;
    TLTranslationComponentItem& operator=(const TLTranslationComponentItem&) = delete;

    virtual Qt::ItemFlags flags() const;
    virtual QString display() const = 0;
    virtual QString name() const;
    virtual bool enabled() const;
    virtual const QString& htmlDescription() const;
    virtual QIcon decoration() const = 0;
    virtual QFont font() const;
    virtual TLQuickAddFilters typeTrust() const;
    virtual bool isGroup() const;
    virtual int groupType() const;
    virtual QList<QString> warningMessages() const;
    virtual QList<QString> errorMessages() const;

    // --- tree ---------------------------------------------------------------------------------
    void appendChild(std::unique_ptr<TLTranslationComponentItem> child);
    TLTranslationComponentItem* childItem(int row) const;
    int childCount() const;
    TLTranslationComponentItem* parentItem() const { return parent; }
    int row() const;
    int columnCount() const { return 1; }

    // --- queries ------------------------------------------------------------------------------
    // The name followed by the names of the trust and type flags; formed once.
    const QString& id() const;
    QString typeTrustString() const;
    // Aliases then keywords, joined by one space.
    QString filterText() const;
    bool isPellox() const;
    QList<QString> localizedCategories() const;
    // A Pellox entry's markdown description, else its HTML description; empty for other items.
    QString description() const;
    int rank() const;
    int downloadCount() const;
    double popularityFactor() const;
    QString pelloxHelpUrl() const;
    void packageInfo(QString& packageId, QString& version, QString& packageName, QList<QString>& transformers,
                     QList<QString>& formats, QList<QString>& webServices, QList<QString>& pythonPackages,
                     QList<QString>& webFilesystems) const;
    zyv::pellox_rest_api::Cache::Publisher getPublisher() const;

    // --- descriptions ---------------------------------------------------------------------------
    // A non-empty markdown text replaces the description (converted on the next htmlDescription()).
    void setMarkdownDescription(const QString& markdown);
    // The HTML description, its headings lowered once for the pane.
    void setHtmlDescription(const QString& html);

    // --- shared data, written by the leaf constructors, the rank database and the popup -----------
    SourceRecord sourceRecord;
    bool installed = true;
    bool hiddenFromStats = false;
    QSet<QString> categories;
    QSet<QString> fileExtensions;
    QList<QString> aliases;
    QList<QString> keywords;
    mutable QString paneHtml;
    std::optional<int> itemRank;

    // Scratch of the filter and sort proxy, valid only while its pass numbers equal the proxy's current
    // ones: whether the item matched the phrase and with which score, and whether the chip counts hold
    // it. Lets filtering and sorting read plain fields instead of looking ids up in hash tables.
    struct ProxyMarks
    {
        quint64 matchPass = 0;
        double score = 0.0;
        quint64 countPass = 0;
        // -1 not asked yet, else whether the item is a reader/writer item.
        signed char format = -1;
        // The item's type and trust flags; negative until asked.
        int typeTrust = -1;
        // The index's weight factor (fixed for the item's life: items are made anew at every reset);
        // negative until asked.
        double weight = -1.0;
        // The item's categories as the proxy's numbers for them (see categoryIds there); empty until
        // counted once, as are items without categories.
        std::vector<int> categoryIds;
        bool categoriesNumbered = false;
    };
    mutable ProxyMarks proxyMarks;

    // The largest rank of each kind; set by the rank database.
    static int maxTransformerRank_;
    static int maxReaderRank_;
    static int maxWriterRank_;

protected:
    const Data* data() const;
    const PelloxData* pelloxData() const;
    // The stored HTML description as it is (for leaf classes that build theirs on demand).
    const QString& storedHtmlDescription() const { return descriptionHtml; }

private:
    TLTranslationComponentItem* parent;
    std::vector<std::unique_ptr<TLTranslationComponentItem>> children;
    mutable QString idCache;
    QString markdownDescription;
    mutable QString descriptionHtml;
};
