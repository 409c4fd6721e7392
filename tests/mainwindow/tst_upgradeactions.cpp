/*
 * Runs the transformer upgrade actions through their dialogs and checks which menu entries are
 * offered, what gets upgraded, and which report and backup files are left on disk. The nested
 * Editor loads three small definitions beside the catalogue and opens a main document, into which
 * the tests put transformers of outdated versions. Dialogs are answered from a queue in
 * QZYVInteraction, which is shared by all tests, so answers must be queued before an action is
 * triggered, and init() empties the queue between tests. After a trigger the tests look for
 * unexpected dialogs first, and then compare versions and the index of the undo stack, where a
 * whole upgrade counts as one step.
 */
#include "zyvtest.h"
#include "zyvtestfiles.h"
#include "zyvtesttransformer.h"

#include "editorfixture.h"

#include "actions/batchupgradeselectedtransformeraction.h"
#include "actions/batchupgradetransformeraction.h"
#include "actions/batchupgradetypedtransformeraction.h"
#include "actions/preupgradedialog.h"
#include "actions/transformerupgrade.h"
#include "actions/upgradetransformeraction.h"
#include "canvas/tlcanvas.h"
#include "catalogue/transformercfg.h"
#include "catalogue/transformermgr.h"
#include "mainwindow/tlmainwindow.h"
#include "navigator/tlsuperdocview.h"
#include "uicore/settingsmanager.h"
#include "widgets/qzyvinteraction.h"
#include "wsmodel/tlbookmarknode.h"
#include "wsmodel/tlfeatport.h"
#include "wsmodel/tlfeaturetype.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocoperationstack.h"
#include "wsmodel/tltransformernode.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QRegularExpression>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Test definitions beside the bundled catalogue: one whose new version warns about its upgrade, one whose
// new version makes its second input optional, and one replaced by a transformer nobody has.
const char kWarned[] = R"({"info": {"name": "Warned", "categories": ["Geometries"], "description": ["Warns."]},
 "versions": [
  {"version": 2, "changeLog": ["Tolerance in metres."], "upgradeWarning": "The tolerance is now in <b>metres</b>.",
   "inputPorts": ["IN"], "outputPorts": ["OUT"], "parameters": ["GUI TEXT XFORMER_NAME Transformer Name:"]},
  {"version": 1, "changeLog": ["First."], "inputPorts": ["IN"], "outputPorts": ["OUT"],
   "parameters": ["GUI TEXT XFORMER_NAME Transformer Name:"]}]})";
// Version 1 lists EXTRA as a plain input, version 2 as an optional one with a display name.
// skippedPortUpgradesAlone needs both differences: the first keeps an unconnected transformer out
// of a batch, the second shows up in the report.
const char kSparse[] = R"({"info": {"name": "Sparse", "categories": ["Geometries"], "description": ["Two inputs."]},
 "versions": [
  {"version": 2, "changeLog": ["The extra input may stay empty."],
   "inputPorts": ["IN", {"name": "EXTRA", "optional": true, "displayName": "Extra Features"}], "outputPorts": ["OUT"],
   "parameters": ["GUI TEXT XFORMER_NAME Transformer Name:"]},
  {"version": 1, "changeLog": ["First."], "inputPorts": ["IN", "EXTRA"], "outputPorts": ["OUT"],
   "parameters": ["GUI TEXT XFORMER_NAME Transformer Name:"]}]})";
// There is no version 2 here, so the way forward is the replacement, "Gone", which none of these
// definitions provides. Upgrading it therefore has to fail while the definition is being fetched.
const char kVanished[] = R"({"info": {"name": "Vanished", "categories": ["Geometries"], "description": ["Old."],
  "deprecated": true},
 "versions": [
  {"version": 1, "changeLog": ["First."], "inputPorts": ["IN"], "outputPorts": ["OUT"],
   "parameters": ["GUI TEXT XFORMER_NAME Transformer Name:"], "upgradeProperties": {"replacedBy": {"name": "Gone"}}}]})";

