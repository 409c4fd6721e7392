/*
 * Turns a web address into a dataset source: open() checks the format, fetch() downloads the whole
 * document into memory, and a GeoJSON or JSON reader is then built over the bytes. tokenOf()
 * stands outside that path: its caller hands the token on as an argument. No state is kept between
 * calls, and each fetch has its own network manager. Failures found here are thrown as
 * ZYVEngineError, with the address cut down by displayAddress() wherever one is given.
 */
#include "engine/zyvwebdataset.h"

#include "engine/zyvengineerror.h"
#include "engine/zyvgeojsonreader.h"
#include "engine/zyvjsondataset.h"
#include "engine/zyvtextcodec.h"

#include "connections/connectionstorageapi.h"
#include "connections/embeddedsecret.h"
#include "wsmodel/datasetmgr.h"

#include <QtCore/QEventLoop>
#include <QtCore/QFileInfo>
#include <QtCore/QTimer>
#include <QtNetwork/QHostAddress>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>
#include <QtNetwork/QNetworkRequest>

// QUrl stores the scheme and host in lower case, so exact comparisons are enough here.
bool ZYVWebDataset::isAllowedAddress(const QUrl& url)
{
    if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty())
        return false;
    if (url.scheme() == QLatin1String("https"))
        return true;
    const QHostAddress host(url.host());
    return url.scheme() == QLatin1String("http") && (host.isLoopback() || url.host() == QLatin1String("localhost"));
}

namespace {

const QString kRefusedAddress = QStringLiteral("only https addresses, or http on this computer, are read");

} // namespace

// Looks at the prefix alone: an http address on another host counts as a web address here and is
// refused later by fetch().
bool ZYVWebDataset::isWebAddress(const QString& value)
{
    const QString v = value.trimmed();
    return v.startsWith(QLatin1String("https://"), Qt::CaseInsensitive) || v.startsWith(QLatin1String("http://"), Qt::CaseInsensitive);
}

QString ZYVWebDataset::displayAddress(const QUrl& url)
{
    return url.toDisplayString(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment);
}

QString ZYVWebDataset::tokenOf(const DatasetMgr& dataset, QString* connectionName)
{
    const QString connection = dataset.getParameterValue(dataset.getKeywordSpecificParameterName(QStringLiteral("CONNECTION")),
                                                         TLParameterOwner::kUnpackDecoded)
                                   .trimmed();
    // Set before anything can throw, so the caller can name the connection in its own message; it
    // becomes empty when the dataset names none.
    if (connectionName)
        *connectionName = connection;
    if (!connection.isEmpty()) {
        QString error;
        std::optional<ui::param::model::NamedConnection> stored;
        try {
            stored = ui::param::model::ConnectionStorageAPI().getNamedConnection(connection, &error);
        } catch (const ui::param::model::ConnectionStorageError& e) {
            error = e.message();
        }
        // The reason comes from the lookup's error argument or from the exception caught above;
        // both end in this one message.
        if (!stored)
            throw ZYVEngineError(QString(), 0, QStringLiteral("the web connection '%1' cannot be used: %2").arg(connection, error));
        for (const char* key : {"ACCESS_TOKEN", "TOKEN"}) {
            const QString token = stored->secrets.value(QLatin1String(key));
            if (!token.isEmpty())
                return token;
        }
        // A named connection without a token is an error and does not fall through to the embedded
        // parameters, which are read only when no connection is named.
        throw ZYVEngineError(QString(), 0,
                             QStringLiteral("the web connection '%1' holds no token: sign in to it first (Edit Connection...)").arg(connection));
    }
    // Embedded connection parameters: the access token, else a plain token, each sealed in the workspace.
    for (const QLatin1String suffix : {QLatin1String("ACCESS_TOKEN"), QLatin1String("_TOKEN")}) {
        for (const QString& name : dataset.parameterNames()) {
            // The second pass, for "_TOKEN", would also match a refresh token, which does not
            // authorise a request, so that name is skipped. Empty values are passed over, and the
            // first filled one decides: it opens or the call throws.
            if (!name.endsWith(suffix) || name.endsWith(QLatin1String("REFRESH_TOKEN")))
                continue;
            const QString value = dataset.getParameterValue(name, TLParameterOwner::kUnpackDecoded);
            if (value.isEmpty())
                continue;
            QString error;
            const std::optional<QString> token = ui::param::model::EmbeddedSecret::open(value, QString(), &error);
            if (!token)
                throw ZYVEngineError(QString(), 0, QStringLiteral("the embedded token %1 does not open: %2").arg(name, error));
            return *token;
        }
    }
    return QString();
}

