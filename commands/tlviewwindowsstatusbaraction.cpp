#include "commands/tlviewwindowsstatusbaraction.h"

#include <QEvent>
#include <QStatusBar>

TLViewWindowsStatusBarAction::TLViewWindowsStatusBarAction(QStatusBar* bar, QWidget* window, QObject* parent)
    : QZYVAction(tr("Status &Bar"), QStringLiteral("ViewWindowsStatusBar"), parent), bar_(bar)
{
    setToolTipAndStatusTip(tr("Show/hide the status bar"));
    setCheckable(true);
    setChecked(bar && window && bar->isVisibleTo(window));
    if (bar) {
        connect(this, &QAction::toggled, bar, &QWidget::setVisible);
        bar->installEventFilter(this);
    }
}

TLViewWindowsStatusBarAction::~TLViewWindowsStatusBarAction() = default;

bool TLViewWindowsStatusBarAction::eventFilter(QObject* watched, QEvent* event)
{
    // The event's type first: reading the guarded bar casts it, which a bar being destroyed is no longer.
    if ((event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent) && watched == bar_)
        setCheckedSilently(event->type() == QEvent::ShowToParent);
    return QZYVAction::eventFilter(watched, event);
}

#include "moc_tlviewwindowsstatusbaraction.cpp"
