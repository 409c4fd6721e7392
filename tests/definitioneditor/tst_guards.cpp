#include "editorfixture.h"
#include "zyvtest.h"

#include "definitioneditor/qzyvselectionframe.h"
#include "definitioneditor/zqxeditorfilesaveaction.h"
#include "definitioneditor/zqxexecutionparameters.h"
#include "definitioneditor/zqxinputportconfigurationwidget.h"
#include "definitioneditor/zqxportmgrwidget.h"

#include <QDockWidget>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolBar>
#include <QToolButton>

using editortest::Editor;

// The guards before leaving a transformer, closing the window, and the event filter that ends a dock
// editor's pending edit when the user clicks elsewhere.
class TestGuards : public QObject
{
    Q_OBJECT

    static PortIdentifier input(const QString& name) { return PortIdentifier(name, name, QString(), true); }

private slots:
    void startPageAsksNothing()
    {
        Editor editor;
        QVERIFY(editor->showAllOperationWidgetError());
        QCOMPARE(editor->showUnsavedChangesDialog(QStringLiteral("x")), 1);
        QVERIFY(editor->close());
        QVERIFY(QZYVInteraction::records().isEmpty());
    }

    // The unsaved-changes question: when it is asked, and what each answer gives. An edit still pending
    // in a dock editor counts as unsaved; a save that fails keeps the caller from going on.
    void unsavedChanges_data()
    {
        QTest::addColumn<bool>("pendingEdit");
        QTest::addColumn<QString>("reply"); // empty: no question expected
        QTest::addColumn<bool>("saveFails");
        QTest::addColumn<int>("result");
        QTest::newRow("nothing changed") << false << QString() << false << 1;
        QTest::newRow("pending edit, discard") << true << "Discard" << false << 2;
        QTest::newRow("pending edit, cancel") << true << "Cancel" << false << 0;
        QTest::newRow("pending edit, save") << true << "Save" << false << 1;
        QTest::newRow("pending edit, failed save") << true << "Save" << true << 0;
    }
    void unsavedChanges()
    {
        QFETCH(bool, pendingEdit);
        QFETCH(QString, reply);
        QFETCH(bool, saveFails);
        QFETCH(int, result);
        Editor editor;
        const QString path = editor.copyFixture(QStringLiteral("varied.zqxj"));
        editor.open(path);
        if (pendingEdit)
            editor->executionParameters()->editor()->setPlainText(QStringLiteral("changed"));
        if (saveFails)
            QFile(path).remove(), QDir().mkdir(path); // a folder where the file was: the write fails
        if (!reply.isEmpty())
            editortest::answer(QStringLiteral("Unsaved Changes"), reply);
        QCOMPARE(editor->showUnsavedChangesDialog(QStringLiteral("Your changes will be lost when closing.")), result);
        QCOMPARE(QZYVInteraction::pendingAnswers(), 0);
        if (reply.isEmpty()) {
            QVERIFY(QZYVInteraction::records().isEmpty());
            return;
        }
        const QZYVInteractionRecord question = QZYVInteraction::records().first();
        QCOMPARE(question.title, QStringLiteral("Unsaved Changes"));
        QCOMPARE(question.text, "Your changes will be lost when closing.\n\nWould you like to save or discard your changes for "
                                    + path + "?");
        QVERIFY(question.buttons.contains(QStringLiteral("Save")) && question.buttons.contains(QStringLiteral("Discard")));
        if (reply == QLatin1String("Save") && !saveFails)
            QCOMPARE(editortest::readJson(path).value("versions")[0]["executionInstructions"][0].toString(),
                     QStringLiteral("changed"));
        if (saveFails)
            QCOMPARE(QZYVInteraction::last().title, QStringLiteral("Save Transformer Error"));
    }

