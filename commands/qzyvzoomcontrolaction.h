// A window-wide shortcut that steps the toolbar's zoom control in (level 0) or out (level 1); the
// control's binding then zooms the current canvas.
#pragma once

#include <QAction>
#include <QPointer>

class TLZoomControl;

class QZYVZoomControlAction : public QAction
{
    Q_OBJECT

public:
    QZYVZoomControlAction(int level, TLZoomControl* control, QObject* parent);

private:
    QPointer<TLZoomControl> control_;
};
