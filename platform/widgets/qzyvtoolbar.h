// The suite's tool bar, the base of the tool bars that arrange their own actions and widgets.
#pragma once

#include <QToolBar>

class QZYVToolBar : public QToolBar
{
    Q_OBJECT

public:
    explicit QZYVToolBar(QWidget* parent = nullptr);
    QZYVToolBar(const QString& title, QWidget* parent = nullptr);
    ~QZYVToolBar() override;
};
