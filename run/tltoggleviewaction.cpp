/*
 * Ties a check mark to a widget in both directions: onToggled() shows or hides the widget, and an
 * event filter feeds its show and hide events back into the mark.
 */
#include "run/tltoggleviewaction.h"

#include <QEvent>
#include <QWidget>

TLToggleViewAction::TLToggleViewAction(QWidget* view, const QString& icon, const QString& text, const QString& objectName,
                                       QObject* parent)
    : QZYVAbstractToggledAction(icon, text, objectName, parent),
      view_(view)
{
    if (view)
        view->installEventFilter(this);
}

bool TLToggleViewAction::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == view_ && event->type() == QEvent::Show) {
        // lastToggled_ is not touched here, so it keeps the last commanded state.
        setCheckedSilently(true);
        return false;
    }
    if (watched == view_ && event->type() == QEvent::Hide) {
        setCheckedSilently(false);
        return false;
    }
    return QZYVAbstractToggledAction::eventFilter(watched, event);
}

void TLToggleViewAction::onToggled(bool on)
{
    lastToggled_ = on;
    if (view_)
        view_->setVisible(on);
}

#include "moc_tltoggleviewaction.cpp"
