/*
 * Saves definitions through the editor into a temporary folder and reads the files back to compare
 * them with what was opened. The dialogs on the way are answered from a queue that each test fills
 * before it calls save() or saveAs(), because those calls return only when the dialogs are done.
 * Successful saves are judged by the file's contents. Refused or failed ones are judged by what
 * must stay unchanged: the file's bytes, the editor's path or its stored definition.
 */
#include "editorfixture.h"
#include "zyvtest.h"

#include "definitioneditor/qzyvselectionframe.h"
#include "definitioneditor/zqxeditorfilesaveaction.h"
#include "definitioneditor/zqxexecutionparameters.h"
#include "definitioneditor/zqxoutputportconfigurationwidget.h"
#include "definitioneditor/zqxportmgrwidget.h"

#include <prompter/qzyvguibuildercontroller.h>
#include <xformdef/zqxjreader.h>

#include <QJsonArray>
#include <QLineEdit>
#include <QPlainTextEdit>

using editortest::Editor;
using ui::xform::def::Transformer;

// Saving: what was read comes back (unknown keys too), the build rules, the atomic write and its
// failures, the old text form never written, and the transformer group kept out of the editor.
class TestSave : public QObject
{
    Q_OBJECT

    static Transformer readBack(const QString& path)
    {
        // Reads a file with the plain reader and not through an editor, so a fault in loading into
        // the editor cannot hide one in saving.
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        QList<QString> errors;
        Transformer t = ui::xform::def::toTransformer(file.readAll(), errors);
        // QCOMPARE leaves its function with a bare return, which a function returning a
        // Transformer does not allow, so it sits in a lambda. A reader error marks the test as
        // failed, and the definition is still returned.
        [&] { QCOMPARE(errors, QList<QString>()); }();
        return t;
    }

private slots:
    // Open, edit the execution instructions and an output port's display name, save: every other field
    // and every unknown key is as read, the geometry types the port editor cannot show included.
    void roundTripKeepsEverything()
    {
        Editor editor;
        const QString path = editor.copyFixture(QStringLiteral("varied.zqxj"));
        // Read before the editor touches the file, as saving will overwrite it.
        const Transformer original = readBack(path);
        editor.open(path);
        // The latest version is the one opened, so the edits below belong to version 2 and version
        // 1 must come back unchanged.
        QCOMPARE(editor->currentVersion(), 2);

        editor->executionParameters()->editor()->setPlainText(QStringLiteral("RUN $(TOLERANCE) again"));
        bool warned = false;
        // The text in the editor becomes part of the definition when the operation is ended; 0
        // means that nothing stopped it.
        QCOMPARE(editor->executionParameters()->endOperation(warned), 0);

        ZqxPortMgrWidget* ports = editor->portManager();
        // Selecting the port's frame is what brings the port into the output port editor, so it
        // has to come before the display name is set.
        ports->getFrame(PortIdentifier(QStringLiteral("OUTPUT"), QStringLiteral("OUTPUT"), QString(), false))->select(true);
        ports->outputPortEditor()->displayNameEdit()->setText(QStringLiteral("Out"));
        QCOMPARE(ports->endOperation(warned), 0);
        // The geometry types that the port editor cannot show must not lead to a warning when
        // another field of the port is edited.
        QVERIFY(!warned);

        QVERIFY(editor->save());
        const Transformer saved = readBack(path);
        // The expected result is the original with just the two edits applied, so a comparison of
        // whole versions catches any other change.
        Transformer expected = original;
        expected.version(2)->executionInstructions = {QStringLiteral("RUN $(TOLERANCE) again")};
        expected.version(2)->outputPorts.at(0).displayName_ = QStringLiteral("Out");
        // Checked by itself because the port was edited through a form that cannot show these two
        // types together.
        QCOMPARE(saved.version(2)->outputPorts.at(0).geometryAdded.at(0).geometryTypes, (QList<int>{2, 3}));
        QVERIFY(saved.info == expected.info);
        QVERIFY(saved.version(1) && *saved.version(1) == *expected.version(1));
        QVERIFY(*saved.version(2) == *expected.version(2));
        QCOMPARE(saved.minimumBuild, std::optional<int>(26270));
        // The raw JSON is needed here to look for the keys that this editor does not know by their
        // names in the file.
        const QJsonObject json = editortest::readJson(path);
        QCOMPARE(json.value("futureTopLevel").toString(), QStringLiteral("kept"));
        QVERIFY(json.value("info").toObject().contains("futureInfoKey"));
        QVERIFY(editor->saveAction()->getSaveStatus());
    }

