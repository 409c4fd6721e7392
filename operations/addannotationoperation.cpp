/*
 * Creates the annotation and decides its width, text and place in one pass. The constructor only
 * stores the request; addNode() settles a width from the anchor or the text, has the document
 * create the node under the base class's addedId_, and then either gives the layout a rule or sets
 * the location itself. A null return means that nothing was created. Along the way position_ may
 * be filled in from the anchor, which steers the placement at the end, and placed_ records that
 * the location was set without a layout.
 */
#include "operations/addannotationoperation.h"

#include "canvas/tlcanvas.h"
#include "canvas/tlcanvaslayout.h"
#include "canvas/tlgraphicsitem.h"
#include "canvas/tlgraphicsitemdelegate.h"
#include "canvas/tlguitheme.h"
#include "wsmodel/tlannotationnode.h"
#include "wsmodel/tlcontainernode.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tllayout.h"
#include "wsmodel/tlnode.h"

#include <QCoreApplication>
#include <QFontMetricsF>

namespace {

// Whether the node already has its summary annotation.
bool hasSummaryAnnotation(const TLDoc* doc, unsigned long long node)
{
    for (TLCommentNode* comment : doc->getComments())
        if (auto* annotation = dynamic_cast<TLAnnotationNode*>(comment))
            if (annotation->anchorID() == node && annotation->objectType() == TLObjProps::SummaryAnnotation)
                return true;
    return false;
}

// Gap kept between an annotation and the anchor it is put above without a canvas.
constexpr double kAnnotationAboveGap = 10.0;

} // namespace

AddAnnotationOperation::AddAnnotationOperation(TLDoc* doc, bool summary, unsigned long long anchor,
                                               const QPointF& position, const QSizeF& size, const QString& text,
                                               double anchorPosition)
    : NodeInsertOperation(doc),
      summary_(summary),
      anchor_(anchor),
      position_(position),
      size_(size),
      text_(text),
      anchorPosition_(anchorPosition)
{ }

AddAnnotationOperation::~AddAnnotationOperation() = default;

double AddAnnotationOperation::textWidth(const QFont& font, const QString& text)
{
    // Line breaks do not wrap here: the text is measured as one line. A text 80 wide gives 180,
    // and because of the added 100 the result does not fall below 100.
    return QFontMetricsF(font).size(Qt::TextSingleLine | Qt::TextExpandTabs, text).width() + 100;
}

