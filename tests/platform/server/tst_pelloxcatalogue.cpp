#include "zyvtest.h"

#include "server/cache.h"
#include "server/remoteformatmanager.h"
#include "server/remotepackagemanager.h"
#include "server/remotetransformermanager.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using zyv::pellox_rest_api::Cache;

// The downloaded Pellox catalogue: read when the cache is enabled, absent when missing or unreadable.
class TestPelloxCatalogue : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> cacheDir_;

    void write(const QByteArray& contents)
    {
        QDir().mkpath(Cache::folder());
        QFile file(Cache::folder() + QStringLiteral("/catalogue.json"));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(contents);
    }

private slots:
    void init()
    {
        cacheDir_ = std::make_unique<QTemporaryDir>();
        qputenv("ZYV_CACHE_DIR", cacheDir_->path().toLocal8Bit());
    }

    void cleanup()
    {
        Cache::disable();
        qunsetenv("ZYV_CACHE_DIR");
    }

    void readsEntriesAndPublishers()
    {
        write("{\"publishers\": [{\"id\": \"vx\", \"name\": \"Vornix\", \"link\": \"https://example.org\", \"trust\": "
              "5}],\n"
              "                  \"deprecatedTransformers\": [\"Old\"],\n"
              "                  \"transformers\": [{\"name\": \"acme.tools.Roads\", \"title\": \"Roads\", "
              "\"version\": 2, \"publisher\": \"vx\",\n"
              "                                    \"downloads\": 40, \"packageId\": \"acme.tools\", "
              "\"packageVersion\": \"1.2.0\",\n"
              "                                    \"dataProcessing\": [\"source\"], \"buildLimit\": 27000},\n"
              "                                   {\"name\": \"acme.tools.Roads\", \"version\": 3, \"publisher\": "
              "\"vx\", \"downloads\": 500},\n"
              "                                   \"not an object\", {\"title\": \"no name\"}],\n"
              "                  \"formats\": [{\"name\": \"ACME\", \"publisher\": \"vx\"}],\n"
              "                  \"packages\": [{\"name\": \"acme.tools\", \"title\": \"Acme Tools\", \"version\": "
              "\"1.3.0\",\n"
              "                                \"components\": {\"transformers\": [\"acme.tools.Roads\"], \"formats\": "
              "[\"ACME\"]}}]}");
        Cache::enable();
        QVERIFY(Cache::instance_);
        QCOMPARE(Cache::instance_->documents(Cache::kTransformerDocument).size(), 2);
        QCOMPARE(Cache::instance_->maxDownloadCount(), 500);
        QCOMPARE(Cache::instance_->deprecatedTransformers(), QStringList{"Old"});
        auto* transformers = zyv::pellox_rest_api::RemoteTransformerManager::instance();
        QVERIFY(transformers);
        const auto newest = transformers->transformer(
            QStringLiteral("acme.tools.Roads"), zyv::pellox_rest_api::RemoteTransformerManager::kNewestVersion, 0);
        QVERIFY(newest);
        QCOMPARE(newest->versionNumber(), 3);
        const auto second = transformers->transformer(QStringLiteral("acme.tools.Roads"), 2, 0);
        QVERIFY(second);
        QCOMPARE(second->packageName, QStringLiteral("acme.tools"));
        QVERIFY(second->inPackage);
        QCOMPARE(second->buildLimit, std::optional<int>(27000));
        QCOMPARE(transformers->publisher(*second).trustLevel, Cache::kTrustOfficial);
        QVERIFY(!transformers->transformer(QStringLiteral("ACME.TOOLS.ROADS"), -1, 0));
        QVERIFY(transformers->transformer(QStringLiteral("ACME.TOOLS.ROADS"), -1, 1));
        QVERIFY(!transformers->transformer(QStringLiteral("acme.tools.Roads"), 7, 0));
        // Look-up by name: both versions in catalogue order; other types and names hold none.
        const QList<const Cache::Document*> named =
            Cache::instance_->documentsNamed(Cache::kTransformerDocument, QStringLiteral("acme.tools.Roads"));
        QCOMPARE(named.size(), 2);
        QCOMPARE(named[0]->versionNumber(), 2);
        QCOMPARE(named[1]->versionNumber(), 3);
        QVERIFY(Cache::instance_->documentsNamed(Cache::kFormatDocument, QStringLiteral("acme.tools.Roads")).isEmpty());
        QVERIFY(Cache::instance_->documentsNamed(Cache::kTransformerDocument, QStringLiteral("Roads")).isEmpty());
        QVERIFY(zyv::pellox_rest_api::RemoteFormatManager::instance()->format(QStringLiteral("ACME")));
        QVERIFY(!zyv::pellox_rest_api::RemoteFormatManager::instance()->format(QStringLiteral("acme")));
        Cache::Document package;
        QVERIFY(zyv::pellox_rest_api::RemotePackageManager::instance()->package(QStringLiteral("acme.tools"), QString(),
                                                                                package));
        QCOMPARE(package.components.value(Cache::kFormatComponent), QStringList{"ACME"});
    }

    void badCataloguesAreLeftOut_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::newRow("malformed") << QByteArray("{\"transformers\": [");
        QTest::newRow("not an object") << QByteArray("[1, 2]");
        QTest::newRow("over 16 MiB") << QByteArray(16 * 1024 * 1024 + 10, ' ');
    }

    void badCataloguesAreLeftOut()
    {
        QFETCH(QByteArray, contents);
        write(contents);
        Cache::enable();
        QVERIFY(!Cache::instance_);
        QVERIFY(!zyv::pellox_rest_api::RemoteTransformerManager::instance());
    }

    void noFileNoCache()
    {
        Cache::enable();
        QVERIFY(!Cache::instance_);
        write("{}");
        QVERIFY(Cache::loadCatalogue());
        QVERIFY(Cache::instance_);
        Cache::disable();
        QVERIFY(!Cache::instance_);
    }
};

ZYV_TEST_MAIN(TestPelloxCatalogue)
#include "tst_pelloxcatalogue.moc"
