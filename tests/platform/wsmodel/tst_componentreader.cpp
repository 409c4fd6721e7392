/*
 * Checks what can be read straight from definition and workspace files: versions with signatures,
 * header tags, the magic first line, and one version's body and parameters. The tests either write
 * small files into a temporary folder through write() or read the RoadCleaner definition from the
 * source tree, whose path road() gives. The expected names, version numbers and parameter values
 * are literals taken from that definition, so a change to it has to be matched here.
 */
#include "zyvtest.h"

#include "catalogue/externaltransformernetwork.h"
#include "catalogue/itransformermgr.h"
#include "wsmodel/izqwcomponentreader.h"

#include <QFile>
#include <QIODevice>
#include <QTemporaryDir>

// The reader the installer and the password check use: versions of definition files with their
// content signatures, header tags of workspaces and definitions, and the workspace test.
class TestComponentReader : public QObject
{
    Q_OBJECT

    QString road() const
    {
        return zyvtest::sourceDir() + QStringLiteral("/tests/platform/catalogue/fixtures/user/RoadCleaner.zqx");
    }

    // Returns the path of the new file, or a null string if it cannot be opened. The folder must
    // outlive every use of the path, because QTemporaryDir deletes its contents when destroyed.
    static QString write(const QTemporaryDir& dir, const QString& name, const QByteArray& contents)
    {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::WriteOnly))
            return QString();
        file.write(contents);
        // The file is closed and its buffer flushed by the destructor on return, so the content is
        // on disk before the caller reads it.
        return file.fileName();
    }

