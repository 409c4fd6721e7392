/*
 * Lays the label and the control out side by side and makes the control a child; a null control
 * leaves the label alone.
 */
#include "widgets/qzyvlabeledwidget.h"

#include <QHBoxLayout>
#include <QLabel>

QZYVLabeledWidget::QZYVLabeledWidget(const QString& label, QWidget* widget, QWidget* parent) : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    auto* text = new QLabel(label, this);
    layout->addWidget(text);
    if (widget) {
        widget->setParent(this);
        layout->addWidget(widget);
        text->setBuddy(widget);
    }
}

#include "moc_qzyvlabeledwidget.cpp"
