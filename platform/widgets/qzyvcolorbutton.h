// A push button that shows a colour as a small swatch and opens a colour picker; picking a colour
// reports it. An invalid colour shows as an empty swatch.
#pragma once

#include <QColor>
#include <QPixmap>
#include <QPushButton>

class QColorDialog;

class QZYVColorButton : public QPushButton
{
    Q_OBJECT

public:
    explicit QZYVColorButton(QWidget* parent);

    QColor currentColor() const { return currentColor_; }
    QColorDialog* picker() const { return picker_; }
    // Shows the colour without reporting it.
    void setCurrentColor(const QColor& colour);

public Q_SLOTS:
    // Reports the colour, then shows it.
    void changeColor(const QColor& colour);
    void showPicker();

Q_SIGNALS:
    void colorChanged(const QColor& color);

private:
    QPixmap swatch_;
    QColorDialog* picker_;
    QColor currentColor_;
};
