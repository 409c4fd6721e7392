#include "zyvprogramenvironment.h"
#include "zyvtest.h"
#include "zyvtestfiles.h"

#include <QFile>
#include <QRegularExpression>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>

// The running editor on the sample workspace, driven from outside through ZYV_TEST_INPUT: the arrow
// keys walk the selection along the flow, and the quick actions' "Transformer" opens quick add on
// transformers.
class TestCanvasProgram : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY2(QFileInfo(zyvtest::binDir() + QStringLiteral("/zyvtrellan")).isExecutable(),
                 "build the zyvtrellan target before running this test");
    }
    void arrowKeysAndQuickActions();
    void workspaceWithoutPlacesIsLaidOut();
    void undoKeyRightAfterInsertingABookmark();
};

namespace {

QJsonArray steps(std::initializer_list<QJsonObject> list)
{
    QJsonArray array;
    for (const QJsonObject& step : list)
        array.append(step);
    return array;
}

QStringList strings(const QJsonValue& value)
{
    QStringList list;
    for (const QJsonValue& item : value.toArray())
        list << item.toString();
    return list;
}

// The names of the nodes the links of one node's outputs lead to.
QStringList downstreamOf(const QJsonObject& workspace, const QString& node)
{
    QStringList names;
    for (const QJsonValue& value : workspace.value("links").toArray()) {
        const QJsonObject link = value.toObject();
        if (link.contains("document"))
            continue;
        if (link.value("from").toString().section(QLatin1Char('/'), 0, 0) == node)
            names << link.value("to").toString().section(QLatin1Char('/'), 0, 0);
    }
    return names;
}

// Plays a script in the editor on a workspace written from text; the input records, or a failure.
struct EditorRun
{
    bool play(const QByteArray& workspaceText, const QJsonArray& script, QString* failure)
    {
        const QString workspace = dir.filePath(QStringLiteral("workspace.zqw"));
        QFile file(workspace);
        if (!file.open(QIODevice::WriteOnly) || file.write(workspaceText) != workspaceText.size()) {
            *failure = QStringLiteral("cannot write the workspace");
            return false;
        }
        file.close();
        QProcessEnvironment env = zyvtest::programEnvironment(records.path(), home.path());
        if (!zyvtest::addScript(env, dir.path(), script,
                                QJsonArray{QJsonObject{{"match", "Save"}, {"answer", "No"}, {"repeat", true}}})) {
            *failure = QStringLiteral("cannot write the script");
            return false;
        }
        if (!zyvtest::runProgram(QStringLiteral("zyvtrellan"), {workspace}, env, failure))
            return false;
        lines = zyvtest::readJsonLines(records.filePath(QStringLiteral("input.jsonl")));
        for (const QJsonObject& line : std::as_const(lines))
            if (line.contains("error")) {
                *failure = line.value("error").toString();
                return false;
            }
        return true;
    }

    QTemporaryDir dir, records, home;
    QList<QJsonObject> lines;
};

QByteArray sampleText()
{
    QFile sample(zyvtest::sourceDir() + QStringLiteral("/examples/sample.zqw"));
    return sample.open(QIODevice::ReadOnly) ? sample.readAll() : QByteArray();
}

} // namespace

void TestCanvasProgram::arrowKeysAndQuickActions()
{
    const QString view = QStringLiteral("GraphicsView_Main");
    const QJsonArray script = steps({
        {{"record", "workspace"}},
        {{"focus", view}},
        // Nothing focused: the object nearest to the middle of the view.
        {{"key", "Right"}},
        {{"record", "selection"}},
        // From that node to the topmost link leaving it, then to the link's end.
        {{"key", "Right"}},
        {{"record", "selection"}},
        {{"key", "Right"}},
        {{"record", "selection"}},
        // Shift keeps what was selected.
        {{"key", "Shift+Left"}},
        {{"record", "selection"}},
        // The quick actions: the add button, then "Transformer".
        {{"press", QJsonObject{{"view", QJsonArray{34, -34}}}}},
        {{"press", QJsonObject{{"view", QJsonArray{34, -107}}}}},
        {{"record", "QuickSearch"}},
        {{"key", "Escape"}},
        {{"record", "workspace"}},
        {{"quit", 0}},
    });
    EditorRun run;
    QString failure;
    QVERIFY2(run.play(sampleText(), script, &failure), qPrintable(failure));
    const QList<QJsonObject>& lines = run.lines;
    QCOMPARE(lines.size(), 7);
    const QJsonObject before = lines[0];

    // One node first, then one link (no node), then a node the first one feeds.
    QCOMPARE(lines[1].value("count").toInt(), 1);
    const QStringList first = strings(lines[1].value("nodes"));
    QCOMPARE(first.size(), 1);
    QCOMPARE(lines[2].value("count").toInt(), 1);
    QVERIFY(strings(lines[2].value("nodes")).isEmpty());
    const QStringList next = strings(lines[3].value("nodes"));
    QCOMPARE(next.size(), 1);
    QVERIFY2(downstreamOf(before, first.first()).contains(next.first()),
             qPrintable(first.first() + QStringLiteral(" -> ") + next.first()));
    // Shift and left: the link into it joins the selection.
    QCOMPARE(lines[4].value("count").toInt(), 2);
    QCOMPARE(strings(lines[4].value("nodes")), next);

    // Quick add opened on transformers only.
    const QJsonObject quickAdd = lines[5];
    QVERIFY(quickAdd.value("visible").toBool());
    const QStringList chips = strings(quickAdd.value("checked"));
    QVERIFY2(chips.contains(QStringLiteral("FilterTransformers")), qPrintable(chips.join(QLatin1Char(' '))));
    QVERIFY(!chips.contains(QStringLiteral("FilterSource")));
    QVERIFY(!chips.contains(QStringLiteral("FilterDestination")));

    // Walking the canvas changed nothing and made no step.
    QCOMPARE(lines[6].value("undo"), before.value("undo"));
    QVERIFY(!lines[6].value("modified").toBool());
}

