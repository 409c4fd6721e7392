/*
 * Checks which files the controller opens, which of them it deletes, how the embedded view's
 * datasets are ordered and saved, and how its background map follows the options. Files come in
 * through receiveMessage() or openFile(); a flag in the message or in a viewspace marks them, and
 * deleteMarkedFiles() later removes the marked ones that qualify and returns their number.
 * Embedded datasets are handled by the ids that addDataset() returns. Several tests write into the
 * product's temporary folder, which outlives them, so they use distinct names and remove what
 * would be left there.
 */
#include "zyvtest.h"

#include "toolkit/tempfiles.h"
#include "uicore/backgroundmapsettings.h"
#include "viewer/qzyvjsonviewspacesaver.h"
#include "viewer/qzyvlqcontroller.h"
#include "viewer/qzyvlqmapview.h"

#include <QDir>
#include <QFile>
#include <QTabWidget>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QUrl>

namespace {

// True only if the single byte was written. The content is no real table or store, which is enough
// where only opening, listing and deleting are checked.
bool writeViewerFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write("x") == 1;
}

} // namespace

class TestLQController : public QObject
{
    Q_OBJECT

private slots:
    // Forwarded arguments open their files; delete-on-close removes only what lies inside the product's
    // temporary folder, never a user's file elsewhere, not even through a link placed in that folder.
    void deleteOnCloseKeepsFilesOutsideTheTemporaryFolder()
    {
        QTemporaryDir userFolder;
        QVERIFY(userFolder.isValid());
        const QString temp = vxk::zyvTempDir();
        QVERIFY(!temp.isEmpty());
        // The three paths cover the cases: a file in the temporary folder, one elsewhere, and a
        // link that lies in the folder but leads out of it.
        const QString inside = temp + QStringLiteral("/viewer-copy.csv");
        const QString outside = userFolder.filePath(QStringLiteral("mine.csv"));
        const QString link = temp + QStringLiteral("/viewer-link.csv");
        QVERIFY(writeViewerFile(inside));
        QVERIFY(writeViewerFile(outside));
        // A link left by an earlier run would make QFile::link() fail, as it doesn't overwrite.
        // Removing a link leaves its target alone.
        QFile::remove(link);
        QVERIFY(QFile::link(outside, link));

        QZYVLQController controller;
        // The message holds one argument per line. An unknown option and a path that doesn't exist
        // are passed over without stopping the rest.
        controller.receiveMessage(QStringList{QStringLiteral("--delete-on-close"), inside, outside, link,
                                              QStringLiteral("--unknown"), userFolder.filePath(QStringLiteral("gone.csv"))}
                                      .join(QLatin1Char('\n')));
        // The link is listed under its own path, beside the file it leads to, so listing doesn't
        // resolve links.
        QCOMPARE(controller.openedFiles(), (QStringList{inside, outside, link}));
        QVERIFY(controller.window());
        controller.openFile(outside); // already open: listed once
        QCOMPARE(controller.openedFiles().size(), 3);

        // All three files came with the flag, but only the first qualifies. Judging the link by
        // its path text alone would give 2 here.
        QCOMPARE(controller.deleteMarkedFiles(), 1);
        QVERIFY(!QFileInfo::exists(inside));
        QVERIFY(QFileInfo::exists(outside));
        // Asks about the link itself, whereas exists() follows a link to its target.
        QVERIFY(QFileInfo(link).isSymLink());
        QFile::remove(link);
    }

    // A viewspace opens its datasets; its clean-up flag marks them for deletion like --delete-on-close.
    void viewspaceOpensItsDatasets()
    {
        const QString temp = vxk::zyvTempDir();
        const QString copy = temp + QStringLiteral("/viewer-viewspace-copy.kdq");
        QVERIFY(writeViewerFile(copy));
        QZYVViewspace viewspace;
        viewspace.setWorkingDirectory(temp);
        // The dataset is named relative to the working directory set above, and the controller has
        // to list it by its absolute path.
        viewspace.addDataset(0, QStringLiteral("KDQ"), QStringLiteral("viewer-viewspace-copy.kdq"), {});
        viewspace.setCleanupDatasets(true);
        const QString file = temp + QStringLiteral("/viewer-space.qzt");
        QZYVJsonViewspaceSaver saver;
        QVERIFY(saver.saveToFile(QUrl::fromLocalFile(file), viewspace));

        QZYVLQController controller;
        controller.openFile(file);
        // The viewspace file comes first, then the dataset it names.
        QCOMPARE(controller.openedFiles(), (QStringList{file, QFileInfo(copy).absoluteFilePath()}));
        QCOMPARE(controller.deleteMarkedFiles(), 1);
        QVERIFY(!QFileInfo::exists(copy));
        QVERIFY(QFileInfo::exists(file)); // opened from the desktop: the viewspace itself stays
        QFile::remove(file);
    }