// Answers the next dialog titled `title` with `answer`, after `look` has seen it.
void upaAnswer(const QString& title, const QString& answer, const std::function<void(QDialog&)>& look = {})
{
    QZYVScriptedAnswer scripted;
    scripted.match = title;
    scripted.answer = answer;
    // The look function is copied into the handler because the dialog opens later, long after this
    // function has returned.
    scripted.handler = [look](QDialog& dialog) -> QString {
        // Calling an empty std::function throws, and the default argument is an empty one.
        if (look)
            look(dialog);
        return QString();
    };
    QZYVInteraction::pushAnswer(scripted);
}

// The pre-upgrade question answered Upgrade, with the backup box as given.
void upaUpgrade(bool backup)
{
    // The box is set in both cases, so the test depends neither on its default nor on a choice
    // remembered from before.
    upaAnswer(QStringLiteral("Upgrading Transformer"), QStringLiteral("Upgrade"), [backup](QDialog& dialog) {
        dialog.findChild<QCheckBox*>(QStringLiteral("SAVE_BACKUP_CHECKBOX"))->setChecked(backup);
    });
}

// What the result dialog showed, and the export box ticked.
struct UpaResult
{
    // Stays false when the report dialog never opens, which tells that case from a report with
    // nothing in it.
    bool shown = false;
    QString missing;
    QString skipped;
    // The first column of the success table, in the table's row order.
    QStringList upgraded;
};

// Queues the answer and returns; the fields are filled when the dialog opens. The handler holds a
// reference, so the result must outlive the trigger that follows.
void upaReadResult(UpaResult& result)
{
    upaAnswer(QStringLiteral("Transformer Upgrade Report"), QStringLiteral("Ok"), [&result](QDialog& dialog) {
        result.shown = true;
        // Either label may be absent from the dialog; its text then stays empty.
        if (auto* label = dialog.findChild<QLabel*>(QStringLiteral("DOWNLOAD_FAIL_ERROR_LABEL")))
            result.missing = label->text();
        if (auto* label = dialog.findChild<QLabel*>(QStringLiteral("WARNING_SKIP_ERROR_LABEL")))
            result.skipped = label->text();
        if (auto* table = dialog.findChild<QTableView*>(QStringLiteral("SUCCESS_TABLE")))
            for (int row = 0; row < table->model()->rowCount(); ++row)
                result.upgraded << table->model()->index(row, 0).data().toString();
        // Ticking the box is what makes the report file that the tests read afterwards.
        dialog.findChild<QCheckBox*>(QStringLiteral("EXPORT_REPORT_CHECKBOX"))->setChecked(true);
    });
}

// The one file of a folder (empty when there is not exactly one).
QString upaOnlyFile(const QString& folder)
{
    // A folder that does not exist lists no files, so it gives an empty path as well. A second
    // file does the same, which makes a stray report or backup fail the caller.
    const QStringList files = QDir(folder).entryList(QDir::Files);
    return files.size() == 1 ? QDir(folder).filePath(files.first()) : QString();
}

QString upaRead(const QString& path)
{
    // An empty path cannot be opened and gives an empty text, so this can be chained onto
    // upaOnlyFile and checked once at the end. Text mode turns CRLF into a plain newline, which
    // upaLineOf needs to compare the ends of lines.
    QFile file(path);
    return file.open(QIODevice::ReadOnly | QIODevice::Text) ? QString::fromUtf8(file.readAll()) : QString();
}

// The report's line of one transformer.
QString upaLineOf(const QString& report, const QString& name)
{
    // The comma belongs to the match: without it, looking for "Clip" could return the line of
    // "Clip2".
    for (const QString& line : report.split(QLatin1Char('\n')))
        if (line.startsWith(name + QLatin1Char(',')))
            return line;
    return QString();
}

} // namespace

