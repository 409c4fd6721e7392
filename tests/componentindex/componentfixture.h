// Helpers of the component index tests: a leaf item whose data a test sets directly, ranked hit lists and
// a Pellox catalogue file written into the cache folder.
#pragma once

#include "componentindex/tltranslationcomponentitem.h"
#include "componentindex/tltranslationcomponentquery.h"

#include <QJsonObject>
#include <QStringList>

namespace componentfixture {

class TestItem : public TLTranslationComponentItem
{
public:
    TestItem(const QString& name, TLQuickAddFilters flags, const QString& display = QString())
        : TLTranslationComponentItem(nullptr),
          name_(name),
          display_(display.isEmpty() ? name : display),
          flags_(flags)
    { }
    QString display() const override { return display_; }
    QString name() const override { return name_; }
    QIcon decoration() const override { return QIcon(); }
    TLQuickAddFilters typeTrust() const override { return flags_; }

private:
    QString name_;
    QString display_;
    TLQuickAddFilters flags_;
};

// The ids of a result, best score first (equal scores by id).
QStringList rankedIds(const TLTranslationComponentQuery::Result& result);
// The ranked ids of a query, or {"<no result>"} when it gave none.
QStringList search(class TLTranslationComponentIndex& index, const QString& phrase);

// Writes <cache>/pellox/catalogue.json (ZYV_CACHE_DIR must point at a test folder) and reads it.
void writePelloxCatalogue(const QJsonObject& catalogue);

} // namespace componentfixture
