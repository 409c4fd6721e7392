/*
 * Prepares a connection store and a workspace file, then runs the editor on them with a script of
 * key and menu steps and prepared dialog answers. The store has to be written under the run's own
 * home before the editor starts, because that is where the editor looks for it. The workspace
 * state is recorded after the embed, after the use of another connection and after the undo, while
 * the file is saved only after the embed. The checks compare the recorded undo lists, menus and
 * dialogs, and look for the password in the saved text.
 */
#include "zyvscriptedrun.h"
#include "zyvtest.h"

#include "connections/connectionsecretcipher.h"
#include "connections/connectionstorageapi.h"
#include "connections/embeddedsecret.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/workspacesaver.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

// A missing or non-array value gives an empty list, so a recording without the field fails a
// comparison and does not crash.
QStringList ncTexts(const QJsonValue& value)
{
    QStringList list;
    for (const QJsonValue& item : value.toArray())
        list << item.toString();
    return list;
}

// The navigator's first row (the workspace's only reader) and its context menu, recorded.
QJsonArray ncReaderMenu()
{
    return {QJsonObject{{"focus", "NavigatorTree"}}, QJsonObject{{"key", "Home"}}, QJsonObject{{"key", "Menu"}},
            QJsonObject{{"record", "NavigatorContextMenu"}}};
}

// The menu entry `index` (from 0) of the open menu chosen with the keyboard.
QJsonArray ncChoose(int index)
{
    // The menu opens with no entry selected, so the first Down reaches entry 0 and index + 1
    // presses are needed: one for entry 0, six for entry 5.
    QJsonArray steps;
    for (int i = 0; i <= index; ++i)
        steps.append(QJsonObject{{"key", "Down"}});
    steps.append(QJsonObject{{"key", "Return"}});
    return steps;
}

} // namespace

