// Renaming a transformer: the checks of the new name (empty, unchanged, used before, and characters a
// file name and the engine can take), the save-as question's Back, OK and Cancel, the historical names
// handed back; the check of the New form's name field.
#include "zyvtest.h"

#include "definitioneditor/transformernamevalidatefunc.h"
#include "definitioneditor/zqxrenametransformerdialog.h"

#include <widgets/qzyvinteraction.h>
#include <widgets/qzyvlabel.h>
#include <widgets/qzyvlineedit.h>

Q_DECLARE_METATYPE(std::optional<ZqxRenameResult>)

namespace {

// Answers the rename dialog with a name (Next), or Cancel when the name is null.
void answerDialog(const QString& name)
{
    // Answers are queued before the dialog opens, since renameTransformer() returns only when the
    // whole conversation is over.
    QZYVScriptedAnswer answer;
    answer.match = QStringLiteral("RenameTransformerDialog");
    // Null and empty differ here: QString() cancels, while an empty but non-null string would be
    // entered as a name and confirmed with Next.
    answer.answer = name.isNull() ? QStringLiteral("Cancel") : QStringLiteral("Next");
    if (!name.isNull())
        answer.values = {{QStringLiteral("newName"), name}};
    QZYVInteraction::pushAnswer(answer);
}

// Queues the reply to the question that follows an accepted name; overwrite is the state of its
// check box.
void answerQuestion(const QString& button, bool overwrite = false)
{
    QZYVScriptedAnswer answer;
    answer.match = QStringLiteral("Save As with New File Name");
    answer.answer = button;
    answer.checked = overwrite;
    QZYVInteraction::pushAnswer(answer);
}

} // namespace

