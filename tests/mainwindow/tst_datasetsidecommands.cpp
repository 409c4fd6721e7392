/*
 * Drives the Readers and Writers menu commands through a real editor window, with scripted answers
 * standing in for the user at their dialogs. A test fills the main document directly, queues its
 * answers with answerListDialog or QZYVInteraction::pushAnswer, and only then triggers the
 * command, because the dialogs open and are answered while trigger() runs. Afterwards it reads
 * three things: the interaction records, for what was offered or said; the document, for what
 * changed; and the operation stack, for the number and text of the steps. The answers and records
 * are shared static state of QZYVInteraction, so they are cleared before each test function and
 * data row.
 */
#include "zyvtest.h"

#include "editorfixture.h"

#include "mainwindow/tlmainwindow.h"
#include "navigator/tlsuperdocview.h"
#include "prompter/qzyvformatdialog.h"
#include "widgets/qzyvinteraction.h"
#include "wsmodel/recordnodemgr.h"
#include "wsmodel/tlattribute.h"
#include "wsmodel/tlbookmarknode.h"
#include "wsmodel/tlfeaturetype.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlrecordnode.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocoperationstack.h"

#include <QAction>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Gives the labels a list dialog showed, taken from the keys of the values recorded for the first
// interaction with this title. Callers sort the result before comparing it, so no test depends on
// the order of the labels.
QStringList dscmdOffered(const QString& title)
{
    for (const QZYVInteractionRecord& record : QZYVInteraction::records())
        if (record.title == title)
            return record.values.keys();
    // An empty list means no dialog of that title was recorded, so comparing it with the expected
    // labels also fails when the command never opened its dialog.
    return {};
}

// Puts the node into the bookmark and collapses it as the Organize menu does.
void dscmdCollapse(EditorFixture& e, TLBookmarkNode* mark, TLRecordNode* node)
{
    // The node has to be in the bookmark's contents before the collapse, and the events are
    // drained so that the editor has taken in the change when the command's state is refreshed.
    // The command is not told which bookmark to collapse, so callers check inCollapsedContainer()
    // on the node before they rely on it.
    mark->addToContents({node->id()});
    zyvtest::drainEvents();
    refreshedCommand(e, QStringLiteral("CollapseBookmark"))->trigger();
    zyvtest::drainEvents();
}

// Readers CSV_1 (roads, rivers) and CSV_2 (roads), writer CSV_3 (out).
void dscmdWorkspace(TLMainDoc* doc)
{
    // These edits go straight to the document and leave the operation stack empty: tests that call
    // this and then run one command expect a count of exactly 1. The name "roads" is used under
    // both readers on purpose, to give the commands two feature types that only their dataset
    // tells apart.
    doc->addReader(QStringLiteral("CSV"), QStringLiteral("/d/a.csv"), QStringLiteral("CSV_1"));
    doc->addReader(QStringLiteral("CSV"), QStringLiteral("/d/b.csv"), QStringLiteral("CSV_2"));
    doc->addWriter(QStringLiteral("CSV"), QStringLiteral("/d/out.csv"), QStringLiteral("CSV_3"));
    doc->addFeatureType(QStringLiteral("CSV_1"), QStringLiteral("roads"), QPointF(0, 0));
    doc->addFeatureType(QStringLiteral("CSV_1"), QStringLiteral("rivers"), QPointF(0, 100));
    doc->addFeatureType(QStringLiteral("CSV_2"), QStringLiteral("roads"), QPointF(0, 200));
    doc->addFeatureType(QStringLiteral("CSV_3"), QStringLiteral("out"), QPointF(400, 0));
}

