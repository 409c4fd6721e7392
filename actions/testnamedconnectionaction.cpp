#include "actions/testnamedconnectionaction.h"

#include "actions/exposenamedconnectionaction.h"
#include "actions/navigatoritemactionsupport.h"
#include "catalogue/namedconnectionquery.h"
#include "connections/izyvnamedconnection.h"
#include "options/qzyvdatabaseconnectiondlg.h"

TestNamedConnectionAction::TestNamedConnectionAction(const QString& connectionName, QObject* parent)
    : QZYVAbstractTriggeredAction(QStringLiteral("TestNamedConnection"), parent),
      connectionName_(connectionName)
{
    setText(tr("&Test Connection..."));
    setToolTip(tr("Test connection \"%1\"").arg(connectionName));
    setStatusTip(tr("Test the settings of existing connection \"%1\"").arg(connectionName));
    setEnabled(!connectionName.isEmpty());
}

void TestNamedConnectionAction::onTriggered()
{
    const std::unique_ptr<ui::param::model::IZYVNamedConnection> connection =
        ExposeNamedConnectionAction::retrieveNamedConnection(connectionName_);
    const auto* database = dynamic_cast<const ui::param::model::IZYVDatabaseConnection*>(connection.get());
    if (!database)
        return;
    const QString format = ui::param::model::getFormatForFamily(database->getDatabaseFamily());
    if (format.isEmpty())
        return;
    QZYVDatabaseConnectionDlg dialog(format, database, tlnav::mainParent());
    dialog.onTest();
}

#include "moc_testnamedconnectionaction.cpp"
