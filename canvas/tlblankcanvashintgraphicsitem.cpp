/*
 * Sizes, places and paints the hint card and turns a click on it into a request for quick add.
 * updatePosition is the centre of the geometry: it has computeSizeHint choose the fonts and
 * measure the texts, then resizes the item, and the render rects and paint read those stored
 * values. It therefore has to run before the first paint, which showEvent sees to, and it runs
 * again at each viewport change. Hover events only steer an animation, whose progress sets the
 * background's opacity and the border's dashes.
 */
#include "canvas/tlblankcanvashintgraphicsitem.h"

#include "canvas/tlcanvas.h"
#include "canvas/tlgraphicsscene.h"
#include "componentindex/tlquickaddfilter.h"
#include "resources/qzyvthemesettings.h"
#include "uicore/settingsmanager.h"

#include <QCursor>
#include <QFontMetrics>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QShowEvent>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

namespace {

// A font sized in pixels reports a point size of -1, so the increase is added in whichever unit
// the font uses: 9 points plus 4 gives 13 points, 12 pixels plus 4 gives 16 pixels.
QFont blankHintFontIncreased(QFont font, int points)
{
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() + points);
    else if (font.pixelSize() > 0)
        font.setPixelSize(font.pixelSize() + points);
    return font;
}

// Keeps only the extent of the text: the rect's own position is relative to the baseline and is of
// no use for layout. QRect's right edge is left + width - 1, hence the + 1.
QSize blankHintTextSize(const QFont& font, const QString& text)
{
    const QRect r = QFontMetrics(font).boundingRect(text);
    return QSize(r.right() - r.left() + 1, r.bottom() - r.top() + 1);
}

} // namespace

TLBlankCanvasHintGraphicsItem::TLBlankCanvasHintGraphicsItem(TLCanvas& canvas, QGraphicsItem* parent)
    : QGraphicsWidget(parent),
      canvas_(canvas),
      hoverAnimation_(new QVariantAnimation(this)),
      title_(tr("Add Data Source")),
      subtitle_(tr("Begin your workspace by adding a data source")),
      contentColour_(QZYVThemeSettings::instance()->blankCanvasHintContentColour().toQColorI()),
      hoverBackgroundColour_(QZYVThemeSettings::instance()->blankCanvasHintContentHoverBackgroundColor().toQColorI()),
      iconRenderer_(QStringLiteral(":/images/generic_add.svg"))
{
    setObjectName(QStringLiteral("BlankCanvasHint"));
    const ui::core::SettingsManager* settings = ui::core::SettingsManager::instance();
    // Test mode gets no duration, a case startHoverAnimation handles without running the
    // animation.
    hoverAnimation_->setDuration(settings && settings->testMode() ? 0 : 300);
    hoverAnimation_->setEasingCurve(QEasingCurve::OutCubic);
    // Both ends must be doubles: between the integers 0 and 1 the animation would yield integers
    // and the fade would jump.
    hoverAnimation_->setStartValue(0.0);
    hoverAnimation_->setEndValue(1.0);
    setAcceptedMouseButtons(Qt::LeftButton);
    setAcceptHoverEvents(true);
    setFlag(ItemIgnoresTransformations);
    connect(hoverAnimation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        hoverProgress_ = value.toDouble();
        update();
    });
    connect(&canvas_, &TLCanvas::viewportChanged, this, &TLBlankCanvasHintGraphicsItem::updatePosition);
    // A direct call on the signal's emission, so quick add opens from within mouseReleaseEvent.
    connect(this, &TLBlankCanvasHintGraphicsItem::triggered, &canvas_,
            [this] { canvas_.showQuickAdd(TLQuickAddFilters(Source)); });
}

QSize TLBlankCanvasHintGraphicsItem::computeSizeHint()
{
    titleFont_ = blankHintFontIncreased(font(), fontIncrease_);
    titleFont_.setWeight(QFont::Bold);
    // Measured after the weight is set, since bold text is wider.
    titleSize_ = blankHintTextSize(titleFont_, title_);
    subtitleFont_ = blankHintFontIncreased(font(), fontIncrease_ - 2);
    subtitleSize_ = blankHintTextSize(subtitleFont_, subtitle_);
    // The indented subtitle and the title compete for the width: at 300 and 180 wide they give
    // max(308, 180) + 48 + 24 + 42 = 422. For the height, texts 18 and 22 high need 48 with their
    // spacing, the icon needs 16 + 42 = 58, and the larger plus 48 of margins gives 106.
    const int width = std::max(subtitleSize_.width() + subtitleIndent_, titleSize_.width()) + 2 * horizontalMargin_
        + textToIconSpacing_ + iconWidth_;
    const int height = std::max(subtitleSize_.height() + titleSize_.height() + titleToSubtitleSpacing_,
                                2 * iconInset_ + iconHeight_)
        + 2 * verticalMargin_;
    return QSize(width, height);
}

QRectF TLBlankCanvasHintGraphicsItem::boundingRect() const
{
    return QRectF(QPointF(0, 0), size());
}

// Measured from the right edge: on a card 422 wide the icon starts at 356, which leaves the 24 of
// spacing after a text column ending at 332.
QRectF TLBlankCanvasHintGraphicsItem::iconRenderRect() const
{
    return QRectF(size().width() - horizontalMargin_ - iconWidth_, iconInset_ + verticalMargin_, iconWidth_,
                  iconHeight_);
}

