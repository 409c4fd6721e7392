/*
 * Drives the custom transformer actions against real documents and a canvas, with dialog answers
 * scripted in advance and a small shell script started in place of the editor. The definitions are
 * written to disk and loaded into the catalogue before the first test. A typical test then builds
 * its own workspace, makes an action from the canvas and a node id, triggers it and compares
 * documents, undo stack and recorded dialogs with what the data row expects. The catalogue, the
 * interaction records and the arguments file are shared between tests; init() clears the last two,
 * while installed definitions stay. Answers must be pushed before the trigger, and the step count
 * read once the set-up is done.
 */
#include "customtransformerbody.h"
#include "zyvtest.h"
#include "zyvtestcatalogue.h"
#include "zyvtestfiles.h"
#include "zyvtesttransformer.h"

#include "actions/editinputionodeaction.h"
#include "actions/edittransformeraction.h"
#include "actions/embedtransformeraction.h"
#include "actions/linktransformeraction.h"
#include "actions/updatecustomtransformeraction.h"
#include "canvas/tlcanvas.h"
#include "canvas/tldoccanvasnotifier.h"
#include "catalogue/transformercfg.h"
#include "catalogue/transformermgr.h"
#include "log/qzyvlogmanager.h"
#include "widgets/qzyvinteraction.h"
#include "wsmodel/subdoctransformercfg.h"
#include "wsmodel/globalparametermgr.h"
#include "wsmodel/tlfeatport.h"
#include "wsmodel/tlfeaturetype.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlparameterdef.h"
#include "wsmodel/tlsubdoc.h"
#include "wsmodel/tlsubdocionode.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocdelegate.h"
#include "wsmodel/tlsuperdocoperationstack.h"
#include "wsmodel/tlsuperdocsaver.h"
#include "wsmodel/tltransformernode.h"
#include "wsmodel/workspacepassword.h"
#include "wsmodel/xmlcomponentwriter.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <memory>

namespace {

// Writes the linked custom transformer `name` (versions 1 and 2, ports In and Out, a parameter LABEL) and
// hands it to the catalogue; without `body` its versions hold nothing that could be embedded. Answers the
// file's path.
QString ctaInstallLinked(const QString& name, bool body = true)
{
    const QByteArray clip = body ? zyvtest::customTransformerBody(name) : QByteArray();
    QByteArray file = "ZQX0001\n#! TITLE=\"" + name.toUtf8() + "\"\n#! GUID=\"guid-" + name.toUtf8() + "\"\n\n";
    // Each version gets its own block, and the default of LABEL tells them apart: v2 for version
    // 2, v1 for version 1. Tests that set LABEL to "mine" can therefore see whether a value
    // survives a change of version or was replaced by a default.
    for (int version : {2, 1}) {
        file += "# TRANSFORMER_BEGIN " + name.toUtf8() + "\nVERSION " + QByteArray::number(version)
            + "\nINPUT_PORT In\nOUTPUT_PORT Out\nDEFAULT_MACRO " + name.toUtf8()
            + "_WORKSPACE_NAME\nGUI TEXT LABEL Label:\nDEFAULT_VALUE LABEL v" + QByteArray::number(version) + "\n";
        // Both versions carry the same body. Without it the definition can still be placed as a
        // linked transformer, but embedding finds nothing to copy.
        if (body)
            file += "BODY_BEGIN\n" + clip + "\nBODY_END\n";
        file += "# TRANSFORMER_END\n\n";
    }
    const QString folder = QDir::homePath() + QStringLiteral("/linked-definitions");
    QDir().mkpath(folder);
    const QString path = folder + QLatin1Char('/') + name + QStringLiteral(".zqx");
    // The file has to be on disk before the catalogue is asked to load it. A failure of either
    // step gives an empty string, which callers check with isEmpty().
    if (!zyvtest::writeAll(path, file) || !TransformerMgr::instance().loadRemoteTransformer(path, 2))
        return QString();
    return path;
}

// Remembers the last document that was made active. It starts as null, so a test can tell "nothing
// was activated" from "the wrong document was activated".
class CtaDelegate : public TLSuperDocDelegate
{
public:
    TLDocAppNotifier* createAppNotifier(TLDoc* doc) const override { return new TLDocCanvasNotifier(doc, nullptr); }
    void notifyOfChangeActiveDoc(TLDoc* doc) override { active = doc; }
    TLDoc* active = nullptr;
};

// A workspace with a canvas on its main document, and an embedded definition "Cleaner" (In -> Out).
struct CtaWorkspace
{
    // The definition is complete with both ports before any transformer uses it. The events are
    // drained at the end so that the work caused by showing the canvas is done before a test
    // starts to measure.
    CtaWorkspace()
    {
        cleaner = doc.createSubDocument(QStringLiteral("Cleaner"));
        cleaner->addSubDocIONode(QStringLiteral("In"), TLSubDocIONode::Input, QPointF(0, 0));
        cleaner->addSubDocIONode(QStringLiteral("Out"), TLSubDocIONode::Output, QPointF(300, 0));
        canvas = std::make_unique<TLCanvas>(doc.mainDocument());
        canvas->resize(800, 600);
        canvas->show();
        zyvtest::drainEvents();
    }
    // The canvas goes first, while the documents it shows still exist.
    ~CtaWorkspace() { canvas.reset(); }
    TLMainDoc* main() const { return doc.mainDocument(); }
    // Places a use of the one shared definition in the main document or in another custom
    // transformer. Repeated calls make several instances of the same sub-document, which is what
    // the "more than one instance" questions depend on.
    TLTransformerNode* embedded(TLDoc* in, const QString& name)
    {
        return in->addSubDocTransformer(cleaner, false, QPointF(0, 0), TLObject::INVALID_ID, name);
    }
    // Tests compare this with a count taken just before the trigger, never with a fixed number, so
    // steps already on the stack from building the workspace do not matter.
    int steps() const { return doc.operationStack().count(); }
    QString undoText() const { return doc.operationStack().undoText(); }