// Qt Test calls init() before each test function and again before each row of its data, so the
// rows do not see one another's answers.
class TestUpgradeActions : public QObject
{
    Q_OBJECT

public:
    // The editor with the test definitions loaded, its main document shown.
    struct Editor
    {
        // A QVERIFY in here would leave just the constructor and let the test run on. Failures are
        // therefore passed on through ok, which stays false on an early return and which the tests
        // check first.
        Editor()
        {
            if (!e.ok)
                return;
            // The first element names std::pair, which fixes the type that the braced elements
            // after it are converted to.
            for (const auto& [name, text] : {std::pair{"Warned", kWarned}, {"Sparse", kSparse}, {"Vanished", kVanished}}) {
                const QString path = definitions.filePath(QLatin1String(name) + QStringLiteral(".json"));
                if (!zyvtest::writeAll(path, text))
                    return;
                // The manager is one instance for the whole program; each Editor loads the three
                // definitions into it again, from its own temporary folder.
                TransformerMgr::instance().loadRemoteTransformer(path, -1);
            }
            main = e.doc().mainDocument();
            e.window()->superView()->setActiveDocument(main);
            // Lets the events of the document switch run before the current canvas is asked for.
            zyvtest::drainEvents();
            canvas = e.window()->superView()->currentCanvas();
            ok = canvas && TransformerMgr::instance().getTransformer(QStringLiteral("Sparse"), -1)
                && TransformerMgr::instance().getTransformer(QStringLiteral("Vanished"), -1);
        }
        // Creates the node in the main document and handles pending events before returning it.
        // The version given is what makes a node outdated: a Clipper of version 1 can be upgraded,
        // one of version 0, the newest, cannot.
        TLTransformerNode* add(const QString& type, const QString& name, int version = -1)
        {
            TLTransformerNode* node = zyvtest::catalogueTransformer(main, type, name, version);
            zyvtest::drainEvents();
            return node;
        }
        // The undo position. Tests read it after adding their nodes, so that the difference
        // afterwards is due to the upgrade alone.
        int steps() const { return e.doc().operationStack().index(); }

        // Declared before the fixture and so destroyed after it: the definition files stay on disk
        // for as long as the editor exists.
        QTemporaryDir definitions;
        EditorFixture e;
        // Both pointers come from the fixture, and Editor does not delete them.
        TLMainDoc* main = nullptr;
        TLCanvas* canvas = nullptr;
        bool ok = false;
    };

private slots:
    void init()
    {
        // Answers, dialog records, choices kept for the session and the stored prompt setting all
        // outlive a test. Left in place, they would make the number of dialogs in one test depend
        // on those that ran before it.
        QZYVInteraction::clear();
        detail::PreUpgradeDialog::forgetSessionChoices();
        ui::core::SettingsManager::instance()->remove(QStringLiteral("Prompt Transformer Upgrade"));
    }

    void offeredForms_data();
    void offeredForms();
    void upstreamFirst();
    void singlePathShowsNoResult();
    void batchNamesWhatWasNotUpgraded();
    void skippedPortUpgradesAlone();
    void upgradeUndoUpgrade_data();
    void upgradeUndoUpgrade();
    void backups_data();
    void backups();
};

// Which entries a menu gets, and their texts: "" hides the entry.
void TestUpgradeActions::offeredForms_data()
{
    QTest::addColumn<QStringList>("types"); // "Type:version", version 0 the newest; a trailing "!" hides the entry
    QTest::addColumn<bool>("canvasForm");
    QTest::addColumn<bool>("documentForm");
    QTest::addColumn<QString>("typedOnCanvas");
    QTest::addColumn<QString>("typedInNavigator");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<bool>("selection");
    QTest::newRow("up to date") << QStringList{"Clipper:0"} << false << false << "" << "" << "" << false;
    // The typed entry stays away from the canvas when it would cover a single transformer, as the
    // plain entry does that already. The navigator shows it, in the singular.
    QTest::newRow("one outdated") << QStringList{"Clipper:1", "Clipper:0"} << true << true << ""
                                  << "Upgrade Clipper Transformer..." << "Upgrade Transformer..." << true;
    QTest::newRow("two outdated of a type")
        << QStringList{"Clipper:1", "Clipper:2"} << true << true << "Upgrade All Clipper Transformers..."
        << "Upgrade All Clipper Transformers..." << "Upgrade All Transformers..." << true;
    // The entry names the type the transformers will become, so two different types with one
    // replacement count together as a group.
    QTest::newRow("two replaced by one type")
        << QStringList{"AttributeRenamer:1", "AttributeCreator:1"} << true << true
        << "Upgrade All AttributeManager Transformers..." << "Upgrade All AttributeManager Transformers..."
        << "Upgrade All Transformers..." << true;
    // The property silences just the entry made for the canvas; the document form, the navigator,
    // the folder and the selection still offer the upgrade.
    QTest::newRow("hidden on the object") << QStringList{"Clipper:1!"} << false << true << ""
                                          << "Upgrade Clipper Transformer..." << "Upgrade Transformer..." << true;
}

