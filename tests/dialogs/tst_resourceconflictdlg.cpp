/*
 * Checks which name QZYVResourceConflictDlg proposes, when it lets OK through and what it answers.
 * Each row builds its own dialog with make(), where "Roads" is the name in conflict and "Roads"
 * and "Roads_2" are taken. names() types into the dialog and switches between its choices
 * directly, while overwriteOffered() queues an answer first and then runs exec().
 */
#include "zyvtest.h"

#include "dialogs/qzyvresourceconflictdlg.h"
#include "widgets/qzyvinteraction.h"
#include "widgets/qzyvlineedit.h"
#include "widgets/qzyvradiobutton.h"

#include <QPushButton>

// Settling a name conflict at install: a free name proposed, taken or empty names refused (letter case
// counts), overwriting offered or not.
class TestResourceConflictDlg : public QObject
{
    Q_OBJECT

    static QZYVResourceConflictDlg* make(bool allowOverwrite, QSet<QString> taken = {"Roads", "Roads_2"})
    {
        // The caller owns the result; both callers hold it in a unique_ptr. With "Roads" and
        // "Roads_2" taken, the proposal is "Roads_1": the gap is used, not the number after the
        // highest one.
        return new QZYVResourceConflictDlg(QStringLiteral("Overwrite Custom Transformer"), QStringLiteral("Taken"),
                                           QStringLiteral("Overwrite the existing version(s)"),
                                           QStringLiteral("Install the transformer under a new name"),
                                           QStringLiteral("Don't install the transformer"), QStringLiteral("Roads"),
                                           taken, nullptr, allowOverwrite);
    }

private slots:
    void init() { QZYVInteraction::clear(); }

    void names_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("message");
        QTest::newRow("taken") << "Roads" << false << "Name already in use";
        QTest::newRow("other letter case") << "roads" << true << "";
        QTest::newRow("empty") << "" << false << "Required";
        // Two blanks count as nothing typed, so the message is the one for an empty field.
        QTest::newRow("blanks") << "  " << false << "Required";
        QTest::newRow("free") << "Streets" << true << "";
    }
    void names()
    {
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        QFETCH(QString, message);
        std::unique_ptr<QZYVResourceConflictDlg> dialog(make(true));
        // The proposal is free, so OK works at once.
        QCOMPARE(dialog->name(), QStringLiteral("Roads_1"));
        QVERIFY(dialog->okButton()->isEnabled());
        dialog->nameField()->setText(typed);
        QCOMPARE(dialog->okButton()->isEnabled(), accepted);
        QCOMPARE(dialog->nameField()->toolTip(), message);
        // Overwriting needs no name.
        dialog->overwriteChoice()->setChecked(true);
        QVERIFY(!dialog->nameField()->isEnabled());
        QVERIFY(dialog->okButton()->isEnabled());
        QVERIFY(dialog->overwrite());
        dialog->newNameChoice()->setChecked(true);
        // Going back applies the verdict on the typed name again: "Roads" disables OK once more,
        // "Streets" leaves it enabled.
        QCOMPARE(dialog->okButton()->isEnabled(), accepted);
    }

    void overwriteOffered_data()
    {
        QTest::addColumn<bool>("allowOverwrite");
        QTest::newRow("offered") << true;
        QTest::newRow("not offered") << false;
    }
    void overwriteOffered()
    {
        QFETCH(bool, allowOverwrite);
        std::unique_ptr<QZYVResourceConflictDlg> dialog(make(allowOverwrite));
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Overwrite Custom Transformer"));
        // The dialog has not been shown yet, so isVisible() would be false for every widget;
        // isHidden() tells whether this one was hidden explicitly.
        QCOMPARE(dialog->overwriteChoice()->isHidden(), !allowOverwrite);
        QCOMPARE(dialog->newNameChoice()->isHidden(), !allowOverwrite);
        QVERIFY(!dialog->nameField()->isHidden());
        // This holds with the choices hidden too, so overwrite() answers false when overwriting is
        // not offered.
        QVERIFY(dialog->newNameChoice()->isChecked());
        QVERIFY(!dialog->overwrite());
        // The answer has to be queued before exec(), which does not return until the dialog is
        // finished.
        QZYVInteraction::pushAnswer(QStringLiteral("Overwrite Custom Transformer"), QStringLiteral("Ok"));
        QCOMPARE(dialog->exec(), int(QDialog::Accepted));
        QCOMPARE(dialog->name(), QStringLiteral("Roads_1"));
        QVERIFY(QZYVInteraction::last().buttons.contains(QStringLiteral("Cancel")));
    }
};

ZYV_TEST_MAIN(TestResourceConflictDlg)
#include "tst_resourceconflictdlg.moc"
