/*
 * Drives the running editor through one long script of keystrokes, menu commands and recordings,
 * and afterwards checks what the run left behind. The script and the dialog answers are built
 * first, the editor runs once on a temporary copy of the sample, and the checks then read its
 * recorded menus, dialogs, undo lists and saved file. Those checks pick records by position, so a
 * step added or moved in the script shifts the indexes below it.
 */
#include "zyvscriptedrun.h"
#include "zyvtest.h"
#include "zyvtestfiles.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

// A missing or non-array value gives an empty list, and an item that is not a string gives an
// empty string.
QStringList texts(const QJsonValue& value)
{
    QStringList list;
    for (const QJsonValue& item : value.toArray())
        list << item.toString();
    return list;
}

// The focused navigator's first row (the sample's CSV reader) and its context menu.
QJsonArray readerMenu()
{
    // Home makes the steps independent of the row the previous ones ended on. The menu stays open
    // after its recording, so the next key added to the script goes to it.
    return {QJsonObject{{"focus", "NavigatorTree"}}, QJsonObject{{"key", "Home"}}, QJsonObject{{"key", "Menu"}},
            QJsonObject{{"record", "NavigatorContextMenu"}}};
}

} // namespace

// The navigator's dataset menu in the running editor on the sample: disable the reader, rename it,
// cancel its update and its parameters, open the workspace's properties; save; undo both steps.
class TestDatasetMenuProgram : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void disableRenameSaveUndo()
    {
        QTemporaryDir dir;
        const QString workspace = dir.filePath("sample.zqw");
        QVERIFY(QFile::copy(zyvtest::sourceDir() + "/examples/sample.zqw", workspace));
        // The copy takes over the permissions of its source. The script saves into this file, so
        // it has to be writable even when the source tree is read-only.
        QFile::setPermissions(workspace, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QVERIFY(QDir(dir.path()).mkdir("data"));
        // The CSV file keeps its place relative to the workspace, so that the reader has rows to
        // show in the preview.
        QVERIFY(QFile::copy(zyvtest::sourceDir() + "/examples/data/roads.csv", dir.filePath("data/roads.csv")));
        QJsonArray script;
        // Appends step by step, because appending a whole array would nest it as a single element
        // of the script.
        const auto add = [&script](const QJsonArray& steps) {
            for (const QJsonValue& step : steps)
                script.append(step);
        };
        // "&View Source Data...": the reader's rows in the data preview.
        add(readerMenu());
        add({QJsonObject{{"key", "V"}}, QJsonObject{{"record", "VisualPreview"}}});
        // "Disable '...'": the fourth entry.
        add(readerMenu());
        // The first Down selects the first entry, so four of them reach the fourth. The recording
        // after Return becomes the first of the three workspace states.
        add({QJsonObject{{"key", "Down"}}, QJsonObject{{"key", "Down"}}, QJsonObject{{"key", "Down"}},
             QJsonObject{{"key", "Down"}}, QJsonObject{{"key", "Return"}}, QJsonObject{{"record", "workspace"}}});
        // "&Rename Reader...", "&Update Reader...", and the parameters (the entry above Help).
        add(readerMenu());
        add({QJsonObject{{"key", "R"}}});
        add(readerMenu());
        add({QJsonObject{{"key", "U"}}});
        add(readerMenu());
        // With nothing selected, the first Up wraps round to Help at the bottom and the second
        // reaches the parameters entry.
        add({QJsonObject{{"key", "Up"}}, QJsonObject{{"key", "Up"}}, QJsonObject{{"key", "Return"}}});
        // The first upgradeable transformer's "Show Changes" (after its upgrade): its change log in the help viewer.
        add({QJsonObject{{"focus", "NavigatorTree"}}, QJsonObject{{"key", "Home"}}});
        // Home and five Downs lead to the sixth row; Right then opens it and Down enters its first
        // child. More rows above it in the sample would change this count.
        for (int i = 0; i < 5; ++i)
            add({QJsonObject{{"key", "Down"}}});
        add({QJsonObject{{"key", "Right"}}, QJsonObject{{"key", "Down"}}, QJsonObject{{"key", "Menu"}},
             QJsonObject{{"record", "NavigatorContextMenu"}}, QJsonObject{{"key", "Down"}}, QJsonObject{{"key", "Down"}},
             QJsonObject{{"key", "Return"}}});
        // "Workspace Parameters" (the row above the last): "&Edit...".
        add({QJsonObject{{"focus", "NavigatorTree"}}, QJsonObject{{"key", "End"}}, QJsonObject{{"key", "Up"}},
             QJsonObject{{"key", "Menu"}}, QJsonObject{{"record", "NavigatorContextMenu"}}, QJsonObject{{"key", "E"}},
             QJsonObject{{"record", "workspace"}}, QJsonObject{{"menu", "File > Save"}},
             QJsonObject{{"shortcut", "Ctrl+Z"}}, QJsonObject{{"shortcut", "Ctrl+Z"}},
             QJsonObject{{"record", "workspace"}}, QJsonObject{{"quit", 0}}});
        // Only the rename is accepted. The other dialogs are cancelled, so they must leave no undo
        // step.
        const QJsonArray answers{
            QJsonObject{{"match", "Rename Dataset"}, {"answer", "Ok"}, {"values", QJsonObject{{"NAME", "data/streets.csv"}}}},
            QJsonObject{{"match", "Update Reader"}, {"answer", "Cancel"}},
            QJsonObject{{"match", "EditDatasetParameters"}, {"answer", "Cancel"}},
            QJsonObject{{"match", "Workspace Parameters"}, {"answer", "Cancel"}},
            QJsonObject{{"match", "Save"}, {"answer", "No"}, {"repeat", true}}};
        zyvtest::ScriptedRun run;
        QVERIFY2(run.run(QStringLiteral("zyvtrellan"), {workspace}, script, answers),
                 run.standardError.right(2000).constData());
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.stepErrors(), QStringList());

        const QList<QJsonObject> menus = run.recorded("NavigatorContextMenu");
        // Five reader menus (preview, disable, rename, update, parameters), then the transformer's
        // and that of "Workspace Parameters": 5 + 1 + 1 = 7.
        QCOMPARE(menus.size(), 7);
        const QString reader = QStringLiteral("Comma Separated Value (CSV) [CSV]");
        QCOMPARE(texts(menus.at(0).value("texts")),
                 (QStringList{"Delete Reader", "Rename Reader...", "Update Reader...",
                              QStringLiteral("Disable '%1'").arg(reader), "Move Down", "View Source Data...",
                              "Open Containing Folder", QStringLiteral("Edit '%1' Parameters...").arg(reader), "Help"}));
        // Disabled, the same entry enables it again.
        QCOMPARE(texts(menus.at(2).value("texts")).value(3), QStringLiteral("Enable '%1'").arg(reader));
        QCOMPARE(texts(menus.at(5).value("texts")),
                 (QStringList{"Upgrade All AttributeManager Transformers...", "Show Changes"}));
        // The help viewer, recorded instead of shown in test mode, holds the change log.
        QList<QJsonObject> help;
        for (const QJsonObject& line : run.lines("dialogs.jsonl"))
            if (line.value("kind").toString() == QLatin1String("help"))
                help << line;
        QCOMPARE(help.size(), 1);
        QVERIFY(!help.first().value("informative").toString().isEmpty());
        // The viewer must show a real change log, not the text that reports missing help.
        QVERIFY(!help.first().value("informative").toString().startsWith(QLatin1String("No help")));
        QCOMPARE(texts(menus.at(6).value("texts")), QStringList{"Edit..."});
        const QList<QJsonObject> preview = run.recorded("VisualPreview");
        QCOMPARE(preview.size(), 1);
        QVERIFY(!preview.first().value("items").toArray().isEmpty());

        // Each dialog opened once, as the script answered it.
        QStringList titles;
        // The help viewer was checked above, so it is left out here. The order of the titles is
        // the order of the script.
        for (const QJsonObject& line : run.lines("dialogs.jsonl"))
            if (line.value("scripted").toBool() && line.value("kind").toString() != QLatin1String("help"))
                titles << line.value("title").toString();
        QCOMPARE(titles, (QStringList{"Rename Dataset", "Update Reader", QStringLiteral("Edit '%1'").arg(reader),
                                      "Workspace Parameters"}));

        const QList<QJsonObject> state = run.recorded("workspace");
        // Recorded after disabling, after the cancelled workspace parameters, and after both
        // undos.
        QCOMPARE(state.size(), 3);
        QCOMPARE(texts(state.at(0).value("undo")), QStringList{QStringLiteral("Disable Reader '%1'").arg(reader)});
        // The newest step comes first. Two entries show that the cancelled dialogs added none.
        QCOMPARE(texts(state.at(1).value("undo")),
                 (QStringList{"Rename Dataset", QStringLiteral("Disable Reader '%1'").arg(reader)}));
        QVERIFY(texts(state.at(2).value("undo")).isEmpty());

        // Saving came before the two undos, so the file still holds the rename and the disabled
        // reader.
        QFile saved(workspace);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(saved.readAll());
        QVERIFY(text.contains(QStringLiteral("data/streets.csv")));
        // The pattern stays within one tag and captures it whole, so "enabled" may stand before or
        // after the name. Without a match the capture is empty and the check fails.
        static const QRegularExpression roads(QStringLiteral("<record [^>]*name=\"roads\"[^>]*>"));
        QVERIFY2(roads.match(text).captured(0).contains(QStringLiteral("enabled=\"0\"")), qPrintable(roads.match(text).captured(0)));
    }
};

ZYV_TEST_MAIN(TestDatasetMenuProgram)
#include "tst_datasetmenuprogram.moc"