void TestUpgradeActions::offeredForms()
{
    QFETCH(QStringList, types);
    Editor ed;
    QVERIFY(ed.ok);
    QList<unsigned long long> ids;
    for (int i = 0; i < types.size(); ++i) {
        QString type = types[i];
        const bool hide = type.endsWith(QLatin1Char('!'));
        // "Clipper:1!" loses its mark here and is then split at the colon into the type Clipper
        // and version 1; chop(0) leaves the other texts alone.
        type.chop(hide ? 1 : 0);
        TLTransformerNode* node = ed.add(type.section(QLatin1Char(':'), 0, 0), QStringLiteral("T%1").arg(i),
                                         type.section(QLatin1Char(':'), 1).toInt());
        if (hide)
            node->setStoredProperty(TLObjProps::HiddenActionsProperty, QStringList{QStringLiteral("UpgradeTransformerAction")});
        ids.append(node->id());
    }
    zyvtest::drainEvents();
    // Parent of the actions built below. It is declared before them and so outlives them.
    QMenu menu;
    // Folds visibility and text into one string, so one column can say either that an entry is
    // hidden or how it reads.
    const auto shown = [](const QAction& action) { return action.isVisible() ? action.text() : QString(); };
    QTEST(UpgradeTransformerAction(ed.canvas, ids.first(), &menu).isVisible(), "canvasForm");
    QTEST(UpgradeTransformerAction(ed.main, ids.first(), &menu).isVisible(), "documentForm");
    QTEST(shown(BatchUpgradeTypedTransformerAction(ed.main, ids.first(), false, &menu)), "typedOnCanvas");
    QTEST(shown(BatchUpgradeTypedTransformerAction(ed.main, ids.first(), true, &menu)), "typedInNavigator");
    QTEST(shown(BatchUpgradeTransformerAction(ed.main, &menu)), "folder");
    // A selection also holding an object that is no transformer.
    ids.append(ed.main->addBookmark(QStringLiteral("Around"), QRectF(0, 0, 10, 10))->id());
    // The bookmark's id is last in the list. It must neither hide the entry where a transformer is
    // outdated nor bring it up in the row where none is.
    const BatchUpgradeSelectedTransformerAction selection(ed.main, ids, &menu);
    QTEST(selection.hasUpgradeableNode(), "selection");
    QCOMPARE(selection.isVisible(), selection.hasUpgradeableNode());
    // The canvas's menu of the first transformer holds what is shown.
    std::unique_ptr<QMenu> canvasMenu(ed.canvas->createObjectMenu(ids.first()));
    QVERIFY(canvasMenu);
    QStringList texts;
    for (const QAction* action : canvasMenu->actions())
        if (!action->isSeparator())
            texts << action->text();
    QFETCH(bool, canvasForm);
    QFETCH(QString, typedOnCanvas);
    QCOMPARE(texts.contains(QStringLiteral("Upgrade Transformer...")), canvasForm);
    // Matches "Upgrade Clipper Transformer..." and "Upgrade All Clipper Transformers...", but not
    // "Upgrade Transformer...", which has no word in between.
    QStringList typed = texts.filter(QRegularExpression(QStringLiteral("^Upgrade (All )?\\w+ Transformers?\\.\\.\\.$")));
    // The pattern matches this text too, by taking "All" for the type name, so it has to be
    // removed before the comparison.
    typed.removeAll(QStringLiteral("Upgrade All Transformers..."));
    QCOMPARE(typed, typedOnCanvas.isEmpty() ? QStringList() : QStringList{typedOnCanvas});
}

