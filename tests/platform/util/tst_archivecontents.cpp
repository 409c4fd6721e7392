/*
 * Puts a regular file, a symbolic link to it and a named pipe in a temporary folder, passes them
 * to addFiles mixed with absent paths and repeats, and compares both the accepted and the missing
 * lists.
 */
#include "zyvtest.h"

#include "util/zyvarchivecontents.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

// The check of files for an archive: regular files pass (each once), anything else is listed as missing,
// each once, in the order given.
class TestArchiveContents : public QObject
{
    Q_OBJECT

private slots:
    void missingFilesAreListed()
    {
        QTemporaryDir dir;
        const QString a = dir.filePath(QStringLiteral("a.csv"));
        QFile file(a);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        const QString link = dir.filePath(QStringLiteral("link.csv"));
        QVERIFY(QFile::link(a, link));
        const QString pipe = dir.filePath(QStringLiteral("pipe"));
        QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        const QString gone = dir.filePath(QStringLiteral("gone.csv"));

        ZYVArchiveContents contents;
        vxk::UStringArray missing;
        // a and gone come twice and the last entry has no name: eight entries give four missing
        // and two accepted. The link passes under its own path.
        const QStringList asked{a, gone, dir.path(), pipe, link, a, gone, QString()};
        QVERIFY(!contents.addFiles(vxk::UStringArray::fromQStringList(asked), missing, true));
        QCOMPARE(missing.toQStringList(), (QStringList{gone, dir.path(), pipe, QString()}));
        QCOMPARE(contents.files(), (QStringList{a, link}));

        vxk::UStringArray none;
        // a was accepted before; asking again still succeeds and reports nothing missing.
        QVERIFY(contents.addFiles(vxk::UStringArray::fromQStringList({a}), none, false));
        QVERIFY(none.empty());
    }
};

ZYV_TEST_MAIN(TestArchiveContents)
#include "tst_archivecontents.moc"
