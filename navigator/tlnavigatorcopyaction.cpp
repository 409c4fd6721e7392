/*
 * Ties the platform's standard copy keys to the navigator's copy().
 */
#include "tlnavigatorcopyaction.h"

#include "tlnavigatorview.h"

#include "document/clipboardmgr.h"

#include <QKeySequence>

TLNavigatorCopyAction::TLNavigatorCopyAction(TLNavigatorView* view)
    : QZYVAbstractTriggeredAction(QStringLiteral("NavbarDialogCopyAction"), view),
      view_(view)
{
    setShortcuts(QKeySequence::Copy);
    // Needs the focus in the panel or its children, leaving the keys free elsewhere.
    setShortcutContext(Qt::WidgetWithChildrenShortcut);
}

void TLNavigatorCopyAction::onTriggered()
{
    view_->copy();
}

#include "moc_tlnavigatorcopyaction.cpp"