// A batch takes the transformers upstream first, ties by name, whatever order it was given.
void TestUpgradeActions::upstreamFirst()
{
    Editor ed;
    QVERIFY(ed.ok);
    // The names run against the links: the chain is Z_first, B_middle, A_last, so sorting by name
    // alone would give exactly the reverse and fail.
    TLTransformerNode* c = ed.add(QStringLiteral("Clipper"), QStringLiteral("A_last"), 1);
    TLTransformerNode* b = ed.add(QStringLiteral("Clipper"), QStringLiteral("B_middle"), 1);
    TLTransformerNode* a = ed.add(QStringLiteral("Clipper"), QStringLiteral("Z_first"), 1);
    TLTransformerNode* loose = ed.add(QStringLiteral("Clipper"), QStringLiteral("M_loose"), 1);
    QVERIFY(ed.main->addFeatureLink(a->outputs().first()->id(), b->inputs().first()->id()));
    QVERIFY(ed.main->addFeatureLink(b->outputs().first()->id(), c->inputs().first()->id()));
    const QList<TLTransformerNode*> sorted = transformerupgrade::sortTransformers({c, loose, b, a});
    // M_loose has no links. The size shows that it was not lost, and its place among the others is
    // left open.
    QCOMPARE(sorted.size(), 4);
    QVERIFY(sorted.indexOf(a) < sorted.indexOf(b));
    QVERIFY(sorted.indexOf(b) < sorted.indexOf(c));
    // The link between the two still decides when the rest of the chain is not in the list.
    QCOMPARE(transformerupgrade::sortTransformers({c, b}), (QList<TLTransformerNode*>{b, c}));
}

// One upgradeable transformer in the folder: the single question, the parameter dialog, no result
// dialog on success, one undo step.
void TestUpgradeActions::singlePathShowsNoResult()
{
    Editor ed;
    QVERIFY(ed.ok);
    TLTransformerNode* node = ed.add(QStringLiteral("Clipper"), QStringLiteral("Clip"), 1);
    const int steps = ed.steps();
    BatchUpgradeTransformerAction folder(ed.main, nullptr);
    QCOMPARE(folder.text(), QStringLiteral("Upgrade Transformer..."));
    QString question;
    // upaUpgrade would do for the answer, but the message has to be read as well, and that is
    // possible only while the dialog is open.
    upaAnswer(QStringLiteral("Upgrading Transformer"), QStringLiteral("Upgrade"), [&question](QDialog& dialog) {
        question = dialog.findChild<QLabel*>(QStringLiteral("MESSAGE_LABEL"))->text();
        dialog.findChild<QCheckBox*>(QStringLiteral("SAVE_BACKUP_CHECKBOX"))->setChecked(false);
    });
    QZYVInteraction::pushAnswer(QStringLiteral("Edit 'Clip' Parameters"), QStringLiteral("Ok"));
    folder.trigger();
    QCOMPARE(QZYVInteraction::unexpected().size(), 0);
    // The question and the parameter dialog make two; a result dialog would have been a third.
    QCOMPARE(QZYVInteraction::records().size(), 2);
    QVERIFY2(question.startsWith(QStringLiteral("You are about to upgrade this transformer")), qPrintable(question));
    // From version 1 straight to 3, without a stop at 2.
    QCOMPARE(node->version(), 3);
    QCOMPARE(ed.steps(), steps + 1);
    // The new version and the parameter edit share one step, so a single undo brings version 1
    // back.
    ed.e.doc().operationStack().undo();
    QCOMPARE(node->version(), 1);
}

