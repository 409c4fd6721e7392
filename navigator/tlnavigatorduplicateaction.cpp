/*
 * Hands its trigger to the navigator's duplicate(); the key text passes through tr(), so a
 * translation can change it.
 */
#include "tlnavigatorduplicateaction.h"

#include "tlnavigatorview.h"

#include "document/clipboardmgr.h"

#include <QKeySequence>

TLNavigatorDuplicateAction::TLNavigatorDuplicateAction(TLNavigatorView* view)
    : QZYVAbstractTriggeredAction(QStringLiteral("NavbarDialogDuplicateAction"), view),
      view_(view)
{
    setShortcut(QKeySequence(tr("Ctrl+D")));
    // Works while the focus is within the panel.
    setShortcutContext(Qt::WidgetWithChildrenShortcut);
}

void TLNavigatorDuplicateAction::onTriggered()
{
    view_->duplicate();
}

#include "moc_tlnavigatorduplicateaction.cpp"