    // Overwriting the opened file asks when its minimum build still allows older editors.
    void backwardsCompatibilityQuestion_data()
    {
        // Held as text because it is placed in the JSON as it stands; an empty string leaves the
        // key out.
        QTest::addColumn<QString>("minimumBuild");
        QTest::addColumn<QString>("reply");
        QTest::addColumn<bool>("written");
        QTest::newRow("absent, yes") << QString() << "Yes" << true;
        QTest::newRow("absent, no") << QString() << "No" << false;
        // 26269 is the last build that still asks, and 26270 the first that does not, so the two
        // rows hold the limit from both sides.
        QTest::newRow("26269, no") << "26269" << "No" << false;
        QTest::newRow("26270 asks nothing") << "26270" << QString() << true;
    }
    void backwardsCompatibilityQuestion()
    {
        QFETCH(QString, minimumBuild);
        QFETCH(QString, reply);
        QFETCH(bool, written);
        Editor editor;
        // The file is kept as bytes so that a refused save can be shown to have written nothing at
        // all.
        const QByteArray before = QStringLiteral(R"({"info": {"name": "T"}, %1 "versions": [{"version": 1}]})")
                                      .arg(minimumBuild.isEmpty() ? QString() : "\"minimumBuild\": " + minimumBuild + ",")
                                      .toUtf8();
        const QString path = editor.write(QStringLiteral("t.zqxj"), before);
        editor.open(path);
        // The row that expects no question queues no answer for one.
        if (!reply.isEmpty())
            editortest::answer(QStringLiteral("may not be backwards compatible"), reply);
        QCOMPARE(editor->save(), written);
        // A queued answer that was not used would mean that the question never appeared.
        QCOMPARE(QZYVInteraction::pendingAnswers(), 0);
        // A file without a minimum build is described in the question as one for build 25000.
        if (!reply.isEmpty())
            QVERIFY(QZYVInteraction::last().informative.contains(
                minimumBuild.isEmpty() ? QStringLiteral("(Build 25000)") : "(Build " + minimumBuild + ")"));
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        const QByteArray after = file.readAll();
        // Answering No leaves the file the same byte for byte; a written file always differs, as
        // it gains the new minimum build or a new layout.
        QCOMPARE(after == before, !written);
        // Saving raises the minimum build, for example from no key at all to 26270.
        if (written)
            QCOMPARE(editortest::readJson(path).value("minimumBuild").toInt(), 26270);
    }

    // A folder that does not exist: the error box, false, nothing stored changes.
    void failedSaveChangesNothing()
    {
        Editor editor;
        const QString path = editor.copyFixture(QStringLiteral("varied.zqxj"));
        editor.open(path);
        // A copy taken before the attempt, to compare the editor's state with afterwards.
        const Transformer stored = editor->storedTransformer();
        editortest::answer(QStringLiteral("Save Transformer as"), editor.path(QStringLiteral("missing/t.zqxj")));
        QVERIFY(!editor->saveAs(QString()));
        QCOMPARE(QZYVInteraction::last().title, QStringLiteral("Save Transformer Error"));
        QVERIFY(QZYVInteraction::last().informative.contains(QStringLiteral("missing/t.zqxj")));
        // The editor must stay with the opened file, or the next plain save would go to the path
        // that failed.
        QCOMPARE(editor->filePath(), path);
        QVERIFY(editor->storedTransformer() == stored);
        // Saving does not create the missing folder either.
        QVERIFY(!QFileInfo::exists(editor.path(QStringLiteral("missing"))));
    }