    // The order of these members matters: doc is initialised with the address of delegate, so
    // delegate must be declared before it, and is then also destroyed after it.
    CtaDelegate delegate;
    TLSuperDoc doc{&delegate};
    // Points into doc, which owns the sub-document; it is not deleted here. Tests also use the
    // address to check that undo restores the same object and not a copy.
    TLSubDoc* cleaner = nullptr;
    std::unique_ptr<TLCanvas> canvas;
};

// Titles of the dialogs shown since init() cleared the records, in the order they were recorded.
// An empty list means that nothing was asked.
QStringList ctaTitles()
{
    QStringList titles;
    for (const QZYVInteractionRecord& record : QZYVInteraction::records())
        titles.append(record.title);
    return titles;
}

} // namespace

// Editing, linking, embedding, reloading and upgrading custom transformers from the canvas (and editing
// from the gallery): what each offers, what it changes, that each is one undo step and that a cancelled
// or empty one records nothing.
class TestCustomTransformerActions : public QObject
{
    Q_OBJECT

private:
    // Holds the script and its output file. It lives as long as the test object, so the program
    // stays available to all tests and is removed with them.
    QTemporaryDir bin_;
    QString argumentsFile_;

    // What the stand-in editor was started with; empty when it was not started.
    QStringList startedWith()
    {
        if (!QFile::exists(argumentsFile_))
            return {};
        // The script ends every argument with a NUL, so splitting leaves one empty piece at the
        // end: "a\0b\0" gives "a", "b" and "". Only that last piece is dropped. A NUL cannot occur
        // inside an argument, so paths with blanks stay whole.
        QStringList arguments = QString::fromUtf8(zyvtest::readAll(argumentsFile_)).split(QChar(0));
        if (!arguments.isEmpty() && arguments.last().isEmpty())
            arguments.removeLast();
        return arguments;
    }

private Q_SLOTS:
    // The linked "Cleaner" has the same name as the embedded definition in CtaWorkspace, which
    // gives that one a counterpart to link to or reload from. "Washer" exists only as a linked
    // definition, and "Hollow" is the one without a body.
    void initTestCase()
    {
        zyvtest::loadCatalogue();
        QVERIFY(!ctaInstallLinked(QStringLiteral("Cleaner")).isEmpty());
        QVERIFY(!ctaInstallLinked(QStringLiteral("Washer")).isEmpty());
        QVERIFY(!ctaInstallLinked(QStringLiteral("Hollow"), false).isEmpty());
        // A stand-in editor that writes the arguments it was started with.
        argumentsFile_ = bin_.filePath(QStringLiteral("arguments"));
        const QString program = bin_.filePath(QStringLiteral("zyvtrellan"));
        // The script writes to a ".part" file and renames it only when printf has succeeded. The
        // test waits for the final name to appear, so it cannot read a half-written list of
        // arguments.
        QVERIFY(zyvtest::writeAll(program, QStringLiteral("#!/bin/sh\nprintf '%s\\0' \"$@\" > '%1.part' && mv "
                                                          "'%1.part' '%1'\n")
                                               .arg(argumentsFile_)
                                               .toUtf8()));
        // The file is written as plain data, so the execute permission has to be added before it
        // can be started.
        QVERIFY(QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        qputenv("ZYV_BIN_DIR", bin_.path().toUtf8());
    }
    // A leftover arguments file would satisfy the wait in editLinkedStartsAnotherEditor() at once,
    // with the arguments of an earlier row. Leftover records would upset the tests that count them
    // or look at the first one.
    void init()
    {
        QZYVInteraction::clear();
        QFile::remove(argumentsFile_);
    }
    // Runs after each data row, so a dialog that came up without a pushed answer fails the row
    // that caused it. This is also how rows with an empty answer prove that no question was asked.
    void cleanup() { QVERIFY2(QZYVInteraction::unexpected().isEmpty(), "a dialog no script answered"); }

    // What each form offers, by the kind of transformer.
    void entriesFollowTheKind_data()
    {
        // The text in "kind" is taken apart by the test: its beginning selects an embedded or a
        // linked transformer, and its end selects the variant, such as "linked 1" for version 1.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("edit"); // empty: hidden
        QTest::addColumn<bool>("link");
        QTest::addColumn<bool>("embed");
        QTest::addColumn<QString>("update"); // empty: hidden
        QTest::newRow("ordinary") << "ordinary" << "" << false << false << "";
        QTest::newRow("embedded with a linked counterpart") << "embedded" << "&Edit Embedded Transformer..." << true
                                                            << false << "";
        QTest::newRow("embedded without one") << "embedded alone" << "&Edit Embedded Transformer..." << false
                                              << false << "";
        QTest::newRow("embedded, a newer file") << "embedded upgradable" << "&Edit Embedded Transformer..." << true
                                                << false << "Re&load Latest Version";
        QTest::newRow("linked, newest") << "linked 2" << "&Edit Linked Transformer..." << false << true << "";
        QTest::newRow("linked, older") << "linked 1" << "&Edit Linked Transformer..." << false << true
                                       << "U&pgrade To Latest Version";
    }
    void entriesFollowTheKind()
    {
        QFETCH(QString, kind);
        QFETCH(QString, edit);
        QFETCH(bool, link);
        QFETCH(bool, embed);
        QFETCH(QString, update);
        CtaWorkspace w;
        TLTransformerNode* node = nullptr;
        if (kind == QLatin1String("ordinary")) {
            node = zyvtest::catalogueTransformer(w.main(), QStringLiteral("Tester"), QStringLiteral("T"));
        } else if (kind.startsWith(QLatin1String("embedded"))) {
            TLSubDoc* sub = w.cleaner;
            if (kind == QLatin1String("embedded alone")) {
                // No linked definition called "Lonely" is installed, so the link entry has nothing
                // to offer. The title is changed before the transformer is placed.
                w.cleaner->setTitle(QStringLiteral("Lonely"));
            }
            sub->setUpgradable(kind == QLatin1String("embedded upgradable"));
            node = w.embedded(w.main(), QStringLiteral("E"));
        } else {
            // "linked 2" ends in 2 and gets the newest installed version, so there is no upgrade
            // to offer. "linked 1" gets version 1 while the file also holds version 2.
            node = zyvtest::catalogueTransformer(w.main(), QStringLiteral("Washer"), QStringLiteral("W"),
                                                 kind.endsWith(QLatin1Char('2')) ? 2 : 1);
        }
        QVERIFY(node);
        // The actions are only built here, never triggered: whether an entry shows and what it
        // says must be settled by the constructor.
        EditTransformerAction editAction(w.canvas.get(), node->id(), nullptr);
        LinkTransformerAction linkAction(w.canvas.get(), node->id(), nullptr);
        EmbedTransformerAction embedAction(w.canvas.get(), node->id(), nullptr);
        UpdateCustomTransformerAction updateAction(w.canvas.get(), node->id(), nullptr);
        QCOMPARE(editAction.isVisible(), !edit.isEmpty());
        // An empty expectation stands for a hidden entry, whose text is of no interest. The object
        // names further down are checked for hidden entries too.
        if (!edit.isEmpty())
            QCOMPARE(editAction.text(), edit);
        QCOMPARE(linkAction.isVisible(), link);
        QCOMPARE(embedAction.isVisible(), embed);
        QCOMPARE(updateAction.isVisible(), !update.isEmpty());
        if (!update.isEmpty())
            QCOMPARE(updateAction.text(), update);
        QCOMPARE(editAction.objectName(), QStringLiteral("EditTransformer"));
        QCOMPARE(linkAction.objectName(), QStringLiteral("LinkTransformer"));
        QCOMPARE(embedAction.objectName(), QStringLiteral("EmbedTransformer"));
        QCOMPARE(updateAction.objectName(), QStringLiteral("UpdateTransformer"));

        // An identifier that is no transformer offers nothing.
        TLSubDocIONode* port = w.cleaner->subDocNodes().first();
        // The id belongs to a real object, a port of the custom transformer, so this covers an id
        // of the wrong kind and not merely an unknown one.
        EditTransformerAction none(w.canvas.get(), port->id(), nullptr);
        LinkTransformerAction noLink(w.canvas.get(), port->id(), nullptr);
        EmbedTransformerAction noEmbed(w.canvas.get(), port->id(), nullptr);
        UpdateCustomTransformerAction noUpdate(w.canvas.get(), port->id(), nullptr);
        QVERIFY(!none.isVisible() && !noLink.isVisible() && !noEmbed.isVisible() && !noUpdate.isVisible());
    }

    // "Expose External Attribute..." of a document stands for its last published input: none in the main
    // document, none in a custom transformer without a published input.
    void exposeStandsForTheLastPublishedInput_data()
    {
        QTest::addColumn<QString>("document");
        QTest::addColumn<QStringList>("published");
        QTest::addColumn<QString>("node"); // empty: hidden
        QTest::newRow("main document") << "main" << QStringList{} << "";
        QTest::newRow("no published input") << "Cleaner" << QStringList{} << "";
        QTest::newRow("one published") << "Cleaner" << QStringList{"In"} << "In";
        QTest::newRow("the last published wins") << "Cleaner" << QStringList{"In", "Again"} << "Again";
    }
    void exposeStandsForTheLastPublishedInput()
    {
        QFETCH(QString, document);
        QFETCH(QStringList, published);
        QFETCH(QString, node);
        CtaWorkspace w;
        // "Again" is added after "In" but placed above it, at y -200. The row that publishes both
        // expects "Again", so the later port wins and not the lower one.
        w.cleaner->addSubDocIONode(QStringLiteral("Again"), TLSubDocIONode::Input, QPointF(0, -200));
        // The flag is set on every port, also to false, so a row does not depend on how a new port
        // starts out. With "In" published, "Again" and "Out" are explicitly not.
        for (TLSubDocIONode* port : w.cleaner->subDocNodes())
            port->setPublished(published.contains(port->name()));
        // The cast gives both branches of the conditional the common type TLDoc*; the two document
        // classes would not convert to each other.
        TLDoc* doc = document == QLatin1String("main") ? static_cast<TLDoc*>(w.main()) : w.cleaner;
        EditInputIoNodeAction expose(doc, nullptr);
        QCOMPARE(expose.isVisible(), !node.isEmpty());
        QCOMPARE(expose.text(), QStringLiteral("&Expose External Attribute..."));
        // A missing node is compared as an empty name, which matches the empty expectation of the
        // hidden rows and avoids following a null pointer.
        QCOMPARE(expose.node() ? expose.node()->name() : QString(), node);
    }

    // Edit on an embedded transformer: a shown tab only comes to the front; a closed one opens as a step
    // that undo closes again; a protected one opens only with its password.
    void editEmbeddedOpensItsTab_data()
    {
        QTest::addColumn<bool>("shown");
        QTest::addColumn<bool>("protect");
        QTest::addColumn<QString>("password"); // the answer to the password prompt
        QTest::addColumn<bool>("opens");
        QTest::newRow("open tab") << true << false << "" << true;
        QTest::newRow("closed tab") << false << false << "" << true;
        QTest::newRow("protected, right password") << false << true << "sesame" << true;
        QTest::newRow("protected, wrong password") << false << true << "guess" << false;
        QTest::newRow("protected, unanswered") << false << true << "" << false;
    }
    void editEmbeddedOpensItsTab()
    {
        QFETCH(bool, shown);
        QFETCH(bool, protect);
        QFETCH(QString, password);
        QFETCH(bool, opens);
        CtaWorkspace w;
        TLTransformerNode* node = w.embedded(w.main(), QStringLiteral("E"));
        // The tab state and the password are set before the steps are counted, so that only what
        // the trigger records is measured.
        w.cleaner->setVisible(shown);
        if (protect) {
            // The document holds the hash of the password, while the scripted answer is the plain
            // text a user would type. The rows "guess" and "" therefore fail to open it.
            w.cleaner->setParameterValue(WorkspacePassword::kParmPassword, WorkspacePassword::hash("sesame"));
            QZYVInteraction::pushAnswer(QStringLiteral("password-protected"), password);
        }
        const int steps = w.steps();
        EditTransformerAction edit(w.canvas.get(), node->id(), nullptr);
        edit.trigger();
        QCOMPARE(w.cleaner->isVisible(), opens);
        // A refused password must not activate the document either, so the delegate still holds
        // null.
        QCOMPARE(w.delegate.active, opens ? static_cast<TLDoc*>(w.cleaner) : nullptr);
        // Only a change from closed to open is recorded. The closed tab and the right password
        // give one step more; a tab already open and a refused password give none.
        QCOMPARE(w.steps(), steps + (opens && !shown ? 1 : 0));
        if (opens && !shown) {
            QCOMPARE(w.undoText(), QStringLiteral("Open Custom Transformer Tab"));
            w.doc.operationStack().undo();
            QVERIFY(!w.cleaner->isVisible());
        }
        if (protect) {
            QCOMPARE(QZYVInteraction::records().size(), 1);
            QCOMPARE(QZYVInteraction::records().first().kind, QStringLiteral("password"));
            // The typed password must not appear in the record of the dialog. The empty answer is
            // left out because every string contains the empty string.
            if (!password.isEmpty())
                QVERIFY(!QZYVInteraction::records().first().answer.contains(password));
            // Given once, the password is not asked again in this session; refused, it is.
            w.cleaner->setVisible(false);
            // Only a refused password is asked for again, so only then is a second answer
            // supplied. In the row that opened, a second prompt would have no answer and would
            // fail in cleanup().
            if (!opens)
                QZYVInteraction::pushAnswer(QStringLiteral("password-protected"), QString());
            edit.trigger();
            // One record in all when the password was accepted, since the second trigger asks
            // nothing; two when it was refused both times.
            QCOMPARE(QZYVInteraction::records().size(), opens ? 1 : 2);
        }
    }

    // Edit on a linked transformer starts a new editor on its file; the canvas passes the version, the
    // gallery does not; a file that is gone starts nothing.
    void editLinkedStartsAnotherEditor_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QStringList>("options"); // after the file; empty with "missing": nothing starts
        QTest::newRow("canvas, version 2") << "canvas 2" << QStringList{"-FORCE_OPEN", "-ZYV_VERSION", "2"};
        QTest::newRow("canvas, version 1") << "canvas 1" << QStringList{"-FORCE_OPEN", "-ZYV_VERSION", "1"};
        QTest::newRow("gallery without version") << "gallery" << QStringList{"-FORCE_OPEN"};
        QTest::newRow("missing file") << "missing" << QStringList{};
    }
    void editLinkedStartsAnotherEditor()
    {
        QFETCH(QString, form);
        QFETCH(QStringList, options);
        // Installed again for each row, because the "missing" row deletes the file. The separate
        // name keeps that deletion away from the definitions other tests rely on.
        const QString path = ctaInstallLinked(QStringLiteral("Dryer"));
        QVERIFY(!path.isEmpty());
        CtaWorkspace w;
        std::unique_ptr<EditTransformerAction> edit;
        if (form == QLatin1String("gallery")) {
            // The gallery form is built from a catalogue entry, without canvas or node. Although
            // the newest version is looked up here, no version option is expected on the command
            // line.
            edit = std::make_unique<EditTransformerAction>(
                TransformerMgr::instance().getTransformer(QStringLiteral("Dryer"), ITransformerMgr::NEWEST_VERSION),
                nullptr);
        } else {
            // Only a form that ends in 1 selects version 1; "canvas 2" and "missing" both use
            // version 2.
            TLTransformerNode* node = zyvtest::catalogueTransformer(w.main(), QStringLiteral("Dryer"),
                                                                    QStringLiteral("D"), form.endsWith('1') ? 1 : 2);
            edit = std::make_unique<EditTransformerAction>(w.canvas.get(), node->id(), nullptr);
        }
        QCOMPARE(edit->text(), QStringLiteral("&Edit Linked Transformer..."));
        // The file is removed after the action was built, so its absence has to be noticed at the
        // trigger and not while the menu entry is prepared.
        if (form == QLatin1String("missing"))
            QVERIFY(QFile::remove(path));
        // The spy has to be connected before the trigger, or the logged command line would be
        // missed.
        QSignalSpy logged(QZYVLogManager::instance(), &QZYVLogManager::messageLogged);
        const int steps = w.steps();
        edit->trigger();
        // Starting an editor on another file changes nothing in this workspace, so no undo step
        // may appear, whether or not the file exists.
        QCOMPARE(w.steps(), steps);
        // Only the "missing" row has no options. There, neither a log message nor an arguments
        // file may result from the trigger.
        if (options.isEmpty()) {
            QCOMPARE(logged.count(), 0);
            QVERIFY(startedWith().isEmpty());
            return;
        }
        // The editor is a separate process that may still be running when trigger() returns, so
        // the test polls for its output for up to ten seconds.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(argumentsFile_), 10000);
        // The file comes first and the options follow. For "canvas 1" the whole list is the path,
        // -FORCE_OPEN, -ZYV_VERSION and 1.
        QCOMPARE(startedWith(), QStringList{path} + options);
        // Test mode logs the command line.
        QCOMPARE(logged.count(), 1);
        // The signal carries the message inside a QVariant. Its text is the program's bare name,
        // the file and the options, joined by single blanks.
        const auto message = logged.first().first().value<QZYVLogMessage>();
        QCOMPARE(message.text, (QStringList{"zyvtrellan", path} + options).join(' '));
    }

