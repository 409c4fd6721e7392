// zyvauthhandler: the desktop starts it with the browser's sign-in redirect URL as its one argument
// (the scheme is registered by zyvauthhandler.desktop); it hands the URL to the sign-in that waits for it
// and ends with 0 when that sign-in took it, 1 otherwise. It shows no window and never logs the URL.
#include "signin/client.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QUrl>

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("zyvauthhandler"));
    // Started without a URL there is nothing to wait for: end at once.
    if (argc < 2 || argv[1][0] == '\0')
        return 1;
    const QByteArray text(argv[1]);
    // Handled once the event loop runs, as a URL that arrives after launching would be.
    QMetaObject::invokeMethod(
        &application,
        [&application, text] {
            const QUrl url(QString::fromUtf8(text), QUrl::TolerantMode);
            auth::Client client;
            const bool delivered = client.sendAuthURL(url);
            QMetaObject::invokeMethod(&application, "exit", Qt::QueuedConnection, Q_ARG(int, delivered ? 0 : 1));
        },
        Qt::QueuedConnection);
    return QCoreApplication::exec();
}
