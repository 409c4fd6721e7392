// The Upgrade Properties dock in the editor window: which tables a version shows, how Replaced By reads
// back, empty upgrade properties stored as absent, and ending an edit: nothing to hand over, a step of
// the undo stack, the revert question kept or answered; the Version Information and Execution
// Instructions docks' lines.
#include "editorfixture.h"
#include "zyvtest.h"

#include "definitioneditor/zqxeditorwindow.h"
#include "definitioneditor/zqxeditorwindowoperationstack.h"
#include "definitioneditor/zqxexecutionparameters.h"
#include "definitioneditor/zqxparametermappingtable.h"
#include "definitioneditor/zqxportmappingtable.h"
#include "definitioneditor/zqxupgradepropertieswidget.h"
#include "definitioneditor/zqxversioninfowidget.h"

#include <prompter/qzyvcodeeditor.h>
#include <prompter/qzyvlistviewaccordionitem.h>
#include <widgets/qzyvdisclosuregroupbox.h>
#include <widgets/qzyvinteraction.h>
#include <widgets/qzyvlineedit.h>
#include <widgets/qzyvtextedit.h>
#include <xformdef/transformer.h>

#include <QStandardItemModel>

using editortest::Editor;
using ReplacedBy = ui::xform::def::UpgradeProperties::ReplacedBy;

// The column of expected values in replacedByReadBack_data holds this type, and addColumn and
// QFETCH pass values as meta types. The macro specialises a template of Qt's own, so it stands at
// global scope, outside the unnamed namespace below.
Q_DECLARE_METATYPE(std::optional<ReplacedBy>)

namespace {

// Version 3 is shown; version 2 maps A onto B; version 1 is the oldest.
const QByteArray kThree = R"({"info": {"name": "G"}, "minimumBuild": 26270, "versions": [
    {"version": 3, "changeLog": ["Third."], "inputPorts": [{"name": "B"}], "outputPorts": [{"name": "OUT"}],
     "upgradeProperties": {"replacedBy": {"name": "Welcomer", "version": 3}}},
    {"version": 2, "changeLog": ["Second."], "inputPorts": [{"name": "A"}], "outputPorts": [{"name": "OUT"}],
     "upgradeProperties": {"portMapping": [{"portName": "A", "newName": "B"}]}},
    {"version": 1, "changeLog": ["First."], "inputPorts": [{"name": "A"}],
     "upgradeProperties": {"replacedBy": {"name": "Elsewhere"}, "portMapping": [{"portName": "A", "newName": "A"}]}}]})";

// The result of version() is dereferenced unchecked, so only a number the transformer has may be
// asked for; with kThree that is 1, 2 or 3. Callers read through the reference within the same
// expression and do not keep it.
const ui::xform::def::TransformerVersion& versionOf(const ui::xform::def::Transformer& transformer, int number)
{
    return *transformer.version(number);
}

} // namespace