TLNode* AddAnnotationOperation::addNode(TLDoc* doc, TLLayout* layout)
{
    // A null layout, or one that is not a canvas layout, leaves the delegate null. The theme then
    // comes from the shared instance, so the text can still be measured.
    auto* canvasLayout = dynamic_cast<TLCanvasLayout*>(layout);
    TLGraphicsItemDelegate* delegate = canvasLayout ? canvasLayout->delegate() : nullptr;
    const TLGUITheme* theme = delegate ? delegate->theme() : TLGUITheme::instance();
    TLAnnotationNode* annotation = nullptr;
    bool beyond = false;
    if (summary_) {
        // A node holds at most one summary annotation, so a second request ends here, before
        // anything is created. The same goes for a node that no longer exists.
        if (!doc->nodeWithID(anchor_) || hasSummaryAnnotation(doc, anchor_))
            return nullptr;
        annotation = doc->addAnnotation(QString(), anchor_, true, addedId_);
        if (!annotation)
            return nullptr;
    } else {
        // A null target with a nonzero anchor_ means the anchor is gone, which is a different case
        // from a free annotation. The tests below therefore check the two separately.
        TLObject* target = anchor_ ? doc->objectWithID(anchor_) : nullptr;
        const QFont font = theme->canvasFont(TLObjProps::ObjectType(0));
        QString t = text_;
        double w = 0;
        const unsigned type = target ? unsigned(target->objectType()) : 0;
        if (!anchor_) {
            beyond = true;
            w = textWidth(font, t);
        } else {
            // This range check is what permits the static_cast to TLNode in the other branch. The
            // width of -1 means that the anchor offers none; it falls under the limit of 50 below,
            // so the text decides.
            if (!target || type < 1 || type > 127) {
                beyond = true;
                w = -1;
            } else {
                auto* node = static_cast<TLNode*>(target);
                w = node->size().width();
                auto* container = dynamic_cast<TLContainerNode*>(node);
                if (container && !container->isCollapsed()) {
                    const double margin = theme->componentMargin(TLObjProps::Container);
                    // An expanded container 400 wide with a margin of 20 gives an annotation 360
                    // wide.
                    w -= 2 * margin;
                    // Filling position_ sends the placement below into its point branch instead of
                    // the rule that puts the annotation above its anchor. A position the caller
                    // gave is kept.
                    if (position_.isNull())
                        position_ = node->location()
                                    + QPointF(0.5 * margin, -1.5 * theme->bannerHeight(TLObjProps::Container));
                } else {
                    // The wider of the two wins: a node 120 wide with a text that needs 180 gives
                    // 180.
                    w = qMax(w, textWidth(font, t));
                }
            }
            // An object gone meanwhile keeps the text as given (no name to fall back to).
            if (t.isEmpty() && target)
                t = target->title();
            // Besides the -1, this catches narrow expanded containers: 80 wide with a margin of 20
            // leaves 40, so the text's width is used. It has to come after the fallback to the
            // title, so that the text measured is the one shown.
            if (w < 50)
                w = textWidth(font, t);
        }
        // The model refuses an anchor that names nothing: the annotation is made free and attached after.
        annotation = doc->addAnnotation(t, target ? anchor_ : TLObject::INVALID_ID, false, addedId_);
        if (!annotation)
            return nullptr;
        annotation->setSizePolicy(TLObjProps::SizePolicy(10));
        if (anchor_) {
            annotation->setSize(QSizeF(w, 1));
            if (!target)
                annotation->setAnchorID(anchor_);
            // The fraction is resolved on the drawn path, so this needs a delegate and an existing
            // item, and the point is mapped because position_ is in document coordinates. If
            // either is lacking, position_ stays as it was and the link is treated like other
            // anchors.
            if (target && anchorPosition_ >= 0 && type == TLObjProps::FeatureLink && delegate)
                if (TLGraphicsItem* item = delegate->graphicsItemForID(anchor_)) {
                    const QPointF q = delegate->mapToDoc(item->anchorPoint(anchorPosition_));
                    position_ = QPointF(q.x(), q.y() + 0.5 * annotation->size().width());
                }
        }
        // A given size replaces the width worked out above. It counts only together with a
        // position, and the point (0, 0) reads as no position.
        if (!position_.isNull() && size_.width() >= 0 && size_.height() >= 0)
            annotation->setSize(size_);
    }

    // A free annotation without a position takes neither branch: it is returned unplaced, with
    // placed_ still false.
    if (position_.isNull() && anchor_) {
        if (layout) {
            TLLayout::Rule* rule = layout->createRule<TLLayout::Placement, unsigned long long, bool>(
                TLLayout::PlacementRule, TLLayout::Above, anchor_, beyond || clearOfOthers_);
            if (rule && clearOfOthers_)
                rule->checkCollisions = true;
            layout->layoutObject(annotation->id(), rule);
        } else if (TLObject* target = doc->objectWithID(anchor_)) {
            // Above the anchor by the model's own positions (y grows upwards).
            const QRectF area = target->bounds().normalized();
            // With y growing upwards, bottom() of the normalized rectangle is the anchor's upper
            // edge. If that is at 100 and the annotation is 20 high, its location gets y = 100 +
            // 20 + 10 = 130.
            annotation->setLocation(QPointF(area.left(), area.bottom() + annotation->size().height()
                                                             + kAnnotationAboveGap));
            placed_ = true;
        }
    } else if (!position_.isNull()) {
        if (layout)
            layout->layoutObject(annotation->id(), layout->createRule<QPointF>(TLLayout::PlacementRule, position_));
        else {
            annotation->setLocation(position_);
            placed_ = true;
        }
    }
    return annotation;
}

#include "moc_addannotationoperation.cpp"
