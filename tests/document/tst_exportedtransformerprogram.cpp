// Export As Custom Transformer on the sample's custom transformer NameTidier, as its user exports it: the
// second editor the export starts writes the definition and shows it, titled by its file, with the
// custom transformer's objects in a tab of its own; an edit saved there goes back into the definition
// file, never as a workspace.
#include "zyvscriptedrun.h"
#include "zyvtest.h"
#include "zyvtestfiles.h"

#include "xformdef/zqxreader.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

namespace {

// The names of the nodes a workspace record lists in one document.
QStringList etpNodes(const QJsonObject& record, const QString& document)
{
    QStringList names;
    for (const QJsonValue& node : record.value("nodes").toArray())
        if (node.toObject().value("document").toString() == document)
            names.append(node.toObject().value("name").toString());
    return names;
}

bool etpWriteJson(const QString& path, const QJsonArray& array)
{
    return zyvtest::writeAll(path, QJsonDocument(array).toJson());
}

} // namespace

class TestExportedTransformerProgram : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void secondEditorShowsTheDefinition()
    {
        QTemporaryDir dir;
        const QString workspace = dir.filePath("sample.zqw");
        QVERIFY(QFile::copy(zyvtest::sourceDir() + "/examples/sample.zqw", workspace));
        QVERIFY(QFile::setPermissions(workspace, QFile::ReadOwner | QFile::WriteOwner));

        // The second editor is the real one, started through a stand-in that gives it a script, answers
        // and records of its own (it would otherwise play the first editor's) and notes how it ended.
        QTemporaryDir second;
        const QString records = second.filePath("records");
        QVERIFY(QDir().mkpath(records));
        const QString ended = second.filePath("ended");
        QVERIFY(etpWriteJson(second.filePath("input.json"),
                             QJsonArray{QJsonObject{{"record", "window"}},
                                        QJsonObject{{"record", "workspace"}},
                                        QJsonObject{{"focus", "GraphicsView_NameTidier"}},
                                        QJsonObject{{"press", QJsonObject{{"node", "TitleCase"}}}},
                                        QJsonObject{{"key", "F2"}}, QJsonObject{{"key", "Ctrl+A"}},
                                        QJsonObject{{"type", "Capitals"}}, QJsonObject{{"key", "Return"}},
                                        QJsonObject{{"shortcut", "Ctrl+S"}},
                                        QJsonObject{{"record", "window"}},
                                        QJsonObject{{"quit", 0}}}));
        QVERIFY(etpWriteJson(second.filePath("answers.json"),
                             QJsonArray{QJsonObject{{"match", "overwrite the existing transformer"},
                                                    {"answer", "Overwrite"}}}));
        QTemporaryDir bin;
        const QString standIn = bin.filePath("zyvtrellan");
        QVERIFY(zyvtest::writeAll(
            standIn, QStringLiteral("#!/bin/sh\nZYV_TEST_INPUT='%1/input.json' ZYV_TEST_ANSWERS='%1/answers.json' "
                                    "ZYV_TEST_RECORD='%2' '%3/zyvtrellan' \"$@\" > '%2/output' 2>&1\necho $? > '%4.part' && mv '%4.part' '%4'\n")
                         .arg(second.path(), records, zyvtest::binDir(), ended)
                         .toUtf8()));
        QVERIFY(QFile::setPermissions(standIn, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

        zyvtest::ScriptedRun run;
        run.extra.insert("ZYV_BIN_DIR", bin.path());
        run.extra.insert("XDG_DATA_HOME", run.home.filePath(".local/share"));
        const QString definition = run.home.filePath(".local/share/zyv/Transformers/NameTidier.zqx");
        QVERIFY2(run.run("zyvtrellan", {workspace},
                         QJsonArray{QJsonObject{{"click", "NameTidier"}},
                                    QJsonObject{{"menu", "File > Export As Custom Transformer"}},
                                    QJsonObject{{"quit", 0}}},
                         QJsonArray{QJsonObject{{"match", "Export as Custom Transformer"}, {"answer", "OK"}}}),
                 run.standardError.right(2000).constData());
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.stepErrors(), QStringList());
        // The export said nothing but its dialog: the definition was found once the second editor wrote it.
        QStringList asked;
        for (const QJsonObject& dialog : run.lines("dialogs.jsonl"))
            asked.append(dialog.value("title").toString() + ": " + dialog.value("text").toString());
        QCOMPARE(asked, QStringList{"Export as Custom Transformer: SaveAsTransformerDlg"});
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(ended), 60000);
        QCOMPARE(zyvtest::readAll(ended).trimmed(), QByteArray("0"));

        const QList<QJsonObject> inputs = zyvtest::readJsonLines(records + "/input.jsonl");
        QList<QJsonObject> windows;
        QList<QJsonObject> workspaces;
        QStringList errors;
        for (const QJsonObject& line : inputs) {
            if (line.contains("error"))
                errors.append(line.value("error").toString());
            else if (line.value("record").toString() == QLatin1String("window"))
                windows.append(line);
            else if (line.value("record").toString() == QLatin1String("workspace"))
                workspaces.append(line);
        }
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join('\n')));

        // Titled by the definition written, showing its custom transformer, not the whole workspace.
        QCOMPARE(windows.size(), 2);
        QCOMPARE(windows[0].value("title").toString(), QStringLiteral("NameTidier.zqx[*] - NameTidier - Version 1 - ZYV Trellan"));
        QVERIFY(!windows[0].value("modified").toBool());
        QCOMPARE(workspaces.size(), 1);
        QCOMPARE(etpNodes(workspaces[0], QString()), QStringList());
        const QStringList nodes = etpNodes(workspaces[0], "NameTidier");
        QVERIFY2(nodes.contains("TitleCase") && !nodes.contains("ParkName"), qPrintable(nodes.join(' ')));
        QVERIFY(!windows[1].value("modified").toBool());

        // The save wrote the edit into the definition file, which is still a definition of NameTidier.
        QVERIFY(zyvtest::readAll(definition).startsWith("ZQX0001\n"));
        const ui::xform::def::ZqxFile saved = ui::xform::def::ZqxReader().read(definition);
        QVERIFY2(saved.errors.isEmpty(), qPrintable(saved.errors.value(0).message));
        QCOMPARE(saved.name(), QStringLiteral("NameTidier"));
        QCOMPARE(saved.versions.size(), 1);
        QVERIFY(saved.versions.first().body.join('\n').contains("Capitals"));
        // Nothing else was saved: the workspace exported from is as it was, and no workspace was written.
        QCOMPARE(zyvtest::readAll(workspace), zyvtest::readAll(zyvtest::sourceDir() + "/examples/sample.zqw"));
        QCOMPARE(QDir(run.home.filePath(".local/share/zyv/Transformers")).entryList(QDir::Files),
                 QStringList{"NameTidier.zqx"});

        // The definition editor opens the file with no other word than its question about the new format.
        zyvtest::ScriptedRun modrake;
        QVERIFY(modrake.run("zyvmodrake", {definition},
                            QJsonArray{QJsonObject{{"record", "ports"}}, QJsonObject{{"quit", 0}}},
                            QJsonArray{QJsonObject{{"match", "Saving will convert"}, {"answer", "Yes"}}}));
        QCOMPARE(modrake.stepErrors(), QStringList());
        QStringList opening;
        for (const QJsonObject& dialog : modrake.lines("dialogs.jsonl"))
            opening.append(dialog.value("text").toString() + " " + dialog.value("informative").toString());
        QCOMPARE(opening.size(), 1);
        QVERIFY2(opening.first().startsWith("Saving will convert"), qPrintable(opening.join('\n')));
        const QList<QJsonObject> ports = modrake.recorded("ports");
        QCOMPARE(ports.size(), 1);
        QCOMPARE(ports.first().value("inputs").toArray(), QJsonArray{"Input"});
    }
};

ZYV_TEST_MAIN(TestExportedTransformerProgram)
#include "tst_exportedtransformerprogram.moc"
