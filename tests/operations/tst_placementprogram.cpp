#include "zyvscriptedrun.h"
#include "zyvtest.h"
#include "zyvtestfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QRectF>
#include <QTemporaryDir>

namespace {

struct Box
{
    QString name;
    QString type;
    QRectF rect; // y grows downwards
};

QList<Box> boxesOf(const QJsonObject& canvas)
{
    QList<Box> boxes;
    for (const QJsonValue& value : canvas.value("boxes").toArray()) {
        const QJsonObject box = value.toObject();
        const QJsonArray r = box.value("box").toArray();
        boxes.append({box.value("name").toString(), box.value("type").toString(),
                      QRectF(r.at(0).toDouble(), -r.at(1).toDouble(), r.at(2).toDouble(), r.at(3).toDouble())});
    }
    return boxes;
}

// Containers hold what lies in them: they are not covered by it, nor cover it.
bool isContainer(const Box& box)
{
    return box.type == QLatin1String("Bookmark") || box.type == QLatin1String("Loop");
}

bool isNote(const Box& box)
{
    return box.type == QLatin1String("Annotation") || box.type == QLatin1String("SummaryAnnotation");
}

// The nodes a new object lands on (notes lie over nothing, containers hold what lies in them).
QStringList landsOn(const Box& added, const QList<Box>& all)
{
    QStringList covered;
    for (const Box& other : all)
        if (&other != &added && !isContainer(other) && !isContainer(added) && !isNote(other)
            && added.rect.intersects(other.rect))
            covered.append(other.name);
    return covered;
}

// The boxes of the second record that the first does not have (by name, a name counted as often as it
// stands).
QList<const Box*> addedBoxes(const QList<Box>& before, const QList<Box>& after)
{
    QHash<QString, int> seen;
    for (const Box& box : before)
        ++seen[box.name];
    QList<const Box*> added;
    for (const Box& box : after)
        if (seen.value(box.name) > 0)
            --seen[box.name];
        else
            added.append(&box);
    return added;
}

// The answers of the dialogs the rows open: Add Reader reads the sample's roads again, Add Writer writes
// a GeoJSON file beside them.
QJsonArray answers(const QTemporaryDir& dir)
{
    return {QJsonObject{{"match", "Add Reader"},
                        {"answer", "Ok"},
                        {"values", QJsonObject{{"_ZYV_FORMAT", "CSV"}, {"_ZYV_DATASET", dir.filePath(QStringLiteral("data/roads.csv"))}}}},
            QJsonObject{{"match", "Add Writer"},
                        {"answer", "Ok"},
                        {"values", QJsonObject{{"_ZYV_FORMAT", "GEOJSON"}, {"_ZYV_DATASET", dir.filePath(QStringLiteral("out.geojson"))}}}},
            QJsonObject{{"match", "Feature Type"}, {"answer", "Ok"}},
            QJsonObject{{"match", "Recover them?"}, {"answer", "Yes"}},
            QJsonObject{{"match", "Save"}, {"answer", "No"}, {"repeat", true}}};
}

// The nodes the added boxes land on, one line each; empty when they land on nothing.
QStringList coverings(const QList<const Box*>& made, const QList<Box>& all)
{
    QStringList lines;
    for (const Box* box : made) {
        const QStringList covered = landsOn(*box, all);
        if (!covered.isEmpty())
            lines << QStringLiteral("%1 at %2,%3 lands on %4").arg(box->name).arg(box->rect.x()).arg(-box->rect.y()).arg(covered.join(", "));
    }
    return lines;
}

} // namespace