    // A definition path that begins with "-" goes over as an absolute path, and the options stay options.
    void linkedEditArgumentsKeepTheFileAFile()
    {
        // Version -1 means that no version is passed on, so the -ZYV_VERSION pair is left out. The
        // path is already absolute and stays as it is.
        QCOMPARE(EditTransformerAction::linkedEditArguments(QStringLiteral("/t/-x.zqx"), -1),
                 (QStringList{"/t/-x.zqx", "-FORCE_OPEN"}));
        // A relative file name that looks exactly like an option is the hardest case. Resolved
        // against the current folder it begins with the folder's path, and only the second
        // -FORCE_OPEN is read as an option.
        QCOMPARE(EditTransformerAction::linkedEditArguments(QStringLiteral("-FORCE_OPEN"), 3),
                 (QStringList{QDir::current().absoluteFilePath("-FORCE_OPEN"), "-FORCE_OPEN", "-ZYV_VERSION", "3"}));
    }

    // Link: one use asks nothing; of three uses (one inside another custom transformer) Yes links all and
    // the embedded copy goes, No links the clicked one and the copy stays for the others, Cancel changes
    // nothing. One step, which undo takes back whole.
    void linkTakesTheLinkedDefinition_data()
    {
        // "linked" counts from the front of the list of uses, whose first entry is the clicked
        // one: 3 means all of them, 1 only the clicked one, 0 none.
        QTest::addColumn<int>("uses");
        QTest::addColumn<QString>("answer"); // empty: no question
        QTest::addColumn<int>("linked");
        QTest::newRow("one use") << 1 << "" << 1;
        QTest::newRow("three uses, Yes") << 3 << "Yes" << 3;
        QTest::newRow("three uses, No") << 3 << "No" << 1;
        QTest::newRow("three uses, Cancel") << 3 << "Cancel" << 0;
    }
    void linkTakesTheLinkedDefinition()
    {
        QFETCH(int, uses);
        QFETCH(QString, answer);
        QFETCH(int, linked);
        CtaWorkspace w;
        QList<TLTransformerNode*> nodes{w.embedded(w.main(), QStringLiteral("First"))};
        // A value that differs from the defaults v1 and v2 of the linked definition, so that
        // keeping it can be told from falling back to a default.
        nodes.first()->setParameterValue(QStringLiteral("LABEL"), QStringLiteral("mine"));
        if (uses == 3) {
            nodes << w.embedded(w.main(), QStringLiteral("Second"));
            // The third use sits inside another custom transformer, so a search of the main
            // document alone would find only two.
            TLSubDoc* outer = w.doc.createSubDocument(QStringLiteral("Outer"));
            nodes << w.embedded(outer, QStringLiteral("Inner"));
        }
        if (!answer.isEmpty())
            QZYVInteraction::pushAnswer(QStringLiteral("more than one instance"), answer);
        const int steps = w.steps();
        LinkTransformerAction link(w.canvas.get(), nodes.first()->id(), nullptr);
        QVERIFY(link.isVisible());
        link.trigger();
        QCOMPARE(ctaTitles(), answer.isEmpty() ? QStringList{} : QStringList{"Multiple Transformers Found"});
        if (!answer.isEmpty()) {
            QCOMPARE(QZYVInteraction::records().first().text,
                     QStringLiteral("Found more than one instance of this transformer."));
            QCOMPARE(QZYVInteraction::records().first().informative,
                     QStringLiteral("Do you wish to link all instances of this transformer?"));
        }
        // Linking three uses is still a single step, as is linking one; Cancel records none.
        QCOMPARE(w.steps(), steps + (linked ? 1 : 0));
        for (int i = 0; i < nodes.size(); ++i) {
            const bool isLinked = i < linked;
            QCOMPARE(nodes[i]->transformerCfg()->isLinked(), isLinked);
            QCOMPARE(nodes[i]->subDocument(), isLinked ? nullptr : w.cleaner);
        }
        // The embedded definition goes only with its last use. One use linked of one removes it;
        // one of three (No) or none of three (Cancel) leaves it in place.
        const bool copyStays = linked < nodes.size();
        QCOMPARE(w.doc.subDocument(QStringLiteral("Cleaner")) != nullptr, copyStays);
        // After Cancel there is no step of this action to take back, and an undo would reach into
        // the set-up.
        if (!linked)
            return;
        QCOMPARE(w.undoText(), QStringLiteral("Make Custom Transformer Linked"));
        // The clicked one keeps its values under the linked definition.
        QCOMPARE(nodes.first()->getParameterValue(QStringLiteral("LABEL")), QStringLiteral("mine"));
        // Linking takes the newest version in the file, here 2 of the versions 1 and 2.
        QCOMPARE(nodes.first()->transformerCfg()->getVersion(), 2);
        w.doc.operationStack().undo();
        // Undo has to bring back the same sub-document object: its address is compared with the
        // pointer held since the workspace was built, and the nodes must point to it again.
        QCOMPARE(w.doc.subDocument(QStringLiteral("Cleaner")), w.cleaner);
        for (TLTransformerNode* node : nodes) {
            QCOMPARE(node->subDocument(), w.cleaner);
            QVERIFY(node->transformerCfg()->isEmbedded());
        }
        QCOMPARE(nodes.first()->getParameterValue(QStringLiteral("LABEL")), QStringLiteral("mine"));
    }

