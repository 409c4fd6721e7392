#include "widgets/qzyvradiobutton.h"

QZYVRadioButton::QZYVRadioButton(const QString& objectName, QWidget* parent) : QRadioButton(parent)
{
    setObjectName(objectName);
}

QZYVRadioButton::~QZYVRadioButton() = default;

#include "moc_qzyvradiobutton.cpp"
