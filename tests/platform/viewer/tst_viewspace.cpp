/*
 * Builds a viewspace in memory, saves it as JSON, loads it again and expects an equal object. The
 * other tests feed in damaged text or a missing file, where loading must give an empty result
 * together with an error text.
 */
#include "zyvtest.h"

#include "viewer/qzyvjsonviewspacesaver.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUrl>

class TestViewspace : public QObject
{
    Q_OBJECT

private slots:
    void savesAndReadsBack()
    {
        QTemporaryDir folder;
        QZYVViewspace viewspace;
        viewspace.setWorkingDirectory(folder.path());
        QCOMPARE(viewspace.addView(), 0);
        viewspace.addDataset(0, QStringLiteral("KDQ"), QStringLiteral("cache/roads.kdq"), {});
        // Only view 0 exists so far. Adding to view 2 creates views 1 and 2, which is why the
        // count below is 3 and view 1 is empty. The quotes in the path have to survive JSON
        // escaping.
        viewspace.addDataset(2, QStringLiteral("CSV"), QStringLiteral("/data/a \"b\".csv"), {QStringLiteral("SEPARATOR"), QStringLiteral(",")});
        // A negative view index is dropped without adding a view or a dataset.
        viewspace.addDataset(-1, QStringLiteral("CSV"), QStringLiteral("ignored.csv"), {});
        viewspace.setCleanupDatasets(true);
        QCOMPARE(viewspace.viewCount(), 3);
        QVERIFY(viewspace.datasets(1).isEmpty());

        const QString file = folder.filePath(QStringLiteral("view.qzt"));
        QZYVJsonViewspaceSaver saver;
        QVERIFY(saver.saveToFile(QUrl::fromLocalFile(file), viewspace));
        // The mask keeps only the two read bits, and an empty result means that neither the group
        // nor others can read the file.
        QCOMPARE(QFileInfo(file).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup), QFileDevice::Permissions());
        QString error;
        const std::optional<QZYVViewspace> back = QZYVJsonViewspaceSaver::loadFromFile(file, &error);
        QVERIFY2(back, qPrintable(error));
        QVERIFY(*back == viewspace);
        // The relative path is joined to the working directory, while the absolute one comes back
        // as it was given.
        QCOMPARE(back->datasetPaths(), (QStringList{folder.filePath(QStringLiteral("cache/roads.kdq")), QStringLiteral("/data/a \"b\".csv")}));

        // Only local files can be written, so a web address is refused before it matters whether
        // the host exists.
        QVERIFY(!saver.saveToFile(QUrl(QStringLiteral("https://example.invalid/v.qzt")), viewspace));
        QVERIFY(!saver.error().isEmpty());
    }

    void refusesCorruptViewspaces_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("not JSON") << QByteArray("{\"views\": [");
        QTest::newRow("array") << QByteArray("[]");
        // The rows after this one carry version 1, so each is refused for the part it lacks and
        // not for its version.
        QTest::newRow("other version") << QByteArray(R"({"version":2,"views":[]})");
        QTest::newRow("no views") << QByteArray(R"({"version":1})");
        QTest::newRow("view without datasets") << QByteArray(R"({"version":1,"views":[{}]})");
        QTest::newRow("dataset without path") << QByteArray(R"({"version":1,"views":[{"datasets":[{"format":"CSV"}]}]})");
    }
    void refusesCorruptViewspaces()
    {
        QFETCH(QByteArray, json);
        QString error;
        QVERIFY(!QZYVJsonViewspaceSaver::fromJson(json, &error));
        QVERIFY(!error.isEmpty());
    }

    void missingFileIsReported()
    {
        QString error;
        QVERIFY(!QZYVJsonViewspaceSaver::loadFromFile(QStringLiteral("/nonexistent/v.qzt"), &error));
        QVERIFY(!error.isEmpty());
    }
};

ZYV_TEST_MAIN(TestViewspace)
#include "tst_viewspace.moc"
