/*
 * Drives TLDialogEditor against an in-memory document and checks how accepted, refused and
 * conflicting edits reach the parameter values, the undo stack and the gallery. A dialog test
 * first queues its answers in QZYVInteraction, then calls editDocParameter or
 * editParamListParameter, and afterwards reads the recorded dialogs, the values and the stack. The
 * queue and the records are static state shared by the tests, so they are cleared before each one.
 * Answers must be queued before the edit call, since the dialogs are answered while that call
 * runs.
 */
#include "zyvtest.h"

#include "scriptedanswers.h"

#include "editors/qzyvdocumentpropertieseditordialog.h"
#include "gallery/qzyvtgnotifier.h"
#include "parameters/tldialogeditor.h"
#include "prompter/qzyvparameter.h"
#include "prompter/qzyvquerydialog.h"
#include "prompter/qzyvqueryview.h"
#include "widgets/qzyvinteraction.h"
#include "wsmodel/globalparametermgr.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsubdoc.h"
#include "wsmodel/tlsubdocionode.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocoperationstack.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Adds the definition and its value straight to the owner, without an undo step, so the step
// counts checked later cover only the edits under test. The prompt is derived from the name:
// LOG_FILE becomes "log_file:".
void addWorkspaceSetting(TLParameterOwner* owner, const QString& name, const QString& guiType, const QString& value)
{
    TLParameterDef definition;
    definition.name = name;
    definition.guiType = guiType;
    definition.prompt = name.toLower() + QLatin1Char(':');
    // Several tests start from an empty value or accept one, as with LOG_FILE and
    // QUARNIS_COMPATIBILITY.
    definition.optional = true;
    owner->addParameter(definition, value);
}

using paramsfixture::answerDialog;

} // namespace

// Qt calls init() and cleanup() around each test function and around each data row, so no
// document, value or undo step carries over from one row to the next.
class TestWorkspaceParameters : public QObject
{
    Q_OBJECT

private:
    // Owns the whole document tree, including the main document and the sub documents that tests
    // create from it.
    std::unique_ptr<TLSuperDoc> superDoc_;
    // Points into superDoc_ and is not owned; it is valid only between init() and cleanup().
    TLMainDoc* doc_ = nullptr;

    TLSuperDocOperationStack& stack() { return superDoc_->operationStack(); }
    // Reads the main document only. The raw form keeps references such as $(WORKSPACE_NAME) as
    // text, which the comparisons rely on; tests on a sub document read it themselves.
    QString value(const QString& name) const { return doc_->getParameterValue(name, TLParameterOwner::kUnpackRaw); }

private slots:
    void init()
    {
        // A failed QVERIFY or QCOMPARE returns from its test at once and can leave queued answers
        // behind, which would otherwise be given to the next test's dialogs.
        QZYVInteraction::clear();
        superDoc_ = std::make_unique<TLSuperDoc>();
        doc_ = superDoc_->mainDocument();
    }
    void cleanup()
    {
        // Dropped before the owner is destroyed, so the pointer does not outlive the document it
        // refers to.
        doc_ = nullptr;
        superDoc_.reset();
    }

