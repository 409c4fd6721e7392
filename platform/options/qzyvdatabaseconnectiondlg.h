// Edits a stored database connection (its name, format, settings and password; a stored password is
// never shown) and tests it: Test opens a TCP connection to the connection's host and port, waiting at
// most three seconds, and says whether it could.
#pragma once

#include "options/qzyvnamedconnectiondialog.h"

#include "connections/izyvnamedconnection.h"

#include <memory>

class QZYVDatabaseConnectionDlg : public QZYVNamedConnectionDialog
{
    Q_OBJECT

public:
    static constexpr int kTestTimeoutMs = 3000;

    // format: the connection's format (its DEFAULT_PORT serves when the connection names no port).
    QZYVDatabaseConnectionDlg(const QString& format, const ui::param::model::IZYVDatabaseConnection* connection,
                              QWidget* parent);
    ~QZYVDatabaseConnectionDlg() override;

    // The connection as edited, with the name it had in the store.
    std::unique_ptr<ui::param::model::IZYVNamedConnection> releaseConnection();
    // The host and port a test reaches.
    QString host() const;
    int port() const;

public Q_SLOTS:
    // Tries the host and port and tells the user what happened.
    void onTest();

private:
    QString format_;
    QString storedName_;
};
