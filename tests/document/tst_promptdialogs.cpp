/*
 * Drives the prompt dialogs without a user: a test queues scripted answers with
 * QZYVInteraction::pushAnswer, calls the function that opens the dialog, and then checks what came
 * back. An answer has to be queued before the call, because the call returns only once the dialog
 * has been dealt with. Results are read from three places: the returned flag and output arguments,
 * the parameters and undo stack of the document in the Controlled fixture, and the interactions
 * recorded on the way. Queue and records are static state shared by the tests, so they are reset
 * before a test begins.
 */
#include "zyvtest.h"

#include "documentfixture.h"

#include "document/basictrellanuicontext.h"
#include "document/rundialog.h"
#include "params/defparameter.h"
#include "prompter/qzyvuserparamdefinitiondlg.h"
#include "document/tlsuperdoccompoundoperation.h"
#include "params/defaultmanager.h"
#include "params/defform.h"
#include "params/formbuilder.h"
#include "parameters/tltranslationparametercontext.h"
#include "uicore/parsabletext.h"
#include "widgets/qzyvinteraction.h"
#include "widgets/qzyvselectiondialog.h"
#include "wsmodel/datasetmgr.h"
#include "wsmodel/globalparametermgr.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlparameterdef.h"
#include "wsmodel/tlsuperdocoperationstack.h"
#include "wsmodel/tltransformernode.h"

#include <QListWidget>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QTest>

using namespace docfixture;

namespace {

// Fills only what the prompts here depend on; the prompt is derived from the name, so TARGET gives
// "TARGET:". The optional flag decides, together with the current value, whether a RequiredOnly
// prompt asks for the parameter.
TLParameterDef promptTestDefinition(const QString& name, const QString& type, bool optional)
{
    TLParameterDef def;
    def.name = name;
    def.guiType = type;
    def.prompt = name + QLatin1Char(':');
    def.optional = optional;
    return def;
}

// The match text need only be part of what the dialog shows: "Enable/Disable" answers a dialog
// titled "Enable/Disable Multiple Transformers". Values are keyed by parameter name, not by
// prompt. The handler stays unset, so a test that has to touch widgets adds one to the returned
// object before pushing it.
QZYVScriptedAnswer promptTestAnswer(const QString& match, const QString& answer, const QVariantMap& values = {})
{
    QZYVScriptedAnswer scripted;
    scripted.match = match;
    scripted.answer = answer;
    scripted.values = values;
    return scripted;
}

} // namespace