    // The "Include Datetime" switch and the log file's timestamp macro follow each other.
    void logDateTimeSync_data()
    {
        // "changed" names the parameter just edited, while "log" and "switchValue" are the two
        // values after that edit. "synced" is the expected return value: true only where one of
        // them had to be adjusted.
        QTest::addColumn<QString>("changed");
        QTest::addColumn<QString>("log");
        QTest::addColumn<QString>("switchValue");
        QTest::addColumn<bool>("synced");
        QTest::addColumn<QString>("expectedLog");
        QTest::addColumn<QString>("expectedSwitch");
        const QString stamp = QStringLiteral("$(ZYV_RUN_TIMESTAMP)");
        // The log file is the edited side here, so the switch follows it: the macro is in the
        // name, and "No" becomes "Yes" while the path stays as typed.
        QTest::newRow("typing the macro ticks the switch")
            << "LOG_FILE" << "/logs/run" + stamp + ".log" << "No" << true << "/logs/run" + stamp + ".log" << "Yes";
        QTest::newRow("deleting the macro clears it") << "LOG_FILE" << "/logs/run.log" << "Yes" << true << "/logs/run.log"
                                                      << "No";
        QTest::newRow("ticked with an empty log: the default location")
            << "LOG_FILE_APPEND_DATETIME" << "" << "Yes" << true << "$(ZYV_MF_DIR)$(WORKSPACE_NAME)" + stamp + ".log"
            << "Yes";
        // The whole default location gives way to an empty value; it is not merely stripped down
        // to "$(ZYV_MF_DIR)$(WORKSPACE_NAME).log".
        QTest::newRow("unticked default location: empty")
            << "LOG_FILE_APPEND_DATETIME" << "$(ZYV_MF_DIR)$(WORKSPACE_NAME)" + stamp + ".log" << "No" << true << ""
            << "No";
        QTest::newRow("unticked user-typed default location: empty")
            << "LOG_FILE_APPEND_DATETIME" << "$(ZYV_MF_DIR_USERTYPED)$(WORKSPACE_NAME)" + stamp + ".log" << "No" << true
            << "" << "No";
        // With no extension to keep at the end, the macro simply goes last: "/logs/run" becomes
        // "/logs/run$(ZYV_RUN_TIMESTAMP)".
        QTest::newRow("ticked without a dot: appended") << "LOG_FILE_APPEND_DATETIME" << "/logs/run" << "Yes" << true
                                                        << "/logs/run" + stamp << "Yes";
        // The folder name has a dot as well, so a search for the first dot would split "/a.b"
        // instead of placing the macro before ".log".
        QTest::newRow("ticked: before the last dot") << "LOG_FILE_APPEND_DATETIME" << "/a.b/run.log" << "Yes" << true
                                                     << "/a.b/run" + stamp + ".log" << "Yes";
        // The macro stands both at the front and before ".log"; removing both leaves "/run.log".
        QTest::newRow("unticked: every macro removed")
            << "LOG_FILE_APPEND_DATETIME" << stamp + "/run" + stamp + ".log" << "No" << true << "/run.log" << "No";
        QTest::newRow("already in step") << "LOG_FILE" << "/logs/run.log" << "No" << false << "/logs/run.log" << "No";
        // The lower-case spelling does not count as the macro, so a switch of "No" already agrees
        // with it and nothing is adjusted.
        QTest::newRow("macro case differs: not present")
            << "LOG_FILE" << "/logs/run$(zyv_run_timestamp).log" << "No" << false << "/logs/run$(zyv_run_timestamp).log"
            << "No";
        // The log has no macro while the switch says "Yes", yet this mismatch is left alone
        // because neither of the two parameters was the one edited.
        QTest::newRow("another parameter") << "OTHER" << "/logs/run.log" << "Yes" << false << "/logs/run.log" << "Yes";
    }
    void logDateTimeSync()
    {
        QFETCH(QString, changed);
        QFETCH(QString, log);
        QFETCH(QString, switchValue);
        QFETCH(bool, synced);
        QFETCH(QString, expectedLog);
        QFETCH(QString, expectedSwitch);
        // syncLogDateTime changes this hash in place, so both values are checked after the call
        // along with its result.
        QHash<QString, QString> values{{QStringLiteral("LOG_FILE"), log},
                                       {QStringLiteral("LOG_FILE_APPEND_DATETIME"), switchValue}};
        QCOMPARE(TLDialogEditor::syncLogDateTime(changed, values), synced);
        QCOMPARE(values.value(QStringLiteral("LOG_FILE")), expectedLog);
        QCOMPARE(values.value(QStringLiteral("LOG_FILE_APPEND_DATETIME")), expectedSwitch);
    }

    // Ticking the switch in the log dialog fills the log file; the step is one undo, and the switch never
    // reaches the document.
    void logDialogCommitsOneStep()
    {
        addWorkspaceSetting(doc_, QStringLiteral("LOG_FILE"), QStringLiteral("FILENAME"), QString());
        QZYVScriptedAnswer scripted;
        scripted.match = QStringLiteral("Edit Log Parameter");
        scripted.answer = QStringLiteral("Ok");
        // Runs on the open dialog before Ok is given. Setting the field through the view lets the
        // dialog's own synchronisation fill LOG_FILE, which is never set here. If the dialog or
        // field were not found, the value check below would fail.
        scripted.handler = [](QDialog& dialog) {
            auto* query = qobject_cast<QZYVQueryDialog*>(&dialog);
            if (query)
                if (QZYVParameter* field = query->view()->parameterNamed(QStringLiteral("LOG_FILE_APPEND_DATETIME")))
                    field->setToValue(QStringLiteral("Yes"));
            return QString();
        };
        QZYVInteraction::pushAnswer(scripted);
        TLDialogEditor editor(nullptr);
        QVERIFY(editor.editDocParameter(doc_, QStringLiteral("LOG_FILE")));
        QCOMPARE(QZYVInteraction::unexpected().size(), 0);
        QCOMPARE(value(QStringLiteral("LOG_FILE")), QStringLiteral("$(ZYV_MF_DIR)$(WORKSPACE_NAME)$(ZYV_RUN_TIMESTAMP).log"));
        // The switch exists only as a dialog field; its state is carried by the macro in LOG_FILE,
        // so storing it as well would create a second source for the same fact.
        QVERIFY(!doc_->hasParameter(QStringLiteral("LOG_FILE_APPEND_DATETIME")));
        QCOMPARE(stack().count(), 1);
        QCOMPARE(stack().undoText(), QStringLiteral("Edit Log Parameter"));
        stack().undo();
        QCOMPARE(value(QStringLiteral("LOG_FILE")), QString());

        // Refused: nothing changes.
        QZYVInteraction::pushAnswer(QStringLiteral("Edit Log Parameter"), QStringLiteral("Cancel"));
        QVERIFY(!editor.editDocParameter(doc_, QStringLiteral("LOG_FILE")));
        // The first edit has been undone already, so an empty undo text shows that the cancelled
        // dialog pushed nothing new.
        QCOMPARE(stack().undoText(), QString());
        QCOMPARE(value(QStringLiteral("LOG_FILE")), QString());
    }

