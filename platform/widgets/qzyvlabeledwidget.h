// A control with a label in front of it, the label's buddy being the control.
#pragma once

#include <QWidget>

class QZYVLabeledWidget : public QWidget
{
    Q_OBJECT

public:
    QZYVLabeledWidget(const QString& label, QWidget* widget, QWidget* parent);
};
