#include "zyvscriptedrun.h"
#include "zyvtest.h"
#include "zyvtestfiles.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

QByteArray withoutSaveDate(const QByteArray& text)
{
    static const QRegularExpression date(QStringLiteral("#! LAST_SAVE_DATE=\"[^\"]*\"\n"));
    return QString::fromUtf8(text).remove(date).toUtf8();
}

// The links of a workspace record, each "from -> to".
QStringList ctrLinks(const QJsonObject& workspace)
{
    QStringList links;
    for (const QJsonValue& link : workspace.value("links").toArray())
        links.append(link.toObject().value("from").toString() + " -> " + link.toObject().value("to").toString());
    return links;
}

} // namespace

// The sample's custom transformer NameTidier has its input renamed in "Edit Transformer Input": the
// port on the transformer that uses it takes the new name, its link stays, the name is saved and read
// back, and one undo gives the saved file back byte for byte.
class TestCustomTransformerInputRenameProgram : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void renamedInputNamesThePort()
    {
        QTemporaryDir dir;
        const QString workspace = dir.filePath("sample.zqw");
        QVERIFY(QFile::copy(zyvtest::sourceDir() + "/examples/sample.zqw", workspace));
        const QString renamed = dir.filePath("renamed.zqw");
        const QString undone = dir.filePath("undone.zqw");
        const QJsonArray script{
            QJsonObject{{"click", "NameTidier"}},
            QJsonObject{{"doubleclick", QJsonObject{{"node", "Input"}}}, {"in", "GraphicsView_NameTidier"}},
            QJsonObject{{"record", "workspace"}},
            QJsonObject{{"menu", "File > Save As"}},
            QJsonObject{{"menu", "Edit > Undo"}},
            QJsonObject{{"menu", "File > Save As"}},
            QJsonObject{{"quit", 0}}};
        const QJsonArray answers{
            QJsonObject{{"match", "Edit Transformer Input"}, {"answer", "Ok"}, {"values", QJsonObject{{"NAME", "Names"}}}},
            QJsonObject{{"match", "Save As"}, {"answer", renamed}},
            QJsonObject{{"match", "Save As"}, {"answer", undone}}};
        zyvtest::ScriptedRun run;
        QVERIFY2(run.run("zyvtrellan", {workspace}, script, answers), run.standardError.right(2000).constData());
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.stepErrors(), QStringList());
        const QList<QJsonObject> records = run.recorded("workspace");
        QCOMPARE(records.size(), 1);
        QCOMPARE(zyvtest::ScriptedRun::texts(records.first().value("undo")),
                 QStringList{"Edit Custom Transformer Input 'Input'"});
        const QStringList links = ctrLinks(records.first());
        QVERIFY2(links.contains("ParkName/Output -> NameTidier/Names"), qPrintable(links.join('\n')));
        QVERIFY2(links.contains("Names/Names -> TitleCase/Input"), qPrintable(links.join('\n')));
        QCOMPARE(withoutSaveDate(zyvtest::readAll(undone)), withoutSaveDate(zyvtest::readAll(workspace)));

        // Opened again, the port keeps its new name and its link.
        zyvtest::ScriptedRun reopened;
        QVERIFY2(reopened.run("zyvtrellan", {renamed}, {QJsonObject{{"record", "workspace"}}, QJsonObject{{"quit", 0}}}),
                 reopened.standardError.right(2000).constData());
        const QList<QJsonObject> again = reopened.recorded("workspace");
        QCOMPARE(again.size(), 1);
        QVERIFY2(ctrLinks(again.first()).contains("ParkName/Output -> NameTidier/Names"),
                 qPrintable(ctrLinks(again.first()).join('\n')));
    }
};

ZYV_TEST_MAIN(TestCustomTransformerInputRenameProgram)
#include "tst_customtransformerinputrenameprogram.moc"
