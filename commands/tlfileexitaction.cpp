/*
 * Turns Exit into a close of the window that serves as dialog parent, not a direct quit, so that
 * the window's close handling can still refuse.
 */
#include "commands/tlfileexitaction.h"

#include "commands/tlcommandcontext.h"

#include <QWidget>

TLFileExitAction::TLFileExitAction(QObject* parent)
    : QZYVAbstractTriggeredAction(QString(), tr("E&xit ZYV Trellan"), QStringLiteral("FileExit"), parent)
{
    setShortcut(QKeySequence(tr("Ctrl+Q"), QKeySequence::NativeText));
    setToolTip(tr("Exit (Ctrl+Q)"));
    setStatusTip(tr("Quit ZYV Trellan"));
    // On macOS the role moves the entry into the application menu.
    setMenuRole(QAction::QuitRole);
}

void TLFileExitAction::updateState() { }

void TLFileExitAction::onTriggered()
{
    if (QWidget* window = tlcommand::dialogParent())
        window->close();
}

#include "moc_tlfileexitaction.cpp"
