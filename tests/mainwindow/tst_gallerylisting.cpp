#include "zyvtest.h"
#include "zyvtestfiles.h"

#include "editorfixture.h"

#include "gallery/qzyvtgnotifier.h"
#include "mainwindow/tlmainwindow.h"
#include "server/cache.h"

#include <QDir>

// What the main window offers the gallery and the document operations: the Pellox-catalogue state the
// application read at start-up, and the refresh of the transformer listings (reload first, then the
// folder of embedded custom transformers).
class TestGalleryListing : public QObject
{
    Q_OBJECT

private slots:
    void pelloxCatalogDownloaded_data()
    {
        QTest::addColumn<bool>("catalogue");
        QTest::newRow("no catalogue") << false;
        QTest::newRow("catalogue read") << true;
    }
    void pelloxCatalogDownloaded()
    {
        QFETCH(bool, catalogue);
        using zyv::pellox_rest_api::Cache;
        const QString file = Cache::folder() + QStringLiteral("/catalogue.json");
        if (catalogue) {
            QDir().mkpath(Cache::folder());
            QVERIFY(zyvtest::writeAll(file, "{\"transformers\": []}"));
        } else {
            QFile::remove(file);
        }
        EditorFixture e;
        QVERIFY(e.ok);
        QCOMPARE(e.window()->pelloxCatalogDownloaded(), catalogue);
        QCOMPARE(e.window()->property("pelloxCatalogDownloaded").toBool(), catalogue);
    }

    void refreshXformListing()
    {
        EditorFixture e;
        QVERIFY(e.ok);
        QStringList emitted;
        QObject context;
        QZYVTgNotifier* notifier = QZYVTgNotifier::instance();
        connect(notifier, &QZYVTgNotifier::transformerReloadRequested, &context, [&] { emitted << "reload"; });
        connect(notifier, &QZYVTgNotifier::rebuildEmbeddedFolder, &context,
                [&](bool newWorkspace) { emitted << (newWorkspace ? "rebuild new" : "rebuild"); });
        e.window()->refreshXformListing();
        QCOMPARE(emitted, (QStringList{"reload", "rebuild"}));
    }
};

ZYV_TEST_MAIN(TestGalleryListing)
#include "tst_gallerylisting.moc"
