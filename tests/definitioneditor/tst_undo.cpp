#include "editorfixture.h"
#include "zyvtest.h"

#include "definitioneditor/qzyvselectionframe.h"
#include "definitioneditor/zqxexecutionparameters.h"
#include "definitioneditor/zqxinputportconfigurationwidget.h"
#include "definitioneditor/zqxportmgrwidget.h"
#include "definitioneditor/zqxtransformerproperties.h"

#include <QLineEdit>
#include <QPlainTextEdit>

using editortest::Editor;

// The editor's undo stack: each step may carry the properties edit pending when it was done; undo
// reverts both, redo gives both back (and takes what is pending then); port edits follow renames.
class TestUndo : public QObject
{
    Q_OBJECT

    static QString keywords(Editor& editor)
    {
        return editor->portManager()->propertiesView()->getKeywords().join(' ');
    }
    static QString instructions(Editor& editor)
    {
        return editor->executionParameters()->getExecutionEditorText();
    }
    static void editInstructions(Editor& editor, const QString& text)
    {
        editor->executionParameters()->editor()->setPlainText(text);
        bool warned = false;
        QCOMPARE(editor->executionParameters()->endOperation(warned), 0);
    }

private slots:
    void compoundWithAndWithoutPendingProperties()
    {
        Editor editor;
        editor.open(editor.copyFixture(QStringLiteral("varied.zqxj")));
        ZqxTransformerProperties* properties = editor->portManager()->propertiesView();
        QCOMPARE(keywords(editor), QStringLiteral("spike"));

        // Nothing pending in the form: the step is the edit alone.
        editInstructions(editor, QStringLiteral("one"));
        const auto* first = static_cast<const ZqxEditorWindowCompoundOperation*>(editor->operationStack()->undoTop());
        QCOMPARE(first->subOperationCount(), 0);

        // A keyword typed but not committed joins the next step.
        properties->setParameterValue(QStringLiteral("transformerKeywords"), QStringLiteral("spike road"));
        editInstructions(editor, QStringLiteral("two"));
        const auto* second = static_cast<const ZqxEditorWindowCompoundOperation*>(editor->operationStack()->undoTop());
        QCOMPARE(second->subOperationCount(), 1);

        editor->operationStack()->undo();
        QCOMPARE(instructions(editor), QStringLiteral("one"));
        QCOMPARE(keywords(editor), QStringLiteral("spike"));

        // Redo gives both back: the properties change taken at the first do is not lost.
        editor->operationStack()->redo();
        QCOMPARE(instructions(editor), QStringLiteral("two"));
        QCOMPARE(keywords(editor), QStringLiteral("spike road"));

        // A change pending at the moment of a redo joins the step as well.
        editor->operationStack()->undo();
        properties->setParameterValue(QStringLiteral("transformerKeywords"), QStringLiteral("spike lane"));
        editor->operationStack()->redo();
        QCOMPARE(instructions(editor), QStringLiteral("two"));
        QCOMPARE(keywords(editor), QStringLiteral("spike lane"));
        QCOMPARE(second->subOperationCount(), 2);
        editor->operationStack()->undo();
        QCOMPARE(keywords(editor), QStringLiteral("spike"));
        QCOMPARE(instructions(editor), QStringLiteral("one"));

        // After an undo the editor shows its previous text: ending the edit pushes nothing.
        bool warned = false;
        QCOMPARE(editor->executionParameters()->endOperation(warned), 1);
        QCOMPARE(editor->operationStack()->undoCount(), 1);
    }

    void inputRenameFollowsIntoPreservedAttributes()
    {
        Editor editor;
        editor.open(editor.copyFixture(QStringLiteral("varied.zqxj")));
        ZqxPortMgrWidget* ports = editor->portManager();
        auto preserved = [&] { return ports->outputPorts().at(0).preserveAttributes->at(0).inputPorts(); };
        QCOMPARE(preserved(), QStringList{"INPUT"});

        ports->getFrame(PortIdentifier(QStringLiteral("INPUT"), QStringLiteral("INPUT"), QString(), true))->select(true);
        QCOMPARE(editor->getActiveConfigurationPane(), 1);
        ports->inputPortEditor()->nameEdit()->setText(QStringLiteral("SOURCE"));
        bool warned = false;
        QCOMPARE(ports->endOperation(warned), 0);
        QCOMPARE(ports->inputPorts().at(0).name, QStringLiteral("SOURCE"));
        QCOMPARE(preserved(), QStringList{"SOURCE"});

        editor->operationStack()->undo();
        QCOMPARE(ports->inputPorts().at(0).name, QStringLiteral("INPUT"));
        QCOMPARE(preserved(), QStringList{"INPUT"});
        QCOMPARE(ports->inputPortEditor()->getName(), QStringLiteral("INPUT"));

        // Redo applies the port read at the first do, whatever the editor shows now.
        ports->inputPortEditor()->nameEdit()->setText(QStringLiteral("OTHER"));
        editor->operationStack()->redo();
        QCOMPARE(ports->inputPorts().at(0).name, QStringLiteral("SOURCE"));
        QCOMPARE(preserved(), QStringList{"SOURCE"});
    }

    // An edit that changes only the display name keeps the port in its place; an unchanged editor
    // pushes nothing.
    void portEditsAndNoOps()
    {
        Editor editor;
        editor.open(editor.copyFixture(QStringLiteral("varied.zqxj")));
        ZqxPortMgrWidget* ports = editor->portManager();
        ports->getFrame(PortIdentifier(QStringLiteral("EXTRA_T"), QStringLiteral("EXTRA"), QString(), true))->select(true);
        bool warned = false;
        QCOMPARE(ports->endOperation(warned), 1);
        ports->inputPortEditor()->displayNameEdit()->setText(QStringLiteral("Extra Features"));
        QCOMPARE(ports->endOperation(warned), 0);
        QCOMPARE(ports->inputPorts().at(1).displayName(), QStringLiteral("Extra Features"));
        QCOMPARE(ports->inputPorts().at(1).name, QStringLiteral("EXTRA"));
        QCOMPARE(ports->getInputPortDisplayNames(), (QStringList{"INPUT", "Extra Features"}));
        QCOMPARE(ports->endOperation(warned), 1);
    }
};

ZYV_TEST_MAIN(TestUndo)
#include "tst_undo.moc"
