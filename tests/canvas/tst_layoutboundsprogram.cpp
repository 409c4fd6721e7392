/*
 * Runs the zyvtrellan program on a copy of the sample workspace, steers it with a JSON list of
 * steps and compares the files it saves with the one it opened. Each Save As step in a script
 * needs its own saveAs() answer, given in the same order, so the position in the list decides
 * which file holds which state. The tests check the run itself first, by exit code and step
 * errors, and then the recorded workspace state or the saved files. The copies live in a temporary
 * directory, so the sample itself is not written to.
 */
#include "zyvscriptedrun.h"
#include "zyvtest.h"
#include "zyvtestfiles.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

// The file without the line its save stamps with the time.
QByteArray withoutSaveDate(const QByteArray& text)
{
    // The pattern takes in the line break, so the whole line goes and no blank one stays behind.
    // Text without such a line comes back with nothing removed. Both sides of a comparison have to
    // pass through here.
    static const QRegularExpression date(QStringLiteral("#! LAST_SAVE_DATE=\"[^\"]*\"\n"));
    return QString::fromUtf8(text).remove(date).toUtf8();
}

// One scripted answer: match names the dialog and answer is the path to save under.
QJsonObject saveAs(const QString& path)
{
    return QJsonObject{{"match", "Save As"}, {"answer", path}};
}

// The line of a transformer's element in a saved workspace.
QByteArray transformerLine(const QByteArray& saved, const QByteArray& name)
{
    // Works line by line, so it relies on the element's tag and name standing on one line. The
    // first match wins, and an empty result means there was none, which callers have to check
    // before comparing.
    for (const QByteArray& line : saved.split('\n'))
        if (line.contains("<transformer ") && line.contains("name=\"" + name + "\""))
            return line;
    return QByteArray();
}

} // namespace

