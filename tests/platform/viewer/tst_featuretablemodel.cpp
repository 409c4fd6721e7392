/*
 * Checks the table model over a line-based JSON store, in which a schema line describes the
 * feature lines that follow it. The tests write a small store into a temporary folder, open it in
 * a model and compare counts, cell texts and the error. Opening already settles rows, columns and
 * the first bad line, while values are read from the file later, when a cell or a geometry is
 * asked for. That split is why the tests look at parsedRows() and change the file under an open
 * model.
 */
#include "zyvtest.h"

#include "viewer/qzyvfeaturetablemodel.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

// Gives an empty path when the file can't be opened or is written only in part. The QFile is
// closed on return, so the bytes are on disk before a model opens the path. Empty text counts as
// success, since 0 bytes written equals its size.
QString writeStore(const QTemporaryDir& folder, const QString& name, const QByteArray& text)
{
    const QString path = folder.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
        return {};
    return path;
}

// Has no line end of its own; the stores built from it add one.
const QByteArray kRoadsSchema = "{\"featureType\":\"roads\",\"attributes\":[{\"name\":\"id\",\"type\":\"int64\"},{\"name\":\"name\",\"type\":\"buffer\"}],\"geometry\":\"linestring\"}";

} // namespace

class TestFeatureTableModel : public QObject
{
    Q_OBJECT

private slots:
    void showsFeaturesOfEverySchema()
    {
        QTemporaryDir folder;
        // Mixes what a reader has to cope with: a CRLF line end, a blank line, a second schema
        // midway and a feature with its geometry before its attributes.
        const QByteArray text = kRoadsSchema + "\n"
            + "{\"attributes\":{\"id\":\"1\",\"name\":\"Harbour Road\"},\"geometry\":\"LINESTRING (0 0, 1 1)\"}" "\r\n"
            + "\n"
            + "{\"featureType\":\"bridges\",\"attributes\":[{\"name\":\"id\",\"type\":\"int64\"},{\"name\":\"span\",\"type\":\"real64\"}],\"geometry\":\"none\"}" "\n"
            + "{\"geometry\":\"\",\"attributes\":{\"id\":\"7\",\"span\":\"12.5\"}}" "\n";
        const QString path = writeStore(folder, QStringLiteral("roads.kdq"), text);
        QZYVFeatureTableModel model;
        QVERIFY(model.open(path));
        QVERIFY2(model.error().isEmpty(), qPrintable(model.error()));
        QCOMPARE(model.rowCount(), 2);
        QCOMPARE(model.columnCount(), 4);
        QStringList headers;
        for (int column = 0; column < model.columnCount(); ++column)
            headers.append(model.headerData(column, Qt::Horizontal).toString());
        // Columns are the union of both schemas in order of first appearance: id is shared, span
        // joins after name, and geometry comes last, which makes 4 and not 5.
        QCOMPARE(headers, (QStringList{"id", "name", "span", "geometry"}));
        // Has to precede the first data() call: counting rows and building headers must not parse
        // any feature.
        QCOMPARE(model.parsedRows(), 0);
        QCOMPARE(model.data(model.index(0, 1)).toString(), QStringLiteral("Harbour Road"));
        QCOMPARE(model.data(model.index(0, 3)).toString(), QStringLiteral("LINESTRING (0 0, 1 1)"));
        QCOMPARE(model.data(model.index(0, 2)).toString(), QString()); // not an attribute of roads
        QCOMPARE(model.data(model.index(1, 2)).toString(), QStringLiteral("12.5"));
        // Row headers count from 1, so section 1 reads 2.
        QCOMPARE(model.headerData(1, Qt::Vertical).toInt(), 2);
        QVERIFY(!model.data(model.index(5, 0)).isValid());
    }

