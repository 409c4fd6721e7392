// "Help": a tool button whose menu offers the compare-mode help topics.
#pragma once

#include <QWidgetAction>

class QToolButton;
class QZYVHelpButtonController;

class TLDiffHelpAction : public QWidgetAction
{
    Q_OBJECT

public:
    explicit TLDiffHelpAction(QObject* parent);
    ~TLDiffHelpAction() override;

    QToolButton* button() const { return button_; }

public Q_SLOTS:
    void setToolButtonStyle(Qt::ToolButtonStyle style);

protected:
    QWidget* createWidget(QWidget* parent) override;

private:
    QToolButton* button_ = nullptr;
    QZYVHelpButtonController* helpController_ = nullptr;
};
