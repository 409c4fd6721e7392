#include "canvas/tlcommentgraphicsitem.h"

#include "canvas/tlbubbleitem.h"
#include "canvas/tlcanvas.h"
#include "canvas/tlgraphicsitemdelegate.h"
#include "canvas/tlgraphicsscene.h"
#include "canvas/tlgraphicstextitem.h"
#include "canvas/tlguitheme.h"
#include "canvas/tlrasterline.h"
#include "canvas/tltoplevelgraphicsitem.h"
#include "operations/commentattachdetachoperation.h"
#include "wsmodel/tlobject.h"

#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QPainterPathStroker>
#include <QPointer>
#include <QTextDocument>

#include <algorithm>
#include <cmath>

TLCommentGraphicsItem::TLCommentGraphicsItem(TLObjectID id, TLTopLevelGraphicsItem* topLevel, TLObjProps* info)
    : TLNodeComponentGraphicsItem(id, topLevel, info)
{
    bubble_ = new TLBubbleItem(this);
    setFlag(ItemHasNoContents);
    pending_ = std::make_unique<PendingText>();
    if (TLObjProps* props = objectInfo())
        pending_->html = props->title();
    // After the bubble's: the bubble takes a refresh first, then the text, as the text item would.
    connect(this, &TLGraphicsItem::infoChanged, this, &TLCommentGraphicsItem::pendingTextChanged);
    TLGUITheme* theme = delegate() && delegate()->theme() ? delegate()->theme() : TLGUITheme::instance();
    connect(theme, &TLGUITheme::themeChanged, this, &TLCommentGraphicsItem::pendingFontChanged);
    connect(theme, &TLGUITheme::themeFontChanged, this, &TLCommentGraphicsItem::pendingFontChanged);
    bubble_->prepareForRefresh(objectInfo());
}

TLCommentGraphicsItem::~TLCommentGraphicsItem() = default;

TLGraphicsTextItem* TLCommentGraphicsItem::textItem() const
{
    if (text_)
        return text_;
    // It starts from the box estimated until now (the same font, width and text), so the annotation's
    // box stays as it is until the text is laid out.
    auto* self = const_cast<TLCommentGraphicsItem*>(this);
    text_ = new TLGraphicsTextItem(self, true, false);
    text_->setPos(kTextMarginX, kTextMarginY);
    if (pending_->size != QSizeF(-1, -1))
        text_->setSize(pending_->size);
    // The text item follows the object and the theme from now on.
    pending_.reset();
    disconnect(this, &TLGraphicsItem::infoChanged, this, &TLCommentGraphicsItem::pendingTextChanged);
    TLGUITheme* theme = delegate() && delegate()->theme() ? delegate()->theme() : TLGUITheme::instance();
    disconnect(theme, &TLGUITheme::themeChanged, this, &TLCommentGraphicsItem::pendingFontChanged);
    disconnect(theme, &TLGUITheme::themeFontChanged, this, &TLCommentGraphicsItem::pendingFontChanged);
    return text_;
}

bool TLCommentGraphicsItem::isEditing() const
{
    return text_ && text_->editing;
}

void TLCommentGraphicsItem::endEdit()
{
    if (text_)
        text_->endEdit();
}

bool TLCommentGraphicsItem::textMeasured() const
{
    return text_ && text_->isMeasured();
}

QRectF TLCommentGraphicsItem::textBounds() const
{
    if (text_)
        return mapFromItem(text_, text_->boundingRect()).boundingRect();
    const PendingText& pending = pendingText();
    if (pending.estimateStale) {
        pending_->estimate = TLGraphicsTextItem::estimatedRichBounds(pending.html, pending.font, pending.size.width());
        pending_->estimateStale = false;
    }
    // Where the text item will stand and how it will be scaled.
    return QRectF(kTextMarginX, kTextMarginY, pending.estimate.width() / pending.scale,
                  pending.estimate.height() / pending.scale);
}

