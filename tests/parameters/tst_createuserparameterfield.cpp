/*
 * Drives two nested dialogs without a user and compares saved workspaces. Both answers are queued
 * before the editor opens: the handler for the transformer's dialog types a value if the row has
 * one and triggers the menu entry, and the handler for the dialog which that opens notes the
 * proposed default. The workspace is saved before, after and once undone, with the save date cut
 * out so that the files can be compared as bytes.
 */
#include "zyvtest.h"
#include "zyvtestcatalogue.h"
#include "zyvtestfiles.h"

#include "scriptedanswers.h"

#include "params/modelform.h"
#include "parameters/tldialogeditor.h"
#include "prompter/qzyvparameter.h"
#include "widgets/qzyvinteraction.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocoperationstack.h"
#include "wsmodel/tltransformernode.h"
#include "wsmodel/workspacesaver.h"

#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QToolButton>

namespace {

// Empty when the save fails, which the test checks on its first use. The date can differ from one
// save to the next, so its line is removed; the rest stays as written.
QByteArray savedWithoutDate(TLSuperDoc& doc, const QString& path)
{
    if (!WorkspaceSaver(&doc, path).save())
        return QByteArray();
    static const QRegularExpression date(QStringLiteral("#! LAST_SAVE_DATE=\"[^\"]*\"\n"));
    return QString::fromUtf8(zyvtest::readAll(path)).remove(date).toUtf8();
}

} // namespace

// "Create User Parameter..." from the button beside a field of a transformer's parameter dialog: the
// new parameter's proposed default is what the field holds when the button is pressed (typed but not
// yet taken too), the saved workspace holds it and the link, and one undo gives the saved file back
// byte for byte (the node's edited mark included).
class TestCreateUserParameterField : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { zyvtest::loadCatalogue(); }
    // Scripted answers are kept outside the test object, so those left by one row are cleared
    // before the next.
    void init() { QZYVInteraction::clear(); }

    void proposesTheFieldsValueAndUndoesExactly_data()
    {
        QTest::addColumn<QString>("typed"); // empty: the field is left as it is
        QTest::addColumn<QString>("proposed");
        QTest::newRow("the value the field holds") << QString() << "1";
        QTest::newRow("a value typed first") << "5" << "5";
    }

    void proposesTheFieldsValueAndUndoesExactly()
    {
        QFETCH(QString, typed);
        QFETCH(QString, proposed);
        QTemporaryDir dir;
        TLSuperDoc doc;
        TLTransformerNode* rank =
            doc.mainDocument()->addTransformer(QStringLiteral("Counter"), QStringLiteral("Rank"));
        QVERIFY(rank && rank->isAvailable());
        rank->setParameterValue(QStringLiteral("XFORMER_NAME"), QStringLiteral("Rank"));
        rank->setParameterValue(QStringLiteral("START_VALUE"), QStringLiteral("1"));
        // The node has to start unedited; otherwise the comparison after the undo could not show
        // that the edited mark is taken back.
        QVERIFY(!rank->parmsEdited());
        const QByteArray before = savedWithoutDate(doc, dir.filePath(QStringLiteral("before.zqw")));
        QVERIFY(!before.isEmpty());

        QString shownDefault;
        bool pressed = false;
        // Queued first but used second: an answer is chosen by its match with the dialog's title
        // or text, so the outer dialog below does not take it.
        paramsfixture::answerDialogWith(QStringLiteral("Add User Parameter"), QStringLiteral("Ok"), [&](QDialog& box) {
            for (const QZYVParameter* field : box.findChildren<QZYVParameter*>())
                if (field->name() == QLatin1String("PARAMETER_DEFAULT"))
                    shownDefault = field->widgetValue();
        });
        paramsfixture::answerDialogWith(QStringLiteral("Edit 'Rank' Parameters"), QStringLiteral("Ok"), [&](QDialog& dialog) {
            QZYVParameter* start = nullptr;
            for (QZYVParameter* field : dialog.findChildren<QZYVParameter*>())
                if (field->name() == QLatin1String("START_VALUE"))
                    start = field;
            // Returning early leaves `pressed` false, so a missing field, button or menu is
            // reported by the check after the dialog has closed.
            if (!start || !start->valueKindButton() || !start->valueKindButton()->menu())
                return;
            if (!typed.isEmpty()) {
                auto* edit = start->findChild<QLineEdit*>();
                if (!edit)
                    return;
                // The old text is selected so that the keys replace it: typing 5 over 1 gives 5,
                // not both digits.
                edit->selectAll();
                QTest::keyClicks(edit, typed);
            }
            QMenu* menu = start->valueKindButton()->menu();
            // The menu is not popped up here, so the signal is sent by hand; entries that are made
            // on showing then exist when actions() is read.
            emit menu->aboutToShow();
            for (QAction* entry : menu->actions())
                if (entry->text() == QLatin1String("Create User Parameter...")) {
                    pressed = true;
                    entry->trigger();
                }
        });

        TLDialogEditor editor(nullptr);
        QCOMPARE(editor.editTransformerParameters(rank, QString(), false), TLEditor::Accepted);
        QVERIFY(pressed);
        QCOMPARE(QZYVInteraction::unexpected().size(), 0);
        QCOMPARE(shownDefault, proposed);
        // Making the parameter, linking the field and confirming the dialog count as one step,
        // which is why a single undo() below is enough.
        QCOMPARE(doc.operationStack().count(), 1);

        const QString after = QString::fromUtf8(savedWithoutDate(doc, dir.filePath(QStringLiteral("after.zqw"))));
        // The field now holds a reference; the literal value, 1 or 5 depending on the row, has
        // moved to the user parameter checked next.
        QVERIFY2(after.contains(QStringLiteral("<parameter name=\"START_VALUE\" value=\"$(START_VALUE)\"/>")),
                 qPrintable(after));
        QVERIFY2(after.contains(QStringLiteral("<global name=\"START_VALUE\" value=\"%1\"").arg(proposed)),
                 qPrintable(after));

        doc.operationStack().undo();
        QCOMPARE(savedWithoutDate(doc, dir.filePath(QStringLiteral("undone.zqw"))), before);
    }
};

ZYV_TEST_MAIN(TestCreateUserParameterField)
#include "tst_createuserparameterfield.moc"
