// The suite's tool button: made with its object name, or in one call with its icon (a resource path)
// and tool tip.
#pragma once

#include <QToolButton>

class QZYVToolButton : public QToolButton
{
    Q_OBJECT

public:
    explicit QZYVToolButton(QWidget* parent = nullptr);
    QZYVToolButton(const QString& objectName, QWidget* parent);
    ~QZYVToolButton() override;

    // A button named objectName showing the resource manager's icon for iconPath, with the tool tip.
    static QZYVToolButton* createToolButton(const QString& objectName, const QString& iconPath,
                                            const QString& toolTip, QWidget* parent);
    // Shows "..." as the button's text (a button that opens a chooser).
    void setHorizontalEllipsis();
};
