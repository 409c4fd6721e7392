#include "prompter/zyvaccountmanager.h"

#include "log/qzyvlogmanager.h"
#include "signin/client.h"
#include "signin/redirectlistener.h"
#include "uicore/settingsmanager.h"
#include "widgets/qzyvmessagebox.h"
#include "widgets/qzyvopenurl.h"

#include <QCryptographicHash>
#include <QDialog>
#include <QDialogButtonBox>
#include <QEventLoop>
#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTimer>
#include <QUrlQuery>
#include <QVBoxLayout>

namespace ui::prompter {

const QString ZYVAccountManager::kServiceUrlKey = QStringLiteral("SignIn/ServiceUrl");
const QString ZYVAccountManager::kServiceNameKey = QStringLiteral("SignIn/ServiceName");

namespace {

constexpr int kRequestTimeoutMs = 15000;
constexpr qint64 kMaxAnswerBytes = 1024 * 1024;

QByteArray randomText()
{
    quint32 words[8];
    QRandomGenerator::system()->generate(std::begin(words), std::end(words));
    return QByteArray(reinterpret_cast<const char*>(words), sizeof(words))
        .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

QUrl endpoint(const QUrl& service, const QString& path)
{
    QUrl url = service;
    QString base = url.path();
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    url.setPath(base + path);
    url.setQuery(QString());
    return url;
}

// One request to the service, waited for; the answer's JSON object, or the reason it has none.
QJsonObject call(QNetworkAccessManager& network, const QNetworkRequest& request, const QByteArray* body,
                 QString* reason)
{
    QNetworkReply* reply = body ? network.post(request, *body) : network.get(request);
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, reply, &QNetworkReply::abort);
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    timer.start(kRequestTimeoutMs);
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    const QByteArray data = reply->read(kMaxAnswerBytes);
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QNetworkReply::NetworkError error = reply->error();
    const QString errorText = reply->errorString();
    reply->deleteLater();
    QJsonParseError parse;
    const QJsonDocument doc = QJsonDocument::fromJson(data, &parse);
    if (status == 0 && error != QNetworkReply::NoError) {
        *reason = error == QNetworkReply::OperationCanceledError
                      ? QObject::tr("the account service did not answer")
                      : QObject::tr("the account service cannot be reached (%1)").arg(errorText);
        return {};
    }
    if (parse.error != QJsonParseError::NoError || !doc.isObject()) {
        *reason = QObject::tr("the account service sent an answer that is not understood");
        return {};
    }
    const QJsonObject object = doc.object();
    if (status != 200) {
        const QString code = object.value(QStringLiteral("error")).toString();
        *reason = code.isEmpty() ? QObject::tr("the account service refused (HTTP %1)").arg(status)
                                 : QObject::tr("the account service refused: %1").arg(code);
        return {};
    }
    return object;
}

} // namespace

ZYVAccountManager* ZYVAccountManager::instance()
{
    static ZYVAccountManager* manager = new ZYVAccountManager;
    return manager;
}

QString ZYVAccountManager::statusText() const
{
    return loggedIn_ ? tr("Signed in as %1").arg(userName_) : tr("Not signed in");
}

QString ZYVAccountManager::getAccountServiceName()
{
    return ui::core::SettingsManager::getSettingString(kServiceNameKey, QStringLiteral("ZYV Account"));
}

QString ZYVAccountManager::clientIdFor(const QString& serviceName)
{
    return serviceName == QLatin1String("ZYV Account") ? QStringLiteral("Hq7Wn2RcTe5YbLm8JxVa3NdZs6GuPk1E")
                                                       : QStringLiteral("Xt3Bq9LrMw6CeJh2Ya8VnDs5Gk4RzPf7");
}

QUrl ZYVAccountManager::serviceUrl()
{
    return QUrl(ui::core::SettingsManager::getSettingString(kServiceUrlKey, QString()), QUrl::StrictMode);
}

bool ZYVAccountManager::isAllowedServiceUrl(const QUrl& url)
{
    if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty())
        return false;
    if (url.scheme() == QLatin1String("https"))
        return true;
    if (url.scheme() != QLatin1String("http"))
        return false;
    const QHostAddress address(url.host());
    return url.host() == QLatin1String("localhost") || (!address.isNull() && address.isLoopback());
}

void ZYVAccountManager::failed(QWidget* parent, const QString& reason) const
{
    QZYVMessageBox::showError(parent, tr("Sign-in failed: %1").arg(reason));
}

bool ZYVAccountManager::login(QWidget* parent)
{
    bool cancelled = false;
    const QString reason = signIn(parent, &cancelled);
    if (!reason.isEmpty() && !cancelled)
        failed(parent, reason);
    return reason.isEmpty();
}