// The dialogs are never operated by hand: the tests either call the dialog's check directly or
// queue answers and look at what QZYVInteraction recorded.
class TestRename : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs before every test function and every data row, so no queued answer or recorded message
    // is carried into the next one.
    void init() { QZYVInteraction::clear(); }

    void names_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("refusal"); // the error's text, empty when accepted
        // Three blanks count as no name at all, so the name is trimmed before it is checked.
        QTest::newRow("blank") << "   " << "Invalid Name";
        QTest::newRow("the same") << "Greeter" << "No Change";
        QTest::newRow("used before") << "Hello" << "Name Already Used";
        // The comparison with the current name respects case: "greeter" is a real change from
        // "Greeter".
        QTest::newRow("another case") << "greeter" << "";
        QTest::newRow("blanks around") << "  Greeter2 " << "";
        // Dots separate the parts of a packaged name, and each part must have text: this one has
        // three, while "acme..Greeter" has an empty one in the middle.
        QTest::newRow("packaged") << "acme.tools.Greeter" << "";
        QTest::newRow("a path") << "../x" << "Invalid Name";
        QTest::newRow("an empty part") << "acme..Greeter" << "Invalid Name";
        QTest::newRow("a blank inside") << "Greeter 2" << "Invalid Name";
    }
    void names()
    {
        QFETCH(QString, typed);
        QFETCH(QString, refusal);
        // Each row starts from the same state, with "Greeter" as the current name and "Hello" as
        // the only earlier one.
        detail::ZqxRenameTransformerDialog dialog(QStringLiteral("Greeter"), {QStringLiteral("Hello")}, nullptr);
        dialog.nameEdit()->setText(typed);
        // The text goes through getNewName() first, as typed blanks around a name are not part of
        // it.
        const bool accepted = dialog.validateName(dialog.getNewName());
        QCOMPARE(accepted, refusal.isEmpty());
        if (!accepted) {
            // A refusal is shown as a message box, so its text is read from the last recorded
            // interaction.
            QCOMPARE(QZYVInteraction::last().text, refusal);
            QCOMPARE(QZYVInteraction::last().title, QStringLiteral("Rename Transformer"));
        }
    }

    void historicalNamesLine()
    {
        // Without earlier names the label is not created at all, rather than left empty.
        detail::ZqxRenameTransformerDialog without(QStringLiteral("G"), {}, nullptr);
        QVERIFY(!without.findChild<QZYVLabel*>(QStringLiteral("historicalNamesLabel")));
        detail::ZqxRenameTransformerDialog with(QStringLiteral("G"), {QStringLiteral("A"), QStringLiteral("B")}, nullptr);
        QCOMPARE(with.findChild<QZYVLabel*>(QStringLiteral("historicalNamesLabel"))->text(),
                 QStringLiteral("Historical Names: A, B"));
    }

    void conversation_data()
    {
        QTest::addColumn<QStringList>("history");
        QTest::addColumn<bool>("overwrite");
        QTest::addColumn<QStringList>("aliases");
        // The name being given up goes to the end of the list: "Old" becomes "Old, Greeter".
        QTest::newRow("the old name joins the history") << QStringList{"Old"} << true << QStringList{"Old", "Greeter"};
        // A name already in the history is not added twice, and the order stays as it was.
        QTest::newRow("already there") << QStringList{"Greeter", "Old"} << false << QStringList{"Greeter", "Old"};
    }
    void conversation()
    {
        QFETCH(QStringList, history);
        QFETCH(bool, overwrite);
        QFETCH(QStringList, aliases);
        // The blanks around the name must be gone from the result and from the file name in the
        // question.
        answerDialog(QStringLiteral(" Greeter2 "));
        // Pushed second because the question appears only after the name has been accepted.
        answerQuestion(QStringLiteral("OK"), overwrite);
        const std::optional<ZqxRenameResult> result = renameTransformer(QStringLiteral("Greeter"), history, nullptr);
        QVERIFY(result);
        QCOMPARE(result->newName, QStringLiteral("Greeter2"));
        QCOMPARE(result->updatedAliases, aliases);
        QCOMPARE(result->overwrite, overwrite);
        // The question was the last dialog, and it names the file that the new name leads to.
        QVERIFY(QZYVInteraction::last().informative.contains(QStringLiteral("Greeter2.zqxj")));
    }

    // Back asks for the name again in a fresh dialog; Cancel there ends the rename without a result.
    void backThenCancel()
    {
        // Three dialogs are expected in this order: name, question with Back, and name again,
        // where the null name cancels.
        answerDialog(QStringLiteral("Greeter2"));
        answerQuestion(QStringLiteral("Back"));
        answerDialog(QString());
        QCOMPARE(renameTransformer(QStringLiteral("Greeter"), {}, nullptr).has_value(), false);
        // No answer left over shows that Back really opened the second name dialog; no unexpected
        // dialog shows that nothing else was asked after Cancel.
        QCOMPARE(QZYVInteraction::pendingAnswers(), 0);
        QCOMPARE(QZYVInteraction::unexpected().size(), 0);
        // Cancel at the question ends the rename as well, without asking for the name again.
        answerDialog(QStringLiteral("Greeter2"));
        answerQuestion(QStringLiteral("Cancel"));
        QCOMPARE(renameTransformer(QStringLiteral("Greeter"), {}, nullptr).has_value(), false);
    }

    void newFormNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("valid");
        QTest::newRow("plain") << "Demo_Greeter-2" << true;
        QTest::newRow("empty, left to the required rule") << "" << true;
        // Stricter than the rename dialog, which accepts packaged names such as
        // "acme.tools.Greeter": here the dot is refused.
        QTest::newRow("a dot") << "acme.Greeter" << false;
        QTest::newRow("a slash") << "a/b" << false;
        QTest::newRow("a blank") << "a b" << false;
    }
    void newFormNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, valid);
        const TransformerNameValidateFunc check(false);
        QString message;
        // The call returns whether the name is valid and fills the message only on refusal, so the
        // message must be empty exactly for the valid rows.
        QCOMPARE(check(name, message), valid);
        QCOMPARE(message.isEmpty(), valid);
    }
};

ZYV_TEST_MAIN(TestRename)
#include "tst_rename.moc"