    // The descriptive properties open the document properties dialog; an accepted change is one step, and
    // only a custom transformer's edit tells the gallery.
    void documentProperties_data()
    {
        // "embedded" chooses between the main document and a sub document. The same edit then runs
        // under another dialog title and is expected to send 0 or 1 gallery notices.
        QTest::addColumn<bool>("embedded");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("galleryNotices");
        QTest::newRow("workspace") << false << "Workspace Parameters" << 0;
        QTest::newRow("embedded custom transformer") << true << "Transformer Parameters" << 1;
    }
    void documentProperties()
    {
        QFETCH(bool, embedded);
        QFETCH(QString, title);
        QFETCH(int, galleryNotices);
        // The base type lets one test body serve both the main document and a sub document.
        TLDoc* document = doc_;
        if (embedded)
            document = superDoc_->createSubDocument(QStringLiteral("Cleaner"));
        // Set directly, this adds no step, which the count of 0 after the untouched dialog depends
        // on.
        document->setParameterValue(QStringLiteral("DESCRIPTION"), QStringLiteral("Before"));
        // A plain-text description accepted unchanged stays plain text: no step.
        {
            QZYVInteraction::pushAnswer(title, QStringLiteral("Ok"));
            TLDialogEditor untouched(nullptr);
            QVERIFY(untouched.editDocParameter(document, QStringLiteral("DESCRIPTION")));
            // The panel works in rich text, so comparing its output naively with the stored
            // "Before" would report a change the user never made.
            QCOMPARE(stack().count(), 0);
            QCOMPARE(document->getParameterValue(QStringLiteral("DESCRIPTION")), QStringLiteral("Before"));
        }
        QZYVScriptedAnswer scripted;
        scripted.match = title;
        scripted.answer = QStringLiteral("Ok");
        scripted.handler = [](QDialog& dialog) {
            if (auto* properties = qobject_cast<QZYVDocumentPropertiesEditorDialog*>(&dialog)) {
                // The panel takes a full set of values, so the current ones are read first and
                // only the description is replaced; the others go back unchanged.
                QHash<QString, QString> values = properties->values();
                values.insert(QStringLiteral("DESCRIPTION"), QStringLiteral("After"));
                properties->panel()->setData(values);
            }
            return QString();
        };
        QZYVInteraction::pushAnswer(scripted);
        // Created only after the untouched pass, so it counts the notices of the edits that
        // follow.
        QSignalSpy gallery(QZYVTgNotifier::instance(), &QZYVTgNotifier::transformerMetadataChanged);
        TLDialogEditor editor(nullptr);
        QVERIFY(editor.editDocParameter(document, QStringLiteral("DESCRIPTION")));
        QCOMPARE(QZYVInteraction::unexpected().size(), 0);
        // The panel keeps descriptions as rich text.
        QVERIFY(document->getParameterValue(QStringLiteral("DESCRIPTION")).contains(QStringLiteral("After")));
        QCOMPARE(stack().count(), 1);
        QCOMPARE(stack().undoText(), QStringLiteral("Edit Description"));
        QCOMPARE(gallery.count(), galleryNotices);

        // Cancelled, or accepted unchanged: no step, and still true.
        QZYVInteraction::pushAnswer(title, QStringLiteral("Cancel"));
        // Unlike the settings dialogs in the other tests, cancelling here does not return false,
        // so a caller cannot use the result to tell whether something changed.
        QVERIFY(editor.editDocParameter(document, QStringLiteral("DESCRIPTION")));
        QZYVInteraction::pushAnswer(title, QStringLiteral("Ok"));
        // The stored description is rich text by now, so this covers the unchanged case for that
        // form, after the plain-text case above.
        QVERIFY(editor.editDocParameter(document, QStringLiteral("DESCRIPTION")));
        QCOMPARE(stack().count(), 1);
        QCOMPARE(gallery.count(), galleryNotices);

        // The single step must bring back the original plain text exactly, not a rich-text version
        // of "Before".
        stack().undo();
        QCOMPARE(document->getParameterValue(QStringLiteral("DESCRIPTION")), QStringLiteral("Before"));
    }

