/*
 * Makes a new version and renames the transformer in a real editor window, then compares the
 * stored transformer, the version on show and the files. Each test writes or copies a document,
 * opens it, queues the answers for the dialogs to come and only then starts the operation, which
 * runs until its dialogs are answered. Both operations are tested completed and cancelled, since a
 * cancel must not lose the user's edits.
 */
#include "editorfixture.h"
#include "zyvtest.h"

#include "definitioneditor/zqxexecutionparameters.h"
#include "definitioneditor/zqxnewversiondialog.h"
#include "definitioneditor/zqxeditorversionselector.h"
#include "definitioneditor/zqxportmgrwidget.h"

#include <widgets/qzyvcombobox.h>
#include <widgets/qzyvtextedit.h>

#include <QDockWidget>
#include <QPlainTextEdit>

using editortest::Editor;

namespace {

// The numbers have a gap: the next version is 4, from the highest number, where counting the
// versions would give 3. Version 3 also carries what a new version must not take over: a banner,
// an upgrade warning and a port mapping.
const QByteArray kOneAndThree = R"({"info": {"name": "acme.V"}, "minimumBuild": 26270, "versions": [
    {"version": 3, "changeLog": ["Third."], "comments": ["old banner"], "upgradeWarning": "careful",
     "inputPorts": [{"name": "IN"}],
     "upgradeProperties": {"portMapping": [{"portName": "IN", "newName": "IN", "direction": "in"}]},
     "internalOnly": {"parameterAliases": {"A": ["OLD a%b", "single"], "B": [""]}}},
    {"version": 1, "changeLog": ["First."]}]})";

// Answers the New Version dialog with a change log (empty: Cancel).
void answerNewVersion(const QString& changeLog, bool* okWasEnabled = nullptr)
{
    QZYVScriptedAnswer answer;
    answer.match = QStringLiteral("New Version");
    answer.values = {{QStringLiteral("changeLog"), changeLog}};
    answer.answer = changeLog.isEmpty() ? QStringLiteral("Cancel") : QStringLiteral("Ok");
    // The answer stays in the queue after this function returns, so the pointer is captured by
    // value; a reference to the parameter would dangle. The bool it points to has to live until
    // the dialog has closed.
    answer.handler = [okWasEnabled](QDialog& dialog) {
        if (okWasEnabled)
            *okWasEnabled = static_cast<ZqxNewVersionDialog&>(dialog).isOkEnabled();
        // An empty text leaves the choice of button to answer.answer.
        return QString();
    };
    QZYVInteraction::pushAnswer(answer);
}

} // namespace

// New Version (Ctrl+E) and renaming the transformer.
class TestNewVersion : public QObject
{
    Q_OBJECT

private slots:
    // Versions 1 and 3: version 4 from 3, first in the list and shown; its own banner line, upgrade
    // properties present and empty, no upgrade warning; aliases without a blank dropped.
    void fromTheNewest()
    {
        Editor editor;
        editor.open(editor.write(QStringLiteral("v.zqxj"), kOneAndThree));
        // Blank lines at both ends are trimmed and the one in the middle stays, so three entries
        // are expected.
        answerNewVersion(QStringLiteral("\n\nFirst line.\n\nThird line.\n  "));
        editor->findChild<QAction*>(QStringLiteral("newversion"))->trigger();
        const ui::xform::def::Transformer& stored = editor->storedTransformer();
        QCOMPARE(stored.versions.size(), 3);
        const ui::xform::def::TransformerVersion& made = stored.versions.first();
        QCOMPARE(made.number, 4);
        QCOMPARE(made.changeLog, (QStringList{"First line.", "", "Third line."}));
        // "old banner" is gone: the comments are started afresh, not added to.
        QCOMPARE(made.comments.size(), 1);
        QVERIFY(made.comments.first().contains(QStringLiteral(" Version 4 ")));
        // The port mapping of version 3 is not copied, yet the optional has a value; empty and
        // absent are different states here.
        QVERIFY(made.upgradeProperties && *made.upgradeProperties == ui::xform::def::UpgradeProperties());
        QVERIFY(!made.upgradeWarning);
        QVERIFY(made.internalOnly && made.internalOnly->parameterAliases);
        // "single" has no blank and goes. The only alias of B is empty, so B disappears as a key
        // instead of staying with an empty list.
        QCOMPARE(*made.internalOnly->parameterAliases, (QMap<QString, QStringList>{{"A", {"OLD a%b"}}}));
        QCOMPARE(made.inputPorts.size(), size_t(1));
        QCOMPARE(stored.versions.at(1).number, 3);
        QCOMPARE(editor->currentVersion(), 4);
        QCOMPARE(editor->versionSelector()->comboBox()->currentText(), QStringLiteral("4 (Latest version)"));
        QVERIFY(editor->saveAction()->isEnabled());
        QVERIFY(editor->dock(QStringLiteral("UpgradeProperties"))->isVisible());
    }

