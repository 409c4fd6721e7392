/*
 * Opens small files written to temporary folders through the one process-wide session and follows
 * each dataset by the id that openDataset returns. That id is the key for the format, path, table
 * and close calls, and it stops working once the dataset is closed. Input that cannot be read
 * gives a null id and a message naming the file. The last test goes through the controller, which
 * opens datasets in the same session and closes them when it is destroyed.
 */
#include "zyvtest.h"

#include "viewer/qzyvlqcontroller.h"
#include "viewer/qzyvlqsession.h"

#include <QFile>
#include <QMainWindow>
#include <QTableView>
#include <QTemporaryDir>

namespace {

// Returns the full path, or an empty string if the file cannot be opened or is written short. The
// QFile is destroyed on return, which flushes and closes it before a test opens the path.
QString writeSessionFile(const QTemporaryDir& folder, const QString& name, const QByteArray& text)
{
    QFile file(folder.filePath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
        return {};
    return file.fileName();
}

} // namespace

class TestLQSession : public QObject
{
    Q_OBJECT

private slots:
    void opensDatasetsByIdentifier_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("format");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("firstCell");
        // The header line is not counted: four lines of text give 3 rows, and the first cell is
        // the 1 of "1,a".
        QTest::newRow("csv") << "points.csv" << QByteArray("id,name\n1,a\n2,b\n3,c\n") << "CSV" << 3 << "1";
        QTest::newRow("geojson") << "areas.geojson"
                                 << QByteArray("{\"type\":\"FeatureCollection\",\"features\":[{\"type\":\"Feature\","
                                               "\"properties\":{\"id\":\"9\"},\"geometry\":{\"type\":\"Point\",\"coordinates\":[1,2]}}]}")
                                 << "GEOJSON" << 1 << "9";
        // The first line describes the attributes and only the second is a feature, so two lines
        // give 1 row.
        QTest::newRow("kdq") << "roads.kdq"
                             << QByteArray("{\"featureType\":\"roads\",\"attributes\":[{\"name\":\"id\",\"type\":\"int64\"}],\"geometry\":\"none\"}\n"
                                           "{\"attributes\":{\"id\":\"4\"},\"geometry\":\"\"}\n")
                             << "KDQ" << 1 << "4";
    }
    void opensDatasetsByIdentifier()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, text);
        QFETCH(QString, format);
        QFETCH(int, rows);
        QFETCH(QString, firstCell);
        QTemporaryDir folder;
        const QString path = writeSessionFile(folder, name, text);
        QZYVLQSession& session = QZYVLQSession::instance();
        QString error;
        // The format is left empty, so the session has to work it out by itself; format(id) below
        // shows what it chose.
        const QUuid id = session.openDataset(QString(), path, &error);
        QVERIFY2(!id.isNull(), qPrintable(error));
        QVERIFY(session.datasets().contains(id));
        QCOMPARE(session.format(id), format);
        QCOMPARE(session.path(id), path);
        QAbstractItemModel* table = session.table(id);
        QVERIFY(table);
        QCOMPARE(table->rowCount(), rows);
        QCOMPARE(table->data(table->index(0, 0)).toString(), firstCell);
        // The geometry is the last column in all three cases, even for the CSV text, whose header
        // names only id and name.
        QCOMPARE(table->headerData(table->columnCount() - 1, Qt::Horizontal).toString(), QStringLiteral("geometry"));
        QVERIFY(session.closeDataset(id));
        // From here on the table pointer fetched above must not be used. The id finds nothing any
        // more, and closing it again returns false.
        QVERIFY(!session.table(id));
        QVERIFY(!session.closeDataset(id));
    }

    void refusesWhatItCannotRead()
    {
        QTemporaryDir folder;
        QString error;
        QZYVLQSession& session = QZYVLQSession::instance();
        QVERIFY(session.openDataset(QString(), writeSessionFile(folder, QStringLiteral("notes.txt"), "x"), &error).isNull());
        QVERIFY(error.contains(QStringLiteral("notes.txt")));
        // The format is given here, so the refusal comes from the missing file and not from an
        // unknown extension.
        QVERIFY(session.openDataset(QStringLiteral("CSV"), folder.filePath(QStringLiteral("gone.csv")), &error).isNull());
        QVERIFY(error.contains(QStringLiteral("gone.csv")));
        const QString broken = writeSessionFile(folder, QStringLiteral("broken.geojson"), "{\"type\":");
        QVERIFY(session.openDataset(QString(), broken, &error).isNull());
        QVERIFY(error.contains(QStringLiteral("broken.geojson")));
    }

    // The viewer shows a table per dataset it opens and gives the datasets back when it goes.
    void controllerShowsATablePerDataset()
    {
        QTemporaryDir folder;
        const QString csv = writeSessionFile(folder, QStringLiteral("rows.csv"), "id\n1\n2\n");
        // Declared outside the block so that the id outlives the controller and can be looked up
        // afterwards.
        QUuid id;
        {
            QZYVLQController controller;
            controller.openFile(csv);
            QCOMPARE(controller.datasets().size(), 1);
            id = controller.datasets().first();
            const QList<QTableView*> views = controller.window()->findChildren<QTableView*>(QStringLiteral("DataViewerTable"));
            QCOMPARE(views.size(), 1);
            // Compares pointers: the view shows the session's own model, not a copy of it.
            QCOMPARE(views.first()->model(), QZYVLQSession::instance().table(id));
            QCOMPARE(views.first()->model()->rowCount(), 2);
        }
        QVERIFY(!QZYVLQSession::instance().table(id));
    }
};

ZYV_TEST_MAIN(TestLQSession)
#include "tst_lqsession.moc"
