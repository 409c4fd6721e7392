/*
 * Swaps the tool tip between the stored explanation and nothing as the box is disabled or enabled,
 * replacing any tool tip set elsewhere.
 */
#include "widgets/qzyvcheckbox.h"

#include <QEvent>

QZYVCheckBox::QZYVCheckBox(const QString& objectName, const QString& text, QWidget* parent) : QCheckBox(text, parent)
{
    setObjectName(objectName);
}

QZYVCheckBox::~QZYVCheckBox() = default;

void QZYVCheckBox::setExplanationText(const QString& text)
{
    explanation_ = text;
    showExplanation();
}

void QZYVCheckBox::changeEvent(QEvent* event)
{
    QCheckBox::changeEvent(event);
    // This also arrives when a parent widget is disabled, which isEnabled() takes into account.
    if (event->type() == QEvent::EnabledChange)
        showExplanation();
}

void QZYVCheckBox::showExplanation()
{
    setToolTip(isEnabled() ? QString() : explanation_);
}

#include "moc_qzyvcheckbox.cpp"