QRectF TLBlankCanvasHintGraphicsItem::titleRenderRect() const
{
    return QRectF(QPointF(horizontalMargin_, verticalMargin_), titleSize_);
}

// Starts below the measured title, so it is right only after computeSizeHint has run for the
// current font: a title 22 high puts it at y 24 + 22 + 8 = 54.
QRectF TLBlankCanvasHintGraphicsItem::subTitleRenderRect() const
{
    return QRectF(QPointF(horizontalMargin_ + subtitleIndent_,
                          verticalMargin_ + titleSize_.height() + titleToSubtitleSpacing_),
                  subtitleSize_);
}

void TLBlankCanvasHintGraphicsItem::updatePosition()
{
    const QSize hint = computeSizeHint();
    resize(hint);
    setPos(canvas_.visibleSceneCenter());
    // The position is a scene point, but the item ignores the view's scaling, so this shift counts
    // in pixels and centres the card at every zoom. A card of 422 by 106 moves by -211 and -53.
    setTransform(QTransform::fromTranslate(-hint.width() / 2.0, -hint.height() / 2.0));
}

void TLBlankCanvasHintGraphicsItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    QColor background = hoverBackgroundColour_;
    if (background.isValid())
        background.setAlphaF(float(std::clamp(hoverProgress_, 0.0, 1.0)));
    painter->setBrush(background.isValid() ? QBrush(background) : QBrush(Qt::NoBrush));
    QPen pen(contentColour_, 2);
    // Dash lengths count in pen widths, so 4 and 4 with a pen of 2 are dashes and gaps of 8; a gap
    // of 0 makes the line solid. With the easing curve the progress passes 0.5 about 62 ms into
    // the 300.
    pen.setDashPattern(hoverProgress_ > 0.5 ? QList<qreal>{1, 0} : QList<qreal>{4, 4});
    painter->setPen(pen);
    painter->setRenderHint(QPainter::Antialiasing, true);
    const QSizeF s = size();
    painter->drawRoundedRect(QRectF(0, 0, std::round(s.width()) - 1, std::round(s.height()) - 1), cornerRadius_,
                             cornerRadius_, Qt::AbsoluteSize);
    if (iconRenderer_.isValid())
        iconRenderer_.render(painter, iconRenderRect());
    painter->setPen(contentColour_);
    painter->setFont(titleFont_);
    painter->drawText(titleRenderRect(), Qt::AlignCenter, title_);
    painter->setFont(subtitleFont_);
    painter->drawText(subTitleRenderRect(), Qt::AlignCenter, subtitle_);
}

void TLBlankCanvasHintGraphicsItem::showEvent(QShowEvent* event)
{
    QGraphicsWidget::showEvent(event);
    // Spontaneous events come from the window system; only a show made by the program places the
    // card afresh.
    if (!event->spontaneous())
        updatePosition();
}

void TLBlankCanvasHintGraphicsItem::startHoverAnimation(bool forward)
{
    // Without a duration (test mode) the fade is at its end at once, either way.
    if (hoverAnimation_->duration() == 0) {
        hoverProgress_ = forward ? 1.0 : 0.0;
        update();
        return;
    }
    // Reversed mid-way, the fade goes back from where it stands.
    hoverAnimation_->setDirection(forward ? QAbstractAnimation::Forward : QAbstractAnimation::Backward);
    // A running animation turns round through its direction alone. A stopped one starts at the end
    // its direction implies, so leaving after a full fade runs from 1 down to 0.
    if (hoverAnimation_->state() != QAbstractAnimation::Running)
        hoverAnimation_->start();
}

void TLBlankCanvasHintGraphicsItem::hoverEnterEvent(QGraphicsSceneHoverEvent* event)
{
    QGraphicsWidget::hoverEnterEvent(event);
    setCursor(Qt::PointingHandCursor);
    // Only a flag for isHovered; what is painted follows hoverProgress_, which lags behind it.
    hovered_ = true;
    startHoverAnimation(true);
    update();
}

void TLBlankCanvasHintGraphicsItem::hoverLeaveEvent(QGraphicsSceneHoverEvent* event)
{
    QGraphicsWidget::hoverLeaveEvent(event);
    unsetCursor();
    hovered_ = false;
    startHoverAnimation(false);
    update();
}

void TLBlankCanvasHintGraphicsItem::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    QGraphicsWidget::mousePressEvent(event);
    pressed_ = true;
    // The base handler ignores a press on an item that is neither movable nor selectable. Without
    // accepting it afterwards the card would not grab the mouse and would get no release, hence no
    // click.
    event->accept();
}

void TLBlankCanvasHintGraphicsItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    QGraphicsWidget::mouseReleaseEvent(event);
    pressed_ = false;
    event->accept();
    // Comes last, so the pressed flag is cleared and the event accepted before the connected code
    // runs.
    Q_EMIT triggered();
}

QVariant TLBlankCanvasHintGraphicsItem::itemChange(GraphicsItemChange change, const QVariant& value)
{
    // Far out the canvas paints its own items and the loose ones it knows of.
    TLGraphicsScene::followLooseItem(this, change);
    // The base class's result must be returned, because for changes announced beforehand it is the
    // value that Qt then applies.
    return QGraphicsWidget::itemChange(change, value);
}

#include "moc_tlblankcanvashintgraphicsitem.cpp"
