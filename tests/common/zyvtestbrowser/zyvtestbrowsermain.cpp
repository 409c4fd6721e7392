// zyvtestbrowser <url>: the tests' stand-in for the desktop browser in a sign-in. Given the account
// service's login address, it reads the form (GET), posts it back with the login and password of the
// environment (ZYV_TEST_BROWSER_LOGIN, ZYV_TEST_BROWSER_PASSWORD) and, when the service answers with its
// redirect, runs the real zyvauthhandler (beside this program) with the redirect URL, as the desktop
// would. ZYV_TEST_BROWSER_LOG, when set, names a file that gets one line per step (status codes only).
// A web service that signs in at once answers its authorisation address with a redirect, which is
// followed once, as a browser would. Other addresses (a sign-up page) are fetched and logged only.
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QUrlQuery>

#include <cstdio>

namespace {

void note(const QString& line)
{
    const QString path = qEnvironmentVariable("ZYV_TEST_BROWSER_LOG");
    if (path.isEmpty())
        return;
    QFile file(path);
    if (file.open(QIODevice::Append))
        file.write(line.toUtf8() + '\n');
}

QNetworkReply* wait(QNetworkReply* reply)
{
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    if (!reply->isFinished())
        loop.exec();
    return reply;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    if (argc < 2)
        return 2;
    const QUrl url(QString::fromUtf8(argv[1]));
    QNetworkAccessManager network;
    QNetworkRequest get(url);
    get.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    QNetworkReply* page = wait(network.get(get));
    const int pageStatus = page->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    note(QStringLiteral("GET %1").arg(pageStatus));
    if (pageStatus >= 301 && pageStatus <= 308) {
        const QUrl next = url.resolved(QUrl::fromEncoded(page->rawHeader("Location")));
        if (next.scheme() != QLatin1String("http") && next.scheme() != QLatin1String("https"))
            return 1;
        QNetworkRequest follow(next);
        follow.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        QNetworkReply* landed = wait(network.get(follow));
        const int landedStatus = landed->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        note(QStringLiteral("REDIRECT %1").arg(landedStatus));
        return landedStatus == 200 ? 0 : 1;
    }
    if (pageStatus != 200 || !url.path().endsWith(QLatin1String("/authorize"))
        || QUrlQuery(url).hasQueryItem(QStringLiteral("screen_hint")))
        return pageStatus == 200 ? 0 : 1;

    QUrlQuery form(url);
    form.addQueryItem(QStringLiteral("login"), qEnvironmentVariable("ZYV_TEST_BROWSER_LOGIN"));
    form.addQueryItem(QStringLiteral("password"),
                      QString::fromLatin1(QUrl::toPercentEncoding(qEnvironmentVariable("ZYV_TEST_BROWSER_PASSWORD"))));
    QUrl target = url;
    target.setQuery(QString());
    QNetworkRequest post(target);
    post.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
    post.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    QNetworkReply* answer = wait(network.post(post, form.toString(QUrl::FullyEncoded).toLatin1()));
    const int status = answer->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    note(QStringLiteral("POST %1").arg(status));
    if (status != 302)
        return 1;
    const QByteArray location = answer->rawHeader("Location");
    const QString handler = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("zyvauthhandler"));
    const int code = QProcess::execute(handler, {QString::fromLatin1(location)});
    note(QStringLiteral("HANDLER %1").arg(code));
    return code;
}