QString ZYVAccountManager::signIn(QWidget* parent, bool* cancelled)
{
    const QUrl service = serviceUrl();
    if (service.isEmpty())
        return tr("no account service is set up (the setting SignIn/ServiceUrl)");
    if (!isAllowedServiceUrl(service))
        return tr("the account service %1 is not allowed: only https, or http on this computer")
            .arg(service.toDisplayString(QUrl::RemoveUserInfo));
    const QString clientId = clientIdFor(getAccountServiceName());
    const QString state = QString::fromLatin1(randomText());
    const QByteArray verifier = randomText();
    const QString challenge = QString::fromLatin1(QCryptographicHash::hash(verifier, QCryptographicHash::Sha256)
                                                      .toBase64(QByteArray::Base64UrlEncoding
                                                                | QByteArray::OmitTrailingEquals));
    const QString redirectUri = auth::Client::registeredScheme() + QStringLiteral("://signin");

    auth::RedirectListener listener(state);
    if (!listener.listen())
        return tr("another sign-in is waiting for the browser");

    QUrl authorize = endpoint(service, QStringLiteral("/authorize"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("client_id"), clientId);
    query.addQueryItem(QStringLiteral("response_type"), QStringLiteral("code"));
    query.addQueryItem(QStringLiteral("redirect_uri"), redirectUri);
    query.addQueryItem(QStringLiteral("state"), state);
    query.addQueryItem(QStringLiteral("code_challenge"), challenge);
    query.addQueryItem(QStringLiteral("code_challenge_method"), QStringLiteral("S256"));
    authorize.setQuery(query);

    // The waiting box: modal to the user, but not a nested exec, so that the redirect (and scripted
    // input in test mode) is handled while it shows.
    QDialog box(parent);
    box.setObjectName(QStringLiteral("SignInWaitDialog"));
    box.setWindowTitle(tr("Sign In"));
    box.setWindowModality(Qt::ApplicationModal);
    auto* layout = new QVBoxLayout(&box);
    layout->addWidget(new QLabel(tr("Waiting for the sign-in in your browser…"), &box));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, &box);
    layout->addWidget(buttons);
    QEventLoop loop;
    bool timedOut = false;
    QObject::connect(buttons, &QDialogButtonBox::rejected, &loop, [&] {
        *cancelled = true;
        loop.quit();
    });
    QObject::connect(&box, &QDialog::rejected, &loop, [&] {
        *cancelled = true;
        loop.quit();
    });
    QObject::connect(&listener, &auth::RedirectListener::redirectReceived, &loop, &QEventLoop::quit);
    QTimer timeout;
    timeout.setSingleShot(true);
    QObject::connect(&timeout, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        loop.quit();
    });
    if (!QZYVOpenUrl(authorize))
        return tr("the browser cannot be opened");
    box.show();
    timeout.start(timeoutMs_);
    if (listener.receivedUrl().isEmpty())
        loop.exec();
    box.hide();
    listener.close();
    if (*cancelled)
        return tr("cancelled");
    if (timedOut || listener.receivedUrl().isEmpty())
        return tr("no answer came from the browser in time");

    const QUrlQuery back(listener.receivedUrl());
    const QString error = back.queryItemValue(QStringLiteral("error"), QUrl::FullyDecoded);
    if (!error.isEmpty())
        return tr("the account service refused: %1").arg(error);
    const QString code = back.queryItemValue(QStringLiteral("code"), QUrl::FullyDecoded);
    if (code.isEmpty())
        return tr("the browser's answer holds no sign-in code");

    QNetworkAccessManager network;
    QString reason;
    QNetworkRequest tokenRequest(endpoint(service, QStringLiteral("/token")));
    tokenRequest.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
    tokenRequest.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    QUrlQuery form;
    form.addQueryItem(QStringLiteral("grant_type"), QStringLiteral("authorization_code"));
    form.addQueryItem(QStringLiteral("client_id"), clientId);
    form.addQueryItem(QStringLiteral("code"), QString::fromLatin1(QUrl::toPercentEncoding(code)));
    form.addQueryItem(QStringLiteral("code_verifier"), QString::fromLatin1(verifier));
    form.addQueryItem(QStringLiteral("redirect_uri"), QString::fromLatin1(QUrl::toPercentEncoding(redirectUri)));
    const QByteArray formBody = form.toString(QUrl::FullyEncoded).toLatin1();
    const QJsonObject grant = call(network, tokenRequest, &formBody, &reason);
    if (!reason.isEmpty())
        return reason;
    const QByteArray token = grant.value(QStringLiteral("access_token")).toString().toLatin1();
    if (token.isEmpty() || token.size() > 4096)
        return tr("the account service sent no usable token");

    QNetworkRequest infoRequest(endpoint(service, QStringLiteral("/userinfo")));
    infoRequest.setRawHeader("Authorization", "Bearer " + token);
    infoRequest.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    const QJsonObject user = call(network, infoRequest, nullptr, &reason);
    if (!reason.isEmpty())
        return reason;
    const QString name = user.value(QStringLiteral("name")).toString();
    const QString login = user.value(QStringLiteral("login")).toString();
    if (name.isEmpty() && login.isEmpty())
        return tr("the account service sent no user");

    token_ = token;
    tokenService_ = service;
    loggedIn_ = true;
    userName_ = name.isEmpty() ? login : name;
    organisationName_ = user.value(QStringLiteral("organisation")).toString();
    orgAIAllowed_ = user.value(QStringLiteral("assistant")).toBool();
    orgAIContextAllowed_ = user.value(QStringLiteral("assistantContext")).toBool();
    Q_EMIT loginStatusChanged();
    Q_EMIT isAIAllowedChanged();
    return QString();
}

