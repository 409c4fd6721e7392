/*
 * Starts the editor with a script that selects a node, makes a container around it by shortcut and
 * records the canvas, then checks that the container's rectangle encloses the node's.
 */
#include "zyvscriptedrun.h"
#include "zyvtest.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QRectF>
#include <QTemporaryDir>

// A bookmark or a loop made around a node in the running editor holds the node whole: its banner and
// every row below it, with the container's margins.
class TestContainerAroundProgram : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void holdsTheNodeWhole_data()
    {
        QTest::addColumn<QString>("node");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("type");
        QTest::newRow("bookmark around a reader") << "parks" << "Ctrl+B" << "Bookmark";
        QTest::newRow("loop around a transformer") << "ParkName" << "Ctrl+L" << "Loop";
    }

    void holdsTheNodeWhole()
    {
        QFETCH(QString, node);
        QFETCH(QString, key);
        QFETCH(QString, type);
        QTemporaryDir dir;
        const QString workspace = dir.filePath(QStringLiteral("sample.zqw"));
        // The run works on a copy in the temporary directory, so the example itself stays
        // unchanged.
        QVERIFY(QFile::copy(zyvtest::sourceDir() + QStringLiteral("/examples/sample.zqw"), workspace));
        // The order matters: the node is pressed before the shortcut, the view has the focus when
        // the key arrives, and the boxes are recorded once the container exists and before the
        // editor quits.
        const QJsonArray script{
            QJsonObject{{"press", QJsonObject{{"node", node}}}},
            QJsonObject{{"focus", "GraphicsView_Main"}},
            QJsonObject{{"shortcut", key}},
            QJsonObject{{"key", "Escape"}},
            QJsonObject{{"record", "canvas"}},
            QJsonObject{{"quit", 0}},
        };
        zyvtest::ScriptedRun run;
        QVERIFY2(run.run(QStringLiteral("zyvtrellan"), {workspace}, script), run.standardError.right(2000).constData());
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.stepErrors(), QStringList());
        QRectF held;
        QRectF container;
        int containers = 0;
        for (const QJsonValue& value : run.recorded(QStringLiteral("canvas")).value(0).value("boxes").toArray()) {
            const QJsonObject box = value.toObject();
            const QJsonArray r = box.value("box").toArray();
            // Recorded y values grow upwards while QRectF grows downwards, so y is negated. A box
            // at y 100 with height 80 becomes top -100 and bottom -20.
            const QRectF rect(r.at(0).toDouble(), -r.at(1).toDouble(), r.at(2).toDouble(), r.at(3).toDouble());
            if (box.value("name").toString() == node)
                held = rect;
            else if (box.value("name").toString() == type) {
                container = rect;
                ++containers;
            }
        }
        // Exactly one match ensures that the rectangle belongs to the container just made and not
        // to another of the same name.
        QCOMPARE(containers, 1);
        // A node that was not found leaves a null rectangle of height 0 and fails here too.
        QVERIFY(held.height() > 60); // the node shows rows below its banner
        QVERIFY2(container.contains(held),
                 qPrintable(QStringLiteral("%1 spans %2 to %3, %4 %5 to %6")
                                .arg(node)
                                .arg(held.top())
                                .arg(held.bottom())
                                .arg(type)
                                .arg(container.top())
                                .arg(container.bottom())));
    }
};

ZYV_TEST_MAIN(TestContainerAroundProgram)
#include "tst_containeraroundprogram.moc"
