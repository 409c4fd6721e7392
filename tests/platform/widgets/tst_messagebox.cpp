/*
 * Runs message boxes without a user: a test queues an answer with QZYVInteraction::pushAnswer(),
 * shows a box, and then checks both the returned button and the record the box left behind. An
 * answer names a piece of the box's title or text and the button to choose. The queue, the records
 * and the list of opened links are shared by the whole program, so cleanup() resets them after
 * each slot. An answer has to be queued before its box is shown, because the call returns only
 * once the box is answered.
 */
#include "zyvtest.h"

#include "toolkit/throwable.h"
#include "uicore/settingsmanager.h"
#include "widgets/qzyvhelpassistant.h"
#include "widgets/qzyvinteraction.h"
#include "widgets/qzyvmessagebox.h"
#include "widgets/qzyvopenurl.h"

#include <QDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QUrl>

using namespace qzyvmessagebox_optargs;

// A box used as a base class, with links in its text, like the incompatible-packages dialog.
class PackagesBox : public QZYVMessageBox
{
public:
    // Starts with no standard buttons and adds its own, one by role and one standard. The title
    // contains "Incompatible", the piece the scripted answers in baseClassFormWithRoleButtons()
    // look for.
    PackagesBox()
        : QZYVMessageBox(Warning, QStringLiteral("Workspace Uses Incompatible Package Version"), QString(), NoButton, 0,
                         nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
    {
        // A button added by text and role has no StandardButton value, so callers must use
        // clickedButton() to recognise it; exec() can only be compared with Cancel.
        addButton(QStringLiteral("Continue"), AcceptRole);
        addButton(Cancel);
        setText(QStringLiteral("<a href=\"update://pkg.a\">Update to v2</a>"));
    }

    // Replaces the base class's link handling and does not call it, so an update link is only
    // noted and the text of the box changes while it stays open.
    void onLinkActivated(const QString& link) override
    {
        activated.append(link);
        setText(QStringLiteral("Updated to v2"));
    }

    QStringList activated;
};

class TestMessageBox : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Set once before the tests; textsTitleAndDefaults() expects this name as the title of a box
    // that was given none.
    void initTestCase() { QGuiApplication::setApplicationDisplayName(QStringLiteral("ZYV Trellan")); }

    // Without this, an answer left in the queue could be taken by a later test's box, and checks
    // on the number of records or opened links would count those of earlier tests.
    void cleanup()
    {
        QZYVInteraction::clear();
        QZYVClearOpenedUrls();
    }

    void booleanStatics_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("expected");
        QTest::addColumn<QStringList>("buttons");
        // The button the box offers as default, which does not depend on the scripted answer:
        // "question no" answers No while the default stays Yes.
        QTest::addColumn<QString>("defaultAnswer");

