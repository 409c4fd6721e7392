#include "widgets/qzyvpushbutton.h"

QZYVPushButton::QZYVPushButton(const QString& objectName, const QString& text, QWidget* parent)
    : QPushButton(text, parent)
{
    setObjectName(objectName);
}

QZYVPushButton::QZYVPushButton(const QString& objectName, const QIcon& icon, const QString& text, QWidget* parent)
    : QPushButton(icon, text, parent)
{
    setObjectName(objectName);
}

QZYVPushButton::~QZYVPushButton() = default;

#include "moc_qzyvpushbutton.cpp"