void TestCanvasProgram::workspaceWithoutPlacesIsLaidOut()
{
    // The sample with every place taken out, as a generator writes it: all its nodes at the origin.
    QString text = QString::fromUtf8(sampleText());
    text.remove(QRegularExpression(QStringLiteral(" x=\"[^\"]*\" y=\"[^\"]*\"")));

    const QJsonArray script = steps({
        {{"focus", QStringLiteral("GraphicsView_Main")}},
        {{"record", "workspace"}},
        {{"quit", 0}},
    });
    EditorRun run;
    QString failure;
    QVERIFY2(run.play(text.toUtf8(), script, &failure), qPrintable(failure));
    const QList<QJsonObject>& lines = run.lines;
    QCOMPARE(lines.size(), 1);
    QHash<QString, QPointF> places;
    for (const QJsonValue& value : lines[0].value("nodes").toArray()) {
        const QJsonObject node = value.toObject();
        if (!node.contains("document"))
            places.insert(node.value("name").toString(), QPointF(node.value("x").toDouble(), node.value("y").toDouble()));
    }
    // Spread out, and the flow reads from left to right: each node left of the ones it feeds (the writers'
    // feature types line up at the right of the view instead, wherever the flow ends).
    const QStringList featureTypes = strings(lines[0].value("feature types"));
    QSet<QString> distinct;
    for (const QPointF& at : std::as_const(places))
        distinct.insert(QStringLiteral("%1,%2").arg(at.x()).arg(at.y()));
    QVERIFY(places.size() > 10);
    QCOMPARE(distinct.size(), places.size());
    for (const QJsonValue& value : lines[0].value("links").toArray()) {
        const QJsonObject link = value.toObject();
        if (link.contains("document"))
            continue;
        const QString from = link.value("from").toString().section(QLatin1Char('/'), 0, 0);
        const QString to = link.value("to").toString().section(QLatin1Char('/'), 0, 0);
        if (featureTypes.contains(to))
            continue;
        QVERIFY2(places.value(from).x() < places.value(to).x(), qPrintable(from + QStringLiteral(" -> ") + to));
    }
}

// Ctrl+B opens the new bookmark's name for editing; with nothing typed, the canvas's undo and redo keys
// take the insertion back and forth as Edit > Undo and Redo do, though the bookmark is selected.
void TestCanvasProgram::undoKeyRightAfterInsertingABookmark()
{
    const QString view = QStringLiteral("GraphicsView_Main");
    const QJsonArray script = steps({
        {{"press", QJsonObject{{"node", "Rank"}}}},
        {{"focus", view}},
        {{"shortcut", "Ctrl+B"}},
        {{"record", "workspace"}},
        {{"record", "selection"}},
        {{"shortcut", "Ctrl+Z"}},
        {{"record", "workspace"}},
        {{"focus", view}},
        {{"shortcut", "Ctrl+Y"}},
        {{"record", "workspace"}},
        {{"quit", 0}},
    });
    EditorRun run;
    QString failure;
    QVERIFY2(run.play(sampleText(), script, &failure), qPrintable(failure));
    const QList<QJsonObject>& lines = run.lines;
    QCOMPARE(lines.size(), 4);
    QCOMPARE(strings(lines[0].value("undo")), QStringList{"Insert Bookmark"});
    QCOMPARE(strings(lines[1].value("nodes")), QStringList{"Bookmark"});
    QVERIFY2(strings(lines[2].value("undo")).isEmpty(), qPrintable(strings(lines[2].value("undo")).join(", ")));
    QVERIFY(!lines[2].value("modified").toBool());
    QCOMPARE(strings(lines[3].value("undo")), QStringList{"Insert Bookmark"});
    int bookmarks = 0;
    for (const QJsonValue& node : lines[3].value("nodes").toArray())
        bookmarks += node.toObject().value("name").toString() == QLatin1String("Bookmark");
    QCOMPARE(bookmarks, 1);
}

ZYV_TEST_MAIN(TestCanvasProgram)
#include "tst_canvasprogram.moc"
