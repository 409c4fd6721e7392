/*
 * Covers the dialog base class together with the password prompt and the file choosers. No test
 * waits for a user: a dialog or chooser asks the interaction layer, which takes an answer queued
 * beforehand by a piece of the title or text and keeps a record of the exchange. An answer must
 * therefore be pushed before the call that needs it, and a question without one is cancelled and
 * listed as unexpected. Help topics, opened addresses and remembered sizes are kept outside the
 * dialogs, so tests read them back from there.
 */
#include "zyvtest.h"

#include "uicore/settingsmanager.h"
#include "widgets/qzyvdialog.h"
#include "widgets/qzyvhelpassistant.h"
#include "widgets/qzyvinteraction.h"
#include "widgets/qzyvopenurl.h"
#include "widgets/qzyvpasswordpromptdialog.h"
#include "widgets/qzyvselectfile.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLayout>
#include <QLineEdit>
#include <QPoint>
#include <QPushButton>
#include <QRegularExpression>
#include <QSize>
#include <QUrl>
#include <QVBoxLayout>

// A dialog built on the base, as the version prompt is: help button, OK and Cancel.
class PromptDialog : public QZYVDialog
{
public:
    // The entries go straight to the base, so a test decides what the help button offers; the
    // default is one topic with an empty label.
    explicit PromptDialog(const HelpEntries& help = {{QStringLiteral("tl_custom_transformers_versioning"), QString()}})
        : QZYVDialog(help)
    {
        setWindowTitle(QStringLiteral("Select Transformer Version"));
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
        // A button box only emits signals; without these two connections OK and Cancel would not
        // end the dialog.
        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
        auto* row = new QHBoxLayout;
        row->addWidget(addHelpButton());
        row->addStretch(1);
        row->addWidget(buttons);
        auto* layout = new QVBoxLayout(this);
        layout->addLayout(row);
    }

    // Keeps the settings hooks in the order they were called, so a test can check both order and
    // count.
    QStringList calls;

protected:
    void loadSettings() override { calls.append(QStringLiteral("load")); }
    void saveSettings() override { calls.append(QStringLiteral("save")); }
};

class TestDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs after each test and data row, so leftover answers, records and opened addresses do not
    // affect the next one.
    void cleanup()
    {
        QZYVInteraction::clear();
        QZYVClearOpenedUrls();
    }

    void execRunsThroughTheLayerWithSettingsHooks()
    {
        PromptDialog dialog;
        // The key needs to be just a part of the window title, here of "Select Transformer
        // Version".
        QZYVInteraction::pushAnswer(QStringLiteral("Transformer Version"), QStringLiteral("Ok"));
        QCOMPARE(dialog.exec(), int(QDialog::Accepted));
        QCOMPARE(dialog.calls, QStringList({"load", "save"}));
        // The record also lists the help button, although it sits in the layout beside the button
        // box and not in it.
        QCOMPARE(QZYVInteraction::last().buttons, QStringList({"Ok", "Cancel", "Help"}));
        QVERIFY(!dialog.isVisible());

        // Settings load once per dialog; they save at every close.
        QZYVInteraction::pushAnswer(QStringLiteral("Transformer Version"), QStringLiteral("Cancel"));
        // The second exec() on the same object adds one "save" and no "load", and a cancelled
        // dialog saves as well.
        QCOMPARE(dialog.exec(), int(QDialog::Rejected));
        QCOMPARE(dialog.calls, QStringList({"load", "save", "save"}));
    }

    void unscriptedDialogIsRejectedAndRecorded()
    {
        PromptDialog dialog;
        // Must come before exec(). It silences the expected warning and also fails the test if the
        // warning does not appear.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Unscripted dialog"));
        QCOMPARE(dialog.exec(), int(QDialog::Rejected));
        QCOMPARE(QZYVInteraction::unexpected().size(), 1);
        QCOMPARE(QZYVInteraction::last().answer, QStringLiteral("reject"));
    }

    void helpButton()
    {
        PromptDialog single;
        // The constructor has already added a help button, so this call has to return that same
        // one for the comparison below to hold.
        QPushButton* help = single.addHelpButton();
        QCOMPARE(help, single.findChild<QPushButton*>(QStringLiteral("helpButton")));
        QCOMPARE(help->accessibleDescription(), QStringLiteral("helpButton"));
        QVERIFY(help->isEnabled());
        help->click();
        QCOMPARE(QZYVHelpAssistant::instance()->currentKeyword(), QStringLiteral("tl_custom_transformers_versioning"));

        // The inner braces pass an empty list in place of the default entry. The button then still
        // exists but is disabled.
        PromptDialog none{{}};
        QVERIFY(!none.addHelpButton()->isEnabled());
        // Setting a context afterwards enables the button and leaves exactly one entry.
        none.setHelpContext(QStringLiteral("tl_feature_inspector"));
        QVERIFY(none.addHelpButton()->isEnabled());
        QCOMPARE(none.helpContexts().size(), 1);

        // Several entries: a separator pair is skipped, addresses open outside, topics in the help viewer.
        PromptDialog several{{{QStringLiteral("tl_create_custom_transformer"), QStringLiteral("Custom Transformers")},
                              {QStringLiteral("_"), QStringLiteral("_")},
                              {QStringLiteral("https://example.org/markdown"), QStringLiteral("Markdown")}}};
        // Indexes count the entries left after the separator is dropped: 0 is the topic, and 1 is
        // the web address although it stands third in the list.
        several.showHelp(0);
        QCOMPARE(QZYVHelpAssistant::instance()->currentKeyword(), QStringLiteral("tl_create_custom_transformer"));
        several.showHelp(1);
        QCOMPARE(QZYVOpenedUrls(), QList<QUrl>{QUrl(QStringLiteral("https://example.org/markdown"))});
        several.showHelp(7); // out of range: nothing
        // Still the one address from showHelp(1), so the index 7 opened nothing.
        QCOMPARE(QZYVOpenedUrls().size(), 1);
    }

    void notResizableKeepsItsLayoutSize()
    {
        PromptDialog dialog;
        QVERIFY(dialog.isResizable());
        dialog.setResizable(false);
        QVERIFY(!dialog.isResizable());
        QVERIFY(!dialog.isSizeGripEnabled());
        // With this constraint the layout itself holds the dialog at its size hint, so later
        // changes to the content resize it too.
        QCOMPARE(dialog.layout()->sizeConstraint(), QLayout::SetFixedSize);
        // Showing activates the layout, which applies the fixed size; before that the two sizes
        // need not agree.
        dialog.show();
        QCOMPARE(dialog.size(), dialog.sizeHint());
        dialog.hide();
    }

    void rememberedSize()
    {
        {
            // This dialog is gone before the next one is built, so the size can only come back
            // through the settings.
            PromptDialog dialog;
            dialog.resize(640, 420);
            dialog.saveSizeSettings(QStringLiteral("DocumentPropertiesEditor"));
        }
        PromptDialog dialog;
        QVERIFY(dialog.loadSizeSettings(QStringLiteral("DocumentPropertiesEditor")));
        QCOMPARE(dialog.size(), QSize(640, 420));
        // A name without a stored size returns false, which lets a caller fall back to a size of
        // its own.
        QVERIFY(!dialog.loadSizeSettings(QStringLiteral("NeverSaved")));

        // Written straight under the key that the dialog reads, "Dialog Sizes/" plus the name, to
        // plant a value that is not a size.
        ui::core::SettingsManager::instance()->setValue(QStringLiteral("Dialog Sizes/Broken"),
                                                        QStringLiteral("banana"));
        const QSize before = dialog.size();
        QVERIFY(!dialog.loadSizeSettings(QStringLiteral("Broken")));
        // A failed load must not resize the dialog, not even to an empty size.
        QCOMPARE(dialog.size(), before);

        // A remembered size larger than the screen is cut to it.
        ui::core::SettingsManager::instance()->setValue(QStringLiteral("Dialog Sizes/Huge"), QSize(90000, 90000));
        // Cutting the size still counts as success: the call returns true with 90000 reduced to
        // the limit.
        QVERIFY(dialog.loadSizeSettings(QStringLiteral("Huge")));
        const QSize limit = QZYVDialog::maximumZyvDialogSize(dialog.pos(), true);
        QVERIFY(dialog.width() <= limit.width() && dialog.height() <= limit.height());
        // The flag changes the limit: with false the allowed width is strictly smaller than with
        // true.
        QVERIFY(QZYVDialog::maximumZyvDialogSize(QPoint(), false).width() < limit.width());
    }

    void passwordPrompt()
    {
        // A password prompt is matched by its text, which contains "password-protected".
        QZYVInteraction::pushAnswer(QStringLiteral("password-protected"), QStringLiteral("s3cret"));
        const QString prompt =
            QStringLiteral("This Trellan document is password-protected. Please enter password to open.");
        QCOMPARE(QZYVPasswordPromptDialog::password(prompt), QStringLiteral("s3cret"));
        QZYVInteractionRecord record = QZYVInteraction::last();
        QCOMPARE(record.kind, QStringLiteral("password"));
        QCOMPARE(record.text, prompt);
        // The record notes that the prompt was answered but must not hold the password, since
        // records can end up in test output.
        QVERIFY(!record.answer.contains(QStringLiteral("s3cret")));

        // Unscripted: cancelled, which is a null text.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Unscripted password"));
        // Null and not merely empty, so a caller can tell a cancelled prompt from an empty
        // password.
        QVERIFY(QZYVPasswordPromptDialog::password(prompt).isNull());

        // The dialog itself hides what is typed.
        QZYVPasswordPromptDialog dialog(prompt);
        // Found by object name, so the field has to keep the name "PasswordField".
        auto* field = dialog.findChild<QLineEdit*>(QStringLiteral("PasswordField"));
        QVERIFY(field);
        QCOMPARE(field->echoMode(), QLineEdit::Password);
    }

    void fileChoosers_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("expectedFilter");

        const QString filter = QStringLiteral("ZYV Workspaces (*.zqw);;Templates (*.zqwt *.ZQWT);;All Files (*)");
        // The filter follows the suffix of the answer: ".zqwt" selects Templates although the
        // proposal ends in ".zqw".
        QTest::newRow("save absolute") << "file-save"
                                       << "/proposal/a.zqw"
                                       << "/out/b.zqwt"
                                       << "/out/b.zqwt"
                                       << "Templates (*.zqwt *.ZQWT)";
        // A relative answer is joined to the folder of the proposed file, not to the file path:
        // "/proposal/a.zqw" and "c.zqw" give "/proposal/c.zqw".
        QTest::newRow("save relative to the proposal's folder") << "file-save"
                                                                << "/proposal/a.zqw"
                                                                << "c.zqw"
                                                                << "/proposal/c.zqw"
                                                                << "ZYV Workspaces (*.zqw)";
        // No named pattern covers ".txt", so the catch-all filter is reported, and the suffix is
        // kept as typed.
        QTest::newRow("save unknown suffix") << "file-save"
                                             << ""
                                             << "/out/x.txt"
                                             << "/out/x.txt"
                                             << "All Files (*)";
        QTest::newRow("open") << "file-open"
                              << ""
                              << "/data/in.zqw"
                              << "/data/in.zqw"
                              << "ZYV Workspaces (*.zqw)";
        // An empty answer means cancel: the result is empty and the caller's filter variable is
        // not written.
        QTest::newRow("cancelled") << "file-open"
                                   << ""
                                   << ""
                                   << ""
                                   << "unchanged";
        // The directory chooser takes no filter, so the marker text stays. The relative answer is
        // joined to the start folder.
        QTest::newRow("directory") << "directory"
                                   << "/start/"
                                   << "sub"
                                   << "/start/sub"
                                   << "unchanged";
    }

    void fileChoosers()
    {
        QFETCH(QString, kind);
        QFETCH(QString, folder);
        QFETCH(QString, answer);
        QFETCH(QString, expected);
        QFETCH(QString, expectedFilter);
        const QString filter = QStringLiteral("ZYV Workspaces (*.zqw);;Templates (*.zqwt *.ZQWT);;All Files (*)");
        QZYVInteraction::pushAnswer(QStringLiteral("Choose"), answer);
        // Starts with a marker that is no real filter, so a row can prove that the chooser left
        // the variable alone.
        QString selectedFilter = QStringLiteral("unchanged");
        QString chosen;
        if (kind == QLatin1String("file-save"))
            chosen = QZYVSelectFileToSave(nullptr, QStringLiteral("Choose"), folder, filter, &selectedFilter);
        else if (kind == QLatin1String("file-open"))
            chosen = QZYVSelectFileToOpen(nullptr, QStringLiteral("Choose"), folder, filter, &selectedFilter);
        else
            chosen = QZYVSelectDirectory(nullptr, QStringLiteral("Choose"), folder);
        QCOMPARE(chosen, expected);
        QCOMPARE(selectedFilter, expectedFilter);
        const QZYVInteractionRecord record = QZYVInteraction::last();
        QCOMPARE(record.kind, kind);
        QCOMPARE(record.title, QStringLiteral("Choose"));
        // The record keeps the start path as passed in, file name included, and not the folder
        // worked out from it.
        QCOMPARE(record.text, folder);
        // True for the cancelled row as well, which sets a scripted cancel apart from a question
        // nobody answered.
        QVERIFY(record.scripted);
    }

    void unscriptedFileChooserIsCancelled()
    {
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Unscripted file-save"));
        // Called without a filter variable, so the chooser has to cope with its absence; the
        // result is empty, as for a cancel.
        QCOMPARE(QZYVSelectFileToSave(nullptr, QStringLiteral("Save As"), QString(), QString()), QString());
        QCOMPARE(QZYVInteraction::unexpected().size(), 1);
    }
};

ZYV_TEST_MAIN(TestDialog)
#include "tst_dialog.moc"