    // The old text form is never written: a chosen ".zqx" name becomes ".zqxj", asking before replacing.
    void saveAsNeverWritesOldForm_data()
    {
        QTest::addColumn<bool>("targetExists");
        QTest::addColumn<QString>("reply");
        QTest::addColumn<bool>("written");
        QTest::newRow("new file") << false << QString() << true;
        QTest::newRow("replace yes") << true << "Yes" << true;
        QTest::newRow("replace no") << true << "No" << false;
    }
    void saveAsNeverWritesOldForm()
    {
        QFETCH(bool, targetExists);
        QFETCH(QString, reply);
        QFETCH(bool, written);
        Editor editor;
        const QString path = editor.copyFixture(QStringLiteral("varied.zqxj"));
        editor.open(path);
        // The target is the name after the change of extension, since that is the file which would
        // be replaced.
        if (targetExists)
            editor.write(QStringLiteral("out.zqxj"), "old");
        // The first answer picks the old extension. The question about replacing can only come
        // after it, so its answer is queued second.
        editortest::answer(QStringLiteral("Save Transformer as"), editor.path(QStringLiteral("out.zqx")));
        if (!reply.isEmpty())
            editortest::answer(QStringLiteral("already exists"), reply);
        QCOMPARE(editor->saveAs(QString()), written);
        // Holds for all rows, also when the replacement is refused.
        QVERIFY(!QFileInfo::exists(editor.path(QStringLiteral("out.zqx"))));
        // The editor moves to the new path only if the file was written; after No it still belongs
        // to the opened one.
        QCOMPARE(editor->filePath(), written ? editor.path(QStringLiteral("out.zqxj")) : path);
        if (written)
            QCOMPARE(readBack(editor.path(QStringLiteral("out.zqxj"))).info.name, QStringLiteral("acme.RoadCleaner"));
    }

    // The transformer group is written first in its version's form and never shown in the editor.
    void transformerGroupHiddenAndFirst()
    {
        Editor editor;
        ui::xform::def::TransformerInfo info;
        info.name = QStringLiteral("acme.demo.Greeter");
        editor->createNewTransformer(info, ui::xform::def::TransformerVersion(), true);
        // The group is absent from the form that the user edits even though the saved file will
        // contain it.
        QVERIFY(!editor->guiBuilder()->form().findParameterDefinition(QStringLiteral("TRANSFORMER_GROUP")));
        editortest::answer(QStringLiteral("Save Transformer as"), editor.path(QStringLiteral("g.zqxj")));
        QVERIFY(editor->saveAs(QString()));
        const Transformer saved = readBack(editor.path(QStringLiteral("g.zqxj")));
        const auto& parameters = saved.versions.first().form.parameters();
        // The position matters as well as the presence: the group has to be in front of the other
        // parameters.
        QCOMPARE(parameters.front()->name(), QStringLiteral("TRANSFORMER_GROUP"));
        // Looked up through the whole form, since the name is a parameter of its own whose default
        // is the transformer's full name, package included.
        const auto* name = saved.versions.first().form.findParameterDefinition(QStringLiteral("XFORMER_NAME"));
        QVERIFY(name);
        QCOMPARE(name->defaultValue()->toString(), info.name);

        // Opening the saved file takes the opposite way and must split the group off again.
        editor.open(editor.path(QStringLiteral("g.zqxj")));
        // The group is kept beside the form, where saving can find it. The size_t casts are there
        // because QCOMPARE wants the same type on both sides.
        QCOMPARE(editor->groupParameters().size(), size_t(1));
        QVERIFY(!editor->guiBuilder()->form().findParameterDefinition(QStringLiteral("TRANSFORMER_GROUP")));
        // The three other parameters stay in the form, so taking out the group has not removed
        // them with it.
        QCOMPARE(editor->guiBuilder()->form().parameters().size(), size_t(3));
    }
};

ZYV_TEST_MAIN(TestSave)
#include "tst_save.moc"
