// Tools > Validate, Preview and JSON Definition Conversion in the editor: what the Validation Log
// receives, the preview's defaults as one undo step, and the conversion of GUI lines.
#include "editorfixture.h"
#include "zyvfilesizelimit.h"
#include "zyvtest.h"
#include "zyvtestfiles.h"

#include "definitioneditor/jsonconversiondialog.h"
#include "definitioneditor/zqxeditorvalidateaction.h"
#include "definitioneditor/zqxguibuildercontext.h"
#include "definitioneditor/zqxguibuildertestcontext.h"

#include <log/qzyvlogfilewidget.h>
#include <log/qzyvlogmanager.h>
#include <params/defparameter.h>
#include <params/modelform.h>
#include <prompter/qzyvcodeeditor.h>
#include <prompter/qzyvguibuildercontroller.h>
#include <prompter/qzyvquerydialog.h>
#include <prompter/qzyvqueryview.h>
#include <toolkit/throwable.h>
#include <uicore/loglevel.h>
#include <uicore/settingsmanager.h>
#include <widgets/qzyvlogtoolbar.h>

#include <QDockWidget>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>

#include <iostream>

using editortest::Editor;

namespace {

// The three parameters are the cases previewDefaults tells apart: TOLERANCE has a default, LABEL
// has none, and SECRET has one but is hidden by its visibility of 0. The definition also has to
// satisfy the real rules, since realRules expects no finding for it. That is why it carries a
// category and a change log, and why the tests store it as acme.Pair.zqxj, matching its name.
const QByteArray kTwoParameters = R"({"info": {"name": "acme.Pair", "categories": ["Attributes"]}, "versions": [
    {"version": 1, "changeLog": ["First."], "form": {"parameters": [
        {"name": "TOLERANCE", "prompt": "Tolerance:", "text": {}, "defaultValue": "0.5"},
        {"name": "LABEL", "prompt": "Label:", "text": {}},
        {"name": "SECRET", "prompt": "Secret:", "text": {}, "defaultValue": "s",
         "dynamicProperties": {"visibility": {"value": 0}}}]}}]})";

struct Entry
{
    // Compared with LogLevel values cast to int.
    int level;
    QString text;
};

// Triggers Validate and answers what the Validation Log received, in order.
QList<Entry> validate(Editor& editor)
{
    QZYVLogManager* log = QZYVLogManager::instance();
    QList<Entry> entries;
    // The log manager is one instance for the whole process and carries messages of other sources
    // too, so only those from "Validation" are kept.
    const auto connection = QObject::connect(log, &QZYVLogManager::messageLogged, [&](const QZYVLogMessage& message) {
        if (message.source == QLatin1String("Validation"))
            entries.append({message.level, message.text});
    });
    // Needs the internal features and a shown definition: without the former the action does not
    // exist and findChild returns null, and a disabled action ignores trigger().
    editor->findChild<QAction*>(QStringLiteral("validate"))->trigger();
    // Flushed while the connection still stands, so that messages the manager may be holding back
    // are collected as well.
    log->flush();
    // The lambda refers to the local list. Left connected to the long-lived manager, it would
    // write into a dead stack frame on the next message.
    QObject::disconnect(connection);
    return entries;
}

} // namespace

