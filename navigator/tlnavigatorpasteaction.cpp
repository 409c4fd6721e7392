/*
 * Sends the platform's paste keys to the navigator's paste(), and lets the clipboard's content
 * decide whether the action is seen.
 */
#include "tlnavigatorpasteaction.h"

#include "tlnavigatorview.h"

#include "document/clipboardmgr.h"

#include <QKeySequence>

TLNavigatorPasteAction::TLNavigatorPasteAction(TLNavigatorView* view)
    : QZYVAbstractTriggeredAction(QStringLiteral("NavbarDialogPasteAction"), view),
      view_(view)
{
    setShortcuts(QKeySequence::Paste);
    // Limits the keys to focus within the panel.
    setShortcutContext(Qt::WidgetWithChildrenShortcut);
}

void TLNavigatorPasteAction::onTriggered()
{
    view_->paste();
}

void TLNavigatorPasteAction::updateState()
{
    setVisible(ClipboardMgr::hasData());
}

#include "moc_tlnavigatorpasteaction.cpp"