void ZYVAccountManager::logout()
{
    ZYVAccountManager* manager = instance();
    if (!manager->loggedIn_)
        return;
    if (!manager->token_.isEmpty() && isAllowedServiceUrl(manager->tokenService_)) {
        // Revoked at the service; the answer is not waited for.
        static QNetworkAccessManager* network = new QNetworkAccessManager;
        QNetworkRequest request(endpoint(manager->tokenService_, QStringLiteral("/revoke")));
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
        QNetworkReply* reply = network->post(request, "token=" + QUrl::toPercentEncoding(QString::fromLatin1(manager->token_)));
        QObject::connect(reply, &QNetworkReply::finished, reply, &QObject::deleteLater);
    }
    manager->token_.clear();
    manager->tokenService_.clear();
    manager->loggedIn_ = false;
    manager->orgAIAllowed_ = true;
    manager->orgAIContextAllowed_ = false;
    manager->userName_.clear();
    manager->organisationName_.clear();
    manager->simulatedOrgStatus_ = 0;
    manager->simulatedOrgMessage_.clear();
    Q_EMIT manager->loginStatusChanged();
    Q_EMIT manager->isAIAllowedChanged();
}

bool ZYVAccountManager::simulateSignIn(const QString& userName, const QString& organisationName)
{
    if (!ui::core::SettingsManager::instance()->testMode() || userName.isEmpty())
        return false;
    const bool changed = !loggedIn_ || userName_ != userName;
    loggedIn_ = true;
    orgAIContextAllowed_ = true;
    userName_ = userName;
    organisationName_ = organisationName;
    if (changed) {
        Q_EMIT loginStatusChanged();
        Q_EMIT isAIAllowedChanged();
    }
    return true;
}

bool ZYVAccountManager::squishSimulateOrgPermissions(bool aiEnabled, bool aiContextEnabled,
                                                     const QString& organisationName, int httpStatusCode,
                                                     const QString& errorMessage, bool backgroundCheck)
{
    if (!ui::core::SettingsManager::instance()->testMode() || !loggedIn_)
        return false;
    const bool failed = httpStatusCode != 0;
    simulatedOrgStatus_ = httpStatusCode;
    simulatedOrgMessage_ = errorMessage;
    const bool aiChanged = orgAIAllowed_ != (aiEnabled && !failed);
    const bool accountChanged = organisationName_ != organisationName
        || orgAIContextAllowed_ != (aiContextEnabled && !failed);
    organisationName_ = organisationName;
    orgAIAllowed_ = aiEnabled && !failed;
    orgAIContextAllowed_ = aiContextEnabled && !failed;
    if (failed)
        if (QZYVLogManager* log = QZYVLogManager::instance())
            log->logWarning(orgPermissionError(), QStringLiteral("Account"));
    if (backgroundCheck) {
        if (accountChanged || aiChanged) {
            Q_EMIT loginStatusChanged();
            Q_EMIT isAIAllowedChanged();
        }
    }
    return true;
}

QString ZYVAccountManager::orgPermissionError() const
{
    if (simulatedOrgStatus_ == 0)
        return QString();
    if (!simulatedOrgMessage_.isEmpty())
        return tr("The organization's permissions could not be read (HTTP %1): %2")
            .arg(simulatedOrgStatus_)
            .arg(simulatedOrgMessage_);
    return tr("The organization's permissions could not be read (HTTP %1).").arg(simulatedOrgStatus_);
}

void ZYVAccountManager::setOrgAIAllowed(bool allowed)
{
    if (orgAIAllowed_ == allowed)
        return;
    orgAIAllowed_ = allowed;
    Q_EMIT isAIAllowedChanged();
}

} // namespace ui::prompter

#include "moc_zyvaccountmanager.cpp"