    // OK stays disabled while the change log is empty; Cancel leaves the document unchanged.
    void cancelled()
    {
        Editor editor;
        editor.open(editor.write(QStringLiteral("v.zqxj"), kOneAndThree));
        // Starts as true, so only a handler that ran and found OK disabled can make it false.
        bool okWasEnabled = true;
        answerNewVersion(QString(), &okWasEnabled);
        editor->newVersion();
        QVERIFY(!okWasEnabled);
        QCOMPARE(editor->storedTransformer().versions.size(), 2);
        QCOMPARE(editor->currentVersion(), 3);
    }

    // The question about unsaved edits comes first; cancelled, no dialog opens.
    void asksAboutUnsavedEdits()
    {
        Editor editor;
        editor.open(editor.write(QStringLiteral("v.zqxj"), kOneAndThree));
        // The text is only put in the field here, with no endOperation() call, and must already
        // count as an unsaved edit.
        editor->executionParameters()->editor()->setPlainText(QStringLiteral("pending"));
        editortest::answer(QStringLiteral("Unsaved Changes"), QStringLiteral("Cancel"));
        editor->newVersion();
        // The last dialog recorded is the question itself, so the New Version dialog did not
        // follow it.
        QCOMPARE(QZYVInteraction::last().title, QStringLiteral("Unsaved Changes"));
        QVERIFY(QZYVInteraction::last().text.startsWith(QStringLiteral("Unsaved changes will be lost when creating a new version.")));
        QCOMPARE(editor->storedTransformer().versions.size(), 2);
    }

    // A rename whose Save As is cancelled, on a saved document: the old name comes back, nothing is
    // read from the file again and the edit not saved stays; a completed rename reads the file written.
    void renameKeepsEdits_data()
    {
        QTest::addColumn<QString>("answer"); // the Save As file, or Cancel
        QTest::addColumn<QString>("name");
        QTest::newRow("cancelled") << "Cancel" << "acme.RoadCleaner";
        QTest::newRow("saved") << "renamed.zqxj" << "acme.Sweeper";
    }
    void renameKeepsEdits()
    {
        QFETCH(QString, answer);
        QFETCH(QString, name);
        Editor editor;
        const QString path = editor.copyFixture(QStringLiteral("varied.zqxj"));
        editor.open(path);
        editor->executionParameters()->editor()->setPlainText(QStringLiteral("RUN edited"));
        bool warned = false;
        // Ends the edit, so that the text counts as a change to the document before the rename
        // starts.
        editor->executionParameters()->endOperation(warned);
        QVERIFY(editor->hasUserMadeChanges());
        // An empty path stands for a cancelled file dialog.
        editortest::answer(QStringLiteral("Save Transformer as"),
                           answer == QLatin1String("Cancel") ? QString() : editor.path(answer));
        editor->onTransformerRenamed(QStringLiteral("acme.Sweeper"), {QStringLiteral("SpikeRemover")}, false);
        QCOMPARE(editor->storedTransformer().info.name, name);
        // Holds for both rows: after a cancel the edit is still in memory, and after a save it has
        // come back from the file just written, so it must have been saved with the new name.
        QCOMPARE(editor->executionParameters()->editor()->toPlainText(), QStringLiteral("RUN edited"));
        if (answer == QLatin1String("Cancel")) {
            QCOMPARE(editor->filePath(), path);
            QVERIFY(editor->hasUserMadeChanges());
            // The cancel brings back the name, while the historical names still hold the one
            // passed to the rename.
            QCOMPARE(editor->storedTransformer().info.historicalNames, QStringList{QStringLiteral("SpikeRemover")});
        } else {
            QCOMPARE(editor->filePath(), editor.path(answer));
            QCOMPARE(editortest::readJson(editor.path(answer)).value("info")["name"].toString(), name);
        }
    }
};

ZYV_TEST_MAIN(TestNewVersion)
#include "tst_newversion.moc"
