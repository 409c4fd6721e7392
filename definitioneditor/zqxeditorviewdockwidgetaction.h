// A View menu entry per dock of the editor window: checked while the dock shows. Unchecking it closes a
// dock that is in sight; a dock hidden behind another tab (or off screen) is brought to the front instead.
#pragma once

#include <widgets/qzyvabstracttoggledaction.h>

class QDockWidget;

class ZqxEditorViewDockWidgetAction : public QZYVAbstractToggledAction
{
    Q_OBJECT

public:
    ZqxEditorViewDockWidgetAction(QDockWidget& dock, QObject* parent);

    // Ticked exactly when the dock is shown in its window: a dock hidden, or laid out, before the window
    // shows tells no one (no hide event reaches a widget not shown yet).
    void syncWithDock();
    QDockWidget& dock() const { return dock_; }
    bool eventFilter(QObject* watched, QEvent* event) override;
    void onToggled(bool checked) override;
    // Enabled exactly when the start page is not shown.
    void updateState() override;

private:
    QDockWidget& dock_;
};