// A selection where one definition cannot be had and another warns about its upgrade: both are named as
// not upgraded, the rest goes in one step, and the report says why.
void TestUpgradeActions::batchNamesWhatWasNotUpgraded()
{
    Editor ed;
    QVERIFY(ed.ok);
    QTemporaryDir folder;
    // The report's folder is derived from this name: roads.zqw leads to roads_upgradeReport beside
    // it.
    ed.e.doc().setPathName(folder.filePath(QStringLiteral("roads.zqw")));
    TLTransformerNode* vanished = ed.add(QStringLiteral("Vanished"), QStringLiteral("Old"), 1);
    // The node is marked as deprecated in addition to its definition.
    vanished->setDeprecated(true);
    TLTransformerNode* warned = ed.add(QStringLiteral("Warned"), QStringLiteral("Careful"), 1);
    TLTransformerNode* clip = ed.add(QStringLiteral("Clipper"), QStringLiteral("Clip"), 1);
    TLTransformerNode* clip2 = ed.add(QStringLiteral("Clipper"), QStringLiteral("Clip2"), 2);
    const int steps = ed.steps();
    BatchUpgradeSelectedTransformerAction selection(ed.main, {vanished->id(), warned->id(), clip->id(), clip2->id()},
                                                    nullptr);
    QVERIFY(selection.isVisible());
    UpaResult result;
    // Queued in the order in which the dialogs come: the question first, the report after the
    // upgrade.
    upaUpgrade(false);
    upaReadResult(result);
    selection.trigger();
    QCOMPARE(QZYVInteraction::unexpected().size(), 0);
    QVERIFY(result.shown);
    // Names the definition that could not be had, "Gone", and not the transformer that wanted it.
    QVERIFY2(result.missing.contains(QStringLiteral("Gone")), qPrintable(result.missing));
    QVERIFY2(result.skipped.contains(QStringLiteral("Warned")), qPrintable(result.skipped));
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    QCOMPARE(result.upgraded, (QStringList{"Clip", "Clip2"}));
    QCOMPARE(vanished->version(), 1);
    QCOMPARE(warned->version(), 1);
    QCOMPARE(clip->version(), 3);
    QCOMPARE(ed.steps(), steps + 1);

    const QString report = upaRead(upaOnlyFile(folder.filePath(QStringLiteral("roads_upgradeReport"))));
    QVERIFY2(!report.isEmpty(), "no report");
    const QString old = upaLineOf(report, QStringLiteral("Old"));
    // A line starts with the transformer's name, followed by the type it was to become, and has
    // the outcome before the old and new version. A failure repeats the version, 1 and 1, where
    // Clip2 below goes from 2 to 3.
    QVERIFY2(old.startsWith(QStringLiteral("Old,Gone,Main,FAILURE,1,1,N/A,")), qPrintable(old));
    QVERIFY2(old.endsWith(QStringLiteral(". Failed to download remote transformer")), qPrintable(old));
    const QString careful = upaLineOf(report, QStringLiteral("Careful"));
    QVERIFY2(careful.startsWith(QStringLiteral("Careful,Warned,Main,FAILURE,1,1,N/A,")), qPrintable(careful));
    // The warning is written to the report with its markup as it stands in the definition.
    QVERIFY2(careful.contains(QStringLiteral("The tolerance is now in <b>metres</b>.")), qPrintable(careful));
    QVERIFY2(upaLineOf(report, QStringLiteral("Clip2")).startsWith(QStringLiteral("Clip2,Clipper,Main,SUCCESS,2,3,")),
             qPrintable(report));
    QVERIFY(QFileInfo(upaOnlyFile(folder.filePath(QStringLiteral("roads_upgradeReport")))).fileName()
                .startsWith(QStringLiteral("Selection_")));

    // One undo takes back both Clippers, each to the version it had: 1 and 2, not a common one.
    ed.e.doc().operationStack().undo();
    QCOMPARE(clip->version(), 1);
    QCOMPARE(clip2->version(), 2);
}