// Apart from changeLogLines, which needs only the bare widget, each test opens kThree in an Editor
// of its own, so no edit or undo step passes from one test to the next.
class TestUpgradeProperties : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls init() before each test function and each data row, so QZYVInteraction::last()
    // cannot return a question recorded by an earlier one.
    void init() { QZYVInteraction::clear(); }

    void tablesFollowTheVersion()
    {
        Editor editor;
        editor.open(editor.write(QStringLiteral("g.zqxj"), kThree));
        ZqxUpgradePropertiesWidget* upgrade = editor->upgradePropertiesWidget();
        // The dock shows two versions at once. The mapping table holds the mappings of version 2,
        // the previous version, which has one, A to B; the Replaced By group holds version 3's own
        // properties.
        QVERIFY(!upgrade->arePortMappingTablesHidden());
        QCOMPARE(upgrade->portMappingTable()->getPortMapping().size(), 1);
        QVERIFY(upgrade->replacedByGroup()->isChecked());
        QCOMPARE(upgrade->replacedByName()->text(), QStringLiteral("Welcomer"));

        // Version 2: its previous version has a Replaced By, so its mappings are not offered, and kept.
        editor->onVersionSelected(2, false);
        QVERIFY(upgrade->arePortMappingTablesHidden());
        QVERIFY(upgrade->isParameterMappingTableHidden());
        // The group speaks for version 2 itself, which has no replacedBy; the one named Elsewhere
        // belongs to version 1.
        QVERIFY(!upgrade->replacedByGroup()->isChecked());
        // A hidden table must not be written back as an empty one: version 1 still has its mapping
        // of A to A although it could not be edited here.
        QCOMPARE(versionOf(editor->currentTransformer(), 1).upgradeProperties->portMappings.size(), 1);

        // The oldest version: no previous version; what it is given comes back unchanged.
        editor->onVersionSelected(1, false);
        QVERIFY(upgrade->arePortMappingTablesHidden());
        // The getter fills its argument in place. Passed in as nullopt, it must come out as
        // nullopt, not as an UpgradeProperties with nothing in it.
        std::optional<ui::xform::def::UpgradeProperties> given;
        upgrade->getPreviousVersionUpgradeProperties(given);
        QCOMPARE(given, std::nullopt);
        QCOMPARE(versionOf(editor->currentTransformer(), 1).upgradeProperties->replacedBy->name,
                 QStringLiteral("Elsewhere"));
    }

    // The version is text on the way in, as typed, and an optional number on the way out: an empty
    // text gives no number, while " 2 " gives 2.
    void replacedByReadBack_data()
    {
        QTest::addColumn<bool>("checked");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("version");
        QTest::addColumn<std::optional<ReplacedBy>>("expected");
        // The check box outranks the fields: name and version are both filled in, yet nothing is
        // read. In the next row the name decides, since a version alone does not make a Replaced
        // By.
        QTest::newRow("unchecked") << false << "W" << "2" << std::optional<ReplacedBy>();
        QTest::newRow("no name") << true << "" << "2" << std::optional<ReplacedBy>();
        QTest::newRow("no version") << true << "W" << "" << std::optional(ReplacedBy{"W", std::nullopt});
        QTest::newRow("blanks trimmed") << true << " W " << " 2 " << std::optional(ReplacedBy{"W", 2});
    }
    void replacedByReadBack()
    {
        QFETCH(bool, checked);
        QFETCH(QString, name);
        QFETCH(QString, version);
        QFETCH(std::optional<ReplacedBy>, expected);
        Editor editor;
        editor.open(editor.write(QStringLiteral("g.zqxj"), kThree));
        ZqxUpgradePropertiesWidget* upgrade = editor->upgradePropertiesWidget();
        upgrade->replacedByGroup()->setChecked(checked);
        upgrade->replacedByName()->setText(name);
        upgrade->replacedByVersion()->setText(version);
        // Trimming is a step of its own, run on the fields before they are read; the last row goes
        // through it with blanks on both sides of name and version.
        upgrade->trimTextFields();
        // It starts with a value so that the rows expecting nullopt prove that getReplacedBy
        // clears its argument and does not merely leave it alone.
        std::optional<ReplacedBy> read = ReplacedBy{QStringLiteral("before"), 1};
        upgrade->getReplacedBy(read);
        QCOMPARE(read, expected);
    }

    // Unchecking Replaced By keeps the version's own mappings; a reset clears them.
    void uncheckingKeepsMappings()
    {
        Editor editor;
        editor.open(editor.write(QStringLiteral("g.zqxj"), kThree));
        ZqxUpgradePropertiesWidget* upgrade = editor->upgradePropertiesWidget();
        // B is the input port of version 3, the version shown, so this is a mapping of version 3's
        // own and not one of those from version 2 in portMappingTable().
        upgrade->replacedByPortMappingTable()->setPortMapping({{"B", "NEW_B", std::nullopt}});
        upgrade->replacedByGroup()->setChecked(false);
        std::optional<ui::xform::def::UpgradeProperties> current;
        upgrade->getCurrentVersionUpgradeProperties(current);
        // One mapping is enough for the properties to exist, even with the group unchecked; only
        // the replacedBy part is absent.
        QVERIFY(current && !current->replacedBy);
        QCOMPARE(current->portMappings.size(), 1);
        upgrade->resetReplacedByGroup();
        // Emptied first, so that the comparison below shows that the getter creates nothing when
        // there is neither a Replaced By nor a mapping.
        current.reset();
        upgrade->getCurrentVersionUpgradeProperties(current);
        QCOMPARE(current, std::nullopt);
    }

    // One editor goes through the whole sequence, and each part starts from the field texts and
    // the stack the part before it left. Moving or dropping a part changes the counts expected
    // further down.
    void endingAnEdit()
    {
        Editor editor;
        editor.open(editor.write(QStringLiteral("g.zqxj"), kThree));
        ZqxUpgradePropertiesWidget* upgrade = editor->upgradePropertiesWidget();
        bool warned = false;
        QCOMPARE(upgrade->endOperation(warned), int(IZqxOperationWidget::kNothingToPush));

        // A valid change: one step, which undo takes back without leaving a change behind.
        upgrade->replacedByVersion()->setText(QStringLiteral("4"));
        QCOMPARE(upgrade->endOperation(warned), int(IZqxOperationWidget::kOperationPushed));
        QCOMPARE(editor->operationStack()->undoCount(), 1);
        // Pushing makes the pushed state the new starting point: the field still says 4, but
        // ending again finds no difference and adds no second step.
        QCOMPARE(upgrade->endOperation(warned), int(IZqxOperationWidget::kNothingToPush));
        editor->operationStack()->undo();
        QCOMPARE(upgrade->replacedByVersion()->text(), QStringLiteral("3"));
        // Undo moves the starting point back together with the field. If it stayed at 4, the
        // restored 3 would look like a new edit and be pushed.
        QCOMPARE(upgrade->endOperation(warned), int(IZqxOperationWidget::kNothingToPush));

        // An invalid version: No keeps editing; Yes reverts it to the start, leaving nothing to push.
        upgrade->replacedByVersion()->setText(QStringLiteral("2147483648"));
        QCOMPARE(upgrade->getWarningMessage(), QStringLiteral("Replaced By Version: Must be integer"));
        // The answer has to be in place before endOperation asks. It is given again for the second
        // question further down, this time as Yes.
        editortest::answer(QStringLiteral("Some of the inputs are invalid"), QStringLiteral("No"));
        QCOMPARE(upgrade->endOperation(warned), int(IZqxOperationWidget::kKeepEditing));
        // The flag is an output of endOperation: it was still false at the start of the test, and
        // a valid edit does not set it, as versionInfoEndsOnce checks.
        QVERIFY(warned);
        QCOMPARE(QZYVInteraction::last().title, QStringLiteral("Invalid Upgrade Properties"));
        // Saved anyway, the version is the one the edit started from.
        QCOMPARE(versionOf(editor->currentTransformer(), 3).upgradeProperties->replacedBy->version, std::optional(3));
        editortest::answer(QStringLiteral("Some of the inputs are invalid"), QStringLiteral("Yes"));
        QCOMPARE(upgrade->endOperation(warned), int(IZqxOperationWidget::kNothingToPush));
        QCOMPARE(upgrade->replacedByVersion()->text(), QStringLiteral("3"));
        // The step to version 4, undone earlier, can still be redone, so the revert put the text
        // back without pushing a step that would have replaced it.
        QCOMPARE(editor->operationStack()->redoCount(), 1);
    }

    // A mapping the tables cannot accept is listed with a note that mappings are repaired, not reverted.
    void mappingProblemsAreRepaired()
    {
        Editor editor;
        editor.open(editor.write(QStringLiteral("g.zqxj"), kThree));
        ZqxUpgradePropertiesWidget* upgrade = editor->upgradePropertiesWidget();
        // Only the first name is wrong: the previous version, 2, has A as its single input port,
        // while B does exist in version 3. The message counts rows from 1.
        upgrade->portMappingTable()->setPortMapping({{"GONE", "B", std::nullopt}});
        bool ports = false;
        bool parameters = false;
        QCOMPARE(upgrade->getWarningMessage(ports, parameters),
                 QStringLiteral("Port Mapping Input row 1: Previous port 'GONE' is not a valid Input port"));
        // The two flags tell which kind of mapping has a problem, so a port problem must leave the
        // parameter flag false.
        QVERIFY(ports && !parameters);
        editortest::answer(QStringLiteral("Some of the inputs are invalid"), QStringLiteral("Yes"));
        bool warned = false;
        // Here Yes ends in a pushed step, unlike the version text in endingAnEdit: the repaired
        // table differs from the A to B mapping the edit started from, and that difference is a
        // change to record.
        QCOMPARE(upgrade->endOperation(warned), int(IZqxOperationWidget::kOperationPushed));
        QVERIFY(QZYVInteraction::last().text.startsWith(QStringLiteral("*Note*: Port Mappings are not revertable.")));
        // The repaired row has an empty cell: version 2 keeps no mapping and no upgrade properties.
        QCOMPARE(versionOf(editor->currentTransformer(), 2).upgradeProperties, std::nullopt);
    }

    void changeLogLines_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<bool>("warns");
        // Nothing but blanks reads back as one empty line, not as an empty list, and that single
        // empty line is what brings up the warning.
        QTest::newRow("blanks only") << " \n \n" << QStringList{""} << true;
        // Of the lines "", "One.", "", "Two.", "", "" the blank ones at both ends are cut and the
        // one in between stays, which leaves three.
        QTest::newRow("inner blank line kept") << "\nOne.\n\nTwo.\n\n" << QStringList{"One.", "", "Two."} << false;
    }
    void changeLogLines()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, lines);
        QFETCH(bool, warns);
        ZqxVersionInfoWidget widget;
        // The 7 comes back in the warning text. The initial line "Seven." is replaced before
        // anything is read, so the result comes from the text of the row.
        widget.initializeChangeLog(7, {QStringLiteral("Seven.")}, std::nullopt, {});
        widget.changeLogEdit()->setPlainText(text);
        QCOMPARE(widget.getChangeLog(), lines);
        QCOMPARE(widget.getWarningMessage(),
                 warns ? QStringLiteral("The changelog for version 7 is empty.") : QString());
    }

    void versionInfoEndsOnce()
    {
        Editor editor;
        editor.open(editor.write(QStringLiteral("g.zqxj"), kThree));
        ZqxVersionInfoWidget* info = editor->versionInfoWidget();
        info->commentsEdit()->setPlainText(QStringLiteral("a\n\nb"));
        bool warned = false;
        QCOMPARE(info->endOperation(warned), int(IZqxOperationWidget::kOperationPushed));
        // The second call sees the state the first one pushed, so ending twice does not leave two
        // steps for one edit.
        QCOMPARE(info->endOperation(warned), int(IZqxOperationWidget::kNothingToPush));
        // Comments are split at each line break, and the blank line in the middle stays as an
        // entry of its own.
        QCOMPARE(versionOf(editor->currentTransformer(), 3).comments, (QList<QString>{"a", "", "b"}));
        QVERIFY(!warned);
    }

    void executionInstructions()
    {
        Editor editor;
        editor.open(editor.write(QStringLiteral("g.zqxj"), kThree));
        ZqxExecutionParameters* execution = editor->executionParameters();
        // No lines shown as an empty text, read back as one empty line.
        QCOMPARE(execution->getExecutionEditorText(), QString());
        QCOMPARE(versionOf(editor->currentTransformer(), 3).executionInstructions, QStringList{QString()});
        // The list is filled directly, so the test does not depend on kThree defining parameters,
        // which it does not.
        execution->setAccordianParameters({QStringLiteral("NAME")});
        QZYVListViewAccordionItem* list = execution->parameterList();
        QCOMPARE(list->itemModel()->item(0)->text(), QStringLiteral("NAME"));
        execution->codeEditor()->setPlainText(QStringLiteral("RUN \n\nEND"));
        QTextCursor cursor = execution->codeEditor()->textCursor();
        // "RUN " is four characters long, so position 4 is the end of the first line, after the
        // blank and before the line break. The reference must land there and leave the other lines
        // alone.
        cursor.setPosition(4);
        execution->codeEditor()->setTextCursor(cursor);
        // The signal stands in for the user activating the first entry; it inserts NAME wrapped as
        // $(NAME) at the cursor.
        emit list->listView()->activated(list->itemModel()->index(0, 0));
        QCOMPARE(execution->getExecutionEditorText(), QStringLiteral("RUN $(NAME)\n\nEND"));
        // The transformer is asked for before the edit is ended and already has the new lines, so
        // text still being edited is part of what currentTransformer() returns.
        QCOMPARE(versionOf(editor->currentTransformer(), 3).executionInstructions,
                 (QStringList{"RUN $(NAME)", "", "END"}));
        bool warned = false;
        QCOMPARE(execution->endOperation(warned), int(IZqxOperationWidget::kOperationPushed));
        // A single undo takes back both the typed text and the inserted parameter, as they were
        // pushed together by one endOperation.
        editor->operationStack()->undo();
        QCOMPARE(execution->endOperation(warned), int(IZqxOperationWidget::kNothingToPush));
    }
};

ZYV_TEST_MAIN(TestUpgradeProperties)
#include "tst_upgradeproperties.moc"
