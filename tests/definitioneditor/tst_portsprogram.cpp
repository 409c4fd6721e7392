// zyvmodrake's port commands driven from outside, as a user works: Ctrl+P and its mnemonic add a port,
// two output ports are selected with the mouse and moved with Ctrl+Down, copied, and pasted into a new
// transformer, which is saved; Ctrl+E then makes the next version.
#include "zyvscriptedrun.h"
#include "zyvtest.h"
#include "zyvtestfiles.h"

#include <params/categories.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

// The test queues all steps and answers first, lets one program run play them, and checks the
// recorded port lists only afterwards. A new step that records ports therefore shifts the indexes
// used in the checks.
class TestModrakePortsProgram : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void copyIntoANewTransformer();
};

namespace {

// Builds one mouse step for the input script. The port name and its side are both given, because a
// transformer may use one name on either side.
QJsonObject press(const QString& port, bool input, const QString& modifiers = QString())
{
    QJsonObject step{{"press", QJsonObject{{"port", port}, {"input", input}}}};
    // The key is left out when no modifier is held, so a plain press replaces the selection while
    // "Ctrl" adds to it.
    if (!modifiers.isEmpty())
        step.insert(QStringLiteral("modifiers"), modifiers);
    return step;
}

// Turns a recorded JSON array into strings. A missing key gives an empty list, which then fails
// the comparison instead of stopping the test.
QStringList texts(const QJsonValue& array)
{
    return array.toVariant().toStringList();
}

} // namespace

void TestModrakePortsProgram::copyIntoANewTransformer()
{
    // The program works on a copy in a temporary folder, so the shared test data stays as it is
    // and the saved file disappears with the folder.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("varied.zqxj"));
    QVERIFY(QFile::copy(zyvtest::dataDir() + QStringLiteral("/varied.zqxj"), path));
    const QString saved = dir.filePath(QStringLiteral("copied.zqxj"));
    // The New form is answered with a category that really exists, whichever comes first. With no
    // categories value(0) gives an empty string, and the check below stops the test before the
    // program starts.
    const QString category = ui::param::model::Categories::instance().values().value(0);
    QVERIFY(!category.isEmpty());

    zyvtest::ScriptedRun run;
    // The order of the steps matters: the two ports must be selected before they are moved and
    // copied, and the copy must come before File > New replaces the definition. That step meets
    // the unsaved edits first, hence the "Discard" answer ahead of the one for the New form.
    QVERIFY(run.run(QStringLiteral("zyvmodrake"), {path},
                    QJsonArray{QJsonObject{{"press", "header"}},
                               QJsonObject{{"shortcut", "Ctrl+P"}},
                               QJsonObject{{"key", "O"}},
                               QJsonObject{{"record", "ports"}},
                               press(QStringLiteral("OUTPUT"), false),
                               press(QStringLiteral("<Rejected>"), false, QStringLiteral("Ctrl")),
                               QJsonObject{{"shortcut", "Ctrl+Down"}},
                               QJsonObject{{"record", "ports"}},
                               QJsonObject{{"menu", "Edit > Copy"}},
                               QJsonObject{{"menu", "File > New"}},
                               press(QString(), true),
                               QJsonObject{{"menu", "Edit > Paste"}},
                               QJsonObject{{"record", "ports"}},
                               QJsonObject{{"menu", "File > Save As"}},
                               QJsonObject{{"shortcut", "Ctrl+E"}},
                               QJsonObject{{"record", "ports"}},
                               QJsonObject{{"quit", 0}}},
                    QJsonArray{QJsonObject{{"match", "Unsaved Changes"}, {"answer", "Discard"}},
                               QJsonObject{{"match", "New Transformer"},
                                           {"answer", "Ok"},
                                           {"values", QJsonObject{{"transformerPackName", "acme.demo"},
                                                                  {"transformerName", "Copied"},
                                                                  {"transformerCategories", category}}}},
                               QJsonObject{{"match", "Save Transformer as"}, {"answer", saved}},
                               QJsonObject{{"match", "New Version"},
                                           {"answer", "Ok"},
                                           {"values", QJsonObject{{"changeLog", "Copied ports."}}}}}));
    // Step errors are compared first, since a step that failed would make the later lists
    // misleading.
    QCOMPARE(run.stepErrors(), QStringList());
    const QList<QJsonObject> ports = run.recorded(QStringLiteral("ports"));
    // One entry for each "record" step: after the added port, after the move, after the paste and
    // after the new version.
    QCOMPARE(ports.size(), 4);
    // Ctrl+P, O: a new output port after the last one, selected.
    QCOMPARE(texts(ports[0].value("outputs")), (QStringList{"OUTPUT", "<Rejected>", "NewOutput"}));
    // The new port alone is selected, which is why the script has to press "OUTPUT" again before
    // moving.
    QCOMPARE(texts(ports[0].value("selected")), QStringList{"NewOutput"});
    // Ctrl+Down moved the two selected ports below it, still selected.
    QCOMPARE(texts(ports[1].value("outputs")), (QStringList{"NewOutput", "OUTPUT", "<Rejected>"}));
    QCOMPARE(texts(ports[1].value("selected")), (QStringList{"OUTPUT", "<Rejected>"}));
    // Pasted after the template's outputs, a name in use made unique.
    const QStringList pasted = texts(ports[2].value("outputs"));
    // Two outputs from the template plus two pasted ones.
    QCOMPARE(pasted.size(), 4);
    // "OUTPUT" keeps its name beside the template's "Output", so names that differ only in case
    // count as different.
    QCOMPARE(pasted.mid(0, 3), (QStringList{"Output", "<Rejected>", "OUTPUT"}));
    // Only the start of the new name is checked; the suffix that makes it unique is left open.
    QVERIFY2(pasted.at(3).startsWith(QStringLiteral("<Rejected>_")), qPrintable(pasted.at(3)));
    // The file is read directly, and its first version is the pasted one, because Save As comes
    // before Ctrl+E in the script.
    const QJsonObject file = QJsonDocument::fromJson(zyvtest::readAll(saved)).object();
    QStringList written;
    for (const QJsonValue& port : file.value("versions")[0]["outputPorts"].toArray())
        written.append(port["name"].toString());
    // The names in the file must match the shown ones in order too, including the one made unique.
    QCOMPARE(written, pasted);
    // Ctrl+E: version 2 is the latest and shown.
    QCOMPARE(texts(ports[3].value("versions")), (QStringList{"2 (Latest version)", "1"}));
    QCOMPARE(ports[3].value("version").toString(), QStringLiteral("2 (Latest version)"));
    // A dialog that no answer was prepared for fails here with its title as the message. A missing
    // "scripted" key reads as false and fails as well.
    for (const QJsonObject& dialog : run.lines(QStringLiteral("dialogs.jsonl")))
        QVERIFY2(dialog.value("scripted").toBool(), qPrintable(dialog.value("title").toString()));
}

// The class has Q_OBJECT in a .cpp file, so the moc output has to be included below, after the
// class is complete.
ZYV_TEST_MAIN(TestModrakePortsProgram)
#include "tst_portsprogram.moc"
