// The tool-bar form of the defaults button: the same menu, opened at once by a click.
#pragma once

#include <QToolButton>

class QZYVDefaultsButtonImpl;
class QZYVIDefaultsReceiver;

class QZYVDefaultsToolButton : public QToolButton
{
    Q_OBJECT

public:
    explicit QZYVDefaultsToolButton(QZYVIDefaultsReceiver* receiver, QWidget* parent = nullptr);
    ~QZYVDefaultsToolButton() override;

    QZYVDefaultsButtonImpl* impl() const;

private:
    QZYVDefaultsButtonImpl* impl_;
};
