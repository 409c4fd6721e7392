#include "zyvtest.h"

#include "log/qzyvlogmanager.h"
#include "log/qzyvlogmessage.h"
#include "server/cache.h"
#include "server/remotetemplatefetcher.h"
#include "server/remotetemplatemanager.h"
#include "uicore/settingsmanager.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

using zyv::pellox_rest_api::Cache;
using zyv::pellox_rest_api::RemoteTemplateManager;
using zyv::pellox_rest_api::TemplateInfo;

namespace {

QString remoteTemplatesSha(const QByteArray& bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

} // namespace

// The examples of the downloaded catalogue: read with their publishers' trust, malformed entries left
// out with one log line, announced from the event loop, and fetched from the depot only when their
// bytes are the catalogue's.
class TestRemoteTemplates : public QObject
{
    Q_OBJECT

    static void writeCatalogue(const QJsonArray& templates)
    {
        const QJsonArray publishers{QJsonObject{{"id", "off"}, {"name", "Official"}, {"trust", 5}},
                                    QJsonObject{{"id", "ver"}, {"name", "Verified"}, {"trust", 3}}};
        QDir().mkpath(Cache::folder());
        QFile file(Cache::folder() + QStringLiteral("/catalogue.json"));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QJsonDocument(QJsonObject{{"publishers", publishers}, {"templates", templates}}).toJson());
        file.close();
        // One read of the file.
        if (Cache::isEnabled())
            Cache::loadCatalogue();
        else
            Cache::enable();
    }

    static QJsonObject entry(const QString& name, const QString& publisher, const QString& file, const QString& sha)
    {
        return QJsonObject{{"name", name}, {"publisher", publisher}, {"file", file}, {"sha256", sha},
                           {"description", "About " + name}};
    }

private slots:
    void catalogueEntries()
    {
        const QString sha = QString(64, QLatin1Char('a'));
        const QJsonArray templates{
            entry("Roads", "off", "roads.zqw", sha.toUpper()),
            entry("Parks", "ver", "parks.zqwt", sha),
            entry("Unknown publisher", "nobody", "x.zqw", sha),
            QJsonValue(42),
            entry("", "off", "a.zqw", sha),
            entry("Escapes", "off", "../etc/passwd", sha),
            entry("Folder", "off", "sub/a.zqw", sha),
            entry("Dots", "off", "..", sha),
            entry("Short hash", "off", "a.zqw", "abc"),
            entry("Not hex", "off", "a.zqw", QString(64, QLatin1Char('g'))),
        };
        QStringList warnings;
        QObject context;
        connect(QZYVLogManager::instance(), &QZYVLogManager::messageLogged, &context,
                [&warnings](const QZYVLogMessage& message) { warnings.append(message.text); });
        writeCatalogue(templates);
        QZYVLogManager::instance()->flush();
        QVERIFY(Cache::instance_);
        const QList<TemplateInfo> read = Cache::instance_->templates();
        QCOMPARE(read.size(), 3);
        QCOMPARE(read[0].name, QStringLiteral("Roads"));
        QCOMPARE(read[0].trustLevel, quint8(5));
        QCOMPARE(read[0].sha256, sha); // lower case
        QCOMPARE(read[0].metadata.value("TITLE"), QStringLiteral("Roads"));
        QCOMPARE(read[0].metadata.value("PUBLISHER_UID"), QStringLiteral("off"));
        QCOMPARE(read[0].description, QStringLiteral("About Roads"));
        QCOMPARE(read[1].trustLevel, quint8(3));
        QCOMPARE(read[2].trustLevel, quint8(0));
        // One line for all that was left out.
        QCOMPARE(warnings.size(), 1);
        QVERIFY2(warnings[0].contains(QStringLiteral("7 example entries left out")), qPrintable(warnings[0]));
    }

    // The list arrives from the event loop, also after the catalogue is read again; without a
    // catalogue a fetch ends with nothing.
    void managerAnnouncesFromTheEventLoop()
    {
        writeCatalogue({entry("Roads", "off", "roads.zqw", QString(64, QLatin1Char('b')))});
        RemoteTemplateManager* manager = RemoteTemplateManager::instance();
        QSignalSpy finished(manager, &RemoteTemplateManager::finishedRemoteFetch);
        QCOMPARE(finished.size(), 0);
        QVERIFY(finished.wait(5000));
        QVERIFY(manager->finished());
        QCOMPARE(manager->templateList().size(), 1);

        Cache::disable();
        manager->fetch();
        manager->fetch(); // one fetch at a time
        QCOMPARE(finished.size(), 1);
        QVERIFY(finished.wait(5000));
        QCOMPARE(finished.size(), 2);
        QVERIFY(manager->templateList().isEmpty());
        zyvtest::drainEvents();
        QCOMPARE(finished.size(), 2);
    }

    void fetchFromTheDepot_data()
    {
        QTest::addColumn<QString>("reference");
        QTest::addColumn<bool>("rightHash");
        QTest::addColumn<QString>("reason"); // empty: fetched
        QTest::newRow("fetched") << "roads.zqw" << true << "";
        QTest::newRow("bytes differ") << "roads.zqw" << false << "SHA-256";
        QTest::newRow("not in the depot") << "gone.zqw" << true << "not in the example depot";
        QTest::newRow("a path") << "../roads.zqw" << true << "names no file";
        QTest::newRow("dot dot") << ".." << true << "names no file";
    }
    void fetchFromTheDepot()
    {
        QFETCH(QString, reference);
        QFETCH(bool, rightHash);
        QFETCH(QString, reason);
        QTemporaryDir depot;
        const QByteArray bytes = "ZQW0001\nexample\n";
        QFile file(depot.filePath(QStringLiteral("roads.zqw")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        TemplateInfo info;
        info.name = QStringLiteral("Roads");
        info.reference = reference;
        info.sha256 = remoteTemplatesSha(rightHash ? bytes : QByteArray("other"));
        RemoteTemplateFetcher fetcher(depot.path());
        QString error;
        const QString copy = fetcher.fetch(info, &error);
        if (!reason.isEmpty()) {
            QVERIFY(copy.isEmpty());
            QVERIFY2(error.contains(reason), qPrintable(error));
            return;
        }
        QVERIFY2(!copy.isEmpty(), qPrintable(error));
        QVERIFY(QFileInfo(copy).absoluteFilePath() != QFileInfo(file.fileName()).absoluteFilePath());
        QFile fetched(copy);
        QVERIFY(fetched.open(QIODevice::ReadOnly));
        QCOMPARE(fetched.readAll(), bytes);
        QCOMPARE(QFileInfo(copy).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
        QDir(QFileInfo(copy).absolutePath()).removeRecursively();
    }

    // Without a fetcher of its own, the depot is the setting's folder, else the cache's.
    void depotFolder()
    {
        QCOMPARE(RemoteTemplateManager::depotFolder(), Cache::folder() + QStringLiteral("/depot"));
        QTemporaryDir other;
        ui::core::SettingsManager::instance()->setValue(QStringLiteral("Pellox/Depot"), other.path());
        QCOMPARE(RemoteTemplateFetcher().depot(), QDir::cleanPath(other.path()));
    }
};

ZYV_TEST_MAIN(TestRemoteTemplates)
#include "tst_remotetemplates.moc"
