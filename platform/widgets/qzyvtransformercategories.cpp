#include "qzyvtransformercategories.h"

#include "catalogue/transformermgr.h"
#include "server/cache.h"

QZYVTransformerCategories::QZYVTransformerCategories(const zyv::pellox_rest_api::Cache* cache,
                                                     const TransformerMgr* transformerMgr)
{
    QStringList categories;
    if (transformerMgr)
        categories = transformerMgr->getCategories();
    if (cache) {
        using zyv::pellox_rest_api::Cache;
        for (const Cache::Document& document : cache->documents(Cache::kTransformerDocument)) {
            if (!document.hidden)
                categories += document.categories;
        }
    }
    for (const QString& category : std::as_const(categories)) {
        const QString trimmed = category.trimmed();
        if (trimmed.isEmpty() || table_.contains(trimmed))
            continue;
        const QString shown = transformerMgr ? transformerMgr->getLocalizedCategoryName(trimmed) : trimmed;
        table_.insert(trimmed, shown.isEmpty() ? trimmed : shown);
    }
}
