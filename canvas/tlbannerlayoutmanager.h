// The strategy that makes a node banner's parts on demand (object image, collapse button, name text,
// parameter and data-cache buttons) and places them: the parts before the name from the left, those
// after it from the right, the name between them. One shared manager serves every node kind with a
// banner; another, which makes and places nothing, serves annotations, links, ports and the rest.
#pragma once

#include "wsmodel/tlobjprops.h"

#include <QHash>
#include <QSizeF>

class QGraphicsItem;
class TLGraphicsItem;

using TLBannerItems = QHash<TLObjProps::BannerComponent, QGraphicsItem*>;

class TLBannerLayoutManager
{
public:
    virtual ~TLBannerLayoutManager() = default;

    // The items manager for node kinds with a banner (no type bit outside 0xcf073), else the empty one.
    static TLBannerLayoutManager* instance(const TLObjProps* props);

    // The part made for the component, made now when the map has none; null when none can be made.
    QGraphicsItem* bannerItem(TLGraphicsItem* item, TLObjProps::BannerComponent component, TLBannerItems& items);

    virtual void layoutItems(TLGraphicsItem* item, TLBannerItems& items) = 0;
    virtual QSizeF preferredBannerSize(const TLGraphicsItem* item, const TLBannerItems& items) const = 0;
    virtual QGraphicsItem* makeBannerItem(TLGraphicsItem* item, TLObjProps::BannerComponent component) = 0;

    // What a banner whose parts are not made yet measures: the preferred banner size and the preferred
    // size of its name, as the parts that laying it out now would make give them, without making them.
    // Sizing new nodes asks this of each (a step may insert hundreds), and most are never seen up close.
    struct Measure
    {
        QSizeF banner;
        // Invalid when the banner would have no name part.
        QSizeF text;
    };
    virtual Measure measureWithoutParts(const TLGraphicsItem* item) const = 0;
};

class TLBannerLayoutItemsMgr : public TLBannerLayoutManager
{
public:
    void layoutItems(TLGraphicsItem* item, TLBannerItems& items) override;
    QSizeF preferredBannerSize(const TLGraphicsItem* item, const TLBannerItems& items) const override;
    QGraphicsItem* makeBannerItem(TLGraphicsItem* item, TLObjProps::BannerComponent component) override;
    Measure measureWithoutParts(const TLGraphicsItem* item) const override;
};

class TLBannerLayoutEmptyMgr : public TLBannerLayoutManager
{
public:
    void layoutItems(TLGraphicsItem*, TLBannerItems&) override { }
    QSizeF preferredBannerSize(const TLGraphicsItem*, const TLBannerItems&) const override { return QSizeF(0, 0); }
    QGraphicsItem* makeBannerItem(TLGraphicsItem*, TLObjProps::BannerComponent) override { return nullptr; }
    Measure measureWithoutParts(const TLGraphicsItem*) const override { return {QSizeF(0, 0), QSizeF()}; }
};