// Answers the update's dataset dialog with the CSV file.
void answerUpdateSource(const QString& file)
{
    // The answer is matched by the dialog's title and must be queued before the update command is
    // triggered. The format and the dataset are both filled in, as the dialog would otherwise have
    // nothing to read from.
    QZYVScriptedAnswer source;
    source.match = QStringLiteral("Select Dataset to Update Feature Types From");
    source.answer = QStringLiteral("Ok");
    source.values = {{QZYVFormatDialog::kFormatParameter, QStringLiteral("CSV")},
                     {QZYVFormatDialog::kDatasetParameter, file}};
    QZYVInteraction::pushAnswer(source);
}

} // namespace

// The Readers and Writers menus' commands over many feature types or datasets at once: what they offer,
// the one undoable step they make, and when they are enabled.
class TestDatasetSideCommands : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls init() before every test function and every data row. Without it
    // dscmdOffered(), which stops at the first record with a matching title, could return the
    // labels of an earlier row.
    void init() { QZYVInteraction::clear(); }

    // Each side's commands want a dataset (or a feature type) of that side.
    void enabledBySide_data()
    {
        // Each row holds the id of one command, by which refreshedCommand() looks it up.
        QTest::addColumn<QString>("id");
        QTest::newRow("enable/disable reader feature types") << "ReadersEnableDisableFeatureTypes";
        QTest::newRow("delete reader feature types") << "ReadersRemoveFeatureTypes";
        QTest::newRow("delete readers") << "ReadersRemoveReader";
        QTest::newRow("enable/disable writer feature types") << "WritersEnableDisableFeatureTypes";
        QTest::newRow("delete writer feature types") << "WritersRemoveFeatureTypes";
        QTest::newRow("delete writers") << "WritersRemoveWriter";
    }
    void enabledBySide()
    {
        QFETCH(QString, id);
        EditorFixture e;
        QVERIFY(e.ok);
        // The commands take no document argument, so the main document is made the active one
        // before any of them is refreshed or triggered.
        e.window()->superView()->setActiveDocument(e.doc().mainDocument());
        QAction* command = refreshedCommand(e, id);
        QVERIFY(command);
        // The document is still without datasets here, so the command has to be disabled. Its
        // state is read again through refreshedCommand() after the workspace is filled, since
        // adding datasets alone is not relied on to update the action.
        QVERIFY(!command->isEnabled());
        dscmdWorkspace(e.doc().mainDocument());
        QVERIFY(refreshedCommand(e, id)->isEnabled());
    }

    // Enable/Disable offers the side's feature types only; the changes are one step named by the title,
    // undone at once.
    void enableDisableOneStep()
    {
        EditorFixture e;
        QVERIFY(e.ok);
        e.window()->superView()->setActiveDocument(e.doc().mainDocument());
        TLMainDoc* doc = e.doc().mainDocument();
        dscmdWorkspace(doc);
        const QString title = QStringLiteral("Enable/Disable Reader Feature Types");
        // Only "rivers" is answered; "roads" is left out of the answer and keeps the state the
        // dialog gave it.
        answerListDialog(title, {{QStringLiteral("rivers"), QStringLiteral("No")}});
        refreshedCommand(e, QStringLiteral("ReadersEnableDisableFeatureTypes"))->trigger();
        QStringList offered = dscmdOffered(title);
        offered.sort();
        // The readers hold three feature types but the dialog shows two labels, because "roads" of
        // CSV_1 and of CSV_2 read the same here. The writer's "out" must not be among them.
        QCOMPARE(offered, (QStringList{"rivers", "roads"}));
        TLRecordNode* rivers = doc->recordNodeMgr()->findNode(QStringLiteral("CSV_1"), QStringLiteral("rivers"));
        QVERIFY(!rivers->isEnabled());
        QVERIFY(doc->recordNodeMgr()->findNode(QStringLiteral("CSV_3"), QStringLiteral("out"))->isEnabled());
        // An absolute count works because dscmdWorkspace() records no steps. The same node pointer
        // is read again after the undo, so disabling must change the node in place and not replace
        // it.
        QCOMPARE(e.doc().operationStack().count(), 1);
        QCOMPARE(e.doc().operationStack().undoText(), title);
        e.doc().operationStack().undo();
        QVERIFY(rivers->isEnabled());
    }

    // Delete Feature Types: names shared by two readers carry their dataset; feature types inside a
    // collapsed bookmark are not offered; the chosen ones go as one step.
    void deleteFeatureTypes()
    {
        EditorFixture e;
        QVERIFY(e.ok);
        e.window()->superView()->setActiveDocument(e.doc().mainDocument());
        TLMainDoc* doc = e.doc().mainDocument();
        dscmdWorkspace(doc);
        TLRecordNode* rivers = doc->recordNodeMgr()->findNode(QStringLiteral("CSV_1"), QStringLiteral("rivers"));
        // Moves the node away from the others, which lie between x 0 and 400, so that the bookmark
        // placed next surrounds this one alone: it spans 1900 to 2700 across and 1900 to 2500
        // down.
        rivers->setLocation(QPointF(2000, 2000));
        TLBookmarkNode* mark = doc->addBookmark(QStringLiteral("Hidden"), QRectF(1900, 1900, 800, 600));
        dscmdCollapse(e, mark, rivers);
        QVERIFY(rivers->inCollapsedContainer());
        // Both labels are built the way the dialog is expected to build them, name first and then
        // the dataset's description in brackets. The description is asked from the document, so
        // the test does not fix its wording.
        const QString first = QStringLiteral("roads [%1]").arg(doc->keywordDescription(QStringLiteral("CSV_1"), true, -1));
        const QString second = QStringLiteral("roads [%1]").arg(doc->keywordDescription(QStringLiteral("CSV_2"), true, -1));
        const QString title = QStringLiteral("Delete Reader Feature Types");
        // Read after the collapse, which runs as a command of its own and may have added to the
        // stack. The deletion is then measured as exactly one step more.
        const int steps = e.doc().operationStack().count();
        answerListDialog(title, {{second, QStringLiteral("Yes")}});
        refreshedCommand(e, QStringLiteral("ReadersRemoveFeatureTypes"))->trigger();
        QStringList offered = dscmdOffered(title);
        offered.sort();
        QCOMPARE(offered, (QStringList{first, second}));
        QCOMPARE(doc->recordNodeMgr()->getCount(QStringLiteral("CSV_2")), 0);
        // CSV_1 keeps two feature types: its own "roads", which was offered but not ticked, and
        // the hidden "rivers", which was not offered.
        QCOMPARE(doc->recordNodeMgr()->getCount(QStringLiteral("CSV_1")), 2);
        QCOMPARE(e.doc().operationStack().count(), steps + 1);
        QCOMPARE(e.doc().operationStack().undoText(), title);
        e.doc().operationStack().undo();
        QCOMPARE(doc->recordNodeMgr()->getCount(QStringLiteral("CSV_2")), 1);
    }

    // Every feature type of the side inside collapsed bookmarks, or none at all: an error box says so
    // and nothing changes.
    void nothingToDeleteSaysSo_data()
    {
        QTest::addColumn<bool>("collapsed");
        QTest::addColumn<QString>("text");
        // The texts are compared in full with what the error box shows, so the spelling and the
        // double space are part of the expectation.
        QTest::newRow("all in a collapsed bookmark") << true
            << "No features types to delete.  All features types are within collapsed bookmarks";
        QTest::newRow("no feature types") << false << "No feature types in document";
    }
    void nothingToDeleteSaysSo()
    {
        QFETCH(bool, collapsed);
        QFETCH(QString, text);
        EditorFixture e;
        QVERIFY(e.ok);
        e.window()->superView()->setActiveDocument(e.doc().mainDocument());
        TLMainDoc* doc = e.doc().mainDocument();
        // The writer is added in both rows. Triggering a disabled QAction does nothing, so the
        // command has to be enabled for a writer without feature types too, or the second row
        // would never see its error box.
        doc->addWriter(QStringLiteral("CSV"), QStringLiteral("/d/out.csv"), QStringLiteral("CSV_3"));
        if (collapsed) {
            TLRecordNode* out = doc->addFeatureType(QStringLiteral("CSV_3"), QStringLiteral("out"), QPointF(0, 0));
            TLBookmarkNode* mark = doc->addBookmark(QStringLiteral("Hidden"), QRectF(-100, -100, 800, 600));
            dscmdCollapse(e, mark, out);
            QVERIFY(out->inCollapsedContainer());
        }
        const int steps = e.doc().operationStack().count();
        QZYVInteraction::pushAnswer(text, QStringLiteral("Ok"));
        refreshedCommand(e, QStringLiteral("WritersRemoveFeatureTypes"))->trigger();
        QCOMPARE(QZYVInteraction::last().kind, QStringLiteral("error"));
        QCOMPARE(QZYVInteraction::last().text, text);
        QCOMPARE(doc->recordNodeMgr()->getCount(QStringLiteral("CSV_3")), collapsed ? 1 : 0);
        QCOMPARE(e.doc().operationStack().count(), steps);
    }

    // Delete Readers: the ticked readers go with their feature types as one step; its text names the
    // reader when only one was offered, else it is the title, however many were ticked.
    void deleteDatasetsNamesItsStep_data()
    {
        QTest::addColumn<bool>("twoReaders");
        QTest::addColumn<QString>("step");
        QTest::newRow("one offered") << false << "Delete Reader '%0'";
        QTest::newRow("two offered, one ticked") << true << "Delete Readers";
    }
    void deleteDatasetsNamesItsStep()
    {
        QFETCH(bool, twoReaders);
        QFETCH(QString, step);
        EditorFixture e;
        QVERIFY(e.ok);
        e.window()->superView()->setActiveDocument(e.doc().mainDocument());
        TLMainDoc* doc = e.doc().mainDocument();
        dscmdWorkspace(doc);
        // Removed directly on the document and not by the command under test, so it leaves no step
        // and the count of 1 below still belongs to the deletion alone.
        if (!twoReaders)
            doc->removeDatasetWithKeyword(QStringLiteral("CSV_2"));
        // Taken before the command runs, because the keyword's dataset is gone afterwards and the
        // description is still needed for the expected step text.
        const QString description = doc->keywordDescription(QStringLiteral("CSV_1"), true, -1);
        answerListDialog(QStringLiteral("Delete Readers"), {{description, QStringLiteral("Yes")}});
        refreshedCommand(e, QStringLiteral("ReadersRemoveReader"))->trigger();
        QCOMPARE(dscmdOffered(QStringLiteral("Delete Readers")).size(), twoReaders ? 2 : 1);
        QVERIFY(!doc->datasetMgr(QStringLiteral("CSV_1")));
        QCOMPARE(doc->recordNodeMgr()->getCount(QStringLiteral("CSV_1")), 0);
        // CSV_2 exists afterwards only in the row that kept it: there it was offered but not
        // ticked and must survive, while in the other row it was removed beforehand.
        QCOMPARE(bool(doc->datasetMgr(QStringLiteral("CSV_2"))), twoReaders);
        QCOMPARE(e.doc().operationStack().count(), 1);
        // QString::arg() fills the lowest numbered marker, here %0, so a description of X would
        // give "Delete Reader 'X'". The other row has no marker, and calling arg() on it would
        // print a warning and change nothing.
        QCOMPARE(e.doc().operationStack().undoText(), step.contains(QLatin1String("%0")) ? step.arg(description) : step);
        e.doc().operationStack().undo();
        QVERIFY(doc->datasetMgr(QStringLiteral("CSV_1")));
        QCOMPARE(doc->recordNodeMgr()->getCount(QStringLiteral("CSV_1")), 2);
    }

    void updateFeatureTypesFromData_data();
    void updateFeatureTypesFromData();
    void updateOffersEachOfEqualLabels();
};