const TLCommentGraphicsItem::PendingText& TLCommentGraphicsItem::pendingText() const
{
    if (pending_->fontStale) {
        // The annotations of a canvas share their font: it is read from the settings once for each
        // theme and font change.
        struct SharedFont
        {
            QPointer<TLGUITheme> theme;
            unsigned generation = 0;
            unsigned type = 0;
            QFont font;
            double scale = 1;
        };
        static SharedFont shared;
        TLGUITheme* theme = delegate() && delegate()->theme() ? delegate()->theme() : TLGUITheme::instance();
        const TLObjProps* info = objectInfo();
        const unsigned type = info ? unsigned(info->objectType()) : unsigned(TLObjProps::Annotation);
        if (shared.theme != theme || shared.generation != theme->fontGeneration() || shared.type != type) {
            shared.theme = theme;
            shared.generation = theme->fontGeneration();
            shared.type = type;
            shared.font = TLGraphicsTextItem::richTextFont(theme, type);
            shared.scale = TLGraphicsTextItem::richTextScale();
        }
        pending_->font = shared.font;
        pending_->scale = shared.scale;
        pending_->fontStale = false;
        pending_->estimateStale = true;
    }
    return *pending_;
}

void TLCommentGraphicsItem::prepareForRefresh(TLObjProps::Modifications flags)
{
    // The owner refreshes its primary component first and sizes it after, which lays it out.
    const TLTopLevelGraphicsItem* top = topLevelCanvasItem();
    if (pending_)
        pending_->ownerLaysOut = (flags & (TLObjProps::SizeModified | TLObjProps::ComponentsModified)) && top
            && top->primaryItem() == this;
    TLNodeComponentGraphicsItem::prepareForRefresh(flags);
    if (pending_)
        pending_->ownerLaysOut = false;
}

void TLCommentGraphicsItem::pendingTextChanged(TLObjProps* info)
{
    if (text_ || !info)
        return;
    if (const QString html = info->title(); html != pending_->html) {
        pending_->html = html;
        pending_->estimateStale = true;
    }
    // As the text item's news of its bounds would, unless the owner lays the annotation out next.
    if (!pending_->ownerLaysOut || !info->isVisible())
        resize();
}

void TLCommentGraphicsItem::pendingFontChanged()
{
    if (text_)
        return;
    pending_->fontStale = true;
    resize();
}

QRect TLCommentGraphicsItem::DropIndex::cellsOf(const QRectF& r)
{
    const auto at = [](double v) { return int(std::floor(std::clamp(v, -1e9, 1e9) / kCellSize)); };
    return QRect(QPoint(at(r.left()), at(r.top())), QPoint(at(r.right()), at(r.bottom())));
}

bool TLCommentGraphicsItem::isAttached() const
{
    return bubble_ && bubble_->anchor();
}

ui::core::Colour<int> TLCommentGraphicsItem::fillColour() const
{
    return bubble_->getFillColour();
}

QString TLCommentGraphicsItem::getAnchorId() const
{
    return bubble_->getAnchorId();
}

QString TLCommentGraphicsItem::getColourStr() const
{
    const ui::core::Colour<int> c = bubble_->getFillColour();
    if (!c.isValid())
        return QString();
    return QStringLiteral("%1,%2,%3,%4").arg(c.first()).arg(c.second()).arg(c.third()).arg(c.alpha());
}

QString TLCommentGraphicsItem::htmlText() const
{
    return textItem()->document()->toHtml();
}

QString TLCommentGraphicsItem::plainText() const
{
    return textItem()->document()->toPlainText();
}

int TLCommentGraphicsItem::sizePolicy() const
{
    const TLObjProps* info = objectInfo();
    if (!info)
        return kSizeToText;
    const int policy = info->property(TLObjProps::SizePolicyProperty).toInt();
    if (policy == kSizeToText || policy == kWordWrap)
        return policy;
    // The model keeps the choice as the wrap width: none (negative) sizes the annotation to its text.
    return info->property(TLObjProps::WordWrapWidthProperty).toDouble() >= 0 ? kWordWrap : kSizeToText;
}

QRectF TLCommentGraphicsItem::calculatedBoundingRect() const
{
    const QRectF text = textBounds();
    return QRectF(0, 0, text.width() + 2 * kTextMarginX, text.height() + 2 * kTextMarginY);
}

