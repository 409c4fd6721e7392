/*
 * Switches between two pages: a message label that exists from construction on, and a caller's
 * widget that may come later or not at all.
 */
#include "widgets/qzyvloadingstackwidget.h"

#include <QLabel>

QZYVLoadingStackWidget::QZYVLoadingStackWidget(QWidget* parent)
    : QStackedWidget(parent)
{
    setObjectName(QStringLiteral("loadingStack"));
    message_ = new QLabel(this);
    message_->setObjectName(QStringLiteral("loadingMessage"));
    message_->setWordWrap(true);
    message_->setAlignment(Qt::AlignCenter);
    addWidget(message_);
}

QZYVLoadingStackWidget::~QZYVLoadingStackWidget() = default;

void QZYVLoadingStackWidget::setLoadingWidget(QWidget* widget)
{
    // Without this check, setting the same widget again would delete it and then add it.
    if (widget == loading_)
        return;
    if (loading_) {
        removeWidget(loading_);
        delete loading_;
    }
    loading_ = widget;
    if (loading_) {
        addWidget(loading_);
        setCurrentWidget(loading_);
    }
}

void QZYVLoadingStackWidget::showMessage(const QString& text)
{
    message_->setText(text);
    setCurrentWidget(message_);
}

void QZYVLoadingStackWidget::showLoadingWidget()
{
    // With no loading widget the current page, such as the message, stays.
    if (loading_)
        setCurrentWidget(loading_);
}

bool QZYVLoadingStackWidget::isShowingMessage() const
{
    return currentWidget() == message_;
}

#include "moc_qzyvloadingstackwidget.cpp"
