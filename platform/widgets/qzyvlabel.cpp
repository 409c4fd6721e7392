/*
 * Turns a left press followed by a left release inside the label into clicked(), with pressed_
 * carrying the press between the two handlers.
 */
#include "qzyvlabel.h"

#include <QMouseEvent>

QZYVLabel::QZYVLabel(QWidget* parent) : QLabel(parent) { }

QZYVLabel::QZYVLabel(const QString& objectName, QWidget* parent) : QLabel(parent)
{
    setObjectName(objectName);
}

QZYVLabel::QZYVLabel(const QString& objectName, const QString& text, QWidget* parent) : QLabel(text, parent)
{
    setObjectName(objectName);
}

QZYVLabel::~QZYVLabel() = default;

void QZYVLabel::mousePressEvent(QMouseEvent* event)
{
    pressed_ = event->button() == Qt::LeftButton;
    QLabel::mousePressEvent(event);
}

void QZYVLabel::mouseReleaseEvent(QMouseEvent* event)
{
    const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed_ = false;
    QLabel::mouseReleaseEvent(event);
    // Sent last, so a slot finds pressed_ reset and QLabel done with the event.
    if (click)
        Q_EMIT clicked();
}

#include "moc_qzyvlabel.cpp"
