/*
 * Builds a title banner from one image cut into two square ends and a middle that stretches, with
 * the title label as a second layer. getBanner() creates the labels; until it has run,
 * showPieces() and elideText() do nothing. The cut pieces are kept as they are and the draw
 * methods outline copies of them, so a banner can change its shape repeatedly. The full title is
 * stored apart from the shortened one, which is worked out again on every resize.
 */
#include "zqxbannerbase.h"

#include <resources/qzyvthemesettings.h>
#include <widgets/textwidthforwidget.h>

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QResizeEvent>
#include <QStackedLayout>

namespace {

double themeNumber(const char* key)
{
    const QZYVThemeSettings* theme = QZYVThemeSettings::instance();
    // The result is used for painting on the unscaled image, which the labels later enlarge by the
    // zoom scale. At a scale of 2, a theme width of 3 is drawn 1.5 wide and shows as 3.
    return theme->themeValue<double>(QString::fromLatin1(key)) / theme->defaultZoomScale();
}

QPen outlinePen()
{
    QPen pen(QZYVThemeSettings::instance()->themeValue(QStringLiteral("Transformer/BorderColour")).toQColor(),
             themeNumber("Transformer/BorderWidth"));
    pen.setCapStyle(Qt::SquareCap);
    pen.setJoinStyle(Qt::BevelJoin);
    return pen;
}

} // namespace

ZqxBannerBase::ZqxBannerBase(QWidget* parent) : QWidget(parent)
{
    setMinimumWidth(getTextWidthForWidget(QStringLiteral("ReasonableSizedXFormername"), *this));
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
}

ZqxBannerBase::~ZqxBannerBase() = default;

double ZqxBannerBase::getBannerHeight(const QString& imageName)
{
    const QZYVThemeSettings* theme = QZYVThemeSettings::instance();
    // A null pixmap has height 0 and so gives 0 here, whereas getBanner() then takes its height
    // from the font.
    return theme->loadPixmap(imageName).height() * theme->defaultZoomScale();
}

void ZqxBannerBase::splitBannerRect(QRectF& rect, QRectF& left, QRectF& right)
{
    // Read out first, because rect is both the input and the place where the middle is returned.
    // An area 100 by 20 gives ends of 20 by 20 at x 0 and 80 and a middle from 18 to 82,
    // overlapping each end by 2. At the narrowest width getBanner() accepts, 40 by 20, the middle
    // is still 4 wide.
    const double x = rect.x();
    const double y = rect.y();
    const double w = rect.width();
    const double h = rect.height();
    left = QRectF(x, y, h, h);
    right = QRectF(x + w - h, y, h, h);
    rect = QRectF(x + h - 2, y, w - 2 * h + 4, h);
}

QStackedLayout* ZqxBannerBase::getBanner(const QString& imageName)
{
    auto* stack = new QStackedLayout;
    // Keeps both layers visible at once; the default mode would show only the current one.
    stack->setStackingMode(QStackedLayout::StackAll);
    const QPixmap image = QZYVThemeSettings::instance()->loadPixmap(imageName);
    auto* strip = new QWidget(this);
    auto* stripLayout = new QHBoxLayout(strip);
    stripLayout->setSpacing(0);
    stripLayout->setContentsMargins(0, 0, 0, 0);
    leftLabel_ = new QLabel(strip);
    middleLabel_ = new QLabel(strip);
    rightLabel_ = new QLabel(strip);
    for (QLabel* label : {leftLabel_, middleLabel_, rightLabel_}) {
        // Scaling fits the unscaled pieces to the zoomed sizes set below and stretches the middle
        // over the free width.
        label->setScaledContents(true);
        stripLayout->addWidget(label);
    }
    middleLabel_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // An image at least wide enough for its two ends; without one the banner is its title alone.
    if (!image.isNull() && image.width() >= 2 * image.height()) {
        QRectF middle(image.rect());
        QRectF left;
        QRectF right;
        splitBannerRect(middle, left, right);
        leftPiece_ = image.copy(left.toRect());
        middlePiece_ = image.copy(middle.toRect());
        rightPiece_ = image.copy(right.toRect());
        // One number serves for the height and for both sides of the square ends. The fraction is
        // cut off: a height of 25 at a scale of 1.5 gives 37.
        const int side = int(QZYVThemeSettings::instance()->defaultZoomScale() * image.height());
        setFixedHeight(side);
        middleLabel_->setFixedHeight(side);
        leftLabel_->setFixedSize(side, side);
        rightLabel_->setFixedSize(side, side);
        showPieces(leftPiece_, middlePiece_, rightPiece_);
    } else {
        strip->hide();
        setFixedHeight(fontMetrics().height() + 8);
    }
    titleLabel_ = new QLabel(this);
    titleLabel_->setIndent(20);
    titleLabel_->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Expanding);
    stack->addWidget(strip);
    stack->addWidget(titleLabel_);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);
    return stack;
}

