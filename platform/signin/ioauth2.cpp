/*
 * Obtains the tokens of one web service, either from a refresh token or through a browser sign-in,
 * and holds them until apply() passes them to a connection. authorize() picks the route, and both
 * routes end in requestTokens(), the one place that sets the tokens and lastErrorCode_. Calls
 * return only when the outcome is known, but they run nested event loops meanwhile, so other
 * events of the program are still handled. The browser timeout and the signingIn flag are shared
 * by the whole process.
 */
#include "ioauth2.h"

#include "signin/loopbackredirectlistener.h"
#include "widgets/qzyvopenurl.h"

#include <QCryptographicHash>
#include <QDialog>
#include <QDialogButtonBox>
#include <QEventLoop>
#include <QHostAddress>
#include <QJsonDocument>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRandomGenerator>
#include <QTimer>
#include <QVBoxLayout>

#include <atomic>

namespace auth {

const QString IOAuth2::kDefaultClientId = QStringLiteral("zyv-desktop");
const QString IOAuth2::kDefaultRedirectPath = QStringLiteral("/callback");

namespace {

using Failure = vxk::dll::unexpected<vxk::Exception>;

std::atomic<int> browserTimeout{5 * 60 * 1000};
std::atomic<bool> signingIn{false};

bool isLoopbackHttp(const QUrl& url)
{
    // QHostAddress parses literal addresses only, so the name "localhost" yields a null address
    // and needs its own comparison.
    const QHostAddress host(url.host());
    return url.scheme() == QLatin1String("http") && (host.isLoopback() || url.host() == QLatin1String("localhost"));
}

bool allowedServiceUrl(const QUrl& url)
{
    if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty())
        return false;
    return url.scheme() == QLatin1String("https") || isLoopbackHttp(url);
}

// 32 random bytes of the system's generator, base64url without padding (43 characters).
QByteArray randomText()
{
    // The buffer starts uninitialised because the loop overwrites each byte with a value from 0 to
    // 255. The resulting 43 characters are also the shortest verifier that PKCE allows.
    QByteArray bytes(32, Qt::Uninitialized);
    QRandomGenerator* generator = QRandomGenerator::system();
    for (char& c : bytes)
        c = char(generator->bounded(256));
    return bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

} // namespace

IOAuth2::IOAuth2(const ui::param::model::IZYVOAuthV2WebService& service, QWidget* widget)
    : service_(service),
      widget_(widget)
{ }

std::unique_ptr<IOAuth2> IOAuth2::make(const ui::param::model::IZYVOAuthV2WebService& service, QWidget* widget)
{
    return std::unique_ptr<IOAuth2>(new IOAuth2(service, widget));
}

int IOAuth2::browserTimeoutMs()
{
    return browserTimeout;
}

void IOAuth2::setBrowserTimeoutMs(int ms)
{
    browserTimeout = ms;
}

bool IOAuth2::isSigningIn()
{
    return signingIn;
}

vxk::dll::expected<IOAuth2::Status, vxk::Exception> IOAuth2::authorize(const QString& refreshToken)
{
    // Checked ahead of both routes, since each one posts a secret (refresh token, or code and
    // verifier) to this address.
    if (!allowedServiceUrl(QUrl(service_.tokenUrl)))
        return Failure(vxk::Exception(QStringLiteral("The token address of web service '%1' is not https.").arg(service_.name)));
    if (refreshToken.isEmpty())
        return signInWithBrowser();
    vxk::dll::expected<Status, vxk::Exception> renewed = refresh(refreshToken);
    // Only invalid_grant leads to the browser. Other failures, such as a timeout, are returned as
    // they are, so a network outage does not start a new sign-in. The code belongs to this very
    // attempt because requestTokens() resets it once its answer is in.
    if (!renewed && lastErrorCode_ == QLatin1String("invalid_grant"))
        return signInWithBrowser();
    return renewed;
}

QString IOAuth2::clientId() const
{
    return service_.usesDefaultClient() ? kDefaultClientId : service_.clientId;
}

vxk::dll::expected<IOAuth2::Status, vxk::Exception> IOAuth2::refresh(const QString& refreshToken)
{
    QUrlQuery form;
    form.addQueryItem(QStringLiteral("grant_type"), QStringLiteral("refresh_token"));
    form.addQueryItem(QStringLiteral("refresh_token"), refreshToken);
    if (!service_.usesDefaultClient())
        form.addQueryItem(QStringLiteral("client_id"), service_.clientId);
    const QString reason = requestTokens(form);
    if (!reason.isEmpty())
        return Failure(vxk::Exception(QStringLiteral("The web service '%1' did not renew the sign-in: %2").arg(service_.name, reason)));
    return Status::Authorized;
}

vxk::dll::expected<IOAuth2::Status, vxk::Exception> IOAuth2::signInWithBrowser()
{
    const auto fail = [this](const QString& reason) {
        return Failure(vxk::Exception(QStringLiteral("The sign-in to web service '%1' failed: %2").arg(service_.name, reason)));
    };
    const QUrl authorization(service_.authorizationUrl);
    if (!allowedServiceUrl(authorization))
        return fail(QStringLiteral("its authorisation address is not https"));
    if (clientId().isEmpty())
        return fail(QStringLiteral("it names no client identifier"));
    // exchange() sets the flag and reports its old value in one step, so two callers cannot both
    // get past this line.
    if (signingIn.exchange(true))
        return fail(QStringLiteral("another sign-in is waiting for the browser"));
    // Clears the flag on every return below, and holds it through the token exchange too. It must
    // stay after the check above: a refused second sign-in would otherwise clear the flag of the
    // first.
    struct Done
    {
        ~Done() { signingIn = false; }
    } done;

    // A custom client may have registered a loopback redirect of its own: its path is kept, the port is
    // the one this sign-in listens on (loopback redirects may vary their port).
    const QUrl registered(service_.redirectUri);
    // For example, a registered loopback path /done is kept, while a redirect that is not loopback
    // http, or has no path, gives /callback.
    const QString path = !service_.usesDefaultClient() && isLoopbackHttp(registered) && !registered.path().isEmpty()
        ? registered.path()
        : kDefaultRedirectPath;
    const QString state = QString::fromLatin1(randomText());
    // The verifier stays in memory until the token request; the browser sees only its SHA-256
    // hash. A code caught on its way through the browser is therefore useless without the
    // verifier.
    const QByteArray verifier = randomText();
    const QString challenge = QString::fromLatin1(
        QCryptographicHash::hash(verifier, QCryptographicHash::Sha256).toBase64(QByteArray::Base64UrlEncoding
                                                                                 | QByteArray::OmitTrailingEquals));
    LoopbackRedirectListener listener(path, state);
    // Listening has to start before the address is built, because the redirect address contains
    // the port that the system picks here. The same string goes into the token request later, as
    // OAuth requires the two to match.
    if (!listener.listen())
        return fail(QStringLiteral("no port on this computer could take the browser's answer"));
    const QString redirectUri = listener.redirectUri();

    QUrl url = authorization;
    // Starts from the query that the configured address already has, so its own parameters
    // survive.
    QUrlQuery query(authorization);
    query.addQueryItem(QStringLiteral("response_type"), QStringLiteral("code"));
    // Encoded beforehand because QUrlQuery leaves a '+' as it is, and form decoding would read
    // that as a space: "a+b" has to travel as "a%2Bb". The state and the challenge are base64url
    // text and need no encoding.
    query.addQueryItem(QStringLiteral("client_id"), QString::fromLatin1(QUrl::toPercentEncoding(clientId())));
    query.addQueryItem(QStringLiteral("redirect_uri"), QString::fromLatin1(QUrl::toPercentEncoding(redirectUri)));
    query.addQueryItem(QStringLiteral("state"), state);
    query.addQueryItem(QStringLiteral("code_challenge"), challenge);
    query.addQueryItem(QStringLiteral("code_challenge_method"), QStringLiteral("S256"));
    url.setQuery(query);

    // The waiting box: modal to the user but no nested exec of its own, so that the browser's answer
    // (and scripted input in test mode) is handled while it shows.
    QDialog box(widget_);
    box.setObjectName(QStringLiteral("WebServiceSignInWaitDialog"));
    box.setWindowTitle(QObject::tr("Sign In"));
    box.setWindowModality(Qt::ApplicationModal);
    auto* layout = new QVBoxLayout(&box);
    layout->addWidget(new QLabel(QObject::tr("Waiting for the sign-in to '%1' in your browser…").arg(service_.name), &box));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, &box);
    layout->addWidget(buttons);
    QEventLoop loop;
    bool cancelled = false;
    bool timedOut = false;
    // The button box is not connected to the dialog's reject(), so Cancel ends the loop here,
    // while Esc or closing the window arrives through the dialog's own rejected signal below.
    QObject::connect(buttons, &QDialogButtonBox::rejected, &loop, [&] {
        cancelled = true;
        loop.quit();
    });
    QObject::connect(&box, &QDialog::rejected, &loop, [&] {
        cancelled = true;
        loop.quit();
    });
    QObject::connect(&listener, &LoopbackRedirectListener::redirectReceived, &loop, &QEventLoop::quit);
    QTimer timeout;
    timeout.setSingleShot(true);
    QObject::connect(&timeout, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        loop.quit();
    });
    if (!QZYVOpenUrl(url))
        return fail(QStringLiteral("the browser cannot be opened"));
    box.show();
    timeout.start(browserTimeoutMs());
    // The redirect may already have been taken while the browser was being opened. A quit() sent
    // before exec() has no effect, so entering the loop then would wait for the timeout.
    if (!listener.received())
        loop.exec();
    box.hide();
    listener.close();
    // The listener decides, not the cancelled flag: an answer that was taken counts even if Cancel
    // came right after it. close() frees the port but keeps the answer.
    if (!listener.received())
        return fail(cancelled ? QStringLiteral("cancelled") : QStringLiteral("no answer came from the browser in time"));
    Q_UNUSED(timedOut)

    const QUrlQuery answer = listener.answer();
    const QString error = answer.queryItemValue(QStringLiteral("error"), QUrl::FullyDecoded);
    // Cut to 100 characters because the text comes from outside and ends up in a message.
    if (!error.isEmpty())
        return fail(QStringLiteral("the service refused it (%1)").arg(error.left(100)));
    const QString code = answer.queryItemValue(QStringLiteral("code"), QUrl::FullyDecoded);
    if (code.isEmpty())
        return fail(QStringLiteral("the browser's answer holds no code"));

    QUrlQuery form;
    form.addQueryItem(QStringLiteral("grant_type"), QStringLiteral("authorization_code"));
    form.addQueryItem(QStringLiteral("code"), QString::fromLatin1(QUrl::toPercentEncoding(code)));
    form.addQueryItem(QStringLiteral("redirect_uri"), QString::fromLatin1(QUrl::toPercentEncoding(redirectUri)));
    form.addQueryItem(QStringLiteral("code_verifier"), QString::fromLatin1(verifier));
    form.addQueryItem(QStringLiteral("client_id"), QString::fromLatin1(QUrl::toPercentEncoding(clientId())));
    // A secret is sent only for a service with a client of its own that has one; otherwise the
    // verifier alone ties the request to this sign-in.
    if (!service_.usesDefaultClient() && !service_.clientSecret.isEmpty())
        form.addQueryItem(QStringLiteral("client_secret"), QString::fromLatin1(QUrl::toPercentEncoding(service_.clientSecret)));
    const QString reason = requestTokens(form);
    if (!reason.isEmpty())
        return fail(reason);
    return Status::Authorized;
}