QByteArray ZYVWebDataset::fetch(const QUrl& url, const QString& token)
{
    const QString shown = displayAddress(url);
    if (!isAllowedAddress(url))
        throw ZYVEngineError(shown, 0, QStringLiteral("only https addresses, or http on this computer, are read"));
    QNetworkAccessManager network;
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    request.setMaximumRedirectsAllowed(5);
    if (!token.isEmpty())
        request.setRawHeader("Authorization", "Bearer " + token.toUtf8());
    QNetworkReply* reply = network.get(request);
    QByteArray data;
    bool tooLarge = false;
    QEventLoop loop;
    // The size is checked as the data arrives, so an oversized document is cut off early instead
    // of filling memory. Exactly kMaxBytes (512 * 1048576 = 536870912) still passes. The flag is
    // set before abort(), which emits finished and so ends the loop.
    QObject::connect(reply, &QNetworkReply::readyRead, &loop, [&] {
        data += reply->readAll();
        if (data.size() > kMaxBytes) {
            tooLarge = true;
            reply->abort();
        }
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, reply, &QNetworkReply::abort);
    // The limit covers the whole transfer, not the gap between two chunks: a slow but steady
    // download is also cut off after 60 seconds.
    timer.start(kTimeoutMs);
    // The call blocks its caller, yet other events of this thread are still handled while the loop
    // runs.
    if (!reply->isFinished())
        loop.exec();
    if (!tooLarge)
        data += reply->readAll();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QNetworkReply::NetworkError error = reply->error();
    const QString reason = reply->errorString();
    // A timer that has fired is inactive and reports -1, so a timeout shows as a cancelled
    // operation. Passing the size limit cancels too, and tooLarge tells the two apart.
    const bool timedOut = timer.remainingTime() == 0 || (error == QNetworkReply::OperationCanceledError && !tooLarge);
    // Everything needed has been copied out of the reply by now, so it can go before any of the
    // throws below.
    delete reply;
    if (tooLarge)
        throw ZYVEngineError(shown, 0, QStringLiteral("the document is larger than %1 bytes").arg(kMaxBytes));
    if (timedOut)
        throw ZYVEngineError(shown, 0, QStringLiteral("no answer within %1 seconds").arg(kTimeoutMs / 1000));
    if (status == 401 || status == 403)
        throw ZYVEngineError(shown, 0, QStringLiteral("the service refused the connection's token (HTTP %1)").arg(status));
    // The status is 0 when no HTTP answer came at all, for instance on a refused connection; Qt's
    // own error text is given then.
    if (error != QNetworkReply::NoError || status != 200)
        throw ZYVEngineError(shown, 0, status > 0 ? QStringLiteral("the service answered HTTP %1").arg(status) : reason);
    return data;
}

std::unique_ptr<ZYVDatasetSource> ZYVWebDataset::open(const QString& format, const QString& address, const QString& token,
                                                      const QStringList& attributeOrder)
{
    const QUrl url(address.trimmed());
    const QString shown = displayAddress(url);
    // Checked before the fetch, so an unsupported format costs no network request.
    if (format != QLatin1String("GEOJSON") && format != QLatin1String("JSON"))
        throw ZYVEngineError(shown, 0, QStringLiteral("the engine reads GeoJSON and JSON documents from the web"));
    QByteArray data = fetch(url, token);
    ZYVTextCodec::checkUtf8(data, shown);
    // The feature type is the document's name, as for a file.
    if (format == QLatin1String("GEOJSON") || ZYVGeoJsonReader::isGeoJson(data))
        return std::make_unique<ZYVGeoJsonReader>(std::move(data), shown, attributeOrder);
    // completeBaseName() drops only the last suffix: a path ending in "roads.v2.json" gives the
    // feature type "roads.v2".
    return ZYVDatasetSource::of(ZYVJsonDataset::parse(data, shown, QFileInfo(url.path()).completeBaseName()));
}
