/*
 * On its shortcut, reads the stored connection style, works out the following one and passes it to
 * the application object.
 */
#include "commands/tlviewcycleconnectionstyleaction.h"

#include "app/tlapp.h"
#include "widgets/tlsettingsmgr.h"

TLViewCycleConnectionStyleAction::TLViewCycleConnectionStyleAction(QObject* parent)
    : QZYVAbstractTriggeredAction(QStringLiteral("cycle_connection_style"), parent)
{
    setShortcut(QKeySequence(tr("Ctrl+Shift+C")));
}

int TLViewCycleConnectionStyleAction::nextStyle(int style)
{
    // Values outside 0 to 2, such as 7 or -1, also lead to 0 and so rejoin the cycle.
    return style == 0 ? 1 : style == 1 ? 2 : 0;
}

void TLViewCycleConnectionStyleAction::onTriggered()
{
    // Stored and applied to the current canvas by the application.
    if (TLApp* app = TLApp::instance_)
        app->setObjectConnectionStyle(nextStyle(TLSettingsMgr::getConnectionStyle()));
}

#include "moc_tlviewcycleconnectionstyleaction.cpp"
