// Edits a stored web connection (its name, service, settings and token; a stored token is never
// shown). The dialog is its own connection widget: connectionWidget()->releaseConnection() gives the
// connection as edited.
#pragma once

#include "options/qzyvnamedconnectiondialog.h"

#include "connections/izyvnamedconnection.h"

#include <memory>

class QZYVWebConnectionDlg : public QZYVNamedConnectionDialog
{
    Q_OBJECT

public:
    // manager: the connection manager of the store (0: the user's).
    QZYVWebConnectionDlg(int manager, const ui::param::model::IZYVNamedConnection* connection, QWidget* parent);
    ~QZYVWebConnectionDlg() override;

    QZYVWebConnectionDlg* connectionWidget() { return this; }
    // The connection as edited, with the name it had in the store.
    std::unique_ptr<ui::param::model::IZYVNamedConnection> releaseConnection();

private:
    QString storedName_;
};
