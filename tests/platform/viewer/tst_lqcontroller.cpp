#include "zyvtest.h"

#include "toolkit/tempfiles.h"
#include "viewer/qzyvjsonviewspacesaver.h"
#include "viewer/qzyvlqcontroller.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUrl>

namespace {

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
        const QString inside = temp + QStringLiteral("/viewer-copy.csv");
        const QString outside = userFolder.filePath(QStringLiteral("mine.csv"));
        const QString link = temp + QStringLiteral("/viewer-link.csv");
        QVERIFY(writeViewerFile(inside));
        QVERIFY(writeViewerFile(outside));
        QFile::remove(link);
        QVERIFY(QFile::link(outside, link));

        QZYVLQController controller;
        controller.receiveMessage(QStringList{QStringLiteral("--delete-on-close"), inside, outside, link,
                                              QStringLiteral("--unknown"), userFolder.filePath(QStringLiteral("gone.csv"))}
                                      .join(QLatin1Char('\n')));
        QCOMPARE(controller.openedFiles(), (QStringList{inside, outside, link}));
        QVERIFY(controller.window());
        controller.openFile(outside); // already open: listed once
        QCOMPARE(controller.openedFiles().size(), 3);

        QCOMPARE(controller.deleteMarkedFiles(), 1);
        QVERIFY(!QFileInfo::exists(inside));
        QVERIFY(QFileInfo::exists(outside));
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
        viewspace.addDataset(0, QStringLiteral("KDQ"), QStringLiteral("viewer-viewspace-copy.kdq"), {});
        viewspace.setCleanupDatasets(true);
        const QString file = temp + QStringLiteral("/viewer-space.qzt");
        QZYVJsonViewspaceSaver saver;
        QVERIFY(saver.saveToFile(QUrl::fromLocalFile(file), viewspace));

        QZYVLQController controller;
        controller.openFile(file);
        QCOMPARE(controller.openedFiles(), (QStringList{file, QFileInfo(copy).absoluteFilePath()}));
        QCOMPARE(controller.deleteMarkedFiles(), 1);
        QVERIFY(!QFileInfo::exists(copy));
        QVERIFY(QFileInfo::exists(file)); // opened from the desktop: the viewspace itself stays
        QFile::remove(file);
    }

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
};

ZYV_TEST_MAIN(TestLQController)
#include "tst_lqcontroller.moc"
