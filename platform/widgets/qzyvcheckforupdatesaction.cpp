/*
 * Opens a fixed downloads page through the shared link opener when the command is triggered.
 */
#include "widgets/qzyvcheckforupdatesaction.h"

#include "widgets/qzyvopenurl.h"

QZYVCheckForUpdatesAction::QZYVCheckForUpdatesAction(QObject* parent) : QAction(tr("Check for &Updates..."), parent)
{
    // On macOS this role moves the action into the application menu.
    setMenuRole(QAction::ApplicationSpecificRole);
    connect(this, &QAction::triggered, this, [] { QZYVOpenUrl(downloadsUrl()); });
}

QZYVCheckForUpdatesAction::~QZYVCheckForUpdatesAction() = default;

QUrl QZYVCheckForUpdatesAction::downloadsUrl()
{
    return QUrl(QStringLiteral("https://www.vornix.example/downloads"));
}

#include "moc_qzyvcheckforupdatesaction.cpp"