    // A folder of the temporary folder that held deleted files (a run's inspection output handed to the
    // viewer) goes once empty; one that still holds other files stays.
    void deleteOnCloseRemovesTheFolderItEmptied()
    {
        const QString temp = vxk::zyvTempDir();
        // QTemporaryDir replaces the XXXXXX with a unique ending, so both folders lie directly in
        // the product's temporary folder and can't clash with those of another run.
        QTemporaryDir emptied(temp + QStringLiteral("/tl-inspectors-XXXXXX"));
        QTemporaryDir shared(temp + QStringLiteral("/viewer-shared-XXXXXX"));
        QVERIFY(emptied.isValid() && shared.isValid());
        const QString output = emptied.filePath(QStringLiteral("inspector.kdq"));
        const QString copy = shared.filePath(QStringLiteral("copy.csv"));
        const QString other = shared.filePath(QStringLiteral("other.csv"));
        QVERIFY(writeViewerFile(output) && writeViewerFile(copy) && writeViewerFile(other));

        QZYVLQController controller;
        // Only output and copy are named. The first is alone in its folder, while the second has
        // other.csv beside it, which was never handed over and so keeps that folder in place.
        controller.receiveMessage(QStringList{QStringLiteral("--delete-on-close"), output, copy}.join(QLatin1Char('\n')));
        // Counts files only: the folder that goes with them doesn't make it 3.
        QCOMPARE(controller.deleteMarkedFiles(), 2);
        QVERIFY(!QFileInfo::exists(emptied.path()));
        QVERIFY(QFileInfo::exists(other));
        QVERIFY(QFileInfo(temp).isDir()); // the temporary folder itself stays
    }

    // The embedded view lists its datasets' files in its order (or the current one alone) and saves them,
    // with their formats and parameters, as an owner-only viewspace that asks for no clean-up.
    void embeddedViewIsSavedAsAViewspace()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString roads = folder.filePath(QStringLiteral("roads.kdq"));
        const QString points = folder.filePath(QStringLiteral("points.csv"));
        QFile store(roads);
        QVERIFY(store.open(QIODevice::WriteOnly));
        store.write("{\"featureType\":\"roads\",\"attributes\":[{\"name\":\"id\",\"type\":\"int64\"}],\"geometry\":\"none\"}\n"
                    "{\"attributes\":{\"id\":1}}\n");
        store.close();
        QFile csv(points);
        QVERIFY(csv.open(QIODevice::WriteOnly));
        csv.write("id\n1\n");
        csv.close();

        QZYVLQController controller;
        QCOMPARE(controller.getDatasetsFromCurrentView(false), QStringList());
        // The id identifies the dataset in later calls for ordering and removal; the path isn't
        // used for that. The two strings are format parameters that must come back unchanged from
        // the saved viewspace.
        const QUuid first = controller.addDataset(QStringLiteral("KDQ"), roads, {QStringLiteral("A"), QStringLiteral("1")});
        const QUuid second = controller.addDataset(QStringLiteral("CSV"), points);
        QVERIFY(!first.isNull() && !second.isNull());
        QCOMPARE(controller.getDatasetsFromCurrentView(false), (QStringList{roads, points}));
        // With true, only the current dataset is listed, here the one added last.
        QCOMPARE(controller.getDatasetsFromCurrentView(true), QStringList{points});
        // Takes the ids in the wanted order; naming the second first turns roads, points into
        // points, roads.
        controller.updateDatasetRelativeOrder({second, first});
        QCOMPARE(controller.getDatasetsFromCurrentView(false), (QStringList{points, roads}));

        const QString file = folder.filePath(QStringLiteral("view.qzt"));
        QVERIFY(controller.saveViewspace(file));
        // Masks out the owner's bits, so the comparison holds only if neither group nor others may
        // read or write the file.
        QCOMPARE(QFile::permissions(file) & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
                 QFile::Permissions());
        const std::optional<QZYVViewspace> saved = QZYVJsonViewspaceSaver::loadFromFile(file);
        QVERIFY(saved);
        QCOMPARE(saved->viewCount(), 1);
        const QList<QZYVViewspace::Dataset> datasets = saved->datasets(0);
        QCOMPARE(datasets.size(), 2);
        // The saved order is that of the view after reordering, not the order of adding: the CSV
        // comes first, with no parameters.
        QCOMPARE(datasets.at(0), (QZYVViewspace::Dataset{QStringLiteral("CSV"), points, {}}));
        QCOMPARE(datasets.at(1), (QZYVViewspace::Dataset{QStringLiteral("KDQ"), roads, {QStringLiteral("A"), QStringLiteral("1")}}));
        QVERIFY(!saved->cleanupDatasets());

