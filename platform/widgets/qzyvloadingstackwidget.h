// Shows either a widget of the caller's (the loading widget, say a list that is being filled) or a
// message in its place: the message tells why the widget has nothing to offer.
#pragma once

#include <QStackedWidget>

class QLabel;

class QZYVLoadingStackWidget : public QStackedWidget
{
    Q_OBJECT

public:
    explicit QZYVLoadingStackWidget(QWidget* parent = nullptr);
    ~QZYVLoadingStackWidget() override;

    // The widget shown when there is no message; the stack takes it over (a previous one is deleted).
    void setLoadingWidget(QWidget* widget);
    QWidget* loadingWidget() const { return loading_; }
    // Shows the message in place of the loading widget.
    void showMessage(const QString& text);
    // Shows the loading widget again.
    void showLoadingWidget();
    bool isShowingMessage() const;
    QLabel* messageLabel() const { return message_; }

private:
    QWidget* loading_ = nullptr;
    QLabel* message_ = nullptr;
};