// Qt Test runs the private slots as tests. A slot ending in _data supplies the rows for the slot
// of the same name, which then runs once for each row.
class TestPromptDialogs : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test and each data row. The tests compare record counts with
    // absolute numbers such as 0 or 1, so records left by an earlier row would break them.
    void init() { resetInteractions(); }

    // A lone parameter is shown in an unnamed group; the result holds only its own name.
    void loneParameterResult()
    {
        Controlled c;
        QZYVInteraction::pushAnswer(promptTestAnswer(QStringLiteral("Name It"), QStringLiteral("Ok"),
                                                     {{QStringLiteral("NAME"), QStringLiteral("roads")}}));
        QHash<QString, QString> values;
        // The one definition line carries type, name and prompt: TEXT, NAME and "Name:". The
        // script therefore answers under NAME, and the same key appears in the result.
        QVERIFY(RunDialog(QStringLiteral("Name It"), {}, {QStringLiteral("GUI TEXT NAME Name:")}, values, QString(),
                          nullptr, nullptr));
        QCOMPARE(values, (QHash<QString, QString>{{QStringLiteral("NAME"), QStringLiteral("roads")}}));

        // Cancel leaves the result alone.
        QZYVInteraction::pushAnswer(QStringLiteral("Name It"), QStringLiteral("Cancel"));
        // Seeded with a key the dialog does not know, so that a cancelled run which wrote NAME
        // would show up as a second entry.
        QHash<QString, QString> untouched{{QStringLiteral("KEEP"), QStringLiteral("1")}};
        QVERIFY(!RunDialog(QStringLiteral("Name It"), {}, {QStringLiteral("GUI TEXT NAME Name:")}, untouched,
                           QString(), nullptr, nullptr));
        QCOMPARE(untouched.size(), 1);
    }

    void singleSelect_data()
    {
        QTest::addColumn<QStringList>("choices");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("expected");
        // The scripted answer is the encoded text while the expected value is plain, so this row
        // passes only if the choice is decoded before it is handed back. Blanks and brackets are
        // characters the encoding replaces.
        QTest::newRow("text with blanks") << QStringList{QStringLiteral("CSV [CSV]"), QStringLiteral("B")}
                                          << ui::core::zyvParsableTextEncode(QStringLiteral("CSV [CSV]"))
                                          << "CSV [CSV]";
        // Shown with an empty choice field, which cannot be accepted: the script cancels it.
        QTest::newRow("no choices") << QStringList() << "" << "";
    }
    void singleSelect()
    {
        QFETCH(QStringList, choices);
        QFETCH(QString, answer);
        QFETCH(QString, expected);
        Controlled c;
        // One script serves both rows: the empty list is cancelled, the other accepted. CHOICEMAC
        // is the name under which this dialog's single parameter is answered.
        QZYVInteraction::pushAnswer(promptTestAnswer(QStringLiteral("Pick"),
                                                     choices.isEmpty() ? QStringLiteral("Cancel") : QStringLiteral("Ok"),
                                                     {{QStringLiteral("CHOICEMAC"), answer}}));
        // A marker value that is not among the choices. After the cancelled row it must still be
        // there, which proves that the output argument is written on acceptance only.
        QString value = QStringLiteral("before");
        QCOMPARE(RunSingleSelectDialog(QStringLiteral("Pick"), QStringLiteral("Choose:"), choices, value, QString(), {},
                                       {}, nullptr),
                 !choices.isEmpty());
        QCOMPARE(value, choices.isEmpty() ? QStringLiteral("before") : expected);
        // Holds for the row without choices too: an empty list still opens a dialog and is not
        // turned away beforehand.
        QCOMPARE(QZYVInteraction::records().size(), 1);
        QCOMPARE(QZYVInteraction::unexpected().size(), 0);
    }

    // Nodes of one name each keep their own answer; no change keeps no step.
    void nodeEnableByPlace()
    {
        Controlled c;
        TLMainDoc* main = c.doc->mainDocument();
        // Both nodes get the same type and the same name, so an implementation that looked answers
        // up by name would disable both or the wrong one. Only the position in the list tells them
        // apart.
        TLTransformerNode* first = main->addTransformer(QStringLiteral("Counter"), QStringLiteral("Twin"));
        TLTransformerNode* second = main->addTransformer(QStringLiteral("Counter"), QStringLiteral("Twin"));
        QZYVScriptedAnswer untick = promptTestAnswer(QStringLiteral("Enable/Disable"), QStringLiteral("Ok"));
        // The list follows the order of the nodes passed in, {first, second}, so row 1 is the
        // second node. The handler returns an empty string, and the scripted Ok still closes the
        // dialog.
        untick.handler = [](QDialog& dialog) {
            dialog.findChild<QListWidget*>()->item(1)->setCheckState(Qt::Unchecked);
            return QString();
        };
        QZYVInteraction::pushAnswer(untick);
        NodeEnableDlg(QStringLiteral("Enable/Disable Multiple Transformers"), QString(), {first, second});
        QVERIFY(first->isEnabled());
        QVERIFY(!second->isEnabled());
        QCOMPARE(c.doc->operationStack().count(), 1);
        QCOMPARE(c.doc->operationStack().undoText(), QStringLiteral("Enable/Disable Multiple Transformers"));

        QZYVInteraction::pushAnswer(QStringLiteral("Enable/Disable"), QStringLiteral("Ok"));
        // The dialog is accepted again with the ticks as they stand. An implementation that
        // recorded a step on every Ok would bring the count to 2.
        NodeEnableDlg(QStringLiteral("Enable/Disable Multiple Transformers"), QString(), {first, second});
        QCOMPARE(c.doc->operationStack().count(), 1);
    }

    // A basic context without a manager offers literals only and creates nothing; with one it offers
    // user parameters, refuses taken names and creates through the definition dialog.
    void basicContext()
    {
        Controlled c;
        BasicTrellanUIContext bare(QStringLiteral("tl_help"), nullptr);
        QCOMPARE(bare.getSupportedValueTypes(), 1u);
        QCOMPARE(bare.getHelpContext(), QStringLiteral("tl_help"));
        QCOMPARE(bare.getVersion(), -1);
        QVERIFY(bare.getAttributeListByPort(QStringLiteral("INPUT")).isEmpty());
        ui::param::def::Parameter parameter(QStringLiteral("NEW"), ui::param::def::TextSettings(), QStringLiteral("New:"));
        // The refusal comes before any dialog is opened, which the record count of 0 confirms.
        QVERIFY(!bare.promptParameterCreation(nullptr, parameter, {}));
        QCOMPARE(QZYVInteraction::records().size(), 0);

        GlobalParameterMgr* manager = c.doc->mainDocument()->globalParameterManager();
        // The name must exist before the second context is used, both for the list of user
        // parameters and for the clash provoked below.
        manager->addGlobalParameter(manager, QStringLiteral("TAKEN"), QString(), -1,
                                    promptTestDefinition(QStringLiteral("TAKEN"), QStringLiteral("TEXT"), true));
        BasicTrellanUIContext context(QString(), manager);
        // The value is a set of bits: 5 is the 1 reported without a manager plus 4, which comes
        // with the manager.
        QCOMPARE(context.getSupportedValueTypes(), 5u);
        QVERIFY(context.getUserParameters());
        QVERIFY(context.getUserParameters()->parameterNames().contains(QStringLiteral("TAKEN")));

        // A taken name is refused by the dialog; a free one is accepted with the chosen type.
        QZYVScriptedAnswer taken = promptTestAnswer(QStringLiteral("Add User Parameter"), QStringLiteral("Ok"),
                                                    {{QStringLiteral("PARAMETER_NAME"), QStringLiteral("TAKEN")}});
        QZYVInteraction::pushAnswer(taken);
        ui::param::def::Parameter first(QStringLiteral("X"), ui::param::def::TextSettings(), QStringLiteral("X:"));
        // The script presses Ok, yet the call answers false: a clash of names ends like a
        // cancelled dialog and no parameter is created under the name.
        QVERIFY(!context.promptParameterCreation(nullptr, first, {}));
        QZYVInteraction::pushAnswer(promptTestAnswer(QStringLiteral("Add User Parameter"), QStringLiteral("Ok"),
                                                     {{QStringLiteral("PARAMETER_NAME"), QStringLiteral("LIMIT")},
                                                      {QStringLiteral("PARAMETER_TYPE"), QStringLiteral("INTEGER")},
                                                      {QStringLiteral("PARAMETER_DEFAULT"), QStringLiteral("10")}}));
        // Passed by reference and rewritten on success. It goes in as a text parameter X and comes
        // back as LIMIT with number settings and the default 10, so a caller must use the object
        // after the call and not the name it started with.
        ui::param::def::Parameter second(QStringLiteral("X"), ui::param::def::TextSettings(), QStringLiteral("X:"));
        QVERIFY(context.promptParameterCreation(nullptr, second, {}));
        QCOMPARE(second.name(), QStringLiteral("LIMIT"));
        QVERIFY(second.holds<ui::param::def::NumberSettings>());
        QCOMPARE(second.defaultValue().value_or(QVariant()).toString(), QStringLiteral("10"));
    }

    // Keys of other owners' parameters never repeat, even after an entry went.
    void macroKeys()
    {
        Controlled c;
        GlobalParameterMgr* manager = c.doc->mainDocument()->globalParameterManager();
        TLTranslationParameterContext context(manager);
        // The document stands for an owner other than the manager; the owner decides which kind of
        // key addParm hands out.
        TLParameterOwner* dataset = c.doc->mainDocument();
        auto entry = [](TLParameterOwner* owner, const QString& name) {
            TLTranslationParameterContext::EditTranslationParameter parameter;
            parameter.owner = owner;
            parameter.name = name;
            return parameter;
        };
        QCOMPARE(context.addParm(entry(dataset, QStringLiteral("A"))), QStringLiteral("MAC_0"));
        QCOMPARE(context.addParm(entry(dataset, QStringLiteral("B"))), QStringLiteral("MAC_1"));
        QCOMPARE(context.addParm(entry(dataset, QStringLiteral("C"))), QStringLiteral("MAC_2"));
        // The same owner and name a second time yields an empty key and adds nothing, so the size
        // stays 3. Callers have to check for the empty key.
        QCOMPARE(context.addParm(entry(dataset, QStringLiteral("A"))), QString());
        QCOMPARE(context.parameters().size(), std::size_t(3));
        context.removeParm(QStringLiteral("MAC_1"));
        // Two entries are left at this point. A key made from the entry count would be MAC_2,
        // which C still holds; the number therefore has to go on from the highest one handed out.
        QCOMPARE(context.addParm(entry(dataset, QStringLiteral("D"))), QStringLiteral("MAC_3"));
        // A parameter owned by the manager is keyed by its own name and uses up no number.
        QCOMPARE(context.addParm(entry(manager, QStringLiteral("USER"))), QStringLiteral("USER"));
        // Bit 1 is the one the basic context reports as well. Bit 4 is absent here, and the four
        // bits from 0x10000 to 0x80000 are added.
        QCOMPARE(context.getSupportedValueTypes(), 0xf0001u);
    }

    // The run prompt asks for the required empty user parameter; with the save choice off the edit is
    // handed back for the run and the entry remembered, passwords left out; with it on it is one
    // undoable step.
    void runPrompt_data()
    {
        QTest::addColumn<QString>("save");
        QTest::newRow("for this run") << "No";
        QTest::newRow("kept in the workspace") << "Yes";
    }
    void runPrompt()
    {
        QFETCH(QString, save);
        Controlled c;
        GlobalParameterMgr* manager = c.doc->mainDocument()->globalParameterManager();
        // The three definitions cover the cases of RequiredOnly: TARGET is required and empty,
        // NOTE is optional and has a value, SECRET is required, empty and a password. The prompt
        // should ask for the first and the last.
        manager->addGlobalParameter(manager, QStringLiteral("TARGET"), QString(), -1,
                                    promptTestDefinition(QStringLiteral("TARGET"), QStringLiteral("TEXT"), false));
        manager->addGlobalParameter(manager, QStringLiteral("NOTE"), QString(), -1,
                                    promptTestDefinition(QStringLiteral("NOTE"), QStringLiteral("TEXT"), true), 0,
                                    nullptr, QStringLiteral("kept"));
        manager->addGlobalParameter(manager, QStringLiteral("SECRET"), QString(), -1,
                                    promptTestDefinition(QStringLiteral("SECRET"), QStringLiteral("PASSWORD"), false));
        // The save choice is answered like a parameter, under the name ZYV_SAVE_TO_WORKSPACE, in
        // the same map as the real values.
        QZYVInteraction::pushAnswer(promptTestAnswer(
            QStringLiteral("Translation Parameter Values"), QStringLiteral("Ok"),
            {{QStringLiteral("TARGET"), QStringLiteral("out")}, {QStringLiteral("SECRET"), QStringLiteral("pw")},
             {QStringLiteral("ZYV_SAVE_TO_WORKSPACE"), save}}));
        // An output argument that must start as null, because the checks below tell the two
        // outcomes apart by whether it was set.
        TLSuperDocCompoundOperation* edits = nullptr;
        QVERIFY(c.controller->editParameterGroups({manager}, DocumentController::RequiredOnly, edits, false));
        QCOMPARE(QZYVInteraction::unexpected().size(), 0);
        const QZYVInteractionRecord record = QZYVInteraction::last();
        QVERIFY(record.values.contains(QStringLiteral("TARGET")));
        QVERIFY(!record.values.contains(QStringLiteral("NOTE"))); // optional with a value: not asked
        // The record masks the password. That the real text was used cannot be read from here.
        QCOMPARE(record.values.value(QStringLiteral("SECRET")).toString(), QStringLiteral("********"));
        if (save == QLatin1String("No")) {
            QVERIFY(edits);
            // One operation for TARGET and one for SECRET. They are handed over and not put on the
            // undo stack, so the workspace still holds the empty TARGET.
            QCOMPARE(edits->operationCount(), 2);
            QCOMPARE(c.doc->operationStack().count(), 0);
            QCOMPARE(manager->getParameterValue(QStringLiteral("TARGET")), QString());
            // Reads the remembered entries back through a separate manager object, opened under
            // the same name as the save choice.
            ui::param::model::DefaultManager remembered(QStringLiteral("ZYV_SAVE_TO_WORKSPACE"));
            const auto kept = remembered.getValuesForDefaultSet(ui::param::model::DefaultManager::kZyvObjDefaultSetId);
            QCOMPARE(kept.value(QStringLiteral("TARGET")), QStringLiteral("out"));
            QVERIFY(!kept.contains(QStringLiteral("SECRET")));
            // Edits handed back belong to the caller, here the test.
            delete edits;
        } else {
            // With Yes the edits go to the document's undo stack at once and the pointer stays
            // null, so there is nothing to delete on this branch.
            QVERIFY(!edits);
            QCOMPARE(c.doc->operationStack().undoText(), QStringLiteral("Edit Translation Parameters"));
            QCOMPARE(manager->getParameterValue(QStringLiteral("TARGET")), QStringLiteral("out"));
            c.doc->operationStack().undo();
            QCOMPARE(manager->getParameterValue(QStringLiteral("TARGET")), QString());
        }
    }

    // A data-virtualization workspace's prompt offers the endpoint panel, filled from the reader; what is
    // entered there becomes edits of the reader's endpoint, request sample and request type, undone as
    // one step with the parameter values.
    void runPromptEndpoint()
    {
        Controlled c;
        TLMainDoc* main = c.doc->mainDocument();
        GlobalParameterMgr* manager = main->globalParameterManager();
        manager->addGlobalParameter(manager, QStringLiteral("TARGET"), QString(), -1,
                                    promptTestDefinition(QStringLiteral("TARGET"), QStringLiteral("TEXT"), false));
        DatasetMgr* reader = main->addReader(TLMainDoc::kDataVirtualizationFormat, QStringLiteral("api"), QStringLiteral("DV_1"));
        // The feature types added under DV_1 are the endpoints the panel lists. Two are needed so
        // that the handler has another one to pick.
        for (const char* endpoint : {"GET /roads", "POST /parks"})
            main->addFeatureType(QStringLiteral("DV_1"), QLatin1String(endpoint));
        // The name is asked from the reader, so the test does not depend on how it is put
        // together. The two request parameters below are spelled out with the DV_1 prefix.
        const QString endpointName = reader->getFeatureTypesToReadParameterName();
        // The endpoint is stored encoded. Reading it without a second argument gives the encoded
        // text, while reading with 2 gives the plain one, and the checks below use both.
        reader->setParameterValue(endpointName, ui::core::zyvParsableTextEncode(QStringLiteral("GET /roads")));
        reader->setParameterValue(QStringLiteral("DV_1_REQUEST_INPUT_STRING"), ui::core::zyvParsableTextEncode(QStringLiteral("{}")));
        reader->setParameterValue(QStringLiteral("DV_1_REQUEST_INPUT_TYPE"), QStringLiteral("json"));
        // The user picks the other endpoint (which loads its template) and then types the sample.
        QZYVScriptedAnswer answer = promptTestAnswer(QStringLiteral("Translation Parameter Values"), QStringLiteral("Ok"),
                                                     {{QStringLiteral("TARGET"), QStringLiteral("out")},
                                                      {QStringLiteral("ZYV_SAVE_TO_WORKSPACE"), QStringLiteral("Yes")}});
        answer.handler = [](QDialog& dialog) {
            auto* endpoints = dialog.findChild<QComboBox*>(QStringLiteral("dv_select_endpoint"));
            auto* json = dialog.findChild<QPlainTextEdit*>(QStringLiteral("dv_json_editor"));
            // The order of the two steps matters: picking an endpoint loads its template, so a
            // sample typed first would be replaced. If a widget is not found the handler changes
            // nothing, and the comparisons after the call fail.
            if (endpoints && json) {
                endpoints->setCurrentIndex(endpoints->findText(QStringLiteral("POST /parks")));
                json->setPlainText(QStringLiteral("{\"a\": 1}"));
            }
            return QString();
        };
        QZYVInteraction::pushAnswer(answer);
        TLSuperDocCompoundOperation* edits = nullptr;
        // The last argument is true in this test and false in the prompts that are run without the
        // panel.
        QVERIFY(c.controller->editParameterGroups({manager}, DocumentController::RequiredOnly, edits, true));
        QCOMPARE(QZYVInteraction::unexpected().size(), 0);
        QVERIFY(!edits);
        QCOMPARE(reader->getParameterValue(endpointName), ui::core::zyvParsableTextEncode(QStringLiteral("POST /parks")));
        QCOMPARE(reader->getParameterValue(QStringLiteral("DV_1_REQUEST_INPUT_STRING"), 2), QStringLiteral("{\"a\": 1}"));
        // Seeded as json and not touched by the handler, so the change to text is made by the
        // prompt itself.
        QCOMPARE(reader->getParameterValue(QStringLiteral("DV_1_REQUEST_INPUT_TYPE")), QStringLiteral("text"));
        QCOMPARE(manager->getParameterValue(QStringLiteral("TARGET")), QStringLiteral("out"));
        // A single undo has to bring back both the reader's values and TARGET. If they were
        // recorded as separate steps, some of the checks below would still see the new values.
        c.doc->operationStack().undo();
        QCOMPARE(reader->getParameterValue(endpointName, 2), QStringLiteral("GET /roads"));
        QCOMPARE(reader->getParameterValue(QStringLiteral("DV_1_REQUEST_INPUT_TYPE")), QStringLiteral("json"));
        QCOMPARE(manager->getParameterValue(QStringLiteral("TARGET")), QString());

        // Unchanged panel and values: no edits at all.
        QZYVInteraction::pushAnswer(promptTestAnswer(QStringLiteral("Translation Parameter Values"), QStringLiteral("Ok"),
                                                     {{QStringLiteral("ZYV_SAVE_TO_WORKSPACE"), QStringLiteral("No")}}));
        // The undo has just restored json, whereas the prompt stored text above. Setting text and
        // a non-empty TARGET first leaves the prompt with nothing to change.
        reader->setParameterValue(QStringLiteral("DV_1_REQUEST_INPUT_TYPE"), QStringLiteral("text"));
        manager->setParameterValue(QStringLiteral("TARGET"), QStringLiteral("set"));
        QVERIFY(c.controller->editParameterGroups({manager}, DocumentController::All, edits, true));
        // Although the answer is No, the pointer is null and not an empty operation. A true result
        // thus does not promise edits, and callers must test the pointer.
        QVERIFY(!edits);
        QCOMPARE(recordsWith(QStringLiteral("Translation Parameter Values")).size(), 2);
    }

    // Nothing required and empty: no dialog at all; cancel answers false.
    void runPromptNothingOrCancel()
    {
        Controlled c;
        GlobalParameterMgr* manager = c.doc->mainDocument()->globalParameterManager();
        manager->addGlobalParameter(manager, QStringLiteral("NOTE"), QString(), -1,
                                    promptTestDefinition(QStringLiteral("NOTE"), QStringLiteral("TEXT"), true));
        TLSuperDocCompoundOperation* edits = nullptr;
        // True with null edits means that the run may go on unchanged, in contrast to the false of
        // a cancelled prompt.
        QVERIFY(c.controller->editParameterGroups({manager}, DocumentController::RequiredOnly, edits, false));
        QVERIFY(!edits);
        QCOMPARE(QZYVInteraction::records().size(), 0);

        QZYVInteraction::pushAnswer(QStringLiteral("Translation Parameter Values"), QStringLiteral("Cancel"));
        // The same optional, empty parameter is asked for now because All does not filter by need,
        // so there is a dialog to cancel.
        QVERIFY(!c.controller->editParameterGroups({manager}, DocumentController::All, edits, false));
        QVERIFY(!edits);
        QCOMPARE(QZYVInteraction::records().size(), 1);
    }
};

// The moc output is included after this line because the Q_OBJECT class is declared in a source
// file and not in a header.
ZYV_TEST_MAIN(TestPromptDialogs)
#include "tst_promptdialogs.moc"
