/*
 * Carries a named connection through the base dialog and hands it back as a new object, with the
 * name remembered at construction attached.
 */
#include "options/qzyvwebconnectiondlg.h"

using ui::param::model::IZYVNamedConnection;

QZYVWebConnectionDlg::QZYVWebConnectionDlg(int manager, const IZYVNamedConnection* connection, QWidget* parent)
    : QZYVNamedConnectionDialog(connection ? connection->record() : ui::param::model::NamedConnection(), false, parent),
      storedName_(connection ? connection->storedName() : QString())
{
    Q_UNUSED(manager)
    setObjectName(QStringLiteral("WebConnectionDialog"));
}

QZYVWebConnectionDlg::~QZYVWebConnectionDlg() = default;

std::unique_ptr<IZYVNamedConnection> QZYVWebConnectionDlg::releaseConnection()
{
    std::unique_ptr<IZYVNamedConnection> edited = IZYVNamedConnection::make(connection());
    // make() is given only the edited record, so the remembered name is put back separately; it is
    // empty when the dialog started without a connection.
    edited->setStoredName(storedName_);
    return edited;
}

#include "moc_qzyvwebconnectiondlg.cpp"
