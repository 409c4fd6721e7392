/*
 * Drives the running editor with scripted key, menu and record steps, and with prepared answers
 * for the dialogs they open. The script saves the workspace under three names, before the edit,
 * after it and after its undo, and records the navigator after the edit, the undo and the redo.
 * The checks read these recordings and files once the editor has quit, so the order of the steps
 * decides which state each of them shows.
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

using zyvtest::ScriptedRun;

QJsonObject headerEditKey(const char* name)
{
    return QJsonObject{{"key", name}};
}

// The navigator's current row put on the sample's "Workspace Header" row: the last of the unfolded
// "Workspace Parameters" (row 9 of the top rows).
QJsonArray headerEditRow()
{
    // Home goes to row 0, so nine Down keys end on row 9. Right unfolds that folder and the header
    // is the fifth row below it; a change to the sample's rows above the header shifts these
    // counts.
    QJsonArray steps{QJsonObject{{"focus", "NavigatorTree"}}, headerEditKey("Home")};
    for (int i = 0; i < 9; ++i)
        steps.append(headerEditKey("Down"));
    steps.append(headerEditKey("Right"));
    for (int i = 0; i < 5; ++i)
        steps.append(headerEditKey("Down"));
    return steps;
}

// The navigator's text for the header, as the row shows it.
QString headerEditText(const QJsonObject& tree)
{
    // The first match is returned. Without one the result is a null string, which fails the
    // comparison with the expected text.
    for (const QString& item : ScriptedRun::texts(tree.value("items")))
        if (item.startsWith(QLatin1String("Workspace Header")))
            return item;
    return QString();
}

QByteArray headerEditWithoutDate(const QString& path)
{
    // The whole line goes, newline included: its value depends on when the file was saved and
    // would make two otherwise equal files differ.
    static const QRegularExpression date(QStringLiteral("#! LAST_SAVE_DATE=\"[^\"]*\"\n"));
    return QString::fromUtf8(zyvtest::readAll(path)).remove(date).toUtf8();
}

} // namespace

// The workspace header edited from its navigator row in the running editor: its menu offers the edit
// alone (the header is never linked to a user parameter), the edit is one undo step that the row
// follows, trailing empty lines are not kept, and undo gives the saved file back byte for byte.
class TestHeaderEditProgram : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void editUndoRedo()
    {
        QTemporaryDir dir;
        const QString workspace = dir.filePath("sample.zqw");
        QVERIFY(QFile::copy(zyvtest::sourceDir() + "/examples/sample.zqw", workspace));
        const QString before = dir.filePath("before.zqw");
        const QString edited = dir.filePath("edited.zqw");
        const QString undone = dir.filePath("undone.zqw");

        // The editor saves the unedited workspace first, so the last check compares two files from
        // the same writer, not an undone one with the copied sample.
        QJsonArray script{QJsonObject{{"menu", "File > Save As"}}};
        // Steps are appended one by one; appending the array itself would nest it as a single
        // element.
        const auto add = [&script](const QJsonArray& steps) {
            for (const QJsonValue& step : steps)
                script.append(step);
        };
        add(headerEditRow());
        add({headerEditKey("Menu"), QJsonObject{{"record", "NavigatorContextMenu"}}, headerEditKey("E"),
             QJsonObject{{"record", "NavigatorTree"}}, QJsonObject{{"record", "workspace"}},
             QJsonObject{{"menu", "File > Save As"}}, QJsonObject{{"menu", "Edit > Undo"}},
             QJsonObject{{"record", "NavigatorTree"}}, QJsonObject{{"menu", "File > Save As"}},
             QJsonObject{{"menu", "Edit > Redo"}}, QJsonObject{{"record", "NavigatorTree"}},
             QJsonObject{{"quit", 0}}});
        // Three lines, each with its newline, then two empty ones that must be dropped: the row
        // has to read "3 line(s)" and the edited file to hold three headerline elements.
        const QString header = QStringLiteral("#! START_SOURCE_HEADER CSV CSV\nDEFAULT_MACRO ROADS data/roads.csv\n"
                                              "#! END_HEADER\n\n\n");
        // The Save As answers stand in the order of the script's saves: unedited, edited, undone.
        const QJsonArray answers{
            QJsonObject{{"match", "Save As"}, {"answer", before}},
            QJsonObject{{"match", "Workspace Header"}, {"answer", "Ok"}, {"values", QJsonObject{{"text", header}}}},
            QJsonObject{{"match", "Save As"}, {"answer", edited}},
            QJsonObject{{"match", "Save As"}, {"answer", undone}}};
        ScriptedRun run;
        QVERIFY2(run.run(QStringLiteral("zyvtrellan"), {workspace}, script, answers),
                 run.standardError.right(2000).constData());
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.stepErrors(), QStringList());

        const QList<QJsonObject> menus = run.recorded("NavigatorContextMenu");
        QCOMPARE(menus.size(), 1);
        QCOMPARE(ScriptedRun::texts(menus.at(0).value("texts")), QStringList{"Edit Parameter Value..."});
        QCOMPARE(ScriptedRun::texts(menus.at(0).value("items")), QStringList());

        const QList<QJsonObject> trees = run.recorded("NavigatorTree");
        QCOMPARE(trees.size(), 3);
        QCOMPARE(headerEditText(trees.at(0)), QStringLiteral("Workspace Header: 3 line(s)"));
        QCOMPARE(headerEditText(trees.at(1)), QStringLiteral("Workspace Header: <Empty>"));
        QCOMPARE(headerEditText(trees.at(2)), QStringLiteral("Workspace Header: 3 line(s)"));
        const QList<QJsonObject> workspaces = run.recorded("workspace");
        QCOMPARE(workspaces.size(), 1);
        QCOMPARE(ScriptedRun::texts(workspaces.at(0).value("undo")).value(0), QStringLiteral("Edit Workspace Header"));

        const QString saved = QString::fromUtf8(zyvtest::readAll(edited));
        QVERIFY2(saved.contains(QStringLiteral("<headerline text=\"DEFAULT_MACRO ROADS data/roads.csv\"/>")),
                 qPrintable(saved));
        QCOMPARE(saved.count(QStringLiteral("<headerline ")), 3);
        QCOMPARE(headerEditWithoutDate(undone), headerEditWithoutDate(before));
    }
};

ZYV_TEST_MAIN(TestHeaderEditProgram)
#include "tst_headereditprogram.moc"