    // Without a definition (a log without a GUI line, an unknown setting) nothing is shown and nothing changes.
    void nothingToEdit()
    {
        // No answer is queued, because no dialog may open. Both calls still return true, so true
        // means "not refused" and not "edited".
        TLDialogEditor editor(nullptr);
        QVERIFY(editor.editDocParameter(doc_, QStringLiteral("LOG_FILE")));
        QVERIFY(editor.editParamListParameter(doc_, QStringLiteral("NO_SUCH_SETTING"), 1));
        QCOMPARE(QZYVInteraction::records().size(), 0);
        QCOMPARE(stack().count(), 0);
    }

    // A setting edited through the document is one step "Edit User Parameter"; refusing changes nothing.
    void settingEditedAsOneStep()
    {
        addWorkspaceSetting(doc_, QStringLiteral("ZYV_NAMES_ENCODING"), QStringLiteral("TEXT"), QStringLiteral("UTF-8"));
        // Without a third argument the dialog is accepted; the later call passes "Cancel" to
        // refuse it.
        answerDialog(QStringLiteral("Edit Parameter"), {{QStringLiteral("ZYV_NAMES_ENCODING"), QStringLiteral("latin1")}});
        TLDialogEditor editor(nullptr);
        QVERIFY(editor.editDocParameter(doc_, QStringLiteral("ZYV_NAMES_ENCODING")));
        QCOMPARE(value(QStringLiteral("ZYV_NAMES_ENCODING")), QStringLiteral("latin1"));
        QCOMPARE(stack().count(), 1);
        QCOMPARE(stack().undoText(), QStringLiteral("Edit User Parameter"));
        stack().undo();
        QCOMPARE(value(QStringLiteral("ZYV_NAMES_ENCODING")), QStringLiteral("UTF-8"));

        answerDialog(QStringLiteral("Edit Parameter"), {{QStringLiteral("ZYV_NAMES_ENCODING"), QStringLiteral("x")}},
                              QStringLiteral("Cancel"));
        QVERIFY(!editor.editDocParameter(doc_, QStringLiteral("ZYV_NAMES_ENCODING")));
        QCOMPARE(value(QStringLiteral("ZYV_NAMES_ENCODING")), QStringLiteral("UTF-8"));
        // The count is no use here, since the undone step may still be held for redo; the empty
        // undo text shows that nothing new was pushed.
        QCOMPARE(stack().undoText(), QString());
    }

    // Python start-up code opens with the import filled in; accepting only that line stores no code.
    void pythonPrefillStoresNothing()
    {
        // The stored value is just an encoded line break, so there is no real code yet and the
        // dialog offers its import line.
        addWorkspaceSetting(doc_, QStringLiteral("BEGIN_PYTHON"), QStringLiteral("TEXT_EDIT_PYTHON_ENCODED"),
                            QStringLiteral("<lf>"));
        // The empty map changes no field, so Ok accepts exactly what the dialog filled in.
        answerDialog(QStringLiteral("Edit Parameter - "), {});
        TLDialogEditor editor(nullptr);
        QVERIFY(editor.editDocParameter(doc_, QStringLiteral("BEGIN_PYTHON")));
        QCOMPARE(QZYVInteraction::unexpected().size(), 0);
        QVERIFY(QZYVInteraction::last().values.value(QStringLiteral("BEGIN_PYTHON")).toString().contains(
            QStringLiteral("import")));
        QCOMPARE(value(QStringLiteral("BEGIN_PYTHON")), QString());
        // There is still one step, because the stored "<lf>" is replaced by an empty value.
        QCOMPARE(stack().count(), 1);
    }