    // The linked definition has other ports than the copy: the transformer follows the definition, and
    // the connection of the port it lacks goes with the port; undo gives both back.
    void linkFollowsTheLinkedPorts()
    {
        CtaWorkspace w;
        // Added before the transformer is placed, so the node starts with both outputs. The
        // installed "Cleaner" file knows only In and Out.
        w.cleaner->addSubDocIONode(QStringLiteral("Spare"), TLSubDocIONode::Output, QPointF(300, -200));
        TLTransformerNode* node = w.embedded(w.main(), QStringLiteral("E"));
        TLTransformerNode* logger = zyvtest::catalogueTransformer(w.main(), QStringLiteral("Tester"), QStringLiteral("L"));
        // Reads the ports anew at each call. The set of ports changes with linking and undo, so a
        // list or port pointer kept from before would not do.
        const auto outputs = [node] {
            QStringList names;
            for (const TLFeatureType* port : node->featureTypes(TLObjProps::OutputPort))
                names.append(port->name());
            return names;
        };
        QCOMPARE(outputs(), (QStringList{"Out", "Spare"}));
        QVERIFY(w.main()->addFeatureLink(node->featureType(QStringLiteral("Spare"), TLObjProps::OutputPort)->port()->id(),
                                         logger->inputs().first()->id()));
        QCOMPARE(w.main()->featureLinks().size(), 1);
        LinkTransformerAction link(w.canvas.get(), node->id(), nullptr);
        link.trigger();
        QCOMPARE(outputs(), QStringList{"Out"});
        QCOMPARE(w.main()->featureLinks().size(), 0);
        // The node was the only use, so the embedded definition has gone as well, and the single
        // undo below must restore the definition, the port and the connection together.
        QVERIFY(!w.doc.subDocument(QStringLiteral("Cleaner")));
        w.doc.operationStack().undo();
        QCOMPARE(outputs(), (QStringList{"Out", "Spare"}));
        QCOMPARE(w.main()->featureLinks().size(), 1);
        QCOMPARE(node->subDocument(), w.cleaner);
    }