// Named connections in the running editor: a database reader of the stored connection "Roads DB";
// its navigator menu embeds the connection (the password sealed in the saved workspace), then uses
// another connection in place of the embedded parameters; each one undo step.
class TestNamedConnectionProgram : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void embedSaveUseUndo()
    {
        zyvtest::ScriptedRun run;
        const QString settings = run.home.path() + QStringLiteral("/.config/zyv");
        ui::param::model::NamedConnection roads;
        roads.name = QStringLiteral("Roads DB");
        roads.type = QStringLiteral("POSTGRES");
        roads.settings = {{"HOST", "db.example.org"}, {"DATABASE", "roads"}, {"USER_NAME", "reader"}};
        // The password is kept apart from the plain settings; the last checks rely on this,
        // expecting the host readable in the saved workspace and the password only sealed.
        roads.secrets = {{"PASSWORD", "s3cret-pw"}};
        QString error;
        QVERIFY2(ui::param::model::ConnectionStorageAPI(0, settings).saveNamedConnection(roads, &error), qPrintable(error));

        QTemporaryDir dir;
        const QString workspace = dir.filePath("roads.zqw");
        {
            // The inner scope closes the file, and so flushes it, before the editor opens it.
            TLSuperDoc doc;
            doc.mainDocument()->addReader(QStringLiteral("POSTGRES"), QStringLiteral("Roads DB"));
            QFile file(workspace);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(WorkspaceSaver::workspaceText(&doc, &error));
            QVERIFY2(error.isEmpty(), qPrintable(error));
        }

        QJsonArray script;
        const auto add = [&script](const QJsonArray& steps) {
            for (const QJsonValue& step : steps)
                script.append(step);
        };
        add(ncReaderMenu());
        add(ncChoose(kEmbedEntry));
        // Saved right after the embed, before the later steps change the workspace, so the file on
        // disk holds the embedded parameters.
        add({QJsonObject{{"record", "workspace"}}, QJsonObject{{"menu", "File > Save"}}});
        // Embedded, the reader lists its "Connection Parameters" first: that folder's one entry uses a
        // connection again.
        add({QJsonObject{{"focus", "NavigatorTree"}}, QJsonObject{{"key", "Home"}}, QJsonObject{{"key", "Right"}},
             QJsonObject{{"key", "Down"}}, QJsonObject{{"record", "NavigatorTree"}}, QJsonObject{{"key", "Menu"}},
             QJsonObject{{"record", "NavigatorContextMenu"}}});
        // The folder's menu has a single entry, so index 0 picks it.
        add(ncChoose(0));
        add({QJsonObject{{"record", "workspace"}}, QJsonObject{{"shortcut", "Ctrl+Z"}},
             QJsonObject{{"record", "workspace"}}, QJsonObject{{"quit", 0}}});
        // The repeated No turns down any question about saving, so the file stays as the script
        // saved it.
        const QJsonArray answers{
            QJsonObject{{"match", "Embed Connection Parameters"}, {"answer", "Ok"}},
            QJsonObject{{"match", "Select Connection for Dataset"}, {"answer", "Ok"}, {"values", QJsonObject{{"CONNECTION", "Other DB"}}}},
            QJsonObject{{"match", "Save"}, {"answer", "No"}, {"repeat", true}}};
        QVERIFY2(run.run(QStringLiteral("zyvtrellan"), {workspace}, script, answers),
                 run.standardError.right(2000).constData());
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.stepErrors(), QStringList());

        const QList<QJsonObject> menus = run.recorded("NavigatorContextMenu");
        QCOMPARE(menus.size(), 2);
        // value() gives an empty string past the end, so a shorter menu fails the comparison
        // without an out-of-range access. The same index drove the keyboard choice, which ties the
        // position to the text.
        QCOMPARE(ncTexts(menus.at(0).value("texts")).value(kEmbedEntry), QStringLiteral("Embed Connection Parameters..."));
        QCOMPARE(ncTexts(menus.at(1).value("texts")), QStringList{"Use Connection..."});
        QVERIFY(ncTexts(run.recorded("NavigatorTree").value(0).value("items")).contains(QStringLiteral("Connection Parameters")));

        QStringList titles;
        for (const QJsonObject& line : run.lines("dialogs.jsonl")) {
            // Each dialog that appeared must have been answered from the list above; an unexpected
            // one fails here and is named by its title.
            QVERIFY2(line.value("scripted").toBool(), qPrintable(line.value("title").toString()));
            titles << line.value("title").toString();
        }
        QCOMPARE(titles.value(0), QStringLiteral("Embed Connection Parameters"));
        QVERIFY(titles.value(1).startsWith(QLatin1String("Select Connection for Dataset '")));

        const QList<QJsonObject> state = run.recorded("workspace");
        QCOMPARE(state.size(), 3);
        const QString embed = QStringLiteral("Exposed Connection Parameters for Datasets 'POSTGRES'");
        QCOMPARE(ncTexts(state.at(0).value("undo")), QStringList{embed});
        // The newest step comes first in the undo list. The dataset's name is taken from the
        // dialog title, between its first and last quote: "... Dataset 'A'" gives A, and a quote
        // inside the name would be kept.
        QCOMPARE(ncTexts(state.at(1).value("undo")).value(0), QStringLiteral("Use Connection for Dataset '%1'")
                                                                 .arg(titles.value(1).section('\'', 1, -2)));
        // One undo takes back the use of the other connection and leaves the embed, so the two are
        // separate steps.
        QCOMPARE(ncTexts(state.at(2).value("undo")), QStringList{embed});

        // Saved after the embed: the connection's settings, its password only sealed.
        QFile saved(workspace);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(saved.readAll());
        QVERIFY(!text.contains(QLatin1String("s3cret-pw")));
        QVERIFY(text.contains(QLatin1String("db.example.org")));
        static const QRegularExpression sealedValue(QStringLiteral("zyvgcm1:[A-Za-z0-9+/=]+"));
        // Without a match captured(0) is empty, and the next check then prints the whole saved
        // text.
        const QString sealed = sealedValue.match(text).captured(0);
        QVERIFY2(!sealed.isEmpty(), qPrintable(text));
        // The value was sealed by the editor's process and is opened here with the same settings
        // directory. A failed open becomes an empty string and fails the comparison.
        QCOMPARE(ui::param::model::EmbeddedSecret::open(sealed, settings).value_or(QString()), QStringLiteral("s3cret-pw"));
    }

private:
    // Counted from 0, so the sixth entry of the reader's menu. An entry added above it moves this
    // index, which both the key presses and the text check use.
    static constexpr int kEmbedEntry = 5;
};

ZYV_TEST_MAIN(TestNamedConnectionProgram)
#include "tst_namedconnectionprogram.moc"