        controller.removeDataset(second);
        QCOMPARE(controller.getDatasetsFromCurrentView(false), QStringList{roads});
        // The folder "missing" doesn't exist. Saving reports failure and doesn't create it.
        QVERIFY(!controller.saveViewspace(folder.filePath(QStringLiteral("missing/view.qzt"))));
    }

    // Lying in the temporary folder isn't enough for deletion: without the flag the file is not
    // marked, so the count is 0 and the test has to remove it itself.
    void filesFromTheDesktopAreNotDeleted()
    {
        const QString inside = vxk::zyvTempDir() + QStringLiteral("/viewer-desktop.csv");
        QVERIFY(writeViewerFile(inside));
        QZYVLQController controller;
        controller.openFile(inside);
        QCOMPARE(controller.deleteMarkedFiles(), 0);
        QVERIFY(QFileInfo::exists(inside));
        QFile::remove(inside);
    }

    // The embedded view starts with the background map chosen in the options and follows later choices;
    // no file, no extent, an unreadable file or one too large leaves none.
    void backgroundMapFromTheOptions()
    {
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("map.png"));
        QImage image(4, 4, QImage::Format_ARGB32);
        image.fill(Qt::darkGreen);
        QVERIFY(image.save(file));
        // Set before the controller is built, so the first checks show the map it starts with; the
        // later calls show that it follows changes.
        ui::core::backgroundmap::set(file, QRectF(0, 0, 10, 10));
        QZYVLQController controller;
        auto* view = qobject_cast<QZYVLQMapView*>(controller.displayWidget());
        QVERIFY(view);
        QVERIFY(controller.hasBackgroundMap());
        QCOMPARE(view->backgroundExtent(), QRectF(0, 0, 10, 10));
        ui::core::backgroundmap::set(file, QRectF(5, 5, 20, 20));
        // Nothing is called on the controller in between: the change reaches the view before set()
        // returns.
        QCOMPARE(view->backgroundExtent(), QRectF(5, 5, 20, 20));
        // A valid extent without a file clears the map, and so does a valid file with a null
        // extent below. Both are needed for a map.
        ui::core::backgroundmap::set(QString(), QRectF(5, 5, 20, 20));
        QVERIFY(!controller.hasBackgroundMap());
        ui::core::backgroundmap::set(file, QRectF());
        QVERIFY(!controller.hasBackgroundMap());
        ui::core::backgroundmap::set(folder.filePath(QStringLiteral("missing.png")), QRectF(0, 0, 1, 1));
        QVERIFY(!controller.hasBackgroundMap());
        // The map is gone and the error names the file, so a failed choice doesn't leave the
        // previous picture standing.
        QVERIFY(controller.lastError().contains(QStringLiteral("missing.png")));
        // A header that claims more pixels than may be held is refused before decoding.
        const QString huge = folder.filePath(QStringLiteral("huge.svg"));
        QFile svg(huge);
        QVERIFY(svg.open(QIODevice::WriteOnly));
        // A few dozen bytes that claim 20000 x 20000, or 400 million pixels. At 4 bytes each that
        // would be 1.6 GB once decoded, so the limit has to look at the claimed size and not at
        // the file's.
        svg.write("<svg xmlns='http://www.w3.org/2000/svg' width='20000' height='20000'/>");
        svg.close();
        ui::core::backgroundmap::set(huge, QRectF(0, 0, 1, 1));
        QVERIFY(!controller.hasBackgroundMap());
        QVERIFY(controller.lastError().contains(QStringLiteral("too large")));
        // Cleared on request, the choice in the options stays.
        ui::core::backgroundmap::set(file, QRectF(0, 0, 1, 1));
        controller.clearBackgroundMap();
        QVERIFY(!controller.hasBackgroundMap());
        // Clearing acts on the view alone; the options still name the file.
        QCOMPARE(ui::core::backgroundmap::image(), file);
        // No host layout took the view in this test, so it is deleted by hand. This has to come
        // last, because the view pointer above refers to the same widget.
        delete controller.displayWidget();
    }
};

ZYV_TEST_MAIN(TestLQController)
#include "tst_lqcontroller.moc"