    // A failed save on close keeps the window open; Discard closes; Cancel keeps it open.
    void closing_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<bool>("closes");
        QTest::newRow("save fails") << "Save" << false;
        QTest::newRow("discard") << "Discard" << true;
        QTest::newRow("cancel") << "Cancel" << false;
    }
    void closing()
    {
        QFETCH(QString, reply);
        QFETCH(bool, closes);
        Editor editor;
        ui::xform::def::TransformerInfo info;
        info.name = QStringLiteral("acme.demo.Greeter");
        editor->createNewTransformer(info, ui::xform::def::TransformerVersion(), false);
        editortest::answer(QStringLiteral("Unsaved Changes"), reply);
        editortest::answer(QStringLiteral("Save Transformer as"), editor.path(QStringLiteral("missing/g.zqxj")));
        QCOMPARE(editor->close(), closes);
        QCOMPARE(editor->isVisible(), !closes);
        if (reply == QLatin1String("Save"))
            QCOMPARE(QZYVInteraction::last().title, QStringLiteral("Save Transformer Error"));
    }

    // Unresolved errors: the port editor's message is listed while its pane is shown, not while the
    // header pane is; answering No keeps editing and asks nothing about saving.
    void unresolvedErrors()
    {
        Editor editor;
        editor.open(editor.copyFixture(QStringLiteral("varied.zqxj")));
        ZqxPortMgrWidget* ports = editor->portManager();
        ports->getFrame(input(QStringLiteral("INPUT")))->select(true);
        ports->inputPortEditor()->nameEdit()->setText(QStringLiteral(" EXTRA "));
        editortest::answer(QStringLiteral("There are still errors"), QStringLiteral("No"));
        QVERIFY(!editor->showAllOperationWidgetError());
        const QZYVInteractionRecord warning = QZYVInteraction::last();
        QCOMPARE(warning.title, QStringLiteral("Unresolved Errors"));
        QVERIFY2(warning.informative.contains(QStringLiteral("Please resolve the following errors:<br><br>This input port "
                                                             "already exists.")),
                 qPrintable(warning.informative));
        QCOMPARE(ports->inputPortEditor()->getName(), QStringLiteral("EXTRA")); // trimmed by the check

        editortest::answer(QStringLiteral("There are still errors"), QStringLiteral("No"));
        QVERIFY(!editor->close());
        QCOMPARE(QZYVInteraction::last().title, QStringLiteral("Unresolved Errors"));

        QZYVInteraction::clearRecords();
        ports->selectHeader();
        QCOMPARE(editor->getActiveConfigurationPane(), 0);
        QVERIFY(editor->showAllOperationWidgetError());
        QVERIFY(QZYVInteraction::records().isEmpty());
    }

    // An invalid port edit, then a click elsewhere: the question; No swallows the click.
    void clickElsewhereWithInvalidEdit()
    {
        Editor editor;
        editor.open(editor.copyFixture(QStringLiteral("varied.zqxj")));
        ZqxPortMgrWidget* ports = editor->portManager();
        QZYVSelectionFrame* frame = ports->getFrame(input(QStringLiteral("INPUT")));
        frame->select(true);
        ports->inputPortEditor()->nameEdit()->setText(QStringLiteral("EXTRA"));
        editortest::answer(QStringLiteral("Some of the inputs are invalid"), QStringLiteral("No"));
        QZYVSelectionFrame* header = ports->frames().front();
        QTest::mouseClick(header, Qt::LeftButton);
        QCOMPARE(QZYVInteraction::last().title, QStringLiteral("Invalid Port Configuration"));
        QVERIFY(frame->isPrimary()); // the click did not reach the header
        QVERIFY(!header->isSelected());
        QVERIFY(ports->pendingOperation());
        QCOMPARE(ports->inputPortEditor()->getName(), QStringLiteral("EXTRA"));

        // Yes reverts the invalid fields and lets the click through.
        editortest::answer(QStringLiteral("Some of the inputs are invalid"), QStringLiteral("Yes"));
        QTest::mouseClick(header, Qt::LeftButton);
        QVERIFY(header->isPrimary());
        QCOMPARE(ports->inputPorts().at(0).name, QStringLiteral("INPUT"));
    }

    // A toolbar click while a dock editor holds a valid edit commits it and still runs the button's action.
    void toolbarClickCommitsEdit()
    {
        Editor editor;
        const QString path = editor.copyFixture(QStringLiteral("varied.zqxj"));
        editor.open(path);
        ZqxPortMgrWidget* ports = editor->portManager();
        ports->getFrame(input(QStringLiteral("INPUT")))->select(true);
        ports->inputPortEditor()->displayNameEdit()->setText(QStringLiteral("Source Features"));
        QToolButton* saveButton = nullptr;
        for (QToolButton* button : editor->findChildren<QToolButton*>()) {
            if (button->defaultAction() && button->defaultAction()->objectName() == QLatin1String("FileSave"))
                saveButton = button;
        }
        QVERIFY(saveButton);
        // Nothing committed yet, but the edit in the dock counts at once: Save is offered.
        QVERIFY(saveButton->isEnabled());
        QVERIFY(!editor->hasUserMadeChanges());
        // The press commits the edit; the release completes the click.
        QTest::mouseClick(saveButton, Qt::LeftButton);
        QVERIFY(editor->hasUserMadeChanges());
        QVERIFY(editor->saveAction()->getSaveStatus());
        QCOMPARE(editortest::readJson(path).value("versions")[0]["inputPorts"][0]["displayName"].toString(),
                 QStringLiteral("Source Features"));
    }
};

ZYV_TEST_MAIN(TestGuards)
#include "tst_guards.moc"
