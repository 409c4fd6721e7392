// The suite's push button: a QPushButton made with its object name and text.
#pragma once

#include <QPushButton>

class QZYVPushButton : public QPushButton
{
    Q_OBJECT

public:
    QZYVPushButton(const QString& objectName, const QString& text, QWidget* parent);
    ~QZYVPushButton() override;
};