QSizeF TLCommentGraphicsItem::preferredBannerSize() const
{
    return bannerRect().size();
}

bool TLCommentGraphicsItem::edit()
{
    if (TLTopLevelGraphicsItem* top = topLevelCanvasItem())
        top->hideToolbar();
    return TLNodeComponentGraphicsItem::edit();
}

void TLCommentGraphicsItem::resize()
{
    const int policy = sizePolicy();
    // The text's size in its own coordinates, kept until the text item is made.
    const auto setTextSize = [this](const QSizeF& size) {
        if (text_) {
            text_->setSize(size);
        } else if (size != pending_->size) {
            prepareGeometryChange();
            forgetBoundingRect();
            pending_->size = size;
            pending_->estimateStale = true;
        }
    };
    if (policy == kSizeToText) {
        setTextSize(QSizeF(-1, -1));
    } else if (policy == kWordWrap) {
        const QSizeF assigned = componentSize().width() >= 0 ? componentSize() : drawnSize();
        QSizeF s(std::max(-1.0, assigned.width() - 2 * kTextMarginX), std::max(-1.0, assigned.height() - 2 * kTextMarginY));
        if (s.width() < 0 || s.height() < 0)
            s = QSizeF(-1, -1);
        else if (text_)
            s = text_->mapRectFromParent(QRectF(text_->pos(), s)).size();
        else
            s *= pendingText().scale;
        setTextSize(s);
    }
    // The side the tail left by before this layout (read before a move is taken back: from where
    // the annotation lay then).
    const int side0 = bubble_->tailOrientation();
    TLTopLevelGraphicsItem* top = topLevelCanvasItem();
    if (top && !estimatedShift_.isNull() && textMeasured()) {
        // Unless something placed the annotation since.
        if (top->pos() == shiftedTo_)
            top->offset(-estimatedShift_);
        estimatedShift_ = QPointF();
    }
    const auto shift = [this, top](const QPointF& delta) {
        const bool estimated = !textMeasured();
        if (estimated && top->pos() != shiftedTo_)
            estimatedShift_ = QPointF();
        top->offset(delta);
        if (estimated) {
            estimatedShift_ += delta;
            shiftedTo_ = top->pos();
        }
    };
    TLNodeComponentGraphicsItem::resize();
    bubble_->resize();
    const int side1 = bubble_->tailOrientation();
    const int side = side1 != TLBubbleItem::NoSide ? side1 : side0;
    if (TLGraphicsItem* anchor = bubble_->anchor(); anchor && top) {
        const QRectF b = boundingRect();
        const QRectF m = sceneBoundingRect();
        const QRectF a = anchor->sceneBoundingRect();
        TLGUITheme* theme = delegate() && delegate()->theme() ? delegate()->theme() : TLGUITheme::instance();
        if (side == TLBubbleItem::RightSide && policy != kWordWrap && b.width() != -1) {
            const double overlap = m.right() - (a.x() - theme->horizontalSpacer());
            if (overlap > 0)
                shift(QPointF(-overlap, 0));
        } else if (side == TLBubbleItem::BottomSide && b.height() != -1) {
            const double overlap = m.bottom() - (a.y() - theme->verticalSpacer());
            if (overlap > 0)
                shift(QPointF(0, -overlap));
        }
    }
    if (top)
        top->resize();
}

bool TLCommentGraphicsItem::lacksDetail() const
{
    return TLNodeComponentGraphicsItem::lacksDetail() || !textMeasured();
}

void TLCommentGraphicsItem::makeDetail()
{
    TLNodeComponentGraphicsItem::makeDetail();
    // It is about to be drawn: its text item and document, which lays the text out, are needed anyway.
    textItem()->document();
}

double TLCommentGraphicsItem::detailReach() const
{
    // An estimate may fall short of the laid-out text by about its own size.
    if (textMeasured())
        return 0;
    const QRectF r = boundingRect();
    return std::max(r.width(), r.height());
}