    // Changing one compatibility setting to one that conflicts asks; Yes changes both in one step, No neither.
    void compatibilityConflict_data()
    {
        // "python" and "quarnis" are the values expected once the question is answered. Every row
        // starts from python311 and quarnis36.
        QTest::addColumn<QString>("edited");
        QTest::addColumn<QString>("newValue");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("python");
        QTest::addColumn<QString>("quarnis");
        // python39 does not go with quarnis36, so Yes also moves the other setting to quarnis34;
        // No keeps python311 and quarnis36.
        QTest::newRow("python, yes") << "PYTHON_COMPATIBILITY" << "python39" << "Yes"
                                     << "Quarn Quarnis Compatibility Mismatch" << "python39" << "quarnis34";
        QTest::newRow("python, no") << "PYTHON_COMPATIBILITY" << "python39" << "No"
                                    << "Quarn Quarnis Compatibility Mismatch" << "python311" << "quarnis36";
        // The rule works in the other direction too: quarnis40 moves python311 up to python312,
        // and the question then names Python instead.
        QTest::newRow("quarnis, yes") << "QUARNIS_COMPATIBILITY" << "quarnis40" << "Yes"
                                      << "Python Compatibility Mismatch" << "python312" << "quarnis40";
        QTest::newRow("quarnis, no") << "QUARNIS_COMPATIBILITY" << "quarnis40" << "No"
                                     << "Python Compatibility Mismatch" << "python311" << "quarnis36";
    }
    void compatibilityConflict()
    {
        QFETCH(QString, edited);
        QFETCH(QString, newValue);
        QFETCH(QString, answer);
        QFETCH(QString, question);
        QFETCH(QString, python);
        QFETCH(QString, quarnis);
        addWorkspaceSetting(doc_, QStringLiteral("PYTHON_COMPATIBILITY"), QStringLiteral("TEXT"), QStringLiteral("python311"));
        addWorkspaceSetting(doc_, QStringLiteral("QUARNIS_COMPATIBILITY"), QStringLiteral("TEXT"), QStringLiteral("quarnis36"));
        answerDialog(QStringLiteral("Edit Parameter"), {{edited, newValue}});
        QZYVInteraction::pushAnswer(question, answer);
        TLDialogEditor editor(nullptr);
        // Answering No refuses the whole edit, including the value already accepted in the first
        // dialog, so the call returns false.
        QCOMPARE(editor.editDocParameter(doc_, edited), answer == QLatin1String("Yes"));
        QCOMPARE(QZYVInteraction::unexpected().size(), 0);
        // The question must be the last dialog recorded, which shows that it came after the
        // parameter dialog.
        QCOMPARE(QZYVInteraction::last().title, question);
        QCOMPARE(value(QStringLiteral("PYTHON_COMPATIBILITY")), python);
        QCOMPARE(value(QStringLiteral("QUARNIS_COMPATIBILITY")), quarnis);
        if (answer == QLatin1String("Yes")) {
            QCOMPARE(stack().count(), 1);
            // One undo has to restore both settings; two separate steps would leave them in
            // conflict halfway.
            stack().undo();
            QCOMPARE(value(QStringLiteral("PYTHON_COMPATIBILITY")), QStringLiteral("python311"));
            QCOMPARE(value(QStringLiteral("QUARNIS_COMPATIBILITY")), QStringLiteral("quarnis36"));
        } else {
            QCOMPARE(stack().count(), 0);
        }
    }

    // A compatible value asks nothing.
    void compatibleValueAsksNothing()
    {
        addWorkspaceSetting(doc_, QStringLiteral("PYTHON_COMPATIBILITY"), QStringLiteral("TEXT"), QStringLiteral("python311"));
        addWorkspaceSetting(doc_, QStringLiteral("QUARNIS_COMPATIBILITY"), QStringLiteral("TEXT"), QStringLiteral("quarnis36"));
        // An empty Quarnis setting conflicts with no Python value here, so python311 stays as it
        // is.
        answerDialog(QStringLiteral("Edit Parameter"), {{QStringLiteral("QUARNIS_COMPATIBILITY"), QString()}});
        TLDialogEditor editor(nullptr);
        QVERIFY(editor.editDocParameter(doc_, QStringLiteral("QUARNIS_COMPATIBILITY")));
        // The one record is the parameter dialog itself; a mismatch question would make it two.
        QCOMPARE(QZYVInteraction::records().size(), 1);
        QCOMPARE(value(QStringLiteral("QUARNIS_COMPATIBILITY")), QString());
        QCOMPARE(value(QStringLiteral("PYTHON_COMPATIBILITY")), QStringLiteral("python311"));
    }

