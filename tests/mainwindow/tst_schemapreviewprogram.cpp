#include "zyvscriptedrun.h"
#include "zyvtest.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>

namespace {

QStringList stringsOf(const QJsonValue& value)
{
    QStringList texts;
    for (const QJsonValue& text : value.toArray())
        texts.append(text.toString());
    return texts;
}

} // namespace

// The Schema Preview dock in the running editor, on a copy of the sample: opened from the Run menu, it
// follows the canvas: the parks reader's attributes and geometry, a transformer's output port (which
// carries no schema of its own: the message row), the parks_tagged writer's input, and the instruction
// page again once the selection is cleared.
class TestSchemaPreviewProgram : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void previewFollowsTheCanvas()
    {
        const QJsonArray script{
            QJsonObject{{"menu", "Run > Show Schema Preview"}},
            QJsonObject{{"press", QJsonObject{{"node", "parks"}}}},
            QJsonObject{{"record", "schema preview"}},
            QJsonObject{{"press", QJsonObject{{"node", "MajorRoads"}}}},
            QJsonObject{{"record", "schema preview"}},
            QJsonObject{{"click", "nav_next"}, {"in", "schema preview"}},
            QJsonObject{{"record", "schema preview"}},
            QJsonObject{{"press", QJsonObject{{"node", "parks_tagged"}}}},
            QJsonObject{{"record", "schema preview"}},
            QJsonObject{{"focus", "filterLineEdit"}},
            QJsonObject{{"type", "AREA"}},
            QJsonObject{{"record", "schema preview"}},
            QJsonObject{{"focus", "GraphicsView_Main"}},
            QJsonObject{{"shortcut", "Escape"}},
            QJsonObject{{"record", "schema preview"}},
            QJsonObject{{"quit", 0}},
        };
        QTemporaryDir dir;
        const QString workspace = dir.filePath("sample.zqw");
        QVERIFY(QFile::copy(zyvtest::sourceDir() + "/examples/sample.zqw", workspace));
        QFile::setPermissions(workspace, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        zyvtest::ScriptedRun run;
        QVERIFY2(run.run("zyvtrellan", {workspace}, script), run.standardError.right(2000).constData());
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.stepErrors().isEmpty(), qPrintable(run.stepErrors().join(QLatin1Char('\n'))));

        // (The record lists the tree's header as a view of its own: its rows, the groups, come last.)
        const auto rows = [](const QJsonObject& record, int count) { return stringsOf(record.value("items")).mid(0, count); };
        const QList<QJsonObject> records = run.recorded("schema preview");
        QCOMPARE(records.size(), 6);
        for (const QJsonObject& record : records)
            QVERIFY(record.value("visible").toBool());
        QCOMPARE(rows(records[0], 6), (QStringList{"Attributes", "park_name", "area_ha", "internal_code", "Geometry", "zyv_polygon"}));
        const QStringList message{"<b>The selected port does not have any attribute or geometry on the schema</b>"};
        QCOMPARE(stringsOf(records[1].value("items")), message);
        QCOMPARE(stringsOf(records[2].value("items")), message);
        QCOMPARE(rows(records[3], 7), (QStringList{"Attributes", "name", "area_ha", "area_m2", "source", "Geometry", "zyv_polygon"}));
        QCOMPARE(records[4].value("fields").toObject().value("filterLineEdit").toString(), QStringLiteral("AREA"));
        QCOMPARE(rows(records[4], 4), (QStringList{"Attributes", "area_ha", "area_m2", "Geometry"}));
        QVERIFY(stringsOf(records[5].value("items")).isEmpty());
        QVERIFY(stringsOf(records[5].value("texts")).join(QString()).contains(QStringLiteral("To view schema:")));
    }
};

ZYV_TEST_MAIN(TestSchemaPreviewProgram)
#include "tst_schemapreviewprogram.moc"
