#include "widgets/qzyvcolorbutton.h"

#include <QColorDialog>

QZYVColorButton::QZYVColorButton(QWidget* parent)
    : QPushButton(parent), swatch_(12, 12), picker_(new QColorDialog(parent ? parent->window() : nullptr))
{
    picker_->setOption(QColorDialog::NoButtons);
    setSizePolicy(QSizePolicy());
    swatch_.fill(Qt::transparent);
    setIcon(swatch_);
    connect(this, &QPushButton::clicked, this, &QZYVColorButton::showPicker);
    connect(picker_, &QColorDialog::currentColorChanged, this, &QZYVColorButton::changeColor);
}

void QZYVColorButton::showPicker()
{
    picker_->setCurrentColor(currentColor_);
    picker_->hide();
    picker_->show();
}

void QZYVColorButton::changeColor(const QColor& colour)
{
    Q_EMIT colorChanged(colour);
    setCurrentColor(colour);
}

void QZYVColorButton::setCurrentColor(const QColor& colour)
{
    currentColor_ = colour;
    swatch_.fill(colour.isValid() ? colour : QColor(Qt::transparent));
    setIcon(swatch_);
    // Only when it differs: the picker reports its own changes back here. An invalid colour (a stored
    // value that is no colour) is not handed on: the picker would make it a colour of its own.
    if (colour.isValid() && picker_->currentColor() != colour)
        picker_->setCurrentColor(colour);
}

#include "moc_qzyvcolorbutton.cpp"
