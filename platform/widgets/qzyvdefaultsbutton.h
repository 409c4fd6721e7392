// A push button labelled "Defaults" whose menu saves, applies and removes the receiver's presets.
#pragma once

#include <QPushButton>

class QZYVDefaultsButtonImpl;
class QZYVIDefaultsReceiver;

class QZYVDefaultsButton : public QPushButton
{
    Q_OBJECT

public:
    explicit QZYVDefaultsButton(QZYVIDefaultsReceiver* receiver, QWidget* parent = nullptr);
    ~QZYVDefaultsButton() override;

    QZYVDefaultsButtonImpl* impl() const;

private:
    QZYVDefaultsButtonImpl* impl_;
};
