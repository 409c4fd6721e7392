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
    static const QRegularExpression date(QStringLiteral("#! LAST_SAVE_DATE=\"[^\"]*\"\n"));
    return QString::fromUtf8(text).remove(date).toUtf8();
}

QJsonObject saveAs(const QString& path)
{
    return QJsonObject{{"match", "Save As"}, {"answer", path}};
}

// The line of a transformer's element in a saved workspace.
QByteArray transformerLine(const QByteArray& saved, const QByteArray& name)
{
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
            QVERIFY(opened.contains(given));
            opened.replace(given, replacement);
        }
        QFile file(workspace);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(opened), opened.size());
        file.close();

        const QString shown = dir.filePath("shown.zqw");
        const QString resized = dir.filePath("resized.zqw");
        const QString undone = dir.filePath("undone.zqw");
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
        QVERIFY2(run.run("zyvtrellan", {workspace}, script, QJsonArray{saveAs(shown), saveAs(resized), saveAs(undone)}),
                 run.standardError.right(2000).constData());
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.stepErrors().isEmpty(), qPrintable(run.stepErrors().join("; ")));
        const QList<QJsonObject> records = run.recorded("workspace");
        QCOMPARE(records.size(), 2);
        QCOMPARE(records[0].value("modified").toBool(), false);
        QCOMPARE(records[0].value("undo").toArray(), QJsonArray());
        QCOMPARE(records[1].value("modified").toBool(), true);
        QCOMPARE(records[1].value("undo").toArray(), QJsonArray{"Resize Object"});

        const QByteArray original = withoutSaveDate(opened);
        QCOMPARE(withoutSaveDate(zyvtest::readAll(shown)), original);
        const QByteArray afterResize = zyvtest::readAll(resized);
        const QByteArray before = transformerLine(original, "LaneKilometres");
        const QByteArray after = transformerLine(afterResize, "LaneKilometres");
        QVERIFY(!before.isEmpty());
        QVERIFY2(after != before, after.constData());
        QCOMPARE(withoutSaveDate(zyvtest::readAll(undone)), original);
    }
};

ZYV_TEST_MAIN(TestLayoutBoundsProgram)
#include "tst_layoutboundsprogram.moc"