// Update Feature Types of a reader from a CSV: the chosen feature type's own attributes become the
// file's columns (a format attribute stays), one step that undoes to the former attributes and redoes
// without reading again; a dataset without a feature type of the name says so and changes nothing.
void TestDatasetSideCommands::updateFeatureTypesFromData_data()
{
    QTest::addColumn<QString>("featureType");
    QTest::addColumn<bool>("matches");
    // The dataset is a file called roads.csv, so the feature type "roads" finds its counterpart in
    // it and "rivers" does not.
    QTest::newRow("matching feature type") << "roads" << true;
    QTest::newRow("no matching feature type") << "rivers" << false;
}

void TestDatasetSideCommands::updateFeatureTypesFromData()
{
    QFETCH(QString, featureType);
    QFETCH(bool, matches);
    // Declared before the editor and therefore destroyed after it, so the file stays in place for
    // as long as the editor may read it.
    QTemporaryDir data;
    QFile csv(data.filePath(QStringLiteral("roads.csv")));
    QVERIFY(csv.open(QIODevice::WriteOnly));
    csv.write("id,name\n1,Main\n");
    // Closing flushes the buffered text to disk; the editor opens the file by its path and could
    // otherwise find it empty.
    csv.close();
    EditorFixture e;
    QVERIFY(e.ok);
    e.window()->superView()->setActiveDocument(e.doc().mainDocument());
    TLMainDoc* doc = e.doc().mainDocument();
    doc->addReader(QStringLiteral("CSV"), csv.fileName(), QStringLiteral("CSV_1"));
    TLRecordNode* node = doc->addFeatureType(QStringLiteral("CSV_1"), featureType, QPointF(0, 0));
    TLFeatureType* type = node->recordFeatureType();
    type->addAttribute({QStringLiteral("old"), QStringLiteral("varchar(5)"), QString(), QString()});
    // The second argument marks this one as a format attribute, the kind the update has to leave
    // alone, while "old" is the feature type's own and has to go.
    type->addAttribute({QStringLiteral("csv_line_number"), QStringLiteral("uint32"), QString(), QString()}, true);
    // Lists the attributes as "name:type", for example "old:varchar(5)", so that a changed type
    // shows up as well as a changed name. It holds the pointer and reads the live object on each
    // call, so the feature type must stay the same object through update, undo and redo.
    auto names = [type] {
        QStringList out;
        for (const TLAttribute* attribute : type->attributes())
            out << attribute->name() + QLatin1Char(':') + attribute->attributeDef().type;
        return out;
    };
    const QStringList before = names();
    const int steps = e.doc().operationStack().count();

    answerUpdateSource(csv.fileName());
    // An empty answer accepts the list as it is offered, so the matching row also shows that the
    // matching feature type is ticked from the start. The message box answer is queued beside it
    // for the row without a match.
    answerListDialog(QStringLiteral("Select Feature Types to Update"), {});
    QZYVInteraction::pushAnswer(QStringLiteral("No matching feature type(s)"), QStringLiteral("Ok"));
    QAction* update = refreshedCommand(e, QStringLiteral("UpdateFeatureTypes"));
    QVERIFY(update->isEnabled());
    update->trigger();
    QCOMPARE(QZYVInteraction::unexpected().size(), 0);
    if (!matches) {
        QCOMPARE(QZYVInteraction::last().text, QStringLiteral("No matching feature type(s) found in the selected dataset."));
        QCOMPARE(e.doc().operationStack().count(), steps);
        QCOMPARE(names(), before);
        return;
    }
    QCOMPARE(e.doc().operationStack().count(), steps + 1);
    QCOMPARE(e.doc().operationStack().undoText(), QStringLiteral("Update Feature Types"));
    const QStringList after = names();
    QVERIFY2(after.contains(QStringLiteral("csv_line_number:uint32")), qPrintable(after.join(' ')));
    QStringList own;
    // Cuts each entry at the first colon to keep the name only, since the types given to the new
    // columns are not what is checked here. Once the format attribute is taken out, the file's
    // columns must remain in the file's order and "old" must be missing.
    for (const QString& entry : after)
        own << entry.section(QLatin1Char(':'), 0, 0);
    own.removeAll(QStringLiteral("csv_line_number"));
    QCOMPARE(own, (QStringList{"id", "name"}));
    e.doc().operationStack().undo();
    QStringList restored = names();
    QStringList expected = before;
    // Undo is held to the same set of names and types but not to their order, so both lists are
    // sorted. Redo is compared unsorted and must give the same order as the first run.
    restored.sort();
    expected.sort();
    QCOMPARE(restored, expected);
    e.doc().operationStack().redo();
    QCOMPARE(names(), after);
}

