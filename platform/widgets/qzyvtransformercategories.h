// The transformer categories offered when a transformer or workspace is given its categories: those of the
// installed transformers and those the downloaded catalogue tags its transformers with, each once. The
// table maps a category to the name it is shown under.
#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

class TransformerMgr;

namespace zyv::pellox_rest_api {
class Cache;
}

class QZYVTransformerCategories
{
public:
    // Either source may be null.
    QZYVTransformerCategories(const zyv::pellox_rest_api::Cache* cache, const TransformerMgr* transformerMgr);

    const QMap<QString, QString>& table() const { return table_; }
    // The shown names, in category order.
    QStringList values() const { return table_.values(); }
    bool isEmpty() const { return table_.isEmpty(); }

private:
    QMap<QString, QString> table_;
};