private Q_SLOTS:
    void listsVersionsWithSignatures()
    {
        QString name;
        const auto versions = IZQWComponentReader::getVersions(road(), name);
        QCOMPARE(name, QStringLiteral("RoadCleaner"));
        QCOMPARE(versions.size(), 2);
        // The newest version comes first: index 0 is version 2 and index 1 is version 1. The
        // signature checks below rely on this order.
        QCOMPARE(versions.at(0).version, 2);
        QCOMPARE(versions.at(1).version, 1);
        QCOMPARE(versions.at(0).guid, QStringLiteral("road-cleaner-guid"));
        QVERIFY(versions.at(0).signature != versions.at(1).signature);

        // A copy with one version changed: the same signature for the other version only.
        QTemporaryDir dir;
        QFile source(road());
        QVERIFY(source.open(QIODevice::ReadOnly));
        QByteArray text = source.readAll();
        // Version 1 has the tolerance 1 and version 2 has 0.5, so this text matches in version 1
        // alone. If the definition no longer contained it, replace() would change nothing and the
        // last check of this test would fail.
        text.replace("DEFAULT_VALUE TOLERANCE 1", "DEFAULT_VALUE TOLERANCE 2");
        QString otherName;
        const auto changed = IZQWComponentReader::getVersions(write(dir, QStringLiteral("copy.zqx"), text), otherName);
        QCOMPARE(otherName, QStringLiteral("RoadCleaner"));
        QCOMPARE(changed.at(0).signature, versions.at(0).signature);
        QVERIFY(changed.at(1).signature != versions.at(1).signature);
    }

    void otherFilesHaveNoVersions()
    {
        QTemporaryDir dir;
        // Starts with old text, to show that a file without versions clears the name and does not
        // leave it as it was.
        QString name = QStringLiteral("stale");
        QVERIFY(IZQWComponentReader::getVersions(write(dir, QStringLiteral("a.zqx"), "hello\n"), name).isEmpty());
        QVERIFY(name.isEmpty());
        QVERIFY(IZQWComponentReader::getVersions(dir.filePath(QStringLiteral("missing.zqx")), name).isEmpty());
    }

    void recognisesWorkspaces_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<bool>("workspace");
        // The first line has to be exactly the magic word, ended by a line feed, by a carriage
        // return and line feed, or by the end of the file. One more digit or a leading blank is
        // enough to fail.
        QTest::newRow("workspace") << QByteArray("ZQW0001\n#! BUILD=\"26345\"\n") << true;
        QTest::newRow("windows line end") << QByteArray("ZQW0001\r\n") << true;
        QTest::newRow("only the magic line") << QByteArray("ZQW0001") << true;
        QTest::newRow("definition") << QByteArray("ZQX0001\n") << false;
        QTest::newRow("longer magic") << QByteArray("ZQW00012\n") << false;
        QTest::newRow("leading blank") << QByteArray(" ZQW0001\n") << false;
        QTest::newRow("empty") << QByteArray() << false;
    }

    void recognisesWorkspaces()
    {
        QFETCH(QByteArray, contents);
        QFETCH(bool, workspace);
        QTemporaryDir dir;
        QCOMPARE(IZQWComponentReader::isValidZQWFile(write(dir, QStringLiteral("w.zqw"), contents)), workspace);
    }

    void readsHeaderTags()
    {
        QTemporaryDir dir;
        // The header ends at the first line that is not a tag line, here <workspace/>. The LATE
        // tag after it is there to show that reading stops at that point.
        const QString workspace = write(dir, QStringLiteral("w.zqw"),
                                        "ZQW0001\n#! PASSWORD=\"$argon2id$v<equal>19\"\n#! "
                                        "TITLE=\"My<space>Roads\"\n<workspace/>\n#! LATE=\"no\"\n");
        auto reader = IZQWComponentReader::create(workspace);
        QStringList errors;
        QVERIFY(reader->read(workspace, errors));
        QVERIFY(errors.isEmpty());
        // Tag values are decoded when read: <space> in the file becomes a blank.
        QCOMPARE(reader->headerTag(QStringLiteral("TITLE")), QStringLiteral("My Roads"));
        QVERIFY(reader->headerTag(QStringLiteral("PASSWORD")).startsWith(QLatin1String("$argon2id$")));
        // The second argument is returned when the header has no such tag.
        QCOMPARE(reader->headerTag(QStringLiteral("LATE"), QStringLiteral("none")),
                 QStringLiteral("none")); // after the header

        auto definition = IZQWComponentReader::create(road());
        QVERIFY(definition->read(road(), errors));
        QCOMPARE(definition->headerTag(QStringLiteral("DESCRIPTION")),
                 QStringLiteral("Removes spikes\nand short gaps"));

        const QString other = write(dir, QStringLiteral("x.txt"), "plain\n");
        // The same reader is used again on a file of neither kind. read() returns false and the
        // tags of the first workspace are gone, so TITLE is empty now. The count of one message
        // relies on the earlier reads having left errors empty.
        QVERIFY(!reader->read(other, errors));
        QCOMPARE(errors.size(), 1);
        QCOMPARE(reader->headerTag(QStringLiteral("TITLE")), QString());
    }

    void externalNetworkOfAFile()
    {
        // NEWEST_VERSION picks version 2 of the two in the file, so the body and the tolerance of
        // 0.5 are that version's. Asking for version 1 below gives 1.
        const ExternalTransformerNetwork newest(road(), ITransformerMgr::NEWEST_VERSION);
        QCOMPARE(newest.getName(), QStringLiteral("RoadCleaner"));
        QCOMPARE(newest.version(), 2);
        QCOMPARE(newest.body(), QStringList{"<workspace body=\"2\"/>"});
        QCOMPARE(newest.parameterValue(QStringLiteral("TOLERANCE")), QStringLiteral("0.5"));
        // The second category contains a comma and is therefore quoted: the list holds two
        // categories, not three.
        QCOMPARE(newest.property(QStringLiteral("CATEGORY")), QStringLiteral("Geometries,\"Roads, Streets\""));
        const ExternalTransformerNetwork first(road(), 1);
        QCOMPARE(first.parameterValue(QStringLiteral("TOLERANCE")), QStringLiteral("1"));
        // A version that the file does not have gives version 0, but the name is still read. A
        // file that does not exist gives no name and one error.
        const ExternalTransformerNetwork none(road(), 7);
        QCOMPARE(none.version(), 0);
        QCOMPARE(none.getName(), QStringLiteral("RoadCleaner"));
        const ExternalTransformerNetwork missing(zyvtest::dataDir() + QStringLiteral("/nothing.zqx"), 1);
        QVERIFY(missing.getName().isEmpty());
        QCOMPARE(missing.errors().size(), 1);
    }
};

ZYV_TEST_MAIN(TestComponentReader)
#include "tst_componentreader.moc"
