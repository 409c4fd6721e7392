/*
 * Gives F10 two meanings, decided at each trigger from the state of the inspector dock and the
 * run.
 */
#include "commands/tlshowmenuaction.h"

#include "docking/cdockwidget.h"
#include "mainwindow/tlmainwindow.h"
#include "run/qzyvbreakpointinsp.h"

#include <QApplication>
#include <QKeyEvent>

TLShowMenuAction::TLShowMenuAction(TLMainWindow* window, QObject* parent)
    : QZYVAbstractTriggeredAction(QStringLiteral("F10"), parent),
      window_(window)
{
    setShortcut(QKeySequence(tr("F10"), QKeySequence::NativeText));
}

void TLShowMenuAction::onTriggered()
{
    // The guarded pointer is null once the window has been destroyed.
    if (!window_)
        return;
    const ads::CDockWidget* inspector = window_->getDockWidget(QStringLiteral("feature inspector"));
    // Stopped at a breakpoint with the inspector open, F10 steps to the next feature.
    if (inspector && !inspector->isClosed() && window_->isDebugging()) {
        if (QZYVBreakpointInspector* stepper = window_->featureInspector())
            stepper->setStep();
        // Returns even when there was no inspector to step, so F10 does not open the menu in this
        // state.
        return;
    }
    // sendEvent() delivers at once and does not take ownership, so both events can live on the
    // stack. The press must come before its release.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Alt, Qt::NoModifier, QString(), false, 1);
    QApplication::sendEvent(window_, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier, QString(), false, 1);
    QApplication::sendEvent(window_, &release);
}

#include "moc_tlshowmenuaction.cpp"
