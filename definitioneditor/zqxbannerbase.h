// A row title of the port list: an elided text with an optional state icon, drawn as the top, a
// middle or the bottom banner of the joined column.
#pragma once

#include <QLabel>

class ZqxBannerBase : public QLabel
{
    Q_OBJECT

public:
    enum class Shape { Top, Middle, Bottom };

    explicit ZqxBannerBase(QWidget* parent = nullptr);
    ~ZqxBannerBase() override;

    // The full title (the label shows it elided to its width).
    void setText(const QString& text);
    const QString& fullText() const { return text_; }
    void drawTopBanner() { setShape(Shape::Top); }
    void drawMiddleBanner() { setShape(Shape::Middle); }
    void drawBottomBanner() { setShape(Shape::Bottom); }
    Shape shape() const { return shape_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void setShape(Shape shape);
    void refreshText();
    QString suffix_;

private:
    QString text_;
    Shape shape_ = Shape::Middle;
};