        QTest::newRow("question yes") << "question"
                                      << "Yes" << true << QStringList{"Yes", "No"} << "Yes";
        QTest::newRow("question no") << "question"
                                     << "No" << false << QStringList{"Yes", "No"} << "Yes";
        QTest::newRow("okcancel ok") << "okcancel"
                                     << "Ok" << true << QStringList{"Ok", "Cancel"} << "Ok";
        QTest::newRow("okcancel cancel") << "okcancel"
                                         << "Cancel" << false << QStringList{"Ok", "Cancel"} << "Ok";
        QTest::newRow("warning yes/no: no") << "warning-yesno"
                                            << "No" << false << QStringList{"Yes", "No"} << "No";
        // The lower-case answer must still find the button labelled "Yes".
        QTest::newRow("warning yes/no: yes") << "warning-yesno"
                                             << "yes" << true << QStringList{"Yes", "No"} << "No";
        QTest::newRow("warning ok") << "warning"
                                    << "Ok" << true << QStringList{"Ok"} << "Ok";
    }

    void booleanStatics()
    {
        QFETCH(QString, box);
        QFETCH(QString, answer);
        QFETCH(bool, expected);
        QFETCH(QStringList, buttons);
        QFETCH(QString, defaultAnswer);
        // Only the question box below has "Rename" in its title; the other boxes are found by
        // their text, so the match has to look at both.
        QZYVInteraction::pushAnswer(QStringLiteral("Rename"), answer);
        const QString text = QStringLiteral("Rename the transformer?");
        // Starts as the wrong value, so the comparison can only pass on what the box returned.
        bool result = !expected;
        if (box == QLatin1String("question"))
            result = QZYVMessageBox::showQuestion(nullptr, text, {.title = QStringLiteral("Rename")});
        else if (box == QLatin1String("okcancel"))
            result = QZYVMessageBox::showOkCancel(nullptr, text);
        else if (box == QLatin1String("warning-yesno"))
            result = QZYVMessageBox::showWarning(nullptr, text, {.yesNoButtons = true, .defaultYes = false});
        else
            result = QZYVMessageBox::showWarning(nullptr, text);
        QCOMPARE(result, expected);
        const QZYVInteractionRecord record = QZYVInteraction::last();
        QVERIFY(record.scripted);
        QCOMPARE(record.text, text);
        QCOMPARE(record.buttons, buttons);
        QCOMPARE(record.defaultAnswer, defaultAnswer);
        // Keeps the part before the first dash: "warning-yesno" gives "warning", and "question"
        // has no dash and stays whole.
        QCOMPARE(record.kind, box.section('-', 0, 0));
    }

    void yesNoCancelAnswersTheButton_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("expected");
        QTest::newRow("save") << "Save" << int(QMessageBox::Yes);
        // The box shows this button as "Discard", yet the standard name "No" still selects it, so
        // a script need not know the label.
        QTest::newRow("standard name of relabelled") << "No" << int(QMessageBox::No);
        QTest::newRow("cancel") << "Cancel" << int(QMessageBox::Cancel);
    }

    void yesNoCancelAnswersTheButton()
    {
        QFETCH(QString, answer);
        QFETCH(int, expected);
        QZYVInteraction::pushAnswer(QStringLiteral("Unsaved"), answer);
        const QMessageBox::StandardButton result =
            QZYVMessageBox::showYesNoCancelQuestion(nullptr, QStringLiteral("Save your changes?"),
                                                    {.title = QStringLiteral("Unsaved Changes"),
                                                     .buttonTexts = {{QMessageBox::Yes, QStringLiteral("Save")},
                                                                     {QMessageBox::No, QStringLiteral("Discard")}}});
        // With three outcomes a bool would not do: the result is the standard button, whatever its
        // label, so answering "Save" gives Yes.
        QCOMPARE(int(result), expected);
        // The record lists labels as shown. Cancel has no entry in buttonTexts and keeps its
        // standard one.
        QCOMPARE(QZYVInteraction::last().buttons, QStringList({"Save", "Discard", "Cancel"}));
    }

    void qtStaticFormsAreScriptedToo()
    {
        // Called through QZYVMessageBox, the forms known from QMessageBox take their answer from
        // the queue too. The script says Yes while the default is No, so a result of Yes cannot
        // come from the default button.
        QZYVInteraction::pushAnswer(QStringLiteral("Confirm File Overwrite"), QStringLiteral("Yes"));
        QCOMPARE(QZYVMessageBox::warning(nullptr, QStringLiteral("Confirm File Overwrite"),
                                         QStringLiteral("'a.zqx' already exists."), QMessageBox::Yes | QMessageBox::No,
                                         QMessageBox::No),
                 QMessageBox::Yes);
        QCOMPARE(QZYVInteraction::last().defaultAnswer, QStringLiteral("No"));
        QCOMPARE(QZYVInteraction::last().kind, QStringLiteral("warning"));

        // The expected warning has to be announced before the box that causes it. No answer is
        // queued for this error, so it warns, and the call still returns Ok instead of waiting.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Unscripted error"));
        QCOMPARE(
            QZYVMessageBox::critical(nullptr, QStringLiteral("Export Failed"), QStringLiteral("Schema file not found")),
            QMessageBox::Ok);
        QCOMPARE(QZYVInteraction::last().title, QStringLiteral("Export Failed"));
    }

    void textsTitleAndDefaults()
    {
        QZYVMessageBox::showError(
            nullptr, QStringLiteral("Failed to save file a.zds."),
            {.informativeText = QStringLiteral("Check disk space."), .title = QStringLiteral("Save ZDS Error")});
        QZYVInteractionRecord record = QZYVInteraction::last();
        QCOMPARE(record.kind, QStringLiteral("error"));
        QCOMPARE(record.title, QStringLiteral("Save ZDS Error"));
        QCOMPARE(record.informative, QStringLiteral("Check disk space."));
        QCOMPARE(record.buttons, QStringList{"Ok"});
        QVERIFY(!record.scripted); // an error nobody scripted is still unexpected

        // Without a title the application's display name is the title.
        QZYVMessageBox::showInformation(nullptr, QStringLiteral("No unattached nodes in document."));
        QCOMPARE(QZYVInteraction::last().title, QStringLiteral("ZYV Trellan"));
        QCOMPARE(QZYVInteraction::last().kind, QStringLiteral("information"));

        // The warning's question follows its informative text; heading and help topic are kept.
        QZYVMessageBox::showWarning(nullptr, QStringLiteral("Detected closed tabs."),
                                    {.informativeText = QStringLiteral("Contents cannot be compared."),
                                     .helpTopic = QStringLiteral("tl_compare"),
                                     .heading = QStringLiteral("Compare"),
                                     .yesNoButtons = true,
                                     .questionText = QStringLiteral("Open all tabs?")});
        record = QZYVInteraction::last();
        QCOMPARE(record.informative, QStringLiteral("Contents cannot be compared.<br><br>Open all tabs?"));
        QCOMPARE(record.heading, QStringLiteral("Compare"));
        QCOMPARE(record.helpTopic, QStringLiteral("tl_compare"));
    }

    void questionRelabelsYes()
    {
        // The title is "Update Reader", so this match can only succeed on the text. The answer
        // uses the new label, and the function still returns true because the button behind it is
        // Yes.
        QZYVInteraction::pushAnswer(QStringLiteral("Update only"), QStringLiteral("Continue"));
        QVERIFY(QZYVMessageBox::showQuestion(
            nullptr, QStringLiteral("Update only the Reader"),
            {.title = QStringLiteral("Update Reader"), .yesButtonText = QStringLiteral("Continue")}));
        QCOMPARE(QZYVInteraction::last().buttons, QStringList({"Continue", "No"}));
        QCOMPARE(QZYVInteraction::last().answer, QStringLiteral("Continue"));
    }

    void generalBoxWithCustomLabels_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("expected");
        QTest::newRow("label") << "Run" << int(QMessageBox::Yes);
        QTest::newRow("standard name") << "Yes" << int(QMessageBox::Yes);
        // A trap for lookups by standard name: "Cancel" is here only the label of the No button,
        // and the box has no Cancel button. The answer matches the label without regard to case
        // and must return No.
        QTest::newRow("other label") << "cancel" << int(QMessageBox::No);
    }

    void generalBoxWithCustomLabels()
    {
        QFETCH(QString, answer);
        QFETCH(int, expected);
        QZYVInteraction::pushAnswer(QStringLiteral("Data Caching"), answer);
        bool checked = false;
        const QMessageBox::StandardButton result = QZYVMessageBox::showMessageBox(
            nullptr, QMessageBox::Warning, QStringLiteral("Running With Data Caching Enabled"),
            QStringLiteral("Reaching File Limit"), QStringLiteral("May exceed the cache limit"), QString(), QString(),
            QString(), QString(), QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes, 1, checked,
            {.buttonTexts = {{QMessageBox::Yes, QStringLiteral("Run")}, {QMessageBox::No, QStringLiteral("Cancel")}}});
        QCOMPARE(int(result), expected);
        const QZYVInteractionRecord record = QZYVInteraction::last();
        QCOMPARE(record.kind, QStringLiteral("messagebox"));
        QCOMPARE(record.buttons, QStringList({"Run", "Cancel"}));
        // The default is recorded by its label as well: Yes was passed in, "Run" is what the user
        // would see.
        QCOMPARE(record.defaultAnswer, QStringLiteral("Run"));
        QVERIFY(!checked);
    }

    // QMessageBox adds a button of its own to show or hide the detailed text. It does not close
    // the box, so the record must list just Ok and hold the details separately.
    void generalBoxDetailsButtonIsNoAnswer()
    {
        bool checked = false;
        QZYVInteraction::pushAnswer(QStringLiteral("Auto-Layout"), QStringLiteral("Ok"));
        QCOMPARE(QZYVMessageBox::showMessageBox(
                     nullptr, QMessageBox::Critical, QStringLiteral("Auto-Layout Processing Failure"),
                     QStringLiteral("Auto-Layout has failed."), QStringLiteral("stderr"),
                     QStringLiteral("Graphviz Input Data"), QMessageBox::Ok, QMessageBox::Ok, 0, checked),
                 QMessageBox::Ok);
        QCOMPARE(QZYVInteraction::last().buttons, QStringList{"Ok"});
        QCOMPARE(QZYVInteraction::last().detailed, QStringLiteral("Graphviz Input Data"));
    }

    void checkBoxStateAndRememberedAnswer()
    {
        // The key contains a slash, the character that separates groups in a settings path; the
        // remembered answer must still be found under it.
        const QString key = QStringLiteral("reader/writer will be automatically disabled");
        // Repeats exactly the same box, so the first and second call differ only in what was
        // remembered between them. The tick state goes back to the caller through the reference.
        auto show = [&key](bool& checked) {
            return QZYVMessageBox::showMessageBox(nullptr, QMessageBox::Question, QStringLiteral("Disabling Reader"),
                                                  QStringLiteral("Reader will be disabled"), QString(), QString(),
                                                  QStringLiteral("Skip this message in the future"), QString(), key,
                                                  QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes, 1, checked);
        };
        // The structured form can tick the check box as well as choose a button. Both are needed
        // here, since only a ticked answer is remembered.
        QZYVInteraction::pushAnswer(
            {.match = QStringLiteral("Disabling"), .answer = QStringLiteral("No"), .checked = true});
        bool checked = false;
        QCOMPARE(show(checked), QMessageBox::No);
        QVERIFY(checked);
        QCOMPARE(QZYVInteraction::records().size(), 1);

        // Remembered: not shown again, answers the same button, reports the box as ticked.
        checked = false;
        // Nothing is queued now, so No can only come from the settings; the default button is Yes.
        // checked was reset just before, so its true value is also the box's own report.
        QCOMPARE(show(checked), QMessageBox::No);
        QVERIFY(checked);
        QCOMPARE(QZYVInteraction::records().size(), 1);

        // A box with the same key but without those buttons is asked again.
        checked = false;
        // The remembered No is useless to a box that offers only Ok. Returning it would give the
        // caller a button it never asked for, so the box is shown and the record count goes from 1
        // to 2.
        QZYVMessageBox::showMessageBox(nullptr, QMessageBox::Information, QStringLiteral("Disabling Writer"), QString(),
                                       QString(), QString(), QStringLiteral("Skip"), QString(), key, QMessageBox::Ok,
                                       QMessageBox::Ok, 1, checked);
        QCOMPARE(QZYVInteraction::records().size(), 2);

        // An unticked answer is not remembered.
        const QString other = QStringLiteral("other key");
        // This short form of pushAnswer() leaves the check box unticked, so the answer Yes is used
        // once and no settings entry appears for the key.
        QZYVInteraction::pushAnswer(QStringLiteral("Other"), QStringLiteral("Yes"));
        checked = false;
        QZYVMessageBox::showMessageBox(nullptr, QMessageBox::Question, QStringLiteral("Other"), QString(), QString(),
                                       QString(), QStringLiteral("Skip"), QString(), other,
                                       QMessageBox::Yes | QMessageBox::No, QMessageBox::No, 1, checked);
        QVERIFY(!checked);
        QVERIFY(!ui::core::SettingsManager::instance()->contains(QZYVMessageBox::rememberSettingsKey(other)));
    }

    void exceptionError()
    {
        const vxk::Exception error(QStringLiteral("disk full"));
        // With a text given, the exception's message moves to the informative text; in the second
        // call, without one, the message itself becomes the main text.
        QZYVMessageBox::showExceptionError(nullptr, error,
                                           {.title = QStringLiteral("Connection Retrieval Error"),
                                            .text = QStringLiteral("Unable to retrieve connection 'db'.")});
        QZYVInteractionRecord record = QZYVInteraction::last();
        QCOMPARE(record.title, QStringLiteral("Connection Retrieval Error"));
        QCOMPARE(record.text, QStringLiteral("Unable to retrieve connection 'db'."));
        QCOMPARE(record.informative, QStringLiteral("disk full"));

        QZYVMessageBox::showExceptionError(nullptr, error);
        QCOMPARE(QZYVInteraction::last().text, QStringLiteral("disk full"));
    }

    void baseClassFormWithRoleButtons()
    {
        PackagesBox continued;
        QZYVScriptedAnswer answer{.match = QStringLiteral("Incompatible"), .answer = QStringLiteral("Continue")};
        // Runs while the box is open, before the button is chosen, and plays the user clicking the
        // link. The cast holds because the box this answer is queued for is a PackagesBox.
        // Returning an empty string leaves the choice to the scripted "Continue".
        answer.handler = [](QDialog& dialog) {
            static_cast<PackagesBox&>(dialog).onLinkActivated(QStringLiteral("update://pkg.a"));
            return QString();
        };
        QZYVInteraction::pushAnswer(answer);
        QVERIFY(continued.exec() != QMessageBox::Cancel);
        QCOMPARE(continued.clickedButton()->text(), QStringLiteral("Continue"));
        QCOMPARE(continued.activated, QStringList{"update://pkg.a"});
        QCOMPARE(QZYVInteraction::last().buttons, QStringList({"Continue", "Cancel"}));

        PackagesBox cancelled;
        // A new box and a new answer: the first one was used up by the first exec(). Cancel is a
        // standard button, so this time exec() can be compared with its exact value.
        QZYVInteraction::pushAnswer(QStringLiteral("Incompatible"), QStringLiteral("Cancel"));
        QCOMPARE(cancelled.exec(), int(QMessageBox::Cancel));
    }

    void linksOpenOnlyKnownSchemes()
    {
        QZYVMessageBox box(QMessageBox::Information, QStringLiteral("Links"), QStringLiteral("text"));
        // The box is never shown; its link handler is called directly. Of the four links, only the
        // https one ends up in the opened list: file and javascript are refused with a warning,
        // and zyvhelp goes to the help assistant.
        box.onLinkActivated(QStringLiteral("https://example.org/python"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Refused to open"));
        box.onLinkActivated(QStringLiteral("file:///etc/passwd"));
        // One ignoreMessage() covers one message, so each refused link needs its own, set before
        // the call.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Refused to open"));
        box.onLinkActivated(QStringLiteral("javascript:alert(1)"));
        // The part after the scheme becomes the help keyword, and no URL is opened.
        box.onLinkActivated(QStringLiteral("zyvhelp://tl_data_caching_stale_incomplete"));
        QCOMPARE(QZYVOpenedUrls(), QList<QUrl>{QUrl(QStringLiteral("https://example.org/python"))});
        QCOMPARE(QZYVHelpAssistant::instance()->currentKeyword(), QStringLiteral("tl_data_caching_stale_incomplete"));

        // A link handler that takes the link stops the default handling.
        QStringList handled;
        // Returning true means the handler has dealt with the link. The https link below would
        // otherwise be opened, as its like was above, and the list would grow from 1 to 2.
        box.setLinkHandler([&handled](const QString& link) {
            handled.append(link);
            return true;
        });
        box.onLinkActivated(QStringLiteral("https://example.org/other"));
        QCOMPARE(handled, QStringList{"https://example.org/other"});
        QCOMPARE(QZYVOpenedUrls().size(), 1);
    }
};

ZYV_TEST_MAIN(TestMessageBox)
#include "tst_messagebox.moc"
