/*
 * Draws the text box beside a toolbar button. Its size follows the text in the application font
 * and its height in the view follows the button's resting place, both worked out on each call. The
 * label's own slide and growth are added on top.
 */
#include "canvas/tlquickactionstoolbarlabelrenderer.h"

#include "canvas/tlquickactionstoolbarbuttonrenderer.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>

TLQuickActionsToolbarLabelRenderer::TLQuickActionsToolbarLabelRenderer(TLGraphicsView* view,
                                                                       TLQuickActionsToolbarButtonRenderer* button,
                                                                       TLQuickActionsToolbarElementType type,
                                                                       QObject* parent)
    : TLQuickActionsElementRenderer(view, parent), button_(button), type_(type), text_(tlquickactions::elementLabel(type))
{
    setElementObjectName(type, QStringLiteral("QuickActionsToolbarLabel"), *this);
}

// Empty because the toolbar entry sets the hover for button and label together.
void TLQuickActionsToolbarLabelRenderer::updateMouseHoverState(QMouseEvent*) { }

void TLQuickActionsToolbarLabelRenderer::setColours(const QColor& background, const QColor& text)
{
    backgroundColour_ = background;
    textColour_ = text;
}

QRectF TLQuickActionsToolbarLabelRenderer::fixedBoundingRect() const
{
    const QRect textRect = QFontMetrics(QApplication::font()).boundingRect(text_);
    const QRectF beside = button_ ? button_->fixedBoundingRect() : QRectF();
    // Leaves 8 pixels of padding on each side of the text, and 15 pixels between the button's
    // right edge at 58 and the label.
    QRectF r(73, 0, textRect.width() + 16, textRect.height() + 16);
    // For a button centred at y 377, a label 30 pixels high starts at 362. The button's slide is
    // left out, as the label adds its own.
    r.moveTop(beside.center().y() - r.height() / 2);
    return r;
}

QRectF TLQuickActionsToolbarLabelRenderer::boundingRect() const
{
    const QRectF fixed = fixedBoundingRect();
    const double o = radiusOffset_;
    // The left edge stays put: the label grows to the right, up and down, but not towards the
    // button.
    return QRectF(fixed.x(), fixed.y() - o + yPosTranslation_, fixed.width() + o, fixed.height() + 2 * o);
}

void TLQuickActionsToolbarLabelRenderer::setYPosTranslation(double y)
{
    if (qFuzzyCompare(1 + y, 1 + yPosTranslation_))
        return;
    yPosTranslation_ = y;
    repaintView();
}

void TLQuickActionsToolbarLabelRenderer::render(QPainter* painter)
{
    const QRectF r = boundingRect();
    const double o = radiusOffset_;
    painter->setPen(Qt::NoPen);
    painter->setBrush(backgroundColour_);
    painter->drawRoundedRect(r, 6 + o, 6 + o);
    painter->setPen(textColour_);
    // Must be the font measured in fixedBoundingRect(), or the text would not fit its box.
    painter->setFont(QApplication::font());
    painter->drawText(r.adjusted(o / 2, 0, 0, 0), Qt::AlignCenter | Qt::TextDontClip, text_);
    painter->setPen(Qt::NoPen);
}

#include "moc_tlquickactionstoolbarlabelrenderer.cpp"
