/*
 * Checks how definitions become Transformer objects, from two sources: the .zqx text form, read
 * from disk, and JSON, parsed from memory. Both add readable messages to a list of strings
 * supplied by the caller, with the line number as part of the text. For the text form the result
 * is a vector with one entry per transformer, pairing the converted definition with the data that
 * found no place in it. A message does not by itself mean that reading failed, so callers have to
 * look at the result as well.
 */
#include "zyvtest.h"

#include "xformdef/zqxjreader.h"
#include "xformdef/zqxtransformer.h"

#include <QTemporaryDir>

using namespace ui::xform::def;

// Definitions read from the old text form, and the line each problem of a .zqxj definition is reported
// at, together with the key it concerns.
class TestZqxTransformer : public QObject
{
    Q_OBJECT

private slots:
    void readsOldForm()
    {
        const QString path = zyvtest::dataDir() + QStringLiteral("/roads.zqx");
        QList<QString> errors;
        const std::vector<ZQXTransformer> read = readZQXTransformersFromFile(path, OldZqxContext(path), errors, false);
        // Two version sections of the same name make one transformer with two versions, not two
        // entries.
        QCOMPARE(read.size(), size_t(1));
        const Transformer& t = read.front().transformer;
        QCOMPARE(t.info.name, QStringLiteral("Roads"));
        QCOMPARE(t.versions.size(), 2);
        QCOMPARE(t.versions.at(0).number, 2); // file order
        // Index 0 holds version 2 because its section stands first in the file; the index says
        // nothing about the number.
        const TransformerVersion& two = t.versions.at(0);
        QCOMPARE(two.changeLog, QStringList{"Two, better."});
        QCOMPARE(two.upgradeWarning, std::optional<QString>(QStringLiteral("<b>Check</b>")));
        QCOMPARE(two.inputPorts.size(), size_t(2));
        // Here being optional is a property of the port itself, where the text form names the port
        // in a second statement.
        QVERIFY(!two.inputPorts.at(0).optional());
        QVERIFY(two.inputPorts.at(1).optional());
        QCOMPARE(two.fixedDataProcessingType(), TransformerVersion::DataProcessingType::Both);
        QVERIFY(two.form.findParameterDefinition(QStringLiteral("COUNT")));
        // What the definition has no place for is kept apart, per version.
        const UnmigratedVersionData& rest = read.front().unmigrated.at(2);
        QVERIFY(rest.body.contains(QStringLiteral("<workspace>")));
        // The GUID comes from the header shared by the whole file, yet it is found in the data
        // kept for a version.
        QVERIFY(rest.headerTags.contains(qMakePair(QStringLiteral("GUID"), QStringLiteral("g-1"))));
        // Version 1 has no change log: reported with the marker word and the section's line, still read.
        QCOMPARE(errors.size(), 1);
        QVERIFY2(errors.first().startsWith(QStringLiteral("line 24: ")), qPrintable(errors.first()));
        QVERIFY(errors.first().contains(QStringLiteral("CHANGE_LOG")));
        QCOMPARE(OldZqxContext(path).filename(), path);
    }

    void unreadableOldForm_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<QString>("expected");
        // An empty expected text means that no particular message is asked for, only that nothing
        // is read.
        QTest::newRow("not a definition") << QByteArray("{\"info\": {}}\n") << QStringLiteral("line 1: Not a transformer");
        QTest::newRow("empty") << QByteArray() << QStringLiteral("Not a transformer");
        // The first line and header are good here, but without a section there is no transformer
        // to return.
        QTest::newRow("no section") << QByteArray("ZQX0001\n#! TITLE=\"A\"\n") << QString();
    }
    void unreadableOldForm()
    {
        QFETCH(QByteArray, contents);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("bad.zqx"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(contents);
        // Closing writes out buffered data; the reader opens the path on its own and must find the
        // full contents.
        file.close();
        QList<QString> errors;
        QVERIFY(readZQXTransformersFromFile(path, OldZqxContext(path), errors, false).empty());
        if (!expected.isEmpty())
            QVERIFY2(errors.join('\n').contains(expected), qPrintable(errors.join('\n')));
        // A fresh list, so that messages from the first read cannot stand in for the one a missing
        // file must add.
        QList<QString> missing;
        QVERIFY(readZQXTransformersFromFile(dir.filePath(QStringLiteral("none.zqx")), OldZqxContext(path), missing, false)
                    .empty());
        QVERIFY(!missing.isEmpty());
    }

    // Each problem names the key in quotes (the editor grades problems by them) and the line it is on.
    void jsonProblemLines_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("expected");
        QTest::newRow("versions missing") << QByteArray("{\n \"info\": {\"name\": \"A\"}\n}\n")
                                          << QStringLiteral("line 1: missing key 'versions'");
        QTest::newRow("versions not a list") << QByteArray("{\n \"info\": {\"name\": \"A\"},\n\n \"versions\": 3\n}\n")
                                             << QStringLiteral("line 4: key 'versions' must be a list");
        QTest::newRow("port without name")
            << QByteArray("{\"info\": {\"name\": \"A\"},\n \"versions\": [\n  {\"version\": 1,\n   \"inputPorts\": [\n"
                          "    {\"name\": \"IN\"},\n    {\"displayName\": \"x\"}]}]}\n")
            << QStringLiteral("line 6: versions[0].inputPorts[1]: missing key 'name'");
        QTest::newRow("version without number") << QByteArray("{\"info\": {\"name\": \"A\"},\n \"versions\": [\n\n  {}]}")
                                                << QStringLiteral("line 4: versions[0]: missing key 'version'");
        QTest::newRow("syntax") << QByteArray("{\n \"info\": ,\n}") << QStringLiteral("line 2, column 11: BADJSONSYNTAX");
    }
    void jsonProblemLines()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, expected);
        QList<QString> errors;
        // The returned transformer is ignored; only the messages matter here, and others may
        // appear beside the expected one.
        toTransformer(json, errors);
        QVERIFY2(!errors.isEmpty() && errors.join('\n').contains(expected), qPrintable(errors.join('\n')));
    }
};

ZYV_TEST_MAIN(TestZqxTransformer)
#include "tst_zqxtransformer.moc"
