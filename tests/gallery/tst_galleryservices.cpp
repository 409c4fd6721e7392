/*
 * Writes a small catalogue.json into the cache's folder, enables the cache and checks the lists
 * that QZYVTgUtilities derives from it. init() writes the same catalogue and enables the cache
 * before each test, and cleanup() disables it, so a test may replace the file or switch the cache
 * off without affecting the next one. The recent list comes from the settings instead, where its
 * test stores the values first.
 */
#include "zyvtest.h"

#include "gallery/qzyvtgnotifier.h"
#include "gallery/qzyvtgutilities.h"
#include "server/cache.h"
#include "server/remotetransformermanager.h"
#include "uicore/settingsmanager.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>
#include <QSignalSpy>

using zyv::pellox_rest_api::Cache;

namespace {

// The publisher is given by its id. It need not be among the catalogue's publishers: "Fresh" with
// the publisher "none" is still listed.
QJsonObject entry(const QString& name, const QString& publisher, const QStringList& tags = {}, bool hidden = false)
{
    return {
        {"name", name}, {"publisher", publisher}, {"categories", QJsonArray::fromStringList(tags)}, {"hidden", hidden}};
}

// Replaces the whole catalogue, since Truncate drops the former contents. The file is closed when
// the function returns, so the bytes are written out before the caller enables or refreshes the
// cache.
void writeCatalogue(const QJsonObject& catalogue)
{
    QDir().mkpath(Cache::folder());
    QFile file(Cache::folder() + QStringLiteral("/catalogue.json"));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QJsonDocument(catalogue).toJson());
}

} // namespace