    // Embed: the uses of the same version are counted in every document, the custom transformers' own too;
    // Yes embeds them all, No the clicked one, Cancel none. One step; nothing recorded when the definition
    // holds nothing to embed.
    void embedCopiesTheDefinition_data()
    {
        // The first word names the definition to install from the catalogue; the word "three"
        // after it asks for two more uses. "embedded" is the number of uses expected to change.
        QTest::addColumn<QString>("definition");
        QTest::addColumn<QString>("answer"); // empty: no question
        QTest::addColumn<int>("embedded");
        QTest::newRow("one use") << "Washer" << "" << 1;
        QTest::newRow("three uses, one in a custom transformer, Yes") << "Washer three" << "Yes" << 3;
        QTest::newRow("three uses, No") << "Washer three" << "No" << 1;
        QTest::newRow("three uses, Cancel") << "Washer three" << "Cancel" << 0;
        QTest::newRow("nothing to embed") << "Hollow" << "" << 0;
    }
    void embedCopiesTheDefinition()
    {
        QFETCH(QString, definition);
        QFETCH(QString, answer);
        QFETCH(int, embedded);
        const QString name = definition.section(' ', 0, 0);
        CtaWorkspace w;
        // A global parameter that the clicked transformer refers to. It shows later whether
        // references are still tracked after the transformer has changed its definition.
        TLParameterDef mine;
        mine.name = QStringLiteral("MINE");
        w.main()->globalParameterManager()->addGlobalParameter(nullptr, mine.name, QString(), -1, mine, 0, nullptr,
                                                               QStringLiteral("mine"));
        // The clicked use comes first in the list and the nested one second, so the checks below
        // can go by position.
        QList<TLTransformerNode*> nodes{zyvtest::catalogueTransformer(w.main(), name, QStringLiteral("First"))};
        nodes.first()->setParameterValue(QStringLiteral("LABEL"), QStringLiteral("$(MINE)"));
        if (definition.endsWith(QLatin1String("three"))) {
            nodes << zyvtest::catalogueTransformer(w.cleaner, name, QStringLiteral("Nested"));
            nodes << zyvtest::catalogueTransformer(w.main(), name, QStringLiteral("Third"));
            // Another version is no instance of this one.
            zyvtest::catalogueTransformer(w.main(), name, QStringLiteral("Older"), 1);
        }
        if (!answer.isEmpty())
            QZYVInteraction::pushAnswer(QStringLiteral("more than one instance"), answer);
        const int steps = w.steps();
        EmbedTransformerAction embed(w.canvas.get(), nodes.first()->id(), nullptr);
        // The entry is offered for "Hollow" too; that its definition has nothing to embed shows
        // only when the action is triggered.
        QVERIFY(embed.isVisible());
        embed.trigger();
        if (!answer.isEmpty()) {
            QCOMPARE(ctaTitles(), QStringList{"Multiple Transformers Found"});
            QCOMPARE(QZYVInteraction::records().first().informative,
                     QStringLiteral("Do you wish to embed all instances of transformer '%1' version '2'?").arg(name));
        } else {
            QVERIFY(QZYVInteraction::records().isEmpty());
        }
        // Three uses embedded together make one step. Cancel and a definition without a body leave
        // the stack as it was, with no empty step.
        QCOMPARE(w.steps(), steps + (embedded ? 1 : 0));
        TLSubDoc* copy = w.doc.subDocument(name);
        QCOMPARE(copy != nullptr, embedded > 0);
        for (int i = 0; i < nodes.size(); ++i) {
            // The first node changes whenever something was embedded, the others only with Yes.
            // With No, embedded is 1, so nodes 1 and 2 must still be linked.
            const bool isEmbedded = i == 0 ? embedded > 0 : embedded == 3;
            QCOMPARE(nodes[i]->transformerCfg()->isEmbedded(), isEmbedded);
            // All embedded uses share the one new sub-document instead of getting a copy each.
            QCOMPARE(nodes[i]->subDocument(), isEmbedded ? copy : nullptr);
            if (isEmbedded) {
                QCOMPARE(nodes[i]->inputs().size(), 1);
                QCOMPARE(nodes[i]->outputs().size(), 1);
            }
        }
        if (!embedded)
            return;
        QCOMPARE(w.undoText(), QStringLiteral("Embed Custom Transformer"));
        // The new sub-document must hold the transformer that the definition's body brings along,
        // not just a shell with ports.
        QCOMPARE(copy->transformerNodes().size(), 1);
        QCOMPARE(nodes.first()->getParameterValue(QStringLiteral("LABEL")), QStringLiteral("$(MINE)"));
        // The reference it holds counts under the new definition.
        QVERIFY(nodes.first()->referencedParameters().contains(QStringLiteral("MINE")));
        // Checked from the parameter's side as well: if the reference were lost in the exchange of
        // definitions, MINE would be listed as unreferenced although the text $(MINE) is still
        // there.
        QVERIFY(!w.main()->globalParameterManager()->getUnreferencedParameters().contains(QStringLiteral("MINE")));
        w.doc.operationStack().undo();
        QVERIFY(!w.doc.subDocument(name));
        for (TLTransformerNode* node : nodes)
            QVERIFY(node->transformerCfg()->isLinked());
        QCOMPARE(nodes.first()->getParameterValue(QStringLiteral("LABEL")), QStringLiteral("$(MINE)"));
    }