void ZqxBannerBase::showPieces(const QPixmap& left, const QPixmap& middle, const QPixmap& right)
{
    if (!leftLabel_)
        return;
    leftLabel_->setPixmap(left);
    middleLabel_->setPixmap(middle);
    rightLabel_->setPixmap(right);
}

QList<QPixmap> ZqxBannerBase::shownPieces() const
{
    if (!leftLabel_)
        return {};
    return {leftLabel_->pixmap(), middleLabel_->pixmap(), rightLabel_->pixmap()};
}

void ZqxBannerBase::setText(const QString& text)
{
    text_ = text;
    // The tooltip holds the whole text, since the label may show it shortened.
    setToolTip(text);
    elideText();
}

QString ZqxBannerBase::shownText() const
{
    return titleLabel_ ? titleLabel_->text() : QString();
}

void ZqxBannerBase::elideText()
{
    if (!titleLabel_)
        return;
    // The 40 pixels cover the label's indent of 20 and leave as much again: a banner 200 wide
    // shortens its title to 160.
    titleLabel_->setText(QFontMetricsF(font()).elidedText(text_, QZYVThemeSettings::instance()->getTextTruncationMethod(),
                                                          width() - 40));
}

void ZqxBannerBase::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    elideText();
}

void ZqxBannerBase::outlineAndRoundPixmapCorner(QPixmap& pixmap, ui::ext::Corner corner)
{
    // Drawn onto a new transparent pixmap, because clipping only holds back paint and cannot clear
    // the corner of the existing image. The pixel ratio is copied so that both have the same
    // logical size.
    QPixmap rounded(pixmap.size());
    rounded.setDevicePixelRatio(pixmap.devicePixelRatio());
    rounded.fill(Qt::transparent);
    QPainter painter(&rounded);
    painter.setRenderHint(QPainter::Antialiasing);
    // The painter counts in logical units: 40 pixels at a ratio of 2 make an area 20 wide.
    const QRectF area(QPointF(0, 0), pixmap.deviceIndependentSize());
    const double radius = themeNumber("Transformer/BorderRadius");
    painter.setClipPath(ui::ext::createRoundedRectangle(area, radius, corner));
    painter.drawPixmap(0, 0, pixmap);
    // The pen is centred on the path, so with the clip still set the outer half of the curved
    // outline would be cut away.
    painter.setClipping(false);
    painter.strokePath(ui::ext::createPartialRoundedRectangle(area, radius, corner), outlinePen());
    // Ends painting before the pixmap is handed over, so that no painter is still active on it.
    painter.end();
    pixmap = rounded;
}

void ZqxBannerBase::outlinePixmapEdge(QPixmap& pixmap, Qt::Edge edge)
{
    QPainter painter(&pixmap);
    painter.setPen(outlinePen());
    const QRect r = pixmap.rect();
    switch (edge) {
    case Qt::TopEdge:
        painter.drawLine(r.left(), r.top(), r.right(), r.top());
        break;
    case Qt::LeftEdge:
        painter.drawLine(r.left(), r.top(), r.left(), r.bottom());
        break;
    case Qt::RightEdge:
        painter.drawLine(r.right(), r.top(), r.right(), r.bottom());
        break;
    case Qt::BottomEdge:
        painter.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
        break;
    }
}

void ZqxBannerBase::drawTopBanner()
{
    // Noted before the check, so the shape is kept for a banner without a strip as well.
    shape_ = Shape::Top;
    if (!hasStrip())
        return;
    // The copies share their data with the stored pieces until they are painted on, so the stored
    // ones stay without an outline. Painting on those would leave the rounded top corners in place
    // when the banner later becomes a middle one.
    QPixmap left = leftPiece_;
    QPixmap middle = middlePiece_;
    QPixmap right = rightPiece_;
    outlineAndRoundPixmapCorner(left, ui::ext::TopLeft);
    outlineAndRoundPixmapCorner(right, ui::ext::TopRight);
    outlinePixmapEdge(middle, Qt::TopEdge);
    showPieces(left, middle, right);
}

void ZqxBannerBase::drawMiddleBanner()
{
    shape_ = Shape::Middle;
    if (!hasStrip())
        return;
    QPixmap left = leftPiece_;
    QPixmap right = rightPiece_;
    outlinePixmapEdge(left, Qt::LeftEdge);
    outlinePixmapEdge(right, Qt::RightEdge);
    // The middle piece goes out as it was cut, since this shape has lines only at its outer left
    // and right sides.
    showPieces(left, middlePiece_, right);
}

void ZqxBannerBase::drawBottomBanner()
{
    shape_ = Shape::Bottom;
    if (!hasStrip())
        return;
    QPixmap left = leftPiece_;
    QPixmap middle = middlePiece_;
    QPixmap right = rightPiece_;
    // The counterpart of the top shape, with the lower corners rounded and the line along the
    // bottom edge.
    outlineAndRoundPixmapCorner(left, ui::ext::BottomLeft);
    outlineAndRoundPixmapCorner(right, ui::ext::BottomRight);
    outlinePixmapEdge(middle, Qt::BottomEdge);
    showPieces(left, middle, right);
}

#include "moc_zqxbannerbase.cpp"