// The list services of the gallery: catalogue, recent list and the Pellox catalogue with its hiding rule.
class TestGalleryServices : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        QJsonArray publishers;
        for (int trust = 0; trust <= 6; ++trust)
            publishers.append(QJsonObject{{"id", QStringLiteral("p%1").arg(trust)},
                                          {"name", QStringLiteral("P%1").arg(trust)},
                                          {"trust", trust}});
        // The entries are picked for the rules under test: Creator shares its name with a native
        // transformer, Roads appears twice, Secret is hidden, and the tags mix upper and lower
        // case.
        writeCatalogue({{"publishers", publishers},
                        {"deprecatedTransformers", QJsonArray{"OldTool"}},
                        {"transformers",
                         QJsonArray{entry("Creator", "p5"), entry("Roads", "p1", {"abe"}),
                                    entry("Roads", "p2", {"Abd"}), entry("Bridges", "p4", {"abc"}),
                                    entry("Tunnels", "p3"), entry("Secret", "p5", {}, true), entry("Odd", "p6")}}});
        Cache::enable();
        QVERIFY(Cache::instance_);
    }

    // Also runs after the test that has disabled the cache itself, so calling disable() a second
    // time has to be harmless.
    void cleanup() { Cache::disable(); }

    void notifierIsOne() { QCOMPARE(QZYVTgNotifier::instance(), QZYVTgNotifier::instance()); }

    void catalogueLists()
    {
        QZYVTgUtilities* gallery = QZYVTgUtilities::instance();
        const QList<QString> names = gallery->transformers();
        QVERIFY(names.contains(QStringLiteral("AttributeManager")));
        QCOMPARE(QSet<QString>(names.begin(), names.end()).size(), names.size());
        QVERIFY(gallery->transformerConfiguration(QStringLiteral("Creator")));
        QVERIFY(!gallery->transformerConfiguration(QStringLiteral("NoSuchThing")));
        QCOMPARE(gallery->transformerConfigurationFromAlias(QStringLiteral("FeatureCreator")),
                 gallery->transformerConfiguration(QStringLiteral("Creator")));
        QVERIFY(!gallery->transformerConfigurationFromAlias(QStringLiteral("NoSuchAlias")));
        QVERIFY(gallery->subDocuments().isEmpty());
        QVERIFY(gallery->searchSubDocuments(QString()).isEmpty());
    }

    void recentListStopsAtAGap()
    {
        std::unique_ptr<QSettings> settings(ui::core::SettingsManager::getTrellanSettings(nullptr));
        settings->beginGroup(QStringLiteral("Xform Recently Used"));
        settings->setValue(QStringLiteral("recent0"), QStringLiteral("Tester"));
        settings->setValue(QStringLiteral("recent1"), QStringLiteral("Sorter"));
        // Reading goes up from recent0 and ends at the first absent number. As recent2 is not set,
        // Counter is left out although it is stored.
        settings->setValue(QStringLiteral("recent3"), QStringLiteral("Counter"));
        settings->sync();
        QCOMPARE(QZYVTgUtilities::instance()->recentTransformers(), (QList<QString>{"Tester", "Sorter"}));
    }

    void pelloxHidingAndOrder()
    {
        QZYVTgUtilities* gallery = QZYVTgUtilities::instance();
        QVERIFY(gallery->remoteAvailable());
        // Creator is a native transformer and Secret is hidden: both left out; Roads once.
        QCOMPARE(gallery->remoteTransformers(), (QList<QString>{"Roads", "Bridges", "Tunnels", "Odd"}));
        // The filter goes by the tags of the single entry, and "abe" belongs to the first Roads.
        // The tag list is sorted without regard to case: a case-sensitive sort would put "Abd"
        // before "abc".
        QCOMPARE(gallery->remoteTransformers(QStringLiteral("abe")), QList<QString>{"Roads"});
        QCOMPARE(gallery->remoteTransformerTags(), (QList<QString>{"abc", "Abd", "abe"}));
        // The search does not leave out native names as the plain list does, and it matches a part
        // of the name in any case. The deprecated names below are compared with case.
        QVERIFY(gallery->searchRemoteTransformers(QStringLiteral("crea")).contains(QStringLiteral("Creator")));
        QVERIFY(gallery->isRemoteTransformerDeprecated(QStringLiteral("OldTool")));
        QVERIFY(!gallery->isRemoteTransformerDeprecated(QStringLiteral("oldtool")));
    }

    void pelloxTrustGroups()
    {
        // Roads, listed under p1 and p2, counts for the first of them, so there is no group 2.
        // Bridges has trust 4 but is grouped with Tunnels under 3. Group 5 is absent because its
        // entries are the native Creator and the hidden Secret: a group left with nothing to show
        // is not in the map.
        const auto groups = QZYVTgUtilities::instance()->remoteTransformersByTrustLevel();
        QCOMPARE(groups.value(Cache::PublisherTrustLevel(1)), QList<QString>{"Roads"});
        QCOMPARE(groups.value(Cache::PublisherTrustLevel(3)), (QList<QString>{"Bridges", "Tunnels"}));
        QCOMPARE(groups.value(Cache::PublisherTrustLevel(6)), QList<QString>{"Odd"});
        QVERIFY(!groups.contains(Cache::PublisherTrustLevel(5)));
        QVERIFY(!groups.contains(Cache::PublisherTrustLevel(2)));
    }

    void withoutCacheEverythingIsEmpty()
    {
        Cache::disable();
        QZYVTgUtilities* gallery = QZYVTgUtilities::instance();
        QVERIFY(!gallery->remoteAvailable());
        QVERIFY(gallery->remoteTransformers().isEmpty());
        QVERIFY(gallery->remoteTransformersByTrustLevel().isEmpty());
        QVERIFY(gallery->remoteTransformerTags().isEmpty());
        QVERIFY(!gallery->isRemoteTransformerDeprecated(QStringLiteral("OldTool")));
        QVERIFY(gallery->searchRemoteTransformers(QStringLiteral("r")).isEmpty());
    }

    void refreshRereadsTheCatalogue()
    {
        auto* manager = zyv::pellox_rest_api::RemoteTransformerManager::instance();
        QVERIFY(manager);
        QSignalSpy changed(manager, &zyv::pellox_rest_api::DocumentManager::documentsChanged);
        writeCatalogue({{"transformers", QJsonArray{entry("Fresh", "none")}}});
        // The signal is counted right after the call, without waiting, so the refresh has to emit
        // it once before it returns.
        QZYVTgUtilities::instance()->refreshRemoteTransformers();
        QCOMPARE(changed.count(), 1);
        QCOMPARE(QZYVTgUtilities::instance()->remoteTransformers(), QList<QString>{"Fresh"});
    }
};

ZYV_TEST_MAIN(TestGalleryServices)
#include "tst_galleryservices.moc"
