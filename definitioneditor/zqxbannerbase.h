// The banner of a row of the port list: a strip cut from a theme image (a square left end, a middle band
// stretched to the row's width, a square right end) with the row's title elided on top of it. Outlined
// as the top, a middle or the bottom banner, the column of banners reads as one rounded box: the header
// has the rounded top corners, the last port the rounded bottom ones. Without the theme image the banner
// is a plain title.
#pragma once

#include <QPixmap>
#include <QRectF>
#include <QWidget>

#include <widgets/roundedrectangle.h>

class QLabel;
class QStackedLayout;

class ZqxBannerBase : public QWidget
{
    Q_OBJECT

public:
    // The outline last drawn.
    enum class Shape { None, Top, Middle, Bottom };

    explicit ZqxBannerBase(QWidget* parent = nullptr);
    ~ZqxBannerBase() override;

    // The whole title; the banner shows it elided to its width.
    void setText(const QString& text);
    const QString& getText() const { return text_; }
    QString shownText() const;
    void elideText();

    void drawTopBanner();
    void drawMiddleBanner();
    void drawBottomBanner();
    Shape shape() const { return shape_; }
    // The pieces as the labels show them now (outlined).
    QList<QPixmap> shownPieces() const;
    bool hasStrip() const { return !leftPiece_.isNull(); }

    static double getBannerHeight(const QString& imageName);
    // Cuts rect into its square ends (left, right); rect becomes the middle band, overlapping each end
    // by two pixels.
    static void splitBannerRect(QRectF& rect, QRectF& left, QRectF& right);
    static void outlineAndRoundPixmapCorner(QPixmap& pixmap, ui::ext::Corner corner);
    static void outlinePixmapEdge(QPixmap& pixmap, Qt::Edge edge);

protected:
    // The stacked layout of the strip and the title, ready to be the banner's layout.
    QStackedLayout* getBanner(const QString& imageName);
    void resizeEvent(QResizeEvent* event) override;

private:
    void showPieces(const QPixmap& left, const QPixmap& middle, const QPixmap& right);

    QLabel* titleLabel_ = nullptr;
    QString text_;
    QLabel* leftLabel_ = nullptr;
    QLabel* middleLabel_ = nullptr;
    QLabel* rightLabel_ = nullptr;
    QPixmap leftPiece_;
    QPixmap middlePiece_;
    QPixmap rightPiece_;
    Shape shape_ = Shape::None;
};
