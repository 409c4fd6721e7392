/*
 * Exercises vxk::AtomicFile on real files in temporary folders, through its one-call forms
 * writeFile and copyFile and through an object that is opened, written and committed. The tests
 * set up a state on disk, make a save succeed or fail, and look at the folder again with small
 * helpers built on QFile, QDir and lstat, so that the class is not checked by its own code. What
 * they hold it to is that the target changes at commit and not before, and that a failed or
 * dropped save leaves no stray file.
 */
#include "zyvfilesizelimit.h"
#include "zyvtest.h"

#include "toolkit/atomicfile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <cerrno>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Gives a marker instead of empty bytes when the file cannot be opened, so a missing or unreadable
// file is not mistaken for an empty one.
QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// True only when write() took the whole array. The QFile closes, and so flushes, on leaving the
// function, so the caller can read the file at once.
bool writePlainFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Uses lstat, so a symbolic link answers with its own mode and not its target's. The mask drops
// the file type, and a failed call gives mode_t(-1), which no masked mode can equal.
mode_t fileModeOf(const QString& path)
{
    struct stat info = {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : mode_t(-1);
}

// Hidden and system entries are asked for so that a leftover dot file, a FIFO or a dangling link
// is listed too. Sorting by name makes the list comparable with a fixed one.
QStringList entriesOf(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

class TestAtomicFile : public QObject
{
    Q_OBJECT

private slots:
    // However the bytes reach the file (at once, by a writer that never looks at what write() answers, or
    // copied from another file), a disk that cannot take them fails the save with the system's reason, keeps
    // the old file byte for byte and leaves nothing else behind.
    void fullDiskKeepsTheOldFile_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("whole") << "whole";
        QTest::newRow("streamed without checks") << "streamed";
        QTest::newRow("copied") << "copied";
    }
    void fullDiskKeepsTheOldFile()
    {
        QFETCH(QString, how);
        QTemporaryDir dir;
        // The source lives in a folder of its own, so the listing at the end can expect the target
        // alone in dir.
        QTemporaryDir sources;
        const QString target = dir.filePath(QStringLiteral("target.json"));
        const QString source = sources.filePath(QStringLiteral("source"));
        // 262144 bytes, 64 times the limit of 4096 set below, so neither the write nor the copy
        // can fit.
        const QByteArray big(256 * 1024, 'y');
        QVERIFY(writePlainFile(target, "former"));
        QVERIFY(writePlainFile(source, big));

        // Starts with the value that fails the test, so success has to be denied by the save
        // itself.
        bool saved = true;
        QString reason;
        {
            // Set up only after the plain files exist, since the source is itself larger than the
            // limit. A write past a file-size limit fails with EFBIG, which plays the full disk
            // here.
            const zyvtest::FileSizeLimit full(4096);
            if (how == QLatin1String("whole")) {
                saved = vxk::AtomicFile::writeFile(target, big, &reason);
            } else if (how == QLatin1String("copied")) {
                saved = vxk::AtomicFile::copyFile(source, target, &reason);
            } else {
                vxk::AtomicFile file(target);
                QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Text));
                QTextStream out(&file);
                // Each line has at least 7 bytes, so 20000 of them are well over 4096. No write is
                // checked on the way, so the file has to remember the failure until commit().
                for (int i = 0; i < 20000; ++i)
                    out << "line " << i << '\n';
                // The stream has a buffer of its own. Without this flush its tail would reach the
                // file only when the stream is destroyed, after commit().
                out.flush();
                saved = file.commit();
                // Read after the failed commit(), so the first cause has to outlast it, both as
                // text and as errno.
                reason = file.errorString();
                QCOMPARE(file.systemError(), EFBIG);
            }
        }
        QVERIFY2(!saved, "a cut file was taken for a save");
        QCOMPARE(reason, QString::fromLocal8Bit(std::strerror(EFBIG)));
        QCOMPARE(contentsOf(target), QByteArray("former"));
        QCOMPARE(entriesOf(dir.path()), QStringList{QStringLiteral("target.json")});
    }

    // The same calls, with room on the disk, replace the file whole.
    void savesWhole()
    {
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("target"));
        const QString source = dir.filePath(QStringLiteral("source"));
        QVERIFY(writePlainFile(source, QByteArray(200 * 1024, 's')));
        QString reason;
        QVERIFY2(vxk::AtomicFile::writeFile(target, "first"), qPrintable(reason));
        QCOMPARE(contentsOf(target), QByteArray("first"));
        QVERIFY2(vxk::AtomicFile::copyFile(source, target, &reason), qPrintable(reason));
        QCOMPARE(contentsOf(target), QByteArray(200 * 1024, 's'));
        {
            vxk::AtomicFile file(target);
            QVERIFY(file.open());
            QCOMPARE(file.write("third"), qint64(5));
            // Until the commit the old contents are what a reader sees.
            QCOMPARE(contentsOf(target), QByteArray(200 * 1024, 's'));
            QVERIFY2(file.commit(), qPrintable(file.errorString()));
        }
        QCOMPARE(contentsOf(target), QByteArray("third"));
        // Not committed: dropped, the old file kept.
        {
            vxk::AtomicFile file(target);
            QVERIFY(file.open());
            file.write("never");
        }
        QCOMPARE(contentsOf(target), QByteArray("third"));
        // Neither the commits nor the dropped file left anything behind. The extra parentheses
        // keep the macro from taking the comma in the braces for the end of an argument.
        QCOMPARE(entriesOf(dir.path()), (QStringList{QStringLiteral("source"), QStringLiteral("target")}));
    }

    // Only a regular file, or nothing, is replaced: a link, what it points at, a pipe and a folder stay
    // as they are, and the refusal says why.
    void replacesOnlyRegularFiles_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("symbolic link") << "link";
        QTest::newRow("dangling link") << "dangling";
        QTest::newRow("FIFO") << "fifo";
        QTest::newRow("folder") << "folder";
    }
    void replacesOnlyRegularFiles()
    {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("target"));
        const QString pointed = dir.filePath(QStringLiteral("pointed"));
        if (kind == QLatin1String("link")) {
            QVERIFY(writePlainFile(pointed, "pointed at"));
            QVERIFY(QFile::link(pointed, target));
        } else if (kind == QLatin1String("dangling")) {
            // The file pointed at is not created, so a save that followed the link would bring it
            // into being; the check further down looks for that.
            QVERIFY(QFile::link(pointed, target));
        } else if (kind == QLatin1String("fifo")) {
            // With no reader, a plain open of the FIFO for writing would block, so this row also
            // shows that the refusal comes without one.
            QCOMPARE(::mkfifo(QFile::encodeName(target).constData(), 0600), 0);
        } else {
            QVERIFY(QDir().mkpath(target));
        }
        const mode_t before = fileModeOf(target);
        QString reason;
        QVERIFY(!vxk::AtomicFile::writeFile(target, "new", &reason));
        QCOMPARE(reason, QStringLiteral("%1 is not a regular file").arg(target));
        // Asking beforehand gives the same text as the failed write.
        QCOMPARE(vxk::AtomicFile::notReplaceable(target), reason);
        QCOMPARE(fileModeOf(target), before);
        // fileModeOf() leaves the file type out, so this is the check that a link is still a link
        // and that the pipe and the folder did not become one.
        QCOMPARE(QFileInfo(target).isSymLink(), kind == QLatin1String("link") || kind == QLatin1String("dangling"));
        if (kind == QLatin1String("link"))
            QCOMPARE(contentsOf(pointed), QByteArray("pointed at"));
        if (kind == QLatin1String("dangling"))
            QVERIFY(!QFileInfo::exists(pointed));
        // An empty answer means that the path may be replaced, and a path with nothing at it
        // counts as such.
        QVERIFY(vxk::AtomicFile::notReplaceable(dir.filePath(QStringLiteral("absent"))).isEmpty());
    }

    // A new file gets 0666 less the umask, a replaced one keeps its mode, asked-for permissions win; the
    // file being written is the owner's only, whatever it will become.
    void permissions()
    {
        QTemporaryDir dir;
        const QString fresh = dir.filePath(QStringLiteral("fresh"));
        // The umask belongs to the whole process, so it is set to a known value for this one save
        // and then given back: 0666 less 022 is 0644.
        const mode_t mask = ::umask(022);
        QVERIFY(vxk::AtomicFile::writeFile(fresh, "x"));
        QCOMPARE(fileModeOf(fresh), mode_t(0644));
        ::umask(mask);

        const QString kept = dir.filePath(QStringLiteral("kept"));
        QVERIFY(writePlainFile(kept, "old"));
        // chmod is not subject to the umask, so the starting mode is exactly 0640 whatever mask
        // was given back.
        QVERIFY(::chmod(QFile::encodeName(kept).constData(), 0640) == 0);
        QVERIFY(vxk::AtomicFile::writeFile(kept, "new"));
        QCOMPARE(fileModeOf(kept), mode_t(0640));

        const QString secret = dir.filePath(QStringLiteral("secret"));
        QVERIFY(writePlainFile(secret, "old"));
        QVERIFY(::chmod(QFile::encodeName(secret).constData(), 0644) == 0);
        // The old mode 0644 is wider than the 0600 asked for, so the last checks tell the
        // asked-for mode from a kept one.
        vxk::AtomicFile file(secret);
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QVERIFY(file.open());
        file.write("token");
        // Until the commit the bytes are in a hidden file beside the target, whose name is a dot,
        // the target's name, a dot and a further part. Finding exactly one lets its mode be read
        // while the save is under way.
        const QStringList during = QDir(dir.path()).entryList({QStringLiteral(".secret.*")}, QDir::Files | QDir::Hidden);
        QCOMPARE(during.size(), 1);
        QCOMPARE(fileModeOf(dir.filePath(during.first())), mode_t(0600));
        QVERIFY(file.commit());
        QCOMPARE(fileModeOf(secret), mode_t(0600));
        QCOMPARE(contentsOf(secret), QByteArray("token"));
    }

    // Where no file can be made, the reason is the system's and nothing is written.
    void unwritableFolder()
    {
        QTemporaryDir dir;
        QString reason;
        QVERIFY(!vxk::AtomicFile::writeFile(dir.filePath(QStringLiteral("no/such/folder/x")), "x", &reason));
        QCOMPARE(reason, QString::fromLocal8Bit(std::strerror(ENOENT)));
        QVERIFY(!vxk::AtomicFile::copyFile(dir.filePath(QStringLiteral("missing")), dir.filePath(QStringLiteral("x")), &reason));
        QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("x"))));
        vxk::AtomicFile reading(dir.filePath(QStringLiteral("x")));
        // The class only writes: a mode that also reads is refused at open(), and a commit without
        // a successful open() fails as well.
        QVERIFY(!reading.open(QIODevice::ReadWrite));
        QVERIFY(!reading.commit());
    }
};

ZYV_TEST_MAIN(TestAtomicFile)
#include "tst_atomicfile.moc"