// Where new objects land in the running editor on the sample: every road that makes nodes places them
// and then moves them out of the way of what stands there, so that none lands over another node.
class TestPlacementProgram : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void newObjectsLandOnNothing_data()
    {
        QTest::addColumn<QJsonArray>("steps");
        QTest::addColumn<int>("added");
        const QJsonObject focus{{"focus", "GraphicsView_Main"}};
        QTest::newRow("duplicate") << QJsonArray{QJsonObject{{"press", QJsonObject{{"node", "Rank"}}}}, focus,
                                                 QJsonObject{{"shortcut", "Ctrl+D"}}}
                                   << 1;
        QTest::newRow("paste twice") << QJsonArray{QJsonObject{{"press", QJsonObject{{"node", "Rank"}}}}, focus,
                                                   QJsonObject{{"shortcut", "Ctrl+C"}}, QJsonObject{{"shortcut", "Ctrl+V"}},
                                                   QJsonObject{{"shortcut", "Ctrl+V"}}}
                                     << 2;
        // Nothing selected: quick add puts its transformer where the view has room for it, the second
        // one where the first went.
        const QJsonObject empty{{"press", QJsonObject{{"point", QJsonArray{600, -250}}}}};
        QTest::newRow("quick add twice")
            << QJsonArray{empty, focus, QJsonObject{{"type", "Logger"}}, QJsonObject{{"key", "Return"}},
                          empty, focus, QJsonObject{{"type", "Logger"}}, QJsonObject{{"key", "Return"}}}
            << 2;
        QTest::newRow("add reader") << QJsonArray{QJsonObject{{"menu", "Build > Readers > Add Reader"}},
                                                  QJsonObject{{"await", "translation"}}}
                                    << 1;
        QTest::newRow("add writer") << QJsonArray{QJsonObject{{"menu", "Build > Writers > Add Writer"}},
                                                  QJsonObject{{"await", "translation"}}}
                                    << 1;
        // The entry below "Create Tunnel" in the connection's menu: its fourth entry.
        QTest::newRow("tunnel") << QJsonArray{QJsonObject{{"press", QJsonObject{{"link", "roads"}, {"output", "roads"}}},
                                                          {"button", "right"}},
                                              QJsonObject{{"key", "Down"}}, QJsonObject{{"key", "Down"}},
                                              QJsonObject{{"key", "Down"}}, QJsonObject{{"key", "Down"}},
                                              QJsonObject{{"key", "Return"}}}
                                << 4;
    }

    void newObjectsLandOnNothing()
    {
        QFETCH(QJsonArray, steps);
        QFETCH(int, added);
        QTemporaryDir dir;
        QVERIFY(!zyvtest::copySample(dir.path(), true).isEmpty());
        QJsonArray script{QJsonObject{{"record", "canvas"}}};
        for (const QJsonValue& step : steps)
            script.append(step);
        script.append(QJsonObject{{"record", "canvas"}});
        script.append(QJsonObject{{"record", "workspace"}});
        script.append(QJsonObject{{"quit", 0}});
        zyvtest::ScriptedRun run;
        QVERIFY2(run.run(QStringLiteral("zyvtrellan"), {dir.filePath(QStringLiteral("sample.zqw"))}, script, answers(dir)),
                 run.standardError.right(2000).constData());
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.stepErrors(), QStringList());
        const QList<QJsonObject> canvases = run.recorded(QStringLiteral("canvas"));
        QCOMPARE(canvases.size(), 2);
        QVERIFY(!zyvtest::ScriptedRun::texts(run.recorded(QStringLiteral("workspace")).value(0).value("undo")).isEmpty());
        const QList<Box> before = boxesOf(canvases[0]);
        const QList<Box> after = boxesOf(canvases[1]);
        const QList<const Box*> made = addedBoxes(before, after);
        QCOMPARE(made.size(), added);
        const QStringList covering = coverings(made, after);
        QVERIFY2(covering.isEmpty(), qPrintable(covering.join('\n')));
    }

    // The same edits, and then the session ends without a save (as when the program is killed): the
    // next start recovers the kept changes with every new object where the edit had moved it, on nothing.
    void recoveredObjectsLandOnNothing_data() { newObjectsLandOnNothing_data(); }

    void recoveredObjectsLandOnNothing()
    {
        QFETCH(QJsonArray, steps);
        QFETCH(int, added);
        QTemporaryDir dir;
        QVERIFY(!zyvtest::copySample(dir.path(), true).isEmpty());
        const QString workspace = dir.filePath(QStringLiteral("sample.zqw"));
        QJsonArray script{QJsonObject{{"record", "canvas"}}};
        for (const QJsonValue& step : steps)
            script.append(step);
        script.append(QJsonObject{{"quit", 0}});
        zyvtest::ScriptedRun edit;
        QVERIFY2(edit.run(QStringLiteral("zyvtrellan"), {workspace}, script, answers(dir)), edit.standardError.right(2000).constData());
        QCOMPARE(edit.exitCode, 0);
        QCOMPARE(edit.stepErrors(), QStringList());
        QVERIFY(QFileInfo::exists(dir.filePath(QStringLiteral(".sample.zqw.recover"))));

        zyvtest::ScriptedRun recovered;
        QVERIFY2(recovered.run(QStringLiteral("zyvtrellan"), {workspace},
                               {QJsonObject{{"record", "canvas"}}, QJsonObject{{"quit", 0}}}, answers(dir)),
                 recovered.standardError.right(2000).constData());
        QCOMPARE(recovered.exitCode, 0);
        QStringList asked;
        for (const QJsonObject& dialog : recovered.lines(QStringLiteral("dialogs.jsonl")))
            asked << dialog.value("text").toString();
        QCOMPARE(asked.filter(QStringLiteral("Recover them?")).size(), 1);
        const QList<Box> after = boxesOf(recovered.recorded(QStringLiteral("canvas")).value(0));
        const QList<const Box*> made = addedBoxes(boxesOf(edit.recorded(QStringLiteral("canvas")).value(0)), after);
        QCOMPARE(made.size(), added);
        const QStringList covering = coverings(made, after);
        QVERIFY2(covering.isEmpty(), qPrintable(covering.join('\n')));
    }

    // The sample as it opens: no node or note lies over another (its note stands clear of MinorRoads).
    void sampleCoversNothing()
    {
        QTemporaryDir dir;
        QVERIFY(!zyvtest::copySample(dir.path(), true).isEmpty());
        zyvtest::ScriptedRun run;
        QVERIFY2(run.run(QStringLiteral("zyvtrellan"), {dir.filePath(QStringLiteral("sample.zqw"))},
                         {QJsonObject{{"record", "canvas"}}, QJsonObject{{"quit", 0}}}),
                 run.standardError.right(2000).constData());
        QCOMPARE(run.exitCode, 0);
        const QList<Box> boxes = boxesOf(run.recorded(QStringLiteral("canvas")).value(0));
        QVERIFY(boxes.size() > 15);
        for (const Box& box : boxes) {
            if (isContainer(box))
                continue;
            for (const Box& other : boxes)
                if (&other != &box && !isContainer(other))
                    QVERIFY2(!box.rect.intersects(other.rect), qPrintable(box.name + QStringLiteral(" over ") + other.name));
        }
    }
};

ZYV_TEST_MAIN(TestPlacementProgram)
#include "tst_placementprogram.moc"