// The canvas lays every node, feature type and attribute out when a workspace is shown and tells the
// model the sizes it chose. Showing is not editing: the workspace saved straight after opening is the
// one opened, and it is not marked modified; a resize the user asks for is still saved and undone.
class TestLayoutBoundsProgram : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void showingChangesNothingAndAResizeUndoes_data()
    {
        // An empty given leaves the sample as it is; otherwise given is replaced by replacement
        // before the program opens the file.
        QTest::addColumn<QByteArray>("given");
        QTest::addColumn<QByteArray>("replacement");
        QTest::newRow("sample as shipped") << QByteArray() << QByteArray();
        // Geometry a file gives a component is kept as given, though the canvas lays it out otherwise.
        QTest::newRow("attribute with its own geometry")
            << QByteArray("<attribute id=\"1.3\" name=\"id\" type=\"int32\" fname=\"id\"/>")
            << QByteArray("<attribute id=\"1.3\" name=\"id\" type=\"int32\" fname=\"id\" x=\"3\" y=\"-40\" w=\"155\" h=\"29\"/>");
    }

    void showingChangesNothingAndAResizeUndoes()
    {
        QFETCH(QByteArray, given);
        QFETCH(QByteArray, replacement);
        QTemporaryDir dir;
        const QString workspace = dir.filePath("sample.zqw");
        QByteArray opened = zyvtest::readAll(zyvtest::sourceDir() + "/examples/sample.zqw");
        QVERIFY(!opened.isEmpty());
        if (!given.isEmpty()) {
            // replace() does nothing when the text is absent, so without this check a changed
            // sample would turn the row into a repeat of the first one.
            QVERIFY(opened.contains(given));
            opened.replace(given, replacement);
        }
        QFile file(workspace);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(opened), opened.size());
        // Closing flushes the data to disk before the other process opens the file.
        file.close();

        const QString shown = dir.filePath("shown.zqw");
        const QString resized = dir.filePath("resized.zqw");
        const QString undone = dir.filePath("undone.zqw");
        // The first record and save come before any edit, so they show what opening alone does.
        // The second pair follows the resize, and the last save follows the undo. The three saves
        // go to shown, resized and undone, in the order of the answers below.
        const QJsonArray script{
            QJsonObject{{"record", "workspace"}},
            QJsonObject{{"menu", "File > Save As"}},
            QJsonObject{{"press", QJsonObject{{"node", "LaneKilometres"}}}},
            QJsonObject{{"menu", "Organize > Size > Text Width"}},
            QJsonObject{{"record", "workspace"}},
            QJsonObject{{"menu", "File > Save As"}},
            QJsonObject{{"menu", "Edit > Undo"}},
            QJsonObject{{"menu", "File > Save As"}},
            QJsonObject{{"quit", 0}},
        };
        zyvtest::ScriptedRun run;
        // On failure the message holds the last 2000 bytes of the program's error output, where
        // the cause is most likely to be.
        QVERIFY2(run.run("zyvtrellan", {workspace}, script, QJsonArray{saveAs(shown), saveAs(resized), saveAs(undone)}),
                 run.standardError.right(2000).constData());
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.stepErrors().isEmpty(), qPrintable(run.stepErrors().join("; ")));
        const QList<QJsonObject> records = run.recorded("workspace");
        QCOMPARE(records.size(), 2);
        // The first record has to show an unmodified workspace with an empty undo list, and the
        // second exactly one undo entry, for the resize.
        QCOMPARE(records[0].value("modified").toBool(), false);
        QCOMPARE(records[0].value("undo").toArray(), QJsonArray());
        QCOMPARE(records[1].value("modified").toBool(), true);
        QCOMPARE(records[1].value("undo").toArray(), QJsonArray{"Resize Object"});

        // Taken from the bytes that were written to the workspace, after any replacement, so the
        // added geometry is part of what has to come back.
        const QByteArray original = withoutSaveDate(opened);
        QCOMPARE(withoutSaveDate(zyvtest::readAll(shown)), original);
        const QByteArray afterResize = zyvtest::readAll(resized);
        const QByteArray before = transformerLine(original, "LaneKilometres");
        const QByteArray after = transformerLine(afterResize, "LaneKilometres");
        QVERIFY(!before.isEmpty());
        // The resize has to reach the saved file. If it changed nothing, the comparison after the
        // undo would pass without testing anything.
        QVERIFY2(after != before, after.constData());
        QCOMPARE(withoutSaveDate(zyvtest::readAll(undone)), original);
    }

    // An edit and its undo give back what the file holds, not the sizes the canvas laid the objects
    // out at: the objects that come back keep the geometry they were opened with.
    void editAndUndoGiveTheOpenedBytes_data()
    {
        // The object column names the node to press. The annotation is found by its full text, so
        // that row has to follow the text in the sample.
        QTest::addColumn<QString>("object");
        QTest::newRow("annotation") << QStringLiteral("Roads with three lanes or more count as major; the others are only logged.");
        QTest::newRow("reader feature type") << QStringLiteral("roads");
        QTest::newRow("writer feature type") << QStringLiteral("major_roads");
        QTest::newRow("transformer") << QStringLiteral("LaneKilometres");
    }

    void editAndUndoGiveTheOpenedBytes()
    {
        QFETCH(QString, object);
        QTemporaryDir dir;
        const QString workspace = dir.filePath("sample.zqw");
        const QByteArray opened = zyvtest::readAll(zyvtest::sourceDir() + "/examples/sample.zqw");
        QFile file(workspace);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(opened), opened.size());
        file.close();

        const QString deleted = dir.filePath("deleted.zqw");
        const QString undone = dir.filePath("undone.zqw");
        // Pressing the node selects it for the Delete key. The state is recorded and saved once
        // with the object gone, and saved again after the undo.
        const QJsonArray script{
            QJsonObject{{"press", QJsonObject{{"node", object}}}},
            QJsonObject{{"key", "Delete"}},
            QJsonObject{{"record", "workspace"}},
            QJsonObject{{"menu", "File > Save As"}},
            QJsonObject{{"menu", "Edit > Undo"}},
            QJsonObject{{"menu", "File > Save As"}},
            QJsonObject{{"quit", 0}},
        };
        zyvtest::ScriptedRun run;
        QVERIFY2(run.run("zyvtrellan", {workspace}, script, QJsonArray{saveAs(deleted), saveAs(undone)}),
                 run.standardError.right(2000).constData());
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.stepErrors().isEmpty(), qPrintable(run.stepErrors().join("; ")));
        const QList<QJsonObject> records = run.recorded("workspace");
        QCOMPARE(records.size(), 1);
        QCOMPARE(records[0].value("modified").toBool(), true);
        // Shows that the object really left the file, so that the match after the undo means it
        // was brought back.
        QVERIFY(withoutSaveDate(zyvtest::readAll(deleted)) != withoutSaveDate(opened));
        QCOMPARE(withoutSaveDate(zyvtest::readAll(undone)), withoutSaveDate(opened));
    }

    // A copy saves like its original: it takes the geometry the original keeps, not the size the
    // canvas laid the original out at.
    void copiesKeepTheStoredGeometry_data()
    {
        // Each row holds the key steps that make the copy; they are spliced into the script
        // between selecting the node and saving.
        QTest::addColumn<QJsonArray>("keys");
        QTest::newRow("duplicate") << QJsonArray{QJsonObject{{"key", "Ctrl+D"}}};
        QTest::newRow("copy and paste")
            << QJsonArray{QJsonObject{{"key", "Ctrl+C"}}, QJsonObject{{"key", "Ctrl+V"}}};
    }

    void copiesKeepTheStoredGeometry()
    {
        QFETCH(QJsonArray, keys);
        QTemporaryDir dir;
        const QString workspace = dir.filePath("sample.zqw");
        const QByteArray opened = zyvtest::readAll(zyvtest::sourceDir() + "/examples/sample.zqw");
        QFile file(workspace);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(opened), opened.size());
        file.close();

        const QString copied = dir.filePath("copied.zqw");
        QJsonArray script{QJsonObject{{"press", QJsonObject{{"node", "LaneKilometres"}}}}};
        // The steps differ in number, one for duplicate and two for copy and paste, so the script
        // is put together here and not written out as one list.
        for (const QJsonValue& key : keys)
            script.append(key);
        script.append(QJsonObject{{"menu", "File > Save As"}});
        script.append(QJsonObject{{"quit", 0}});
        zyvtest::ScriptedRun run;
        QVERIFY2(run.run("zyvtrellan", {workspace}, script, QJsonArray{saveAs(copied)}),
                 run.standardError.right(2000).constData());
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.stepErrors().isEmpty(), qPrintable(run.stepErrors().join("; ")));

        // Takes width and height as one piece of text, spaces and quotes included, so a change in
        // how the numbers are written fails as well. The position is left out of the comparison.
        static const QRegularExpression size(QStringLiteral(" w=\"[^\"]*\" h=\"[^\"]*\""));
        const QString original = QString::fromUtf8(transformerLine(opened, "LaneKilometres"));
        const QString kept = size.match(original).captured(0);
        // captured(0) is empty without a match. Two elements that both lack a size would then
        // compare equal, so the original has to have one.
        QVERIFY(!kept.isEmpty());
        QStringList copies;
        for (const QByteArray& line : zyvtest::readAll(copied).split('\n'))
            if (line.contains("<transformer ") && line.contains("type=\"AttributeManager\""))
                copies.append(size.match(QString::fromUtf8(line)).captured(0));
        // The elements are looked up by type here, so the original and its copy are both found.
        // Comparing with a list of exactly two sizes also fails when the copy is missing or when
        // there is one too many.
        QCOMPARE(copies, QStringList({kept, kept}));
    }
};

ZYV_TEST_MAIN(TestLayoutBoundsProgram)
#include "tst_layoutboundsprogram.moc"
