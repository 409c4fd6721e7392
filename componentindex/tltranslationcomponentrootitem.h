// The root of the quick-add tree. Its constructor gathers every component quick add can offer: the
// transformer catalogue, the custom transformers of the open workspace, the Pellox catalogue's
// transformer and format entries and the format catalogue. It decides for each whether and as what it is
// offered, then builds the leaves as one flat list or sorted into the six groups.
#pragma once

#include "componentindex/tltranslationcomponentitem.h"

class QZYVTgUtilities;

namespace ui::param::model {
class FormatUtil;
}

// Layout of the tree: 0 a flat list of leaves, 1 the six groups; any other value builds no children.
enum TLTranslationComponentGrouping : int { FlatGrouping = 0, GroupedGrouping = 1 };

class TLTranslationComponentRootItem : public TLTranslationComponentItem
{
public:
    TLTranslationComponentRootItem(TLTranslationComponentGrouping grouping, QZYVTgUtilities& gallery,
                                   ui::param::model::FormatUtil& formats);
    ~TLTranslationComponentRootItem() override;

    QString display() const override { return QString(); }
    QIcon decoration() const override { return QIcon(); }
    bool isGroup() const override { return true; }
};
