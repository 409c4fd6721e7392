/*
 * Tests QZYVInteraction, which in test mode answers message boxes, dialogs and plain requests from
 * a script instead of waiting for a user. A test queues answers with pushAnswer or an answers
 * file, runs a box or dialog through exec or a request through ask, and compares the result with
 * the record kept of it. When no queued answer fits, the default is taken and the interaction is
 * listed as unexpected. Queue and records are shared by the whole process, so cleanup empties them
 * after each test. Reading the answers file at start-up is checked in a child process.
 */
#include "zyvtest.h"

#include "widgets/qzyvinteraction.h"

#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QIODevice>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QVBoxLayout>

// A dialog with OK, Cancel, a custom "Upgrade" button and a field, as the suite's own dialogs are built.
class FormDialog : public QDialog
{
public:
    FormDialog()
    {
        setWindowTitle(QStringLiteral("Select Transformer Version"));
        // For a plain dialog the object name is recorded as its text, and a script entry can match
        // on it as well as on the window title.
        setObjectName(QStringLiteral("versionPrompt"));
        field = new QLineEdit(this);
        buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
        upgrade = buttons->addButton(QStringLiteral("&Upgrade"), QDialogButtonBox::ActionRole);
        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
        // A button with ActionRole triggers neither accepted nor rejected of the button box, so it
        // needs its own connection. The result 7 differs from Accepted (1) and Rejected (0), which
        // shows that this button closed the dialog.
        connect(upgrade, &QPushButton::clicked, this, [this] {
            upgraded = true;
            done(7);
        });
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(field);
        layout->addWidget(buttons);
    }

    // Owned by the dialog through Qt's parent chain. They are public so that tests can prepare
    // them before exec and read them afterwards.
    QLineEdit* field;
    QDialogButtonBox* buttons;
    QPushButton* upgrade;
    bool upgraded = false;
};

