// The suite's push button: a QPushButton made with its object name, text and, optionally, icon.
#pragma once

#include <QPushButton>

class QZYVPushButton : public QPushButton
{
    Q_OBJECT

public:
    QZYVPushButton(const QString& objectName, const QString& text, QWidget* parent);
    QZYVPushButton(const QString& objectName, const QIcon& icon, const QString& text, QWidget* parent);
    ~QZYVPushButton() override;
};
