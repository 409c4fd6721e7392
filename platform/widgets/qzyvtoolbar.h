// The suite's tool bar, the base of the tool bars that arrange their own actions and widgets. Its buttons
// show their texts beside the icons or the icons alone; every change of that is announced, so that a
// window putting the texts away for a while can give back what the user chose meanwhile.
#pragma once

#include <QToolBar>

class QZYVToolBar : public QToolBar
{
    Q_OBJECT

public:
    explicit QZYVToolBar(QWidget* parent = nullptr);
    QZYVToolBar(const QString& title, QWidget* parent = nullptr);
    ~QZYVToolBar() override;

    // Whether the buttons show their texts (any style but icons only).
    bool isTextVisible() const;
    void toggleTextOn();
    void toggleTextOff();
    void setTextVisible(bool visible);

Q_SIGNALS:
    void textVisibilityModified(bool visible);
};