// A required input that the new version makes optional, left unconnected: out of a batch, with the
// port's display name; connected, it goes with the batch; alone, it is upgraded after review.
void TestUpgradeActions::skippedPortUpgradesAlone()
{
    Editor ed;
    QVERIFY(ed.ok);
    QTemporaryDir folder;
    ed.e.doc().setPathName(folder.filePath(QStringLiteral("roads.zqw")));
    TLTransformerNode* open = ed.add(QStringLiteral("Sparse"), QStringLiteral("Open"), 1);
    TLTransformerNode* fed = ed.add(QStringLiteral("Sparse"), QStringLiteral("Fed"), 1);
    // Already the newest version, so it feeds a link without being a candidate for an upgrade
    // itself.
    TLTransformerNode* source = ed.add(QStringLiteral("Clipper"), QStringLiteral("Source"), 0);
    // The input is looked up by port name and kind; a null result is carried on to the check below
    // instead of being dereferenced.
    TLFeatureType* extraInput = fed->featureType(QStringLiteral("EXTRA"), TLObjProps::InputPort);
    TLFeatPort* extra = extraInput ? extraInput->port() : nullptr;
    QVERIFY(extra);
    // This link is the only thing that sets Fed apart from Open, so it must be the reason why one
    // goes with the batch and the other stays.
    QVERIFY(ed.main->addFeatureLink(source->outputs().first()->id(), extra->id()));
    // The action is built from Open, the one that will be skipped; its id serves to name the type,
    // and the batch takes in Fed as well.
    BatchUpgradeTypedTransformerAction typed(ed.main, open->id(), false, nullptr);
    QCOMPARE(typed.text(), QStringLiteral("Upgrade All Sparse Transformers..."));
    UpaResult result;
    upaUpgrade(false);
    upaReadResult(result);
    typed.trigger();
    QCOMPARE(QZYVInteraction::unexpected().size(), 0);
    QCOMPARE(result.upgraded, QStringList{"Fed"});
    QCOMPARE(fed->version(), 2);
    QCOMPARE(open->version(), 1);
    const QString line = upaLineOf(upaRead(upaOnlyFile(folder.filePath(QStringLiteral("roads_upgradeReport")))),
                                   QStringLiteral("Open"));
    // The report uses the display name from version 2, "Extra Features", not the port's name
    // EXTRA.
    QVERIFY2(line.contains(QStringLiteral("even though the 'Extra Features' input port is not connected.")),
             qPrintable(line));
    QVERIFY2(QFileInfo(upaOnlyFile(folder.filePath(QStringLiteral("roads_upgradeReport")))).fileName().startsWith(
                 QStringLiteral("Sparse_")),
             "the typed upgrade files its report under the type");

    // Read again after the batch, which has added a step of its own.
    const int steps = ed.steps();
    UpgradeTransformerAction single(ed.canvas, open->id(), nullptr);
    QVERIFY(single.isVisible());
    upaUpgrade(false);
    // Upgraded alone, Open gets the parameter dialog in place of the report, and the unconnected
    // port no longer holds it back.
    QZYVInteraction::pushAnswer(QStringLiteral("Edit 'Open' Parameters"), QStringLiteral("Ok"));
    single.trigger();
    QCOMPARE(QZYVInteraction::unexpected().size(), 0);
    QCOMPARE(open->version(), 2);
    QCOMPARE(ed.steps(), steps + 1);
}

// Upgraded, undone and upgraded again: each time one step. Transformers replaced by another one become
// of that type (the saved file names it), and undo gives them their old type and version back.
void TestUpgradeActions::upgradeUndoUpgrade_data()
{
    QTest::addColumn<QStringList>("types");
    QTest::addColumn<QString>("upgradedType");
    QTest::newRow("newer versions") << QStringList{"Clipper", "Clipper"} << "Clipper";
    QTest::newRow("replaced by another")
        << QStringList{"AttributeRenamer", "AttributeCreator"} << "AttributeManager";
}

void TestUpgradeActions::upgradeUndoUpgrade()
{
    QFETCH(QStringList, types);
    QFETCH(QString, upgradedType);
    Editor ed;
    QVERIFY(ed.ok);
    QList<TLTransformerNode*> nodes;
    // Names follow the list's size before the append: N0, then N1.
    for (const QString& type : std::as_const(types))
        nodes.append(ed.add(type, QStringLiteral("N%1").arg(nodes.size()), 1));
    // Read from the catalogue because the two rows end in different types with versions of their
    // own.
    const int newest = TransformerMgr::instance().getTransformer(upgradedType, -1)->getVersion();
    const int steps = ed.steps();
    // The second round shows that undo leaves the transformers fit to be upgraded again, and not
    // just looking like the old ones.
    for (int round = 0; round < 2; ++round) {
        BatchUpgradeTypedTransformerAction typed(ed.main, nodes.first()->id(), false, nullptr);
        QCOMPARE(typed.text(), QStringLiteral("Upgrade All %1 Transformers...").arg(upgradedType));
        upaUpgrade(false);
        // The export box is cleared: no path was set on this document, and the report is not what
        // is tested here.
        upaAnswer(QStringLiteral("Transformer Upgrade Report"), QStringLiteral("Ok"), [](QDialog& dialog) {
            dialog.findChild<QCheckBox*>(QStringLiteral("EXPORT_REPORT_CHECKBOX"))->setChecked(false);
        });
        typed.trigger();
        QCOMPARE(QZYVInteraction::unexpected().size(), 0);
        QCOMPARE(ed.steps(), steps + 1);
        for (const TLTransformerNode* node : std::as_const(nodes)) {
            // The same node pointers are used before and after, so the test also relies on the
            // upgrade changing the nodes in place and not putting new ones in their stead.
            QCOMPARE(node->transformerTypeName(), upgradedType);
            QCOMPARE(node->version(), newest);
        }
        ed.e.doc().operationStack().undo();
        QCOMPARE(ed.steps(), steps);
        for (int i = 0; i < nodes.size(); ++i) {
            QCOMPARE(nodes[i]->transformerTypeName(), types[i]);
            QCOMPARE(nodes[i]->version(), 1);
        }
        // Drops this round's records, so that the check for unexpected dialogs in the next one
        // starts from nothing.
        QZYVInteraction::clear();
    }
}