    // The destination redirect must name a file: ".kdq" passes silently and acknowledges; a folder always
    // reopens the dialog.
    void destinationRedirect()
    {
        // The folder must really exist on disk for its path to be recognised as an existing
        // folder.
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        addWorkspaceSetting(doc_, QStringLiteral("DESTINATION_ROUTING_FILE"), QStringLiteral("FILENAME"), QString());
        TLDialogEditor editor(nullptr);
        const QString name = QStringLiteral("DESTINATION_ROUTING_FILE");

        // An existing folder: the warning, then the dialog again (refused there).
        answerDialog(QStringLiteral("Edit Parameter"), {{name, folder.path()}});
        QZYVInteraction::pushAnswer(QStringLiteral("is an existing folder"), QStringLiteral("Ok"));
        answerDialog(QStringLiteral("Edit Parameter"), {}, QStringLiteral("Cancel"));
        QVERIFY(!editor.editDocParameter(doc_, name));
        QCOMPARE(QZYVInteraction::unexpected().size(), 0);
        QCOMPARE(value(name), QString());
        QCOMPARE(stack().count(), 0);

        // Another file before any acknowledgement: the file warning; Cancel reopens, refused there.
        answerDialog(QStringLiteral("Edit Parameter"), {{name, folder.filePath(QStringLiteral("out.csv"))}});
        QZYVInteraction::pushAnswer(QStringLiteral("is expected to be a file"), QStringLiteral("Cancel"));
        answerDialog(QStringLiteral("Edit Parameter"), {}, QStringLiteral("Cancel"));
        QVERIFY(!editor.editDocParameter(doc_, name));
        QCOMPARE(stack().count(), 0);
        // Cancelling the warning must not count as an acknowledgement, or the next unusual file
        // name would pass unasked.
        QVERIFY(!doc_->destinationRedirectIsFile());

        // A feature store in upper case: no message, acknowledged.
        QZYVInteraction::clearRecords();
        // The extension is compared without regard to case, so "out.KDQ" passes like "out.kdq" and
        // sets the acknowledgement flag on the document.
        answerDialog(QStringLiteral("Edit Parameter"), {{name, folder.filePath(QStringLiteral("out.KDQ"))}});
        QVERIFY(editor.editDocParameter(doc_, name));
        QCOMPARE(QZYVInteraction::records().size(), 1);
        QVERIFY(doc_->destinationRedirectIsFile());
        QCOMPARE(value(name), folder.filePath(QStringLiteral("out.KDQ")));

        // Acknowledged: another file extension passes without a message too.
        QZYVInteraction::clearRecords();
        // This is the same out.csv that drew the file warning earlier; only the flag set by the
        // previous edit makes the difference.
        answerDialog(QStringLiteral("Edit Parameter"), {{name, folder.filePath(QStringLiteral("out.csv"))}});
        QVERIFY(editor.editDocParameter(doc_, name));
        QCOMPARE(QZYVInteraction::records().size(), 1);
        QCOMPARE(value(name), folder.filePath(QStringLiteral("out.csv")));
        // Only the two accepted edits left a step, one each; the two refused ones left none.
        QCOMPARE(stack().count(), 2);
    }

