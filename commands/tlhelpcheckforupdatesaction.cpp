/*
 * Opens the downloads address given by QZYVCheckForUpdatesAction and makes no version comparison
 * itself.
 */
#include "commands/tlhelpcheckforupdatesaction.h"

#include "widgets/qzyvcheckforupdatesaction.h"
#include "widgets/qzyvopenurl.h"

TLHelpCheckForUpdatesAction::TLHelpCheckForUpdatesAction(QObject* parent)
    : QZYVAbstractTriggeredAction(tr("Check for &Updates..."), QStringLiteral("HelpCheckForUpdates"), parent)
{
    setToolTip(tr("Check for Updates"));
    // On macOS this role puts the action in the application menu.
    setMenuRole(QAction::ApplicationSpecificRole);
}

void TLHelpCheckForUpdatesAction::onTriggered()
{
    QZYVOpenUrl(QZYVCheckForUpdatesAction::downloadsUrl());
}

#include "moc_tlhelpcheckforupdatesaction.cpp"