// Two feature types of one reader under the same name (as a workspace file may hold them) show the same label: the list still offers each
// of them, and the one chosen is the one updated.
void TestDatasetSideCommands::updateOffersEachOfEqualLabels()
{
    QTemporaryDir data;
    QFile csv(data.filePath(QStringLiteral("roads.csv")));
    QVERIFY(csv.open(QIODevice::WriteOnly));
    csv.write("id,name\n1,Main\n");
    csv.close();
    EditorFixture e;
    QVERIFY(e.ok);
    e.window()->superView()->setActiveDocument(e.doc().mainDocument());
    TLMainDoc* doc = e.doc().mainDocument();
    doc->addReader(QStringLiteral("CSV"), csv.fileName(), QStringLiteral("CSV_1"));
    TLRecordNode* first = doc->addFeatureType(QStringLiteral("CSV_1"), QStringLiteral("roads"), QPointF(0, 0));
    // Added under another name and then renamed, which gives the reader two feature types called
    // "roads". The comparison after it makes sure setName() kept the name as given, since the rest
    // of the test depends on the clash.
    TLRecordNode* second = doc->addFeatureType(QStringLiteral("CSV_1"), QStringLiteral("other"), QPointF(0, 100));
    second->setName(QStringLiteral("roads"));
    QCOMPARE(second->name(), first->name());
    // Both start with the same single attribute, so at the end only the updated one can differ.
    for (TLRecordNode* node : {first, second})
        node->recordFeatureType()->addAttribute({QStringLiteral("old"), QStringLiteral("varchar(5)"), QString(), QString()});

    answerUpdateSource(csv.fileName());
    const QString label = QStringLiteral("roads [%1]").arg(doc->keywordDescription(QStringLiteral("CSV_1"), true, -1));
    // The second of two equal labels carries a number, as in "roads [...] (2)". The first is
    // answered No explicitly because it matches the file just as well and would otherwise stay
    // ticked and be updated too.
    const QString numbered = label + QStringLiteral(" (2)");
    answerListDialog(QStringLiteral("Select Feature Types to Update"), {{label, QStringLiteral("No")}, {numbered, QStringLiteral("Yes")}});
    refreshedCommand(e, QStringLiteral("UpdateFeatureTypes"))->trigger();
    QCOMPARE(QZYVInteraction::unexpected().size(), 0);
    QStringList offered = dscmdOffered(QStringLiteral("Select Feature Types to Update"));
    offered.sort();
    QCOMPARE(offered, (QStringList{label, numbered}));
    QCOMPARE(second->recordFeatureType()->attributeNames(), (QStringList{"id", "name"}));
    QCOMPARE(first->recordFeatureType()->attributeNames(), QStringList{QStringLiteral("old")});
    QCOMPARE(e.doc().operationStack().undoText(), QStringLiteral("Update Feature Types"));
}

// The class has Q_OBJECT in a .cpp file, so its moc output is included at the end, after the class
// is defined.
ZYV_TEST_MAIN(TestDatasetSideCommands)
#include "tst_datasetsidecommands.moc"