    // Reload of an embedded copy reads it again once for all of its uses, asking nothing.
    void reloadReadsTheCopyOnce()
    {
        CtaWorkspace w;
        // Marks the copy as having a newer file, which is what makes the reload entry appear. The
        // installed "Cleaner" supplies that newer content.
        w.cleaner->setUpgradable(true);
        TLTransformerNode* first = w.embedded(w.main(), QStringLiteral("First"));
        TLTransformerNode* second = w.embedded(w.main(), QStringLiteral("Second"));
        const int steps = w.steps();
        UpdateCustomTransformerAction reload(w.canvas.get(), first->id(), nullptr);
        QCOMPARE(reload.text(), QStringLiteral("Re&load Latest Version"));
        reload.trigger();
        QVERIFY(QZYVInteraction::records().isEmpty());
        // Two uses but one step and no question, since the definition is shared and a reload
        // reaches both anyway.
        QCOMPARE(w.steps(), steps + 1);
        QCOMPARE(w.undoText(), QStringLiteral("Update Transformer"));
        // The copy started as version 1, as the check after the undo confirms, and now has the
        // newest version from the file. The mark is cleared, so reload is no longer offered.
        QCOMPARE(w.cleaner->version(), 2);
        QVERIFY(!w.cleaner->isUpgradable());
        // The file's objects, and both uses follow its ports.
        QCOMPARE(w.cleaner->transformerNodes().size(), 1);
        // The definition is refilled in place: both uses still point to the same sub-document
        // object as before.
        for (TLTransformerNode* node : {first, second})
            QCOMPARE(node->subDocument(), w.cleaner);
        w.doc.operationStack().undo();
        QVERIFY(w.cleaner->isUpgradable());
        // The workspace's own "Cleaner" has ports but no transformers, so a count of 0 shows that
        // the content read from the file was taken out again.
        QCOMPARE(w.cleaner->transformerNodes().size(), 0);
        QCOMPARE(w.cleaner->version(), 1);
    }