    // A store that another program shortens or empties while it is shown: the rows it lost show no values
    // (the file is read, never mapped, so nothing crashes); geometry readers give empty texts for them.
    void storeShortenedWhileShown()
    {
        QTemporaryDir folder;
        QByteArray text = kRoadsSchema + "\n";
        for (int i = 0; i < 3000; ++i)
            text += "{\"attributes\":{\"id\":\"" + QByteArray::number(i) + "\",\"name\":\"Road\"},\"geometry\":\"POINT (" + QByteArray::number(i)
                + " 0)\"}\n";
        const QString path = writeStore(folder, QStringLiteral("roads.kdq"), text);
        QZYVFeatureTableModel model;
        QVERIFY(model.open(path));
        QCOMPARE(model.rowCount(), 3000);
        const auto geometries = model.geometryReader();
        // The arguments are a first row and a count: (1, 2) gives rows 1 and 2. A count that runs
        // past the end is clipped, so (2999, 10) gives one text, and a start at 3000 gives none.
        QCOMPARE(geometries(1, 2), (QStringList{QStringLiteral("POINT (1 0)"), QStringLiteral("POINT (2 0)")}));
        QCOMPARE(geometries(2999, 10), QStringList{QStringLiteral("POINT (2999 0)")});
        QVERIFY(geometries(3000, 1).isEmpty());

        QFile shortened(path);
        QVERIFY(shortened.open(QIODevice::ReadWrite));
        // The lines are nearly equal in length, so half the bytes keep row 0 and lose row 2900 and
        // the last ten. Neither row 0 nor row 2900 was asked for earlier, so a cache can't answer
        // for the file.
        QVERIFY(shortened.resize(text.size() / 2));
        shortened.close();
        QCOMPARE(model.data(model.index(0, 0)).toString(), QStringLiteral("0"));
        QCOMPARE(model.data(model.index(2900, 0)).toString(), QString());
        const QStringList late = geometries(2990, 10);
        // Still ten texts, as the row count stays that of the opening. Row 2999 was read before
        // the cut and is empty now, so the reader doesn't repeat its earlier answer.
        QCOMPARE(late.size(), 10);
        QCOMPARE(late.count(QString()), 10);
        // WriteOnly alone truncates the file. Row 100 lay in the half that was kept, so only this
        // step takes its values away.
        QVERIFY(shortened.open(QIODevice::WriteOnly)); // emptied
        shortened.close();
        QCOMPARE(model.data(model.index(100, 1)).toString(), QString());
        QCOMPARE(geometries(0, 1), QStringList{QString()});
    }

    // Only the rows asked for are parsed, and a row asked for again comes from the cache.
    void readsRowsOnlyWhenShown()
    {
        QTemporaryDir folder;
        QByteArray text = kRoadsSchema + "\n";
        for (int i = 0; i < 5000; ++i)
            text += "{\"attributes\":{\"id\":\"" + QByteArray::number(i) + "\",\"name\":\"r\"},\"geometry\":\"\"}" "\n";
        QZYVFeatureTableModel model;
        QVERIFY(model.open(writeStore(folder, QStringLiteral("many.kdq"), text)));
        QCOMPARE(model.rowCount(), 5000);
        QCOMPARE(model.parsedRows(), 0);
        QCOMPARE(model.data(model.index(4321, 0)).toString(), QStringLiteral("4321"));
        QCOMPARE(model.data(model.index(4321, 1)).toString(), QStringLiteral("r"));
        // Two cells of one row were asked for, yet the row was parsed once: the count is of rows
        // parsed, not of calls.
        QCOMPARE(model.parsedRows(), 1);
    }

    void badLinesEndTheTable_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("where");
        const QByteArray feature = "{\"attributes\":{\"id\":\"1\"},\"geometry\":\"\"}";
        QTest::newRow("not JSON") << kRoadsSchema + "\n" + feature + "\n" + feature + "\nnot json\n" + feature + "\n" << 2 << "line 4";
        QTest::newRow("feature first") << feature + "\n" + kRoadsSchema + "\n" << 0 << "line 1";
        QTest::newRow("cut off") << kRoadsSchema + "\n" + feature + "\n{\"attributes\":{\"id\"" << 1 << "line 3";
        QTest::newRow("broken schema") << kRoadsSchema + "\n" + feature + "\n{\"featureType\":\"x\",}\n" << 1 << "line 3";
    }
    void badLinesEndTheTable()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, rows);
        QFETCH(QString, where);
        QTemporaryDir folder;
        const QString path = writeStore(folder, QStringLiteral("bad.kdq"), text);
        QZYVFeatureTableModel model;
        // A bad line doesn't make opening fail: the rows before it stay usable and error() tells
        // where the table ended.
        QVERIFY(model.open(path));
        QCOMPARE(model.rowCount(), rows);
        QVERIFY2(model.error().startsWith(path + QStringLiteral(", ") + where + QLatin1Char(':')), qPrintable(model.error()));
    }

    void unreadableStores()
    {
        QZYVFeatureTableModel model;
        QVERIFY(!model.open(QStringLiteral("/nonexistent/store.kdq")));
        QVERIFY(model.error().contains(QStringLiteral("/nonexistent/store.kdq")));
        QCOMPARE(model.rowCount(), 0);
        QTemporaryDir folder;
        // An empty file is a valid store without rows. The same model is used again, so this also
        // shows that the error of the failed opening is cleared.
        QVERIFY(model.open(writeStore(folder, QStringLiteral("empty.kdq"), QByteArray())));
        QCOMPARE(model.rowCount(), 0);
        QVERIFY(model.error().isEmpty());
    }
};

ZYV_TEST_MAIN(TestFeatureTableModel)
#include "tst_featuretablemodel.moc"