class TestInteraction : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir recordDir_;
    QTemporaryDir answersDir_;

    // Yes is the default, so tests script "No": a result of No then proves that the script
    // answered, and Yes that the default was taken.
    static int askQuestion(const QString& title, const QString& text)
    {
        QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
        return QZYVInteraction::exec(&box, {.kind = QStringLiteral("question")});
    }

    // Reads back the record file, one JSON object per line. A file that can't be opened gives an
    // empty list, and the empty piece that split leaves after a final newline is skipped.
    QList<QJsonObject> recordedLines() const
    {
        QList<QJsonObject> lines;
        QFile file(recordDir_.filePath(QStringLiteral("dialogs.jsonl")));
        if (!file.open(QIODevice::ReadOnly))
            return lines;
        for (const QByteArray& line : file.readAll().split('\n')) {
            if (!line.isEmpty())
                lines.append(QJsonDocument::fromJson(line).object());
        }
        return lines;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(QZYVInteraction::isTestMode());
        // The answers file of a whole program: read once, at the layer's first use.
        const QString answers = answersDir_.filePath(QStringLiteral("answers.json"));
        QFile file(answers);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The first entry serves one question and the second any number of them. The lower-case
        // "no" also shows that answers are matched to buttons without regard to case.
        file.write(R"([
            {"match": "Env question", "answer": "No"},
            {"match": "Env repeated", "answer": "no", "repeat": true}
        ])");
        file.close();
        // Only a fresh process reads the answers file (at the layer's first use): it is given to the
        // child of answersFromEnvironmentFile, never to this process, whatever runs first here.
        if (!qEnvironmentVariableIsSet("ZYV_INTERACTION_CHILD"))
            qunsetenv("ZYV_TEST_ANSWERS");
        // The child process runs this function too, so it replaces the inherited value and records
        // into its own temporary folder, apart from the parent's.
        qputenv("ZYV_TEST_RECORD", recordDir_.path().toUtf8());
    }

    void cleanup()
    {
        QZYVInteraction::clear();
        // Without this, lines would pile up across tests and
        // recordFileHoldsOneJsonLinePerInteraction would find more than its two.
        QFile::remove(recordDir_.filePath(QStringLiteral("dialogs.jsonl")));
    }

    // A program's answers file (ZYV_TEST_ANSWERS) is read at the layer's first use: checked in a process
    // of its own, which runs environmentAnswersChild alone.
    void answersFromEnvironmentFile()
    {
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("ZYV_TEST_ANSWERS"), answersDir_.filePath(QStringLiteral("answers.json")));
        environment.insert(QStringLiteral("ZYV_INTERACTION_CHILD"), QStringLiteral("1"));
        child.setProcessEnvironment(environment);
        // A function name as argument makes Qt Test run that test function alone, though
        // initTestCase and cleanup still run around it.
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("environmentAnswersChild")});
        QVERIFY(child.waitForFinished(60000));
        const QByteArray output = child.readAllStandardOutput() + child.readAllStandardError();
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, output.constData());
        // A skipped function also ends with exit code 0, so the PASS line is needed to show that
        // the child really ran its checks. The output serves as the failure message.
        QVERIFY2(output.contains("PASS   : TestInteraction::environmentAnswersChild()"), output.constData());
    }

    void environmentAnswersChild()
    {
        // Qt Test calls this slot in a normal run as well, where no answers file was loaded, so it
        // skips itself there.
        if (!qEnvironmentVariableIsSet("ZYV_INTERACTION_CHILD"))
            QSKIP("runs in the child process of answersFromEnvironmentFile");
        // Both entries of the file are queued. Question 1 uses up the first, question 2 finds
        // nothing and takes Yes, and the repeating entry then answers three times and stays, so
        // one entry is left.
        QCOMPARE(QZYVInteraction::pendingAnswers(), 2);
        QCOMPARE(askQuestion(QStringLiteral("Title"), QStringLiteral("Env question 1")), int(QMessageBox::No));
        // Consumed: the same question again is unscripted and takes the default.
        QCOMPARE(askQuestion(QStringLiteral("Title"), QStringLiteral("Env question 2")), int(QMessageBox::Yes));
        for (int i = 0; i < 3; ++i)
            QCOMPARE(askQuestion(QStringLiteral("Env repeated"), QString()), int(QMessageBox::No));
        QCOMPARE(QZYVInteraction::pendingAnswers(), 1);

        const QList<QZYVInteractionRecord> records = QZYVInteraction::records();
        // One scripted question, one unscripted and three repeated ones make five records. Just
        // the second of them counts as unexpected.
        QCOMPARE(records.size(), 5);
        QVERIFY(records.at(0).scripted);
        QVERIFY(!records.at(1).scripted);
        QCOMPARE(QZYVInteraction::unexpected().size(), 1);
    }

    void scriptOrderAndMatching_data()
    {
        QTest::addColumn<QStringList>("matches");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("expected");
        // The number of entries still queued after one question. An entry that answered is
        // removed, and one that didn't fit stays.
        QTest::addColumn<int>("left");

        QTest::newRow("match in title") << QStringList{"Compare"} << "Compare"
                                        << "Exit?" << int(QMessageBox::No) << 0;
        QTest::newRow("match in text") << QStringList{"Exit"} << "Compare"
                                       << "Exit?" << int(QMessageBox::No) << 0;
        QTest::newRow("no match: default") << QStringList{"Other"} << "Compare"
                                           << "Exit?" << int(QMessageBox::Yes) << 1;
        QTest::newRow("empty match fits all") << QStringList{""} << "Compare"
                                              << "Exit?" << int(QMessageBox::No) << 0;
        // "Other" fits neither title nor text and is passed over. "Exit" is found in the text and
        // is used up, and "Compare" is never reached although it fits the title, so 3 - 1 = 2
        // remain.
        QTest::newRow("first fitting entry, in order") << QStringList{"Other", "Exit", "Compare"} << "Compare"
                                                       << "Exit?" << int(QMessageBox::No) << 2;
        QTest::newRow("match is case-sensitive") << QStringList{"exit"} << "Compare"
                                                 << "Exit?" << int(QMessageBox::Yes) << 1;
    }

    void scriptOrderAndMatching()
    {
        QFETCH(QStringList, matches);
        QFETCH(QString, title);
        QFETCH(QString, text);
        QFETCH(int, expected);
        QFETCH(int, left);
        for (const QString& match : matches)
            QZYVInteraction::pushAnswer(match, QStringLiteral("No"));
        QCOMPARE(askQuestion(title, text), expected);
        QCOMPARE(QZYVInteraction::pendingAnswers(), left);
        // The pushed answers all say No and the default is Yes, so No means scripted and Yes means
        // unscripted.
        QCOMPARE(QZYVInteraction::last().scripted, expected == int(QMessageBox::No));
    }

    void repeatingEntryAnswersEveryMatch()
    {
        QZYVInteraction::pushAnswer(QStringLiteral("Delete"), QStringLiteral("Yes"), true);
        QZYVInteraction::pushAnswer(QStringLiteral("Delete"), QStringLiteral("No"));
        // The queue is searched from the front and the repeating entry is never removed, so it is
        // found first on all four rounds and the "No" behind it doesn't get its turn.
        for (int i = 0; i < 4; ++i)
            QCOMPARE(askQuestion(QStringLiteral("Delete"), QString::number(i)), int(QMessageBox::Yes));
        QCOMPARE(QZYVInteraction::pendingAnswers(), 2); // the repeating one shadows the second
        QCOMPARE(QZYVInteraction::unexpected().size(), 0);
    }

    void unscriptedAnswersDefaultAndIsRecordedUnexpected()
    {
        QMessageBox box(QMessageBox::Warning, QStringLiteral("Caching"), QStringLiteral("Turn off?"),
                        QMessageBox::Yes | QMessageBox::No);
        box.setInformativeText(QStringLiteral("Cannot be reversed"));
        box.setDefaultButton(QMessageBox::No);
        QCOMPARE(QZYVInteraction::exec(&box, {.kind = QStringLiteral("warning")}), int(QMessageBox::No));
        // Code that runs a message box often reads clickedButton() instead of the result, so the
        // box has to look as if the button had been pressed.
        QCOMPARE(box.clickedButton(), box.button(QMessageBox::No));

        const QZYVInteractionRecord record = QZYVInteraction::last();
        QCOMPARE(record.kind, QStringLiteral("warning"));
        QCOMPARE(record.title, QStringLiteral("Caching"));
        QCOMPARE(record.text, QStringLiteral("Turn off?"));
        QCOMPARE(record.buttons, QStringList({"Yes", "No"}));
        QCOMPARE(record.defaultAnswer, QStringLiteral("No"));
        QCOMPARE(record.answer, QStringLiteral("No"));
        QCOMPARE(record.answerButton, int(QMessageBox::No));
        QVERIFY(!record.scripted);
        // Taking the default isn't silent: the interaction is also listed here, so a test can tell
        // that a box appeared which it hadn't planned for.
        QCOMPARE(QZYVInteraction::unexpected().size(), 1);
    }

    void messageBoxWithoutDefaultTakesItsAcceptingButton()
    {
        QMessageBox box(QMessageBox::Information, QStringLiteral("Info"), QStringLiteral("Done"),
                        QMessageBox::Cancel | QMessageBox::Ok);
        // No default button was set and Cancel comes first in the flags, yet Ok is chosen because
        // of its accepting role.
        QCOMPARE(QZYVInteraction::exec(&box), int(QMessageBox::Ok));
        QCOMPARE(QZYVInteraction::last().defaultAnswer, QStringLiteral("Ok"));
    }

    void recordFileHoldsOneJsonLinePerInteraction()
    {
        // Matches the text of the first question, as the title holds no "Save changes". The answer
        // is pushed in lower case but recorded under the button's own name, "No".
        QZYVInteraction::pushAnswer(QStringLiteral("Save changes"), QStringLiteral("no"));
        askQuestion(QStringLiteral("ZYV Trellan"), QStringLiteral("Save changes to a.zqw?"));
        askQuestion(QStringLiteral("ZYV Trellan"), QStringLiteral("Unexpected"));

        const QList<QJsonObject> lines = recordedLines();
        QCOMPARE(lines.size(), 2);
        const QStringList keys{"answer", "buttons", "default", "informative", "kind", "scripted", "text", "title"};
        // QJsonObject returns its keys sorted, so this list has to stay in alphabetical order.
        QCOMPARE(lines.at(0).keys(), keys);
        QCOMPARE(lines.at(0).value("kind").toString(), QStringLiteral("question"));
        QCOMPARE(lines.at(0).value("title").toString(), QStringLiteral("ZYV Trellan"));
        QCOMPARE(lines.at(0).value("text").toString(), QStringLiteral("Save changes to a.zqw?"));
        QCOMPARE(lines.at(0).value("buttons").toArray(), QJsonArray({"Yes", "No"}));
        QCOMPARE(lines.at(0).value("default").toString(), QStringLiteral("Yes"));
        QCOMPARE(lines.at(0).value("answer").toString(), QStringLiteral("No"));
        QCOMPARE(lines.at(0).value("scripted").toBool(), true);
        QCOMPARE(lines.at(1).value("scripted").toBool(), false);
        QCOMPARE(lines.at(1).value("answer").toString(), QStringLiteral("Yes"));
    }

    void badAnswersFilesAreRefused_data()
    {
        QTest::addColumn<QByteArray>("content");
        // A fragment that the error message must contain. It ties each refusal to its cause, and
        // "entry 0" counts the entries from zero.
        QTest::addColumn<QString>("reason");
        QTest::newRow("not JSON") << QByteArray("[{\"match\": ") << "offset";
        QTest::newRow("not an array") << QByteArray("{\"match\": \"a\", \"answer\": \"b\"}") << "array";
        QTest::newRow("entry without answer") << QByteArray("[{\"match\": \"a\"}]") << "entry 0";
        QTest::newRow("answer not a text") << QByteArray("[{\"match\": \"a\", \"answer\": 3}]") << "entry 0";
    }

    void badAnswersFilesAreRefused()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, reason);
        const QString path = answersDir_.filePath(QStringLiteral("bad.json"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
        file.close();
        QString error;
        QVERIFY(!QZYVInteraction::loadAnswers(path, &error));
        QVERIFY2(error.contains(reason), qPrintable(error));
        // A refused file must leave the queue untouched, or parts of it would answer later
        // questions.
        QCOMPARE(QZYVInteraction::pendingAnswers(), 0);
        QVERIFY(!QZYVInteraction::loadAnswers(answersDir_.filePath(QStringLiteral("missing.json")), &error));
    }

    void plainDialogButtons_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("recorded");
        QTest::addColumn<bool>("scripted");
        // Buttons can be named by standard name or by label, ignoring case and the "&" of
        // "&Upgrade". "accept" and "reject" close the dialog without naming a button and are
        // recorded as written.
        QTest::newRow("standard name") << "Ok" << int(QDialog::Accepted) << "Ok" << true;
        QTest::newRow("shown label") << "cancel" << int(QDialog::Rejected) << "Cancel" << true;
        QTest::newRow("custom button") << "Upgrade" << 7 << "Upgrade" << true;
        QTest::newRow("accept") << "accept" << int(QDialog::Accepted) << "accept" << true;
        QTest::newRow("reject") << "reject" << int(QDialog::Rejected) << "reject" << true;
        // The answer may be a secret meant for another prompt: the warning masks it.
        QTest::newRow("no such button: default") << "Frobnicate" << int(QDialog::Rejected) << "reject" << false;
    }

    void plainDialogButtons()
    {
        QFETCH(QString, answer);
        QFETCH(int, result);
        QFETCH(QString, recorded);
        QFETCH(bool, scripted);
        FormDialog dialog;
        // Fits as part of the window title "Select Transformer Version".
        QZYVInteraction::pushAnswer(QStringLiteral("Transformer Version"), answer);
        if (!scripted) {
            // Asks for exactly eight asterisks. "Frobnicate" has ten letters, so neither the
            // answer itself nor a mask of the same length would fit the pattern. Both messages
            // must arrive, or the test fails.
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Scripted answer \"\\*{8}\" fits no enabled button"));
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Unscripted"));
        }
        QCOMPARE(QZYVInteraction::exec(&dialog), result);
        const QZYVInteractionRecord record = QZYVInteraction::last();
        QCOMPARE(record.kind, QStringLiteral("dialog"));
        QCOMPARE(record.text, QStringLiteral("versionPrompt"));
        // The custom button was added last but is listed between the two standard ones.
        QCOMPARE(record.buttons, QStringList({"Ok", "Upgrade", "Cancel"}));
        QCOMPARE(record.answer, recorded);
        QCOMPARE(record.scripted, scripted);
        // Pressing the button must run its click handler, not merely return its result, so the
        // flag is set in the "Upgrade" row alone.
        QCOMPARE(dialog.upgraded, answer == QLatin1String("Upgrade"));
    }

    void handlerFillsTheDialogBeforeTheAnswer()
    {
        FormDialog dialog;
        QZYVScriptedAnswer answer;
        answer.match = QStringLiteral("versionPrompt");
        answer.answer = QStringLiteral("Ok");
        // The handler runs on the dialog before a button is pressed, which gives a test the chance
        // to fill in fields. The cast is valid because the dialog run with this entry is a
        // FormDialog.
        answer.handler = [](QDialog& shown) {
            static_cast<FormDialog&>(shown).field->setText(QStringLiteral("3"));
            return QString(); // keep the scripted answer
        };
        QZYVInteraction::pushAnswer(answer);
        QCOMPARE(QZYVInteraction::exec(&dialog), int(QDialog::Accepted));
        QCOMPARE(dialog.field->text(), QStringLiteral("3"));

        // A handler that closes the dialog itself decides the result.
        FormDialog second;
        // The entry still carries the answer "Ok", but the dialog is already closed when the
        // handler returns. The result stays 5 instead of Accepted (1), and the returned text is
        // what gets recorded.
        answer.handler = [](QDialog& shown) {
            shown.done(5);
            return QStringLiteral("closed by handler");
        };
        QZYVInteraction::pushAnswer(answer);
        QCOMPARE(QZYVInteraction::exec(&second), 5);
        QCOMPARE(QZYVInteraction::last().answer, QStringLiteral("closed by handler"));
    }

    void disabledButtonIsNotPressed()
    {
        FormDialog dialog;
        dialog.buttons->button(QDialogButtonBox::Ok)->setEnabled(false);
        // An empty match fits any interaction, so the entry is certain to be picked. It is the
        // disabled button that makes it fail.
        QZYVInteraction::pushAnswer(QString(), QStringLiteral("Ok"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("names a disabled button"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Unscripted"));
        // A user couldn't press the button either, so the dialog falls back to its default,
        // rejecting, and counts as unscripted.
        QCOMPARE(QZYVInteraction::exec(&dialog), int(QDialog::Rejected));
        QVERIFY(!QZYVInteraction::last().scripted);
    }

    void askGivesScriptedValueOrDefault()
    {
        // ask serves requests that have no dialog object, such as a file chooser. The caller
        // describes the request in a record and gets a text back.
        QZYVInteraction::pushAnswer(QStringLiteral("Select Workspace"), QStringLiteral("/data/a.zqw"));
        QZYVInteractionRecord request{.kind = QStringLiteral("file-open"), .title = QStringLiteral("Select Workspace")};
        QCOMPARE(QZYVInteraction::ask(request), QStringLiteral("/data/a.zqw"));
        request.defaultAnswer = QStringLiteral("fallback");
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Unscripted"));
        // The single entry was used up by the first request, so the same request now yields its
        // default answer.
        QCOMPARE(QZYVInteraction::ask(request), QStringLiteral("fallback"));
        QVERIFY(!QZYVInteraction::last().scripted);
    }

    void secretsAreNeverRecordedInClear()
    {
        QZYVInteraction::pushAnswer(QStringLiteral("password-protected"), QStringLiteral("hunter2"));
        // The closing true marks the answer as secret: the caller gets it in clear, while the
        // record and the file must not contain it.
        const QString value = QZYVInteraction::ask(
            {.kind = QStringLiteral("password"), .text = QStringLiteral("This document is password-protected.")}, true);
        QCOMPARE(value, QStringLiteral("hunter2"));
        QVERIFY(!QZYVInteraction::last().answer.contains(QStringLiteral("hunter2")));
        QFile file(recordDir_.filePath(QStringLiteral("dialogs.jsonl")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray written = file.readAll();
        // Shows that the request was written at all. Without it, the next check would also pass on
        // an empty file.
        QVERIFY(written.contains("password"));
        QVERIFY(!written.contains("hunter2"));
    }

    void checkBoxFollowsTheScript()
    {
        QMessageBox box(QMessageBox::Question, QStringLiteral("Embedded Passwords"), QStringLiteral("Set one?"),
                        QMessageBox::Yes | QMessageBox::No);
        // The message box takes ownership of the check box.
        box.setCheckBox(new QCheckBox(QStringLiteral("Skip this question in the future")));
        // The checked value is set apart from the button, so a script can tick the box and still
        // answer No. The box's state and the record must both show it.
        QZYVScriptedAnswer answer{.match = QStringLiteral("Embedded"), .answer = QStringLiteral("No"), .checked = true};
        QZYVInteraction::pushAnswer(answer);
        QCOMPARE(QZYVInteraction::exec(&box), int(QMessageBox::No));
        QVERIFY(box.checkBox()->isChecked());
        QVERIFY(QZYVInteraction::last().checked);
    }
};

ZYV_TEST_MAIN(TestInteraction)
#include "tst_interaction.moc"
