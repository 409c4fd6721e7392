/*
 * Hands a redirect URL to the sign-in that waits on this user's local socket, as one line, and
 * reads back a one-line verdict. The call blocks: connecting, writing and each read wait in turn
 * for up to kTimeoutMs.
 */
#include "signin/client.h"

#include "uicore/settingsmanager.h"

#include <QDir>
#include <QLocalSocket>
#include <QStandardPaths>

namespace auth {

Client::Client() = default;

QString Client::registeredScheme()
{
    const QString scheme = ui::core::SettingsManager::instance()
                               ->value(QStringLiteral("SignIn/RedirectScheme"), QStringLiteral("zyv-auth"))
                               .toString()
                               .trimmed()
                               .toLower();
    // A setting of spaces only trims to nothing and gets the default here; the default given to
    // value() covers an absent key.
    return scheme.isEmpty() ? QStringLiteral("zyv-auth") : scheme;
}

QString Client::socketPath()
{
    // Qt makes the runtime folder this user's alone (mode 0700) or refuses it.
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return runtime.isEmpty() ? QString() : QDir(runtime).filePath(QStringLiteral("zyv-auth.sock"));
}

bool Client::isSendable(const QUrl& url)
{
    return url.isValid() && url.scheme().toLower() == registeredScheme()
        && url.toEncoded().size() <= kMaxUrlLength;
}

bool Client::sendAuthURL(const QUrl& url)
{
    if (!isSendable(url) || socketPath().isEmpty())
        return false;
    QLocalSocket socket;
    socket.connectToServer(socketPath());
    if (!socket.waitForConnected(kTimeoutMs))
        return false;
    // The newline ends the message; the encoded URL holds no raw one.
    socket.write(url.toEncoded() + '\n');
    if (!socket.waitForBytesWritten(kTimeoutMs))
        return false;
    QByteArray reply;
    while (!reply.contains('\n')) {
        if (!socket.waitForReadyRead(kTimeoutMs) && socket.bytesAvailable() == 0)
            return false;
        // Capped at 64 bytes in total, so a peer that sends no newline cannot keep the loop going.
        reply += socket.read(64 - reply.size());
        if (reply.size() >= 64)
            break;
    }
    return reply.trimmed() == "OK";
}

} // namespace auth
