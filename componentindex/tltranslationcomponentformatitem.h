// Leaves of the quick-add tree standing for data formats: a reader item and a writer item share this
// base. Made from the format catalogue (official, custom or packaged) or from a Pellox format entry.
#pragma once

#include "componentindex/tltranslationcomponentitem.h"

#include <QStringList>

namespace ui::param::model {
class FormatUtil;
}

// A file filter: a description and its wildcard patterns.
struct TLComponentFileFilter
{
    // Shown to the user: underscores are turned into blanks and bracketed patterns are removed.
    QString description;
    // One wildcard per entry, with the catch-all written as "*".
    QStringList patterns;
};

// Holds everything the two directions share. It cannot tell its own direction, so create a reader
// or writer item, whose typeTrust() adds the missing flag.
class TLTranslationComponentFormatItem : public TLTranslationComponentItem
{
public:
    // For a format the catalogue knows by name. The writer flag must agree with the subclass's
    // typeTrust(), as the two are not checked against each other.
    TLTranslationComponentFormatItem(ui::param::model::FormatUtil& formats, const QString& shortName, bool writer,
                                     TLTranslationComponentItem* parent);
    // For a Pellox entry, which may or may not be installed; document.name serves as the short
    // name.
    TLTranslationComponentFormatItem(ui::param::model::FormatUtil& formats,
                                     const zyv::pellox_rest_api::Cache::Document& document,
                                     const zyv::pellox_rest_api::Cache::Publisher& publisher, bool writer,
                                     TLTranslationComponentItem* parent);
    ~TLTranslationComponentFormatItem() override;

    QString display() const override { return longName; }
    QString name() const override { return shortName; }
    bool enabled() const override { return itemEnabled; }
    // Not a plain getter: it may build the text and store it in the item although it is const.
    const QString& htmlDescription() const override;
    QIcon decoration() const override;
    TLQuickAddFilters typeTrust() const override;
    QList<QString> errorMessages() const override;

    QString formatType() const;
    // Parsed anew from the format info on each call, so keep the result when it is needed
    // repeatedly.
    QList<TLComponentFileFilter> fileFilters() const;
    void initRelatedKeywords(bool writer);

    // Parses a "FILE_EXTENSIONS" value: description|patterns pairs.
    static QList<TLComponentFileFilter> toFilterList(const QString& value);

private:
    // The key for lookups in FormatUtil and the package manager.
    QString shortName;
    // Set once from the catalogue at construction and used as the display text.
    QString longName;
    // Starts true and is only ever cleared, by a constructor whose checks fail.
    bool itemEnabled = true;
};

// Fixes the direction to reading: both constructors pass false for writer, and typeTrust() adds
// Source.
class TLTranslationComponentReaderItem : public TLTranslationComponentFormatItem
{
public:
    TLTranslationComponentReaderItem(ui::param::model::FormatUtil& formats, const QString& shortName,
                                     TLTranslationComponentItem* parent);
    TLTranslationComponentReaderItem(ui::param::model::FormatUtil& formats,
                                     const zyv::pellox_rest_api::Cache::Document& document,
                                     const zyv::pellox_rest_api::Cache::Publisher& publisher,
                                     TLTranslationComponentItem* parent);
    ~TLTranslationComponentReaderItem() override;
    TLQuickAddFilters typeTrust() const override;
};

// The writing counterpart, passing true and adding Destination. A format that can be read and
// written needs one item of each class.
class TLTranslationComponentWriterItem : public TLTranslationComponentFormatItem
{
public:
    TLTranslationComponentWriterItem(ui::param::model::FormatUtil& formats, const QString& shortName,
                                     TLTranslationComponentItem* parent);
    TLTranslationComponentWriterItem(ui::param::model::FormatUtil& formats,
                                     const zyv::pellox_rest_api::Cache::Document& document,
                                     const zyv::pellox_rest_api::Cache::Publisher& publisher,
                                     TLTranslationComponentItem* parent);
    ~TLTranslationComponentWriterItem() override;
    TLQuickAddFilters typeTrust() const override;
};