class TestChecks : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and before each data row, so no row sees
    // settings or records of the one before.
    void init()
    {
        // enabledStates leaves this at false. It has to be true before an Editor is built, because
        // the window has no Validate action or log dock otherwise.
        ui::core::SettingsManager::setInternalVornixDeveloperModeParam(QStringLiteral("ModrakeInternalFeatures"),
                                                                       QStringLiteral("true"));
        // The validator is static and would outlive the test that set it. An empty one brings back
        // the real rules, which realRules relies on.
        ZqxEditorValidateAction::setValidator({});
        QZYVInteraction::clearRecords();
    }

    // What the validator writes, and what the log shows: only findings, each with its whole message
    // (a " : " inside it kept), and "No issues detected." only when none was read.
    void logsFindings_data()
    {
        QTest::addColumn<QString>("captured");
        QTest::addColumn<QStringList>("expected"); // "<level>|<text>"
        const QString info = QString::number(int(ui::core::LogLevel::kInformation));
        const QString warn = QString::number(int(ui::core::LogLevel::kWarning));
        const QString error = QString::number(int(ui::core::LogLevel::kError));
        QTest::newRow("nothing") << QString() << QStringList{info + "|No issues detected."};
        // The file name and the code in front of each message are cut off, the word error or
        // warning picks the level, and the blank line between the findings gives no entry.
        QTest::newRow("a warning and an error")
            << "f.zqxj : warning XFORMVAL : The change log is empty [Version 1]\n\n"
               "f.zqxj : error XFORMVAL : Transformer Validation Failed: Transformer name is missing\n"
            << QStringList{warn + "|The change log is empty [Version 1]",
                           error + "|Transformer Validation Failed: Transformer name is missing"};
        // The file part is empty here. Only the first two separators divide the line, so the
        // third, between a and b, stays in the message.
        QTest::newRow("separator inside the message")
            << " : error XFORMVAL : Transformer Validation Failed: upgradeProperties: a : b\n"
            << QStringList{error + "|Transformer Validation Failed: upgradeProperties: a : b"};
        QTest::newRow("another library's line is no finding")
            << "loading encodings : done\n" << QStringList{info + "|No issues detected."};
        // Shaped just like a finding, so it is the word alone that rules it out.
        QTest::newRow("a word other than error or warning")
            << "f : note XFORMVAL : something\n" << QStringList{info + "|No issues detected."};
    }
    void logsFindings()
    {
        QFETCH(QString, captured);
        QFETCH(QStringList, expected);
        Editor editor;
        editor.open(editor.write(QStringLiteral("acme.Pair.zqxj"), kTwoParameters));
        // The text is captured by value because the stored function outlives this scope. It
        // returns 0 even for rows with errors, which shows that the entries come from the text
        // printed to std::cout and not from the return value.
        ZqxEditorValidateAction::setValidator([captured](const auto&, const QString&, bool) {
            std::cout << captured.toStdString();
            return 0;
        });
        QStringList got;
        for (const Entry& entry : validate(editor))
            got.append(QString::number(entry.level) + QLatin1Char('|') + entry.text);
        QCOMPARE(got, expected);
        QVERIFY(editor->dock(QStringLiteral("ValidationLog"))->isVisible());
    }

    // The real rules on a definition stored under a name it does not carry, and on a clean one.
    void realRules()
    {
        Editor editor;
        editor.open(editor.write(QStringLiteral("Foo.zqxj"),
                                 R"({"info": {"name": "Bar", "categories": ["Attributes"]},
                                     "versions": [{"version": 1, "changeLog": ["First."]}]})"));
        QList<Entry> entries = validate(editor);
        QCOMPARE(entries.size(), 1);
        QCOMPARE(entries.first().text,
                 QStringLiteral("Transformer Validation Failed: Filename 'Foo' does not match transformer name 'Bar'"));
        // A second run starts from an empty log.
        auto* log = editor->findChild<QZYVLogFileWidget*>(QStringLiteral("Validation Log Widget"));
        QVERIFY(log);
        QCOMPARE(log->numLogLines(false), 1);
        validate(editor);
        QCOMPARE(log->numLogLines(false), 1);
        QVERIFY(log->parentWidget()->findChild<QZYVLogToolBar*>());

        // Here the file name and the definition's name agree. A hidden parameter and a parameter
        // without a default are no findings either, so the only entry is the closing message.
        Editor clean;
        clean.open(clean.write(QStringLiteral("acme.Pair.zqxj"), kTwoParameters));
        entries = validate(clean);
        QCOMPARE(entries.size(), 1);
        QCOMPARE(entries.first().text, QStringLiteral("No issues detected."));
    }

    // A validator that throws: one error entry and nothing else, and std::cout is back afterwards.
    void throwingValidator_data()
    {
        // Selects what the validator throws: 0 a toolkit Throwable, 1 a std::out_of_range, 2 a
        // plain int.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("expected");
        QTest::newRow("toolkit") << 0 << "Unexpected error occured during validation: broken form";
        QTest::newRow("standard") << 1 << "Unexpected error occured during validation: bad range";
        // An int carries no text to append, so the message ends in a full stop instead of a colon
        // and a reason.
        QTest::newRow("anything else") << 2 << "Unexpected error occured during validation.";
    }
    void throwingValidator()
    {
        QFETCH(int, kind);
        QFETCH(QString, expected);
        Editor editor;
        editor.open(editor.write(QStringLiteral("acme.Pair.zqxj"), kTwoParameters));
        // The action captures what the validator prints to std::cout. Comparing the buffer pointer
        // afterwards shows that the redirection is undone when an exception leaves the validator;
        // otherwise later output of the whole process would go to the wrong place.
        std::streambuf* before = std::cout.rdbuf();
        // No path returns, so the type has to be written out: it would be deduced as void, while a
        // validator yields an int.
        ZqxEditorValidateAction::setValidator([kind](const auto&, const QString& file, bool) -> int {
            // A well-formed finding printed before the throw. It must be dropped, which the single
            // entry expected below proves.
            std::cout << file.toStdString() << " : error XFORMVAL : half written\n";
            if (kind == 0)
                throw vxk::Throwable(QStringLiteral("broken form"));
            if (kind == 1)
                throw std::out_of_range("bad range");
            throw 42;
        });
        const QList<Entry> entries = validate(editor);
        QCOMPARE(std::cout.rdbuf(), before);
        QCOMPARE(entries.size(), 1);
        QCOMPARE(entries.first().level, int(ui::core::LogLevel::kError));
        QCOMPARE(entries.first().text, expected);
    }

    // Validate and Preview are off on the start page and on once a definition shows; without the
    // internal features there is no Validate and no log.
    void enabledStates()
    {
        {
            Editor editor;
            editor->showStartPage();
            // Called directly so that the checks below read states computed for the page now
            // showing.
            editor->updateActionStates();
            QVERIFY(!editor->findChild<QAction*>(QStringLiteral("validate"))->isEnabled());
            QVERIFY(!editor->findChild<QAction*>(QStringLiteral("preview"))->isEnabled());
            editor.open(editor.write(QStringLiteral("acme.Pair.zqxj"), kTwoParameters));
            editor->updateActionStates();
            QVERIFY(editor->findChild<QAction*>(QStringLiteral("validate"))->isEnabled());
            QVERIFY(editor->findChild<QAction*>(QStringLiteral("preview"))->isEnabled());
        }
        // Switched off only after the first window is gone and before the next is built, as the
        // window's actions and docks depend on it. The next init() turns it on again.
        ui::core::SettingsManager::setInternalVornixDeveloperModeParam(QStringLiteral("ModrakeInternalFeatures"),
                                                                       QStringLiteral("false"));
        Editor plain;
        // The action is absent altogether, not merely disabled, whereas Preview remains.
        QVERIFY(!plain->findChild<QAction*>(QStringLiteral("validate")));
        QVERIFY(!plain->dock(QStringLiteral("ValidationLog")));
        QVERIFY(plain->findChild<QAction*>(QStringLiteral("preview")));
    }

    // Values entered in the preview become defaults in one undo step; a hidden parameter keeps its own;
    // undo brings back the defaults before, an absent one included.
    void previewDefaults()
    {
        Editor editor;
        editor.open(editor.write(QStringLiteral("acme.Pair.zqxj"), kTwoParameters));
        QZYVGuiBuilderController* builder = editor->guiBuilder();
        // Counted after opening, so that the checks below measure only what the preview adds,
        // whatever opening put on the stack.
        const int steps = editor->operationStack()->undoCount();
        QZYVScriptedAnswer answer;
        answer.match = QStringLiteral("Preview");
        answer.answer = QStringLiteral("accept");
        int attributes = 0;
        // Runs while the dialog is open, in the user's place. The static cast relies on the match
        // "Preview" picking out the parameter dialog and no other.
        answer.handler = [&attributes](QDialog& dialog) {
            ui::param::model::Form* form = static_cast<QZYVQueryDialog&>(dialog).view()->form();
            form->setValues({{QStringLiteral("TOLERANCE"), QStringLiteral("0.9")},
                             {QStringLiteral("LABEL"), QStringLiteral("north")},
                             {QStringLiteral("SECRET"), QStringLiteral("changed")}});
            // -1 marks a form without a context, apart from a context whose list is empty.
            attributes = form->context() ? form->context()->getAttributeList().size() : -1;
            return QString();
        };
        // Queued before the trigger, since the dialog is opened and answered inside that call.
        QZYVInteraction::pushAnswer(answer);
        editor->findChild<QAction*>(QStringLiteral("preview"))->trigger();
        // Seven is what the test context adds, so the preview uses that one and not the plain
        // context. It also proves that the handler ran, as the count starts at 0.
        QCOMPARE(attributes, 7);
        auto defaultOf = [builder](const char* name) {
            const auto& value = builder->form().findParameterDefinition(QString::fromLatin1(name))->defaultValue();
            return value ? value->toString() : QStringLiteral("<none>");
        };
        // Two defaults change, yet the stack grows by one.
        QCOMPARE(editor->operationStack()->undoCount(), steps + 1);
        QCOMPARE(defaultOf("TOLERANCE"), QStringLiteral("0.9"));
        QCOMPARE(defaultOf("LABEL"), QStringLiteral("north"));
        // The handler entered "changed" here too, but the parameter is hidden and keeps "s".
        QCOMPARE(defaultOf("SECRET"), QStringLiteral("s"));
        // The current definition carries them.
        const auto current = editor->currentTransformer();
        QCOMPARE(current.versions.first().form.findParameterDefinition(QStringLiteral("TOLERANCE"))->defaultValue()->toString(),
                 QStringLiteral("0.9"));
        editor->undo();
        QCOMPARE(defaultOf("TOLERANCE"), QStringLiteral("0.5"));
        QCOMPARE(defaultOf("LABEL"), QStringLiteral("<none>"));
        QCOMPARE(editor->operationStack()->undoCount(), steps);
        editor->redo();
        QCOMPARE(defaultOf("LABEL"), QStringLiteral("north"));
    }

    // The test context adds its seven attributes behind what the list held; the plain one adds nothing.
    void testAttributes()
    {
        ZqxGuiBuilderTestContext test;
        ui::param::def::Parameter parameter;
        QList<zqw::AttributeDef> attributes{{QStringLiteral("own"), {}, {}, {}}};
        // Called twice on the same list to show that it appends without looking for duplicates: 1
        // own entry + 7 + 7 = 15. The first batch takes indexes 1 to 7, so index 8 is "testAttr"
        // again.
        QVERIFY(test.getAttributeList(QString(), parameter, attributes));
        QVERIFY(test.getAttributeList(QString(), parameter, attributes));
        QCOMPARE(attributes.size(), 15);
        QCOMPARE(attributes.first().name, QStringLiteral("own"));
        QCOMPARE(attributes.at(1).name, QStringLiteral("testAttr"));
        QCOMPARE(attributes.at(7).name, QStringLiteral("testNestedListAttr{}.nestedStructuredList{}.item2"));
        QCOMPARE(attributes.at(8).name, QStringLiteral("testAttr"));
        ZqxGuiBuilderContext plain;
        QList<zqw::AttributeDef> untouched;
        QVERIFY(!plain.getAttributeList(QString(), parameter, untouched));
        QVERIFY(untouched.isEmpty());
    }

    // GUI lines as the conversion hands them to the form.
    void conversionLines_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("a first dash dropped") << "--GUI TEXT A Prompt:" << QStringList{"-GUI TEXT A Prompt:"};
        // The line whose default is $(B) turns into an empty line instead of vanishing, so the
        // lines after it keep their positions. A plain value such as 3 passes through.
        QTest::newRow("a default naming a parameter")
            << "DEFAULT_VALUE A $(B)\nDEFAULT_VALUE C 3" << QStringList{"", "DEFAULT_VALUE C 3"};
        // Runs of spaces shrink to one and the quotes around "Two words:" go, while the empty line
        // in the middle stays.
        QTest::newRow("re-tokenised, empty lines kept")
            << "GUI   TEXT  A   Prompt:\n\nGUI TEXT B \"Two words:\""
            << QStringList{"GUI TEXT A Prompt:", "", "GUI TEXT B Two words:"};
    }
    void conversionLines()
    {
        QFETCH(QString, input);
        QFETCH(QStringList, lines);
        QCOMPARE(JSONConversionDialog::convertedLines(input), lines);
    }

    // The output follows every change of the input; emptying it leaves an empty form; the saved file
    // reads back; a failed save says so and keeps what was there; big files are not loaded.
    void conversionDialog()
    {
        Editor editor;
        JSONConversionDialog dialog(&editor.window());
        // The window is handed to the constructor, yet the dialog does not become its child.
        QVERIFY(!dialog.parentWidget());
        QVERIFY(dialog.width() <= 1100 && dialog.height() <= 725);
        dialog.inputEditor()->setPlainText(QStringLiteral("GUI TEXT NAME Name:"));
        // Read straight after the text is set, with no event loop in between, so the conversion
        // has to run within the change itself.
        const QJsonObject json = QJsonDocument::fromJson(dialog.outputEditor()->toPlainText().toUtf8()).object();
        const QJsonArray parameters = json.value("parameters").toArray();
        QCOMPARE(parameters.size(), 1);
        QCOMPARE(parameters.first()["name"].toString(), QStringLiteral("NAME"));
        QCOMPARE(parameters.first()["prompt"].toString(), QStringLiteral("Name:"));

        const QString target = editor.path(QStringLiteral("out.json"));
        // The reply to the save dialog is the path to save under.
        editortest::answer(QStringLiteral("Save JSON as"), target);
        dialog.saveFile();
        QCOMPARE(editortest::readJson(target).value("parameters").toArray().first()["name"].toString(),
                 QStringLiteral("NAME"));

        dialog.inputEditor()->setPlainText(QString());
        QVERIFY(QJsonDocument::fromJson(dialog.outputEditor()->toPlainText().toUtf8())
                    .object().value("parameters").toArray().isEmpty());

        // A folder where the file should be: refused, the earlier file untouched.
        editortest::answer(QStringLiteral("Save JSON as"), editor.path(QString()));
        dialog.saveFile();
        QCOMPARE(QZYVInteraction::last().text, QStringLiteral("Cannot save file"));
        QVERIFY(QZYVInteraction::last().informative.contains(QStringLiteral("<b>")));
        QCOMPARE(QZYVInteraction::last().title, QStringLiteral("Saving JSON"));
        // The input is empty by now, so one remaining parameter means that the refused save did
        // not touch the earlier file.
        QCOMPARE(editortest::readJson(target).value("parameters").toArray().size(), 1);

        // A full disk: refused with the system's reason, the earlier file whole (it was left empty, unsaid).
        const QByteArray earlier = zyvtest::readAll(target);
        // A second parameter makes the output differ from the stored file and outgrow the 64 bytes
        // allowed below, so the write has to fail part way.
        dialog.inputEditor()->setPlainText(QStringLiteral("GUI TEXT NAME Name:\nGUI TEXT OTHER Other:"));
        editortest::answer(QStringLiteral("Save JSON as"), target);
        {
            // The limit lasts only for this block. It has to be lifted before the test goes on to
            // create its large file.
            const zyvtest::FileSizeLimit full(64);
            dialog.saveFile();
        }
        QCOMPARE(QZYVInteraction::last().text, QStringLiteral("Cannot save file"));
        QVERIFY2(QZYVInteraction::last().informative.endsWith(QStringLiteral(": File too large.")),
                 qPrintable(QZYVInteraction::last().informative));
        // Compared byte by byte: a save that emptied or shortened the file before failing would
        // show here.
        QCOMPARE(zyvtest::readAll(target), earlier);

        const QString lines = editor.write(QStringLiteral("lines.txt"), "GUI TEXT LOADED Loaded:\n");
        QVERIFY(dialog.loadInput(lines));
        QCOMPARE(dialog.inputEditor()->toPlainText(), QStringLiteral("GUI TEXT LOADED Loaded:\n"));
        QFile big(editor.path(QStringLiteral("big.txt")));
        QVERIFY(big.open(QIODevice::WriteOnly));
        // One byte above the limit, the smallest size that must be refused. Resizing sets the
        // length without the test having to write that much data.
        QVERIFY(big.resize(JSONConversionDialog::kMaxInputFileSize + 1));
        big.close();
        QVERIFY(!dialog.loadInput(big.fileName()));
        // A refused file leaves the text loaded before it in place.
        QCOMPARE(dialog.inputEditor()->toPlainText(), QStringLiteral("GUI TEXT LOADED Loaded:\n"));
    }
};

ZYV_TEST_MAIN(TestChecks)
#include "tst_checks.moc"