QPainterPath TLCommentGraphicsItem::selectionShape(const QMarginsF&) const
{
    QPainterPath outline = bubble_->selectionShape();
    if (selection_.isEmpty() || outline != selectionFrom_) {
        QPainterPathStroker stroker;
        stroker.setWidth(20);
        stroker.setJoinStyle(Qt::RoundJoin);
        selection_ = stroker.createStroke(outline);
        selectionFrom_ = std::move(outline);
    }
    return selection_;
}

QPainterPath TLCommentGraphicsItem::hoverShape() const
{
    return bubble_->selectionShape();
}

void TLCommentGraphicsItem::paintSimplified(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    // Far out the body is a box in its fill colour, as every node is: its rounded corners and its
    // fold would be a pixel or two.
    QColor fill = bubble_->fillColour();
    if (!fill.isValid())
        fill = QColor(255, 246, 184);
    if (!TLRasterLine::fillFrameRect(painter, boundingRect(), fill))
        painter->fillRect(boundingRect(), fill);
}

namespace {

// Whether the drop highlight of a target goes on its link path rather than on its top-level item.
bool highlightsOnLink(unsigned type)
{
    return type && !(type & ~unsigned(TLObjProps::Links));
}

} // namespace

void TLCommentGraphicsItem::highlightDragOverItem(bool on)
{
    if (!dropTarget_)
        return;
    const TLObjProps* info = dropTarget_->objectInfo();
    const unsigned type = info ? unsigned(info->objectType()) : 0u;
    if (highlightsOnLink(type)) {
        if (auto* link = qobject_cast<TLComponentGraphicsItem*>(dropTarget_->primaryItem())) {
            if (on)
                link->pushHighlight(TLObjProps::HighlightType(0));
            else
                link->popHighlight();
        }
        return;
    }
    if (on)
        dropTarget_->pushHighlight(TLObjProps::HighlightType(0));
    else
        dropTarget_->popHighlight();
}

void TLCommentGraphicsItem::fileDropTargets(TLGraphicsScene* canvasScene)
{
    dropIndex_ = std::make_unique<DropIndex>();
    for (TLTopLevelGraphicsItem* top : canvasScene->topLevelItems()) {
        if (top == topLevelCanvasItem() || !top->isVisible())
            continue;
        const QRectF r = top->boundingRect().translated(top->pos());
        const QRect cells = DropIndex::cellsOf(r);
        if (qint64(cells.width()) * cells.height() > DropIndex::kMaxCells) {
            dropIndex_->large.push_back({top, r});
            continue;
        }
        for (int y = cells.top(); y <= cells.bottom(); ++y)
            for (int x = cells.left(); x <= cells.right(); ++x)
                dropIndex_->cells[DropIndex::key(x, y)].push_back({top, r});
    }
}

void TLCommentGraphicsItem::dragStarted()
{
    dropIndex_.reset();
    auto* canvasScene = qobject_cast<TLGraphicsScene*>(scene());
    if (canvasScene && !isAttached() && editsAllowed())
        fileDropTargets(canvasScene);
}

QList<TLComponentGraphicsItem*> TLCommentGraphicsItem::componentsAt(QGraphicsScene* scene, const QPointF& point)
{
    QList<TLComponentGraphicsItem*> found;
    auto* canvasScene = qobject_cast<TLGraphicsScene*>(scene);
    if (!canvasScene) {
        for (QGraphicsItem* item : scene->items(point, Qt::IntersectsItemShape, Qt::DescendingOrder))
            if (auto* component = dynamic_cast<TLComponentGraphicsItem*>(item))
                found.append(component);
        return found;
    }
    // The canvas's scene keeps no index of its items: asking it for the items at a point walks all of
    // them, parts and ports included. The other objects stand still while the annotation is dragged, so
    // the press that starts a drag files them by place, and every move reads only the cell at the pointer.
    if (!dropIndex_)
        fileDropTargets(canvasScene);
    std::vector<TLTopLevelGraphicsItem*> tops;
    const QPoint cell = DropIndex::cellsOf(QRectF(point, QSizeF())).topLeft();
    const auto consider = [&](const std::vector<DropIndex::Entry>& entries) {
        for (const DropIndex::Entry& e : entries)
            // Filed at the first move: still on the canvas?
            if (e.rect.contains(point) && canvasScene->topLevelItems().contains(e.item) && e.item->isVisible())
                tops.push_back(e.item);
    };
    if (auto it = dropIndex_->cells.find(DropIndex::key(cell.x(), cell.y())); it != dropIndex_->cells.end())
        consider(it->second);
    consider(dropIndex_->large);
    std::sort(tops.begin(), tops.end(), [](const TLTopLevelGraphicsItem* a, const TLTopLevelGraphicsItem* b) {
        return a->zValue() != b->zValue() ? a->zValue() > b->zValue() : a->insertionIndex() > b->insertionIndex();
    });
    for (TLTopLevelGraphicsItem* top : tops)
        for (TLComponentGraphicsItem* component : top->componentItems())
            if (component->isVisible() && component->contains(component->mapFromScene(point)))
                found.append(component);
    return found;
}