    // Switching blocked looping on in a custom transformer turns fixed loop settings into new user
    // parameters and parallel processing off, all in one step; a value that refers to a parameter stays.
    void blockedLoopingParameterises()
    {
        TLSubDoc* sub = superDoc_->createSubDocument(QStringLiteral("Looper"));
        addWorkspaceSetting(sub, QStringLiteral("BLOCKED_LOOPING"), QStringLiteral("TEXT"), QStringLiteral("No"));
        addWorkspaceSetting(sub, QStringLiteral("MAX_LOOP_ITERATIONS"), QStringLiteral("INTEGER"), QStringLiteral("10"));
        // This value already refers to the user parameter Counter, which is defined just below, so
        // it must not be turned into a parameter a second time.
        addWorkspaceSetting(sub, QStringLiteral("ITERATION_COUNT_ATTR"), QStringLiteral("TEXT"), QStringLiteral("$(Counter)"));
        addWorkspaceSetting(sub, QStringLiteral("ZYV_PROCESS_COUNT"), QStringLiteral("TEXT"), QStringLiteral("4"));
        GlobalParameterMgr* manager = sub->globalParameterManager();
        TLParameterDef counter;
        counter.name = QStringLiteral("Counter");
        manager->addParameter(counter, QStringLiteral("_count"));
        // Taken after Counter is added, so any later difference comes from the edit alone.
        const int usersBefore = int(manager->parameterNames().size());

        // Upper case on purpose: the rules must treat "YES" as switched on, while the document
        // keeps the spelling as typed.
        answerDialog(QStringLiteral("Edit Parameter"), {{QStringLiteral("BLOCKED_LOOPING"), QStringLiteral("YES")}});
        TLDialogEditor editor(nullptr);
        QVERIFY(editor.editParamListParameter(sub, QStringLiteral("BLOCKED_LOOPING"), 1));
        QCOMPARE(QZYVInteraction::unexpected().size(), 0);
        // The raw form is needed to see "$(MAX_LOOP_ITERATIONS)" itself; value() would read the
        // main document instead of this one.
        const auto subValue = [sub](const char* name) {
            return sub->getParameterValue(QString::fromLatin1(name), TLParameterOwner::kUnpackRaw);
        };
        QCOMPARE(subValue("BLOCKED_LOOPING"), QStringLiteral("YES"));
        // The fixed 10 moves into a new user parameter of the same name, and the setting now
        // refers to it, so the number itself is not lost.
        QCOMPARE(subValue("MAX_LOOP_ITERATIONS"), QStringLiteral("$(MAX_LOOP_ITERATIONS)"));
        QVERIFY(manager->getIsParameter(QStringLiteral("MAX_LOOP_ITERATIONS")));
        QCOMPARE(manager->getParameterValue(QStringLiteral("MAX_LOOP_ITERATIONS"), TLParameterOwner::kUnpackRaw),
                 QStringLiteral("10"));
        QCOMPARE(subValue("ITERATION_COUNT_ATTR"), QStringLiteral("$(Counter)"));
        // Exactly one parameter is added, for MAX_LOOP_ITERATIONS; ITERATION_COUNT_ATTR kept its
        // reference to Counter.
        QCOMPARE(manager->parameterNames().size(), usersBefore + 1);
        QCOMPARE(subValue("ZYV_PROCESS_COUNT"), QStringLiteral("NO_PARALLELISM"));
        // This setting and the next were never added above, so their values come from the blocked
        // looping rule.
        QCOMPARE(subValue("ZYV_PROCESS_GROUPS_ORDERED"), QStringLiteral("No"));
        QCOMPARE(subValue("ZQX_INSERT_MODE"), QStringLiteral("Linked Always"));
        QCOMPARE(stack().count(), 1);

        stack().undo();
        QCOMPARE(subValue("BLOCKED_LOOPING"), QStringLiteral("No"));
        QCOMPARE(subValue("MAX_LOOP_ITERATIONS"), QStringLiteral("10"));
        QCOMPARE(subValue("ZYV_PROCESS_COUNT"), QStringLiteral("4"));
        // Undo must also remove the user parameter that the edit created, or a repeated edit would
        // meet a leftover of the same name.
        QVERIFY(!manager->getIsParameter(QStringLiteral("MAX_LOOP_ITERATIONS")));
        QCOMPARE(manager->parameterNames().size(), usersBefore);

        // Switching it off resets the loop settings.
        answerDialog(QStringLiteral("Edit Parameter"), {{QStringLiteral("BLOCKED_LOOPING"), QStringLiteral("No")}});
        // The undo above put the setting back to "No", so it is switched on directly first;
        // otherwise accepting "No" would change nothing and the reset rule would not run.
        sub->setParameterValue(QStringLiteral("BLOCKED_LOOPING"), QStringLiteral("Yes"));
        QVERIFY(editor.editParamListParameter(sub, QStringLiteral("BLOCKED_LOOPING"), 1));
        // Both loop settings lose what they held: 10 becomes 0, and the reference to Counter
        // becomes empty.
        QCOMPARE(subValue("MAX_LOOP_ITERATIONS"), QStringLiteral("0"));
        QCOMPARE(subValue("ITERATION_COUNT_ATTR"), QString());
    }

