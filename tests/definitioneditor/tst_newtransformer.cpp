/*
 * Takes a new transformer from its name to its file: two functions are checked from data tables,
 * then the New dialog refuses bad input, and at last a full run ends in the JSON written to disk.
 * Dialogs are answered by scripts, so an answer has to be queued before the action that opens its
 * dialog is triggered. The queue is reached through static calls and is therefore shared between
 * tests, while each dialog test builds its own Editor.
 */
#include "editorfixture.h"
#include "zyvtest.h"

#include "definitioneditor/packagenamevalidatefunc.h"
#include "definitioneditor/zqxeditorfilesaveaction.h"

#include <params/categories.h>
#include <prompter/qzyvguibuildercontroller.h>
#include <prompter/qzyvquerydialog.h>
#include <prompter/qzyvqueryview.h>
#include <validation/transformervalidation.h>
#include <xformdef/zqxjreader.h>

#include <QAction>
#include <QJsonArray>
#include <QLabel>
#include <QPushButton>

using editortest::Editor;

// A new transformer: the package-name rule of the New dialog, the symbol base, and the template's
// file after Save As.
class TestNewTransformer : public QObject
{
    Q_OBJECT

private slots:
    void symbolBase_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("base");
        QTest::newRow("no dot") << "Greeter" << "greeter";
        // Only the text after the last dot counts; it is put in lower case and loses its hyphen:
        // "Greeter-X" gives "greeterx". newThenSaveAs finds the same base in the saved file.
        QTest::newRow("package") << "acme.demo.Greeter-X" << "greeterx";
        QTest::newRow("three parts") << "a.b.Third" << "third";
        // Nothing follows the last dot, so the base is empty; a caller cannot rely on getting some
        // text back.
        QTest::newRow("ends with a dot") << "acme." << "";
        QTest::newRow("digits and underscore stay") << "acme.My_Tool-2" << "my_tool2";
    }
    void symbolBase()
    {
        QFETCH(QString, name);
        QFETCH(QString, base);
        QCOMPARE(zqxSymbolBase(name), base);
    }

    void packageName_data()
    {
        QTest::addColumn<QString>("package");
        QTest::addColumn<int>("issues");
        QTest::addColumn<QString>("first");
        // An empty fragment matches the start of any message, so this row pins only the result and
        // the count.
        QTest::newRow("valid") << "acme.tools" << 0 << QString();
        QTest::newRow("empty") << "" << 2 << "Package should contain a publisher-uid and package-uid separated by a .";
        QTest::newRow("one part") << "acme" << 1 << "Package should contain a publisher-uid";
        // The two dots leave an empty middle part. Two issues are counted, so the check does not
        // stop at the first one it meets.
        QTest::newRow("three parts, one empty") << "acme..tools" << 2 << "Package should contain";
        QTest::newRow("special part") << "_.tools" << 1 << "at least one non special character";
        QTest::newRow("blank") << "acme.tools x" << 1 << "should only contain underscores";
    }
    void packageName()
    {
        QFETCH(QString, package);
        QFETCH(int, issues);
        QFETCH(QString, first);
        PackageNameValidateFunc check;
        QString message;
        // The call fills message and sets the count, so issueCount() is read after it.
        QCOMPARE(check(package, message), issues == 0);
        QCOMPARE(check.issueCount(), issues);
        // With several issues the message has to begin with the fragment, which pins the order of
        // the reasons. A single issue may hold it anywhere, as for "_.tools", whose fragment comes
        // from the middle of a sentence.
        QVERIFY2(message.startsWith(first) || (issues == 1 && message.contains(first)), qPrintable(message));
        // One reason a line: the hint below the field never runs two of them together (".Package").
        if (issues > 0)
            QCOMPARE(message.split(QLatin1Char('\n')).size(), issues);
    }

    // "acme" is refused: OK stays disabled and the reason is shown.
    void newDialogRefusesPackage()
    {
        Editor editor;
        // Set by the handler; without it the test would also pass if the dialog never opened.
        bool checked = false;
        QZYVScriptedAnswer answer;
        answer.match = QStringLiteral("New Transformer");
        answer.values = {{"transformerPackName", "acme"}, {"transformerName", "Greeter"}};
        answer.handler = [&](QDialog& dialog) {
            auto& query = static_cast<QZYVQueryDialog&>(dialog);
            checked = true;
            // On failure QVERIFY leaves its function with a plain return, which a lambda returning
            // QString cannot do. The inner lambda takes that return, and the handler still goes on
            // to close the dialog.
            [&] {
                QVERIFY(!query.okButton()->isEnabled());
                auto* label = dialog.findChild<QLabel*>(QStringLiteral("ValidationMessage"));
                QVERIFY(label);
                QVERIFY2(label->text().contains(QStringLiteral("publisher-uid")), qPrintable(label->text()));
            }();
            return QStringLiteral("Cancel");
        };
        QZYVInteraction::pushAnswer(answer);
        editor->findChild<QAction*>(QStringLiteral("FileNew"))->trigger();
        QVERIFY(checked);
        QVERIFY(editor->isStartPageActive());
    }

    // New with "acme.demo" / "Greeter-X", then Save As: the template's file.
    void newThenSaveAs()
    {
        Editor editor;
        QZYVScriptedAnswer answer;
        answer.match = QStringLiteral("New Transformer");
        answer.answer = QStringLiteral("Ok");
        // value(0) gives an empty value instead of asserting when there are no categories.
        answer.values = {{"transformerPackName", "acme.demo"},
                         {"transformerName", "Greeter-X"},
                         {"transformerCategories", ui::param::model::Categories::instance().values().value(0)}};
        QZYVInteraction::pushAnswer(answer);
        editor->findChild<QAction*>(QStringLiteral("FileNew"))->trigger();
        // No answer is left over, so the New dialog did open and used this one.
        QCOMPARE(QZYVInteraction::pendingAnswers(), 0);
        QVERIFY(!editor->isStartPageActive());
        QCOMPARE(editor->storedTransformer().info.name, QStringLiteral("acme.demo.Greeter-X"));
        QCOMPARE(editor->windowTitle(), QGuiApplication::applicationDisplayName() + " - acme.demo.Greeter-X");
        QVERIFY(!editor->saveAction()->getSaveStatus());
        QCOMPARE(editor->guiBuilder()->form().parameters().size(), size_t(3));
        // The definition as built passes the definition checks without errors.
        QVERIFY(xform::validation::validateTransformer(editor->currentTransformer(), QStringLiteral("acme.demo.Greeter-X.zqxj"), false)
                != xform::validation::ValidationResult::Error);

        // The document has no file yet, so the plain Save action asks for a name; the answer must
        // be waiting by then.
        editortest::answer(QStringLiteral("Save Transformer as"), editor.path(QStringLiteral("greeter.zqxj")));
        editor->findChild<QAction*>(QStringLiteral("FileSave"))->trigger();
        QCOMPARE(editor->filePath(), editor.path(QStringLiteral("greeter.zqxj")));
        // The checks below read the file from disk, not the editor's copy in memory.
        const QJsonObject json = editortest::readJson(editor->filePath());
        QCOMPARE(json.value("minimumBuild").toInt(), 26270);
        // A missing key or index gives an empty JSON value at each step, so a wrong structure
        // shows up as a failed comparison and not as a crash.
        const QJsonObject version = json.value("versions").toArray().at(0).toObject();
        const QJsonArray lines = version.value("executionInstructions").toArray();
        // The two checks by index below depend on this count: a line added to the template moves
        // them.
        QCOMPARE(lines.size(), 22);
        QCOMPARE(lines.at(14).toString(), QStringLiteral("    SYMBOL_NAME zyv_greeterx.transformer.TransformerImpl"));
        QCOMPARE(lines.at(7).toString(), QString());
        const QJsonArray outputs = version.value("outputPorts").toArray();
        QCOMPARE(outputs.size(), 2);
        QCOMPARE(outputs.at(0).toObject().value("name").toString(), QStringLiteral("Output"));
        QCOMPARE(outputs.at(1).toObject().value("name").toString(), QStringLiteral("<Rejected>"));
        QCOMPARE(version.value("comments").toArray().at(0).toString(),
                 QStringLiteral("================================ Version 1 ========================================"));
        QVERIFY(!version.value("form").toObject().value("parameters").toArray().at(0).toObject().value("name").toString()
                     .contains(QStringLiteral("TRANSFORMER_GROUP")));
        QVERIFY(editor->saveAction()->getSaveStatus());
    }
};

// The class is declared in a .cpp file, so its moc output has to be included here for the
// meta-object to be built.
ZYV_TEST_MAIN(TestNewTransformer)
#include "tst_newtransformer.moc"