    // Upgrade of a linked transformer: the uses of the same version, in every document; each keeps its
    // values. One step.
    void upgradeTakesTheNewestVersion_data()
    {
        // As in the link test, "upgraded" counts from the front of the list, with the clicked
        // transformer first.
        QTest::addColumn<int>("uses");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("upgraded");
        QTest::newRow("one use") << 1 << "" << 1;
        QTest::newRow("two uses, Yes") << 2 << "Yes" << 2;
        QTest::newRow("two uses, No") << 2 << "No" << 1;
        QTest::newRow("two uses, Cancel") << 2 << "Cancel" << 0;
    }
    void upgradeTakesTheNewestVersion()
    {
        QFETCH(int, uses);
        QFETCH(QString, answer);
        QFETCH(int, upgraded);
        CtaWorkspace w;
        // Version 1 is asked for explicitly, because the entry is offered only while the file
        // holds a newer version than the one in use.
        QList<TLTransformerNode*> nodes{
            zyvtest::catalogueTransformer(w.main(), QStringLiteral("Washer"), QStringLiteral("First"), 1)};
        nodes.first()->setParameterValue(QStringLiteral("LABEL"), QStringLiteral("mine"));
        // The second use sits inside the custom transformer, so Yes must reach beyond the document
        // shown on the canvas.
        if (uses == 2)
            nodes << zyvtest::catalogueTransformer(w.cleaner, QStringLiteral("Washer"), QStringLiteral("Nested"), 1);
        if (!answer.isEmpty())
            QZYVInteraction::pushAnswer(QStringLiteral("more than one instance"), answer);
        const int steps = w.steps();
        UpdateCustomTransformerAction upgrade(w.canvas.get(), nodes.first()->id(), nullptr);
        QCOMPARE(upgrade.text(), QStringLiteral("U&pgrade To Latest Version"));
        upgrade.trigger();
        if (!answer.isEmpty())
            QCOMPARE(QZYVInteraction::records().first().informative,
                     QStringLiteral("Do you wish to upgrade all instances of transformer 'Washer' version '1' to the "
                                    "latest version?"));
        QCOMPARE(w.steps(), steps + (upgraded ? 1 : 0));
        // With No, upgraded is 1: the clicked transformer is at version 2 and the nested one stays
        // at 1. With Cancel both stay at 1.
        for (int i = 0; i < nodes.size(); ++i)
            QCOMPARE(nodes[i]->transformerCfg()->getVersion(), i < upgraded ? 2 : 1);
        // Checked before the early return, so it holds after Cancel as well. After an upgrade it
        // shows that the value was not replaced by the new version's default v2.
        QCOMPARE(nodes.first()->getParameterValue(QStringLiteral("LABEL")), QStringLiteral("mine"));
        if (!upgraded)
            return;
        QCOMPARE(w.undoText(), QStringLiteral("Update Transformer"));
        // One undo takes back the whole upgrade, including the use in the other document.
        w.doc.operationStack().undo();
        for (TLTransformerNode* node : nodes)
            QCOMPARE(node->transformerCfg()->getVersion(), 1);
    }
};

// The class uses Q_OBJECT and is declared in a source file, so the code generated by moc has to be
// included here, after the class.
ZYV_TEST_MAIN(TestCustomTransformerActions)
#include "tst_customtransformeractions.moc"
