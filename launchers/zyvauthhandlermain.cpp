// zyvauthhandler: the desktop starts it with the browser's sign-in redirect URL as its one argument
// (the scheme is registered by zyvauthhandler.desktop); it hands the URL to the sign-in that waits for it
// and ends with 0 when that sign-in took it, 1 otherwise. It shows no window and never logs the URL; a
// failure is one line on standard error that says why, without the URL.
#include "signin/client.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QUrl>

#include <cstdio>

namespace {

int fail(const char* why)
{
    std::fprintf(stderr, "zyvauthhandler: %s\n", why);
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("zyvauthhandler"));
    // Started without a URL there is nothing to wait for: end at once.
    if (argc < 2 || argv[1][0] == '\0')
        return fail("no sign-in redirect URL was given");
    const QByteArray text(argv[1]);
    // Handled once the event loop runs, as a URL that arrives after launching would be.
    QMetaObject::invokeMethod(
        &application,
        [&application, text] {
            const QUrl url(QString::fromUtf8(text), QUrl::TolerantMode);
            int code = 0;
            if (!auth::Client::isSendable(url))
                code = fail(qPrintable(QStringLiteral("the sign-in redirect URL is malformed (not a valid %1: URL of at "
                                                      "most %2 bytes)")
                                           .arg(auth::Client::registeredScheme())
                                           .arg(auth::Client::kMaxUrlLength)));
            else if (!auth::Client().sendAuthURL(url))
                code = fail("the sign-in refused the redirect URL (no sign-in is waiting for it, or it belongs to "
                            "another sign-in)");
            QMetaObject::invokeMethod(&application, "exit", Qt::QueuedConnection, Q_ARG(int, code));
        },
        Qt::QueuedConnection);
    return QCoreApplication::exec();
}