// Where the backup goes: beside a saved workspace; for one never saved, after its own save, beside it
// too; where it cannot be written, a warning and the upgrade all the same.
void TestUpgradeActions::backups_data()
{
    QTest::addColumn<bool>("saved");
    QTest::addColumn<bool>("writable");
    QTest::newRow("saved workspace") << true << true;
    QTest::newRow("unsaved workspace") << false << true;
    QTest::newRow("backup folder cannot be made") << true << false;
}

void TestUpgradeActions::backups()
{
    QFETCH(bool, saved);
    QFETCH(bool, writable);
    Editor ed;
    QVERIFY(ed.ok);
    QTemporaryDir folder;
    const QString workspace = folder.filePath(QStringLiteral("roads.zqw"));
    const QString backups = folder.filePath(QStringLiteral("roads_backup"));
    if (saved)
        ed.e.doc().setPathName(workspace);
    // A plain file with the folder's name keeps the folder from being created, without any change
    // to permissions.
    if (!writable)
        QVERIFY(zyvtest::writeAll(backups, "a file where the folder would go"));
    TLTransformerNode* first = ed.add(QStringLiteral("Clipper"), QStringLiteral("First"), 1);
    TLTransformerNode* second = ed.add(QStringLiteral("Clipper"), QStringLiteral("Second"), 1);
    const int steps = ed.steps();
    BatchUpgradeSelectedTransformerAction selection(ed.main, {first->id(), second->id()}, nullptr);
    upaUpgrade(true);
    // Answers are queued just for the dialogs that this row should bring up. One that does not
    // come leaves its answer pending and one too many is recorded as unexpected, so the two checks
    // after the trigger catch both.
    if (!saved)
        QZYVInteraction::pushAnswer(QStringLiteral("Save As"), workspace);
    if (!writable)
        QZYVInteraction::pushAnswer(QStringLiteral("Workspace Backup Failed"), QStringLiteral("Ok"));
    QZYVInteraction::pushAnswer(QStringLiteral("Transformer Upgrade Report"), QStringLiteral("Ok"));
    selection.trigger();
    QCOMPARE(QZYVInteraction::unexpected().size(), 0);
    QCOMPARE(QZYVInteraction::pendingAnswers(), 0);
    // The upgrade went on in every case.
    QCOMPARE(first->version(), 3);
    QCOMPARE(ed.steps(), steps + 1);
    if (!writable) {
        // Record 0 is the upgrade question. This row has a saved workspace, so no "Save As" comes
        // in between and the warning is record 1.
        const QZYVInteractionRecord warning = QZYVInteraction::records().at(1);
        QCOMPARE(warning.text, QStringLiteral("Workspace backup failed"));
        QVERIFY2(warning.informative.endsWith(QStringLiteral("The upgrade will proceed without backup")),
                 qPrintable(warning.informative));
        return;
    }
    // The workspace file is the workspace; the backup, of the workspace before the upgrade, sits beside it.
    if (!saved)
        QVERIFY(upaRead(workspace).startsWith(QStringLiteral("ZQW0001\n")));
    // Demands exactly one backup for the whole selection, not one for each transformer.
    const QString backup = upaOnlyFile(backups);
    // On failure the folder's contents are printed, which shows where the backup went instead.
    QVERIFY2(!backup.isEmpty(), qPrintable(QDir(folder.path()).entryList().join(QLatin1Char(' '))));
    // A backup made for a selection gets the same prefix as a selection's report.
    QVERIFY(QFileInfo(backup).fileName().startsWith(QStringLiteral("Selection_")));
    QVERIFY(QFileInfo(backup).fileName().endsWith(QStringLiteral(".zqw")));
    QVERIFY(upaRead(backup).contains(QStringLiteral("name=\"First\"")));
}

ZYV_TEST_MAIN(TestUpgradeActions)
#include "tst_upgradeactions.moc"
