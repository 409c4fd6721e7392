/*
 * Holds one trust group: the level given at construction picks its heading, and the examples
 * appended to it sit in a vector whose order gives their rows. The icon and flags are returned by
 * reference, so they live in function-local statics that outlast the call.
 */
#include "gallery/tltemplategroupitem.h"

#include "gallery/tltemplateinfoitem.h"

TLTemplateGroupItem::TLTemplateGroupItem(const TLTemplateRootItem& parent,
                                         zyv::pellox_rest_api::Cache::PublisherTrustLevel level)
    : level_(level),
      parent_(&parent)
{
    if (level >= 4)
        display_ = tr("Featured Examples");
    else if (level == 3)
        display_ = tr("Verified");
    else
        display_ = tr("Community");
}

TLTemplateGroupItem::~TLTemplateGroupItem() = default;

const QIcon& TLTemplateGroupItem::decoration() const
{
    static const QIcon kNone;
    return kNone;
}

const Qt::ItemFlags& TLTemplateGroupItem::flags() const
{
    // A group can be current, never selected.
    static const Qt::ItemFlags kGroup = Qt::ItemIsEnabled;
    return kGroup;
}

QFont TLTemplateGroupItem::font() const
{
    QFont font;
    font.setWeight(QFont::DemiBold);
    return font;
}

// Uses the same thresholds as the constructor, so 5 gives "Featured Examples" and 2 gives
// "Community"; the two must change together.
QString TLTemplateGroupItem::untranslatedName(int level)
{
    if (level >= 4)
        return QStringLiteral("Featured Examples");
    if (level == 3)
        return QStringLiteral("Verified");
    return QStringLiteral("Community");
}

QString TLTemplateGroupItem::untranslatedName() const
{
    return untranslatedName(level_);
}

void TLTemplateGroupItem::appendChild(std::unique_ptr<TLTemplateInfoItem> example)
{
    // Set before the push, while the size still equals the new example's index, and before the
    // move leaves the pointer null.
    example->setRow(int(examples_.size()));
    examples_.push_back(std::move(example));
}

int TLTemplateGroupItem::childCount() const
{
    return int(examples_.size());
}

TLTemplateInfoItem* TLTemplateGroupItem::leafItem(int row) const
{
    // The range is checked first because a row of -1 would turn into a huge std::size_t.
    return row >= 0 && row < childCount() ? examples_[std::size_t(row)].get() : nullptr;
}

void TLTemplateGroupItem::deleteChildren()
{
    examples_.clear();
}

