/*
 * Copies a definition into the user's folder, starts TLApp and loads the gallery once, then gives
 * each query to a fresh item model, waits for its searchUpdated signal and looks for the name
 * among the rows under its search index.
 */
#include "zyvtest.h"

#include "app/tlapp.h"
#include "catalogue/resourcedirectories.h"
#include "gallery/qzyvtgitemmodel.h"
#include "gallery/qzyvtgutilities.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>

namespace {

// Compares the whole display text, case included, and looks at the direct children of parent
// alone: a match deeper in the tree is not found, and a parent without rows gives false.
bool gsuListed(const QAbstractItemModel& model, const QModelIndex& parent, const QString& text)
{
    for (int row = 0; row < model.rowCount(parent); ++row)
        if (model.index(row, 0, parent).data().toString() == text)
            return true;
    return false;
}

} // namespace

// The gallery's search finds a transformer the user installed (RoadCleaner, in the user's folder) by its
// name as typed, whole or in part and in any case, as it finds it by its initials.
class TestGallerySearchUser : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        const QString user = ZYV_userResourceDirectory(ResourceType::Transformer);
        QVERIFY(QDir().mkpath(user));
        QVERIFY(QFile::copy(zyvtest::sourceDir() + QStringLiteral("/tests/platform/catalogue/fixtures/user/RoadCleaner.zqx"),
                            user + QStringLiteral("/RoadCleaner.zqx")));
        app_ = std::make_unique<TLApp>();
        app_->commandLineInfo().parseCommandLine(QStringList{QStringLiteral("zyvtrellan")});
        QVERIFY(app_->initialize());
        QZYVTgUtilities::instance()->loadTransformers();
        QVERIFY(QZYVTgUtilities::instance()->transformers().contains(QStringLiteral("RoadCleaner")));
    }
    void cleanupTestCase() { app_.reset(); }

    void foundByItsName_data()
    {
        QTest::addColumn<QString>("query");
        QTest::newRow("the whole name") << "RoadCleaner";
        QTest::newRow("in lower case") << "roadcleaner";
        QTest::newRow("part of it") << "Cleaner";
        QTest::newRow("its initials") << "RC";
    }
    void foundByItsName()
    {
        QFETCH(QString, query);
        QZYVTgItemModel model;
        // The spy has to exist before search() is called, because the signal may be emitted during
        // that call. In that case the count is already above zero and wait() is skipped; otherwise
        // wait() runs the event loop until the signal comes or its time is up.
        QSignalSpy updated(&model, &QZYVTgItemModel::searchUpdated);
        model.search(query);
        QVERIFY(updated.count() > 0 || updated.wait());
        QVERIFY(gsuListed(model, model.searchIndex(), QStringLiteral("RoadCleaner")));
    }

private:
    std::unique_ptr<TLApp> app_;
};

ZYV_TEST_MAIN(TestGallerySearchUser)
#include "tst_gallerysearchuser.moc"
