#include "commands/tleditselectallaction.h"

#include "canvas/tlcanvas.h"
#include "commands/tlcommandcontext.h"

TLEditSelectAllAction::TLEditSelectAllAction(QObject* parent)
    : QZYVAbstractTriggeredAction(tr("Select &All"), QStringLiteral("EditSelectAll"), parent)
{
    setShortcuts(QKeySequence::SelectAll);
    setShortcutContext(Qt::WidgetWithChildrenShortcut);
    setToolTip(tr("Select All"));
    setStatusTip(tr("Select all objects on the canvas"));
}

void TLEditSelectAllAction::updateState()
{
    setEnabled(!tlcommand::startPageShowing(this));
}

void TLEditSelectAllAction::onTriggered()
{
    updateState();
    if (!isEnabled())
        return;
    if (TLCanvas* canvas = tlcommand::currentCanvasFor(this))
        canvas->selectAll();
}

#include "moc_tleditselectallaction.cpp"
