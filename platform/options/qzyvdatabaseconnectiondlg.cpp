/*
 * Extends the base form with a Test button and carries along the name the connection was stored
 * under. A test takes host() and port() from the fields as they stand, before OK is pressed, and
 * blocks the calling thread while it connects. Nothing is stored here; the caller collects the
 * result through releaseConnection().
 */
#include "options/qzyvdatabaseconnectiondlg.h"

#include "catalogue/namedconnectionquery.h"
#include "widgets/qzyvmessagebox.h"
#include "widgets/qzyvscopedcursor.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTcpSocket>

using ui::param::model::IZYVNamedConnection;

QZYVDatabaseConnectionDlg::QZYVDatabaseConnectionDlg(const QString& format,
                                                     const ui::param::model::IZYVDatabaseConnection* connection,
                                                     QWidget* parent)
    : QZYVNamedConnectionDialog(connection ? connection->record() : ui::param::model::NamedConnection(), false, parent),
      format_(format),
      storedName_(connection ? connection->storedName() : QString())
{
    setObjectName(QStringLiteral("DatabaseConnectionDialog"));
    if (auto* buttons = findChild<QDialogButtonBox*>()) {
        // ActionRole keeps the button apart from OK and Cancel: a click on it does not close the
        // dialog.
        QPushButton* test = buttons->addButton(tr("Test"), QDialogButtonBox::ActionRole);
        test->setObjectName(QStringLiteral("TestConnection"));
        connect(test, &QPushButton::clicked, this, &QZYVDatabaseConnectionDlg::onTest);
    }
}

QZYVDatabaseConnectionDlg::~QZYVDatabaseConnectionDlg() = default;

std::unique_ptr<IZYVNamedConnection> QZYVDatabaseConnectionDlg::releaseConnection()
{
    std::unique_ptr<IZYVNamedConnection> edited = IZYVNamedConnection::make(connection());
    // The form may have renamed the connection, so the stored name is set separately from the
    // record's own.
    edited->setStoredName(storedName_);
    return edited;
}

QString QZYVDatabaseConnectionDlg::host() const
{
    return connection().settings.value(QStringLiteral("HOST")).trimmed();
}

// Gives 0 when there is no usable port. Only an empty setting falls back to the format's default:
// " 5432 " gives 5432, while "70000" and "abc" give 0.
int QZYVDatabaseConnectionDlg::port() const
{
    QString text = connection().settings.value(QStringLiteral("PORT")).trimmed();
    if (text.isEmpty())
        text = ui::param::model::getFormatProperty(format_, QStringLiteral("DEFAULT_PORT"), QString());
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok && value > 0 && value < 65536 ? value : 0;
}

void QZYVDatabaseConnectionDlg::onTest()
{
    const QString name = connection().name;
    const QString where = host();
    const int number = port();
    if (where.isEmpty() || number == 0) {
        QZYVMessageBox::showError(this, tr("Connection '%1' names no host and port to test.").arg(name),
                                  {.title = tr("Test Connection")});
        return;
    }
    QTcpSocket socket;
    QZYVSetCursorToWait();
    socket.connectToHost(where, quint16(number));
    const bool reached = socket.waitForConnected(kTestTimeoutMs);
    // Restored before either message box opens, so that the user does not answer it under a wait
    // cursor.
    QZYVRestoreCursor();
    if (reached) {
        // Reaching the port is the whole test: nothing is sent and no password is tried, so the
        // socket is dropped at once.
        socket.abort();
        QZYVMessageBox::showInformation(this, tr("Connection '%1' reached %2 on port %3.").arg(name, where).arg(number),
                                        {.title = tr("Test Connection")});
    } else {
        QZYVMessageBox::showError(this,
                                  tr("Connection '%1' could not reach %2 on port %3: %4")
                                      .arg(name, where)
                                      .arg(number)
                                      .arg(socket.errorString()),
                                  {.title = tr("Test Connection")});
    }
}

#include "moc_qzyvdatabaseconnectiondlg.cpp"
