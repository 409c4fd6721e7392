#include "canvas/tlcomponentgraphicsitem.h"

#include "canvas/tlgraphicsitemdelegate.h"
#include "canvas/tltoplevelgraphicsitem.h"

TLComponentGraphicsItem::TLComponentGraphicsItem(TLGraphicsItemDelegate* delegate, TLObjectID id,
                                                 TLTopLevelGraphicsItem* topLevel, QGraphicsItem* parent)
    : TLGraphicsItem(delegate, parent),
      id_(id),
      topLevel_(topLevel)
{
    if (delegate) {
        delegate->makeGraphicInfo(id_, info_);
        delegate->mapGraphicsItem(this);
    }
}

TLComponentGraphicsItem::~TLComponentGraphicsItem()
{
    if (delegate())
        delegate()->unmapGraphicsItem(this);
    delete info_;
}

TLGraphicsItem* TLComponentGraphicsItem::primaryItem() const
{
    return topLevel_ ? topLevel_->primaryItem() : nullptr;
}

void TLComponentGraphicsItem::prepareForRefresh(TLObjProps::Modifications bits)
{
    const bool reread = bits && !fresh_;
    fresh_ = false;
    if (reread && delegate() && !delegate()->makeGraphicInfo(id_, info_))
        return;
    resize();
    update();
    Q_EMIT infoChanged(info_);
}

void TLComponentGraphicsItem::showHighlight(bool show, TLObjProps::HighlightType type)
{
    highlighted_ = show;
    highlightType_ = type;
    update();
}
