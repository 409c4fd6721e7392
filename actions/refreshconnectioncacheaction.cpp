#include "actions/refreshconnectioncacheaction.h"

#include "actions/navigatoritemactionsupport.h"
#include "app/tlapp.h"
#include "connections/connectionstorageapi.h"
#include "mainwindow/tlmainwindow.h"
#include "resources/qzyvresicon.h"
#include "resources/qzyvresourcemanager.h"
#include "widgets/qzyvmessagebox.h"
#include "widgets/qzyvscopedcursor.h"

RefreshConnectionCacheAction::RefreshConnectionCacheAction(QObject* parent)
    : QZYVAbstractTriggeredAction(QStringLiteral("refresh"), parent)
{
    setText(tr("Refresh"));
    setIcon(QZYVResourceManager::getResourceIcon(QString::fromLatin1(qzyvres::Icon::kGenericRefresh)));
}

void RefreshConnectionCacheAction::onTriggered()
{
    QStringList names;
    try {
        QZYVSetCursorToWait();
        names = ui::param::model::ConnectionStorageAPI(0).getNamedConnections();
        QZYVRestoreCursor();
    } catch (const ui::param::model::WebServiceException& error) {
        QZYVRestoreCursor();
        QZYVMessageBox::showExceptionError(tlnav::mainParent(), error,
                                           {.title = tr("Connections Retrieval Error"),
                                            .text = tr("Unable to retrieve connections")});
        return;
    }
    if (TLMainWindow* window = TLApp::instance_ ? TLApp::instance_->mainWindow() : nullptr)
        window->onNamedConnectionsRetrieved(names);
}

#include "moc_refreshconnectioncacheaction.cpp"