void TLCommentGraphicsItem::dragMoved(QGraphicsSceneMouseEvent* event)
{
    QGraphicsScene* s = scene();
    if (!s || !event || isAttached() || s->selectedItems().size() > 1)
        return;
    TLTopLevelGraphicsItem* own = topLevelCanvasItem();
    TLTopLevelGraphicsItem* candidate = nullptr;
    for (TLComponentGraphicsItem* component : componentsAt(s, event->scenePos())) {
        const TLObjProps* ci = component->objectInfo();
        if (ci && ci->objectType() == TLObjProps::AttributeLink)
            continue;
        TLTopLevelGraphicsItem* t = component->topLevelCanvasItem();
        const TLObjProps* ti = t ? t->objectInfo() : nullptr;
        if (!t || !ti || t == own)
            continue;
        const unsigned type = unsigned(ti->objectType());
        bool fits = false;
        if (type == TLObjProps::FeatureLink) {
            fits = !ti->property(TLObjProps::HiddenProperty).toBool();
        } else if (type == TLObjProps::Bookmark || type == TLObjProps::Loop || type == TLObjProps::Container) {
            const TLGraphicsItem* primary = t->primaryItem();
            fits = ti->property(TLObjProps::CollapsedProperty).toBool()
                || (primary && primary->bannerRect().contains(primary->mapFromScene(event->scenePos())));
        } else {
            fits = type != 0 && !(type & ~0x73u);
        }
        if (!fits)
            continue;
        if (t == dropTarget_)
            return;
        if (!candidate)
            candidate = t;
    }
    highlightDragOverItem(false);
    dropTarget_ = candidate;
    highlightDragOverItem(true);
}

bool TLCommentGraphicsItem::dragReleased(QGraphicsSceneMouseEvent* event)
{
    dropIndex_.reset();
    if (!dropTarget_ || !event)
        return false;
    TLTopLevelGraphicsItem* top = topLevelCanvasItem();
    TLGraphicsItemDelegate* d = delegate();
    // The annotation goes back to where it was and points at the object from there.
    if (top) {
        top->offset(event->buttonDownScenePos(Qt::LeftButton) - event->scenePos());
        if (d)
            d->changeItem(top, TLObjProps::PositionModified, QVariant());
    }
    TLCanvas* canvas = d ? d->canvas() : nullptr;
    TLDoc* doc = canvas ? canvas->document() : nullptr;
    const TLObjProps* targetInfo = dropTarget_->objectInfo();
    if (doc && targetInfo) {
        auto* attach = new CommentAttachDetachOperation(doc, id(), targetInfo->objectID(), false);
        attach->setDescription(tr("Attach Annotation"));
        attach->execute(false);
    }
    highlightDragOverItem(false);
    dropTarget_ = nullptr;
    return true;
}

void TLCommentGraphicsItem::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    dragMoved(event);
}

void TLCommentGraphicsItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    dragReleased(event);
    TLNodeComponentGraphicsItem::mouseReleaseEvent(event);
}

#include "moc_tlcommentgraphicsitem.cpp"