    // Blocked looping needs a single loop and no port with the reserved name: otherwise an error and no change.
    void blockedLoopingRefused_data()
    {
        QTest::addColumn<QStringList>("loops");
        QTest::addColumn<QStringList>("ports");
        QTest::addColumn<QString>("error");
        QTest::newRow("two loops") << QStringList{"A", "B"} << QStringList{"Input"}
                                   << "Blocking custom transformers cannot have more than one loop.";
        // There is only one loop here, so the refusal can come only from the port called
        // INCOMPLETE.
        QTest::newRow("reserved port name") << QStringList{"A"} << QStringList{"Input", "INCOMPLETE"}
                                            << "Invalid port name specified.";
    }
    void blockedLoopingRefused()
    {
        QFETCH(QStringList, loops);
        QFETCH(QStringList, ports);
        QFETCH(QString, error);
        TLSubDoc* sub = superDoc_->createSubDocument(QStringLiteral("Looper"));
        addWorkspaceSetting(sub, QStringLiteral("BLOCKED_LOOPING"), QStringLiteral("TEXT"), QStringLiteral("No"));
        addWorkspaceSetting(sub, QStringLiteral("MAX_LOOP_ITERATIONS"), QStringLiteral("TEXT"), QStringLiteral("10"));
        for (const QString& loop : loops)
            sub->addSubDocIONode(loop, TLSubDocIONode::LoopIO);
        // The first port becomes the input and any later one an output, so INCOMPLETE is added as
        // an output port.
        for (int i = 0; i < ports.size(); ++i)
            sub->addSubDocIONode(ports.at(i), i == 0 ? TLSubDocIONode::Input : TLSubDocIONode::Output);
        answerDialog(QStringLiteral("Edit Parameter"), {{QStringLiteral("BLOCKED_LOOPING"), QStringLiteral("Yes")}});
        // The second answer closes the error message; if the edit were let through, no such
        // message would appear and the check on the last record would fail.
        QZYVInteraction::pushAnswer(error, QStringLiteral("Ok"));
        TLDialogEditor editor(nullptr);
        QVERIFY(!editor.editParamListParameter(sub, QStringLiteral("BLOCKED_LOOPING"), 1));
        QCOMPARE(QZYVInteraction::unexpected().size(), 0);
        QCOMPARE(QZYVInteraction::last().kind, QStringLiteral("error"));
        QCOMPARE(sub->getParameterValue(QStringLiteral("BLOCKED_LOOPING")), QStringLiteral("No"));
        // The loop count must still be the plain 10: the check has to come before any setting is
        // parameterised.
        QCOMPARE(sub->getParameterValue(QStringLiteral("MAX_LOOP_ITERATIONS")), QStringLiteral("10"));
        // Zero steps also means that adding the settings and ports above left nothing on the
        // stack.
        QCOMPARE(stack().count(), 0);
    }

    // Parallel processing on switches blocked looping off and parameterises the grouping; NO_PARALLELISM
    // applies no rule.
    void parallelProcessing()
    {
        TLSubDoc* sub = superDoc_->createSubDocument(QStringLiteral("Parallel"));
        addWorkspaceSetting(sub, QStringLiteral("ZYV_PROCESS_COUNT"), QStringLiteral("TEXT"), QStringLiteral("NO_PARALLELISM"));
        addWorkspaceSetting(sub, QStringLiteral("BLOCKED_LOOPING"), QStringLiteral("TEXT"), QStringLiteral("Yes"));
        addWorkspaceSetting(sub, QStringLiteral("ZYV_PROCESS_GROUP_BY"), QStringLiteral("TEXT"), QStringLiteral("road_id"));
        TLDialogEditor editor(nullptr);
        // The value equals the stored one, so accepting it is no change: blocked looping stays on
        // and no step appears.
        answerDialog(QStringLiteral("Edit Parameter"), {{QStringLiteral("ZYV_PROCESS_COUNT"), QStringLiteral("NO_PARALLELISM")}});
        QVERIFY(editor.editParamListParameter(sub, QStringLiteral("ZYV_PROCESS_COUNT"), 1));
        QCOMPARE(sub->getParameterValue(QStringLiteral("BLOCKED_LOOPING")), QStringLiteral("Yes"));
        QCOMPARE(stack().count(), 0);

        answerDialog(QStringLiteral("Edit Parameter"), {{QStringLiteral("ZYV_PROCESS_COUNT"), QStringLiteral("4")}});
        QVERIFY(editor.editParamListParameter(sub, QStringLiteral("ZYV_PROCESS_COUNT"), 1));
        QCOMPARE(sub->getParameterValue(QStringLiteral("BLOCKED_LOOPING")), QStringLiteral("No"));
        // The fixed road_id becomes the value of a new user parameter, and the setting refers to
        // it by name, as with the loop count under blocked looping.
        QCOMPARE(sub->getParameterValue(QStringLiteral("ZYV_PROCESS_GROUP_BY")), QStringLiteral("$(ZYV_PROCESS_GROUP_BY)"));
        QCOMPARE(sub->globalParameterManager()->getParameterValue(QStringLiteral("ZYV_PROCESS_GROUP_BY")),
                 QStringLiteral("road_id"));
        // The count, the blocked looping switch and the new user parameter share this one step, so
        // a single undo covers them together.
        QCOMPARE(stack().count(), 1);
    }
};

ZYV_TEST_MAIN(TestWorkspaceParameters)
#include "tst_workspaceparameters.moc"
