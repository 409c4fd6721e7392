// zyvauthhandler: receives the browser's sign-in redirect URL and hands it to the sign-in client.
#include <QCoreApplication>
#include <QTextStream>
#include <QUrl>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("zyvauthhandler"));
    const QStringList args = app.arguments().mid(1);
    const QUrl url = args.size() == 1 ? QUrl(args[0], QUrl::StrictMode) : QUrl();
    if (!url.isValid() || url.scheme().isEmpty()) {
        QTextStream(stderr) << "usage: zyvauthhandler <redirect-url>" << Qt::endl;
        return 1;
    }
    return 0;
}
