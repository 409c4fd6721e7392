/*
 * Joins an example's name and description into one lower-case text when its record is set, and
 * matches the filter words against that text.
 */
#include "gallery/tltemplateinfoitem.h"

#include "gallery/tltemplategroupitem.h"
#include "resources/qzyvresicon.h"
#include "resources/qzyvresourcemanager.h"

TLTemplateInfoItem::TLTemplateInfoItem(const TLTemplateGroupItem& parent) : parent_(&parent) { }

TLTemplateInfoItem::~TLTemplateInfoItem() = default;

const QIcon& TLTemplateInfoItem::decoration() const
{
    static const QIcon kWorkspace = QZYVResourceManager::getResourceIcon(qzyvres::Icon::kZqw);
    return kWorkspace;
}

const Qt::ItemFlags& TLTemplateInfoItem::flags() const
{
    static const Qt::ItemFlags kExample = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    return kExample;
}

void TLTemplateInfoItem::setTemplateInfo(const zyv::pellox_rest_api::TemplateInfo& info)
{
    info_ = info;
    // The name "Clip Lines" with the description "Trims CAD data" gives "clip lines trims cad
    // data".
    completion_ = info.name.toLower() + QLatin1Char(' ') + info.description.toLower();
}

// Words match as substrings and in any order: "cad" and "lin" both occur in "clip lines trims cad
// data", while "raster" would end the loop with false.
bool TLTemplateInfoItem::itemContainsText(const QList<QString>& words) const
{
    for (const QString& word : words)
        if (!completion_.contains(word))
            return false;
    return true;
}