// An empty result means success. On failure the tokens of an earlier success stay untouched, as
// they are assigned only at the end.
QString IOAuth2::requestTokens(QUrlQuery form)
{
    QNetworkAccessManager network;
    QNetworkRequest request{QUrl(service_.tokenUrl)};
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded"));
    // Redirects are not followed, so the form with its secrets goes to the checked address only. A
    // redirect answer then ends as one without an access token.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    QNetworkReply* reply = network.post(request, form.query(QUrl::FullyEncoded).toUtf8());
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    // On timeout, abort() finishes the reply with OperationCanceledError, which both ends the loop
    // and selects the timeout text below.
    QObject::connect(&timer, &QTimer::timeout, reply, &QNetworkReply::abort);
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    timer.start(kTimeoutMs);
    if (!reply->isFinished())
        loop.exec();
    // At most 1 MiB is read. A longer body is cut, no longer parses as JSON and so yields an empty
    // object, just like a body that is not JSON.
    const QByteArray body = reply->read(1024 * 1024);
    const bool failed = reply->error() != QNetworkReply::NoError;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QString reason = reply->error() == QNetworkReply::OperationCanceledError
        ? QStringLiteral("the token address did not answer in time")
        : reply->errorString();
    reply->deleteLater();
    const QJsonObject answer = QJsonDocument::fromJson(body).object();
    // Reset for each answer, so that authorize() never acts on the code of an earlier request.
    lastErrorCode_.clear();
    if (failed) {
        // The service's own error code says more than the transfer's text (never a token).
        const QString code = answer.value(QStringLiteral("error")).toString().left(100);
        lastErrorCode_ = code;
        // The status is 0 when no HTTP answer came, and the transfer's text is used. A 400 with
        // the error invalid_grant gives "the token address answered 400 (invalid_grant)".
        return status > 0 && !code.isEmpty() ? QStringLiteral("the token address answered %1 (%2)").arg(status).arg(code) : reason;
    }
    const QString access = answer.value(QStringLiteral("access_token")).toString();
    if (access.isEmpty())
        return QStringLiteral("the token address answered no access token");
    accessToken_ = access;
    refreshToken_ = answer.value(QStringLiteral("refresh_token")).toString();
    return QString();
}

void IOAuth2::apply(ui::param::model::IZYVOAuthV2Connection& connection) const
{
    // Until a token request has succeeded, the connection keeps what it has.
    if (!accessToken_.isEmpty())
        connection.setTokens(accessToken_, refreshToken_);
}

} // namespace auth
