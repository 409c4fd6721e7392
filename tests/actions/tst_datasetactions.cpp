/*
 * Runs the navigator's dataset actions against a small in-memory workspace and compares the model,
 * the action's own state and the undo stack afterwards. Questions and dialogs are answered through
 * QZYVInteraction, a queue shared by the whole process: a test pushes its answer first, then
 * triggers the action that asks. Tests that need a document build their own DatasetWorkspace, so
 * datasets and undo steps do not carry over from one to the next. A switch of a dataset is checked
 * twice, by the dataset's own flag and by the feature types that are still enabled.
 */
#include "actioncanvasfixture.h"

#include "actions/enabledisabledatasetaction.h"
#include "actions/modifyfeaturetypelistaction.h"
#include "actions/updatedatasetaction.h"
#include "uicore/parsabletext.h"
#include "widgets/qzyvinteraction.h"
#include "wsmodel/datasetmgr.h"
#include "wsmodel/tlbookmarknode.h"
#include "wsmodel/tlrecordnode.h"
#include "wsmodel/tlsuperdocoperationstack.h"

#include <QMenu>

namespace {

// Reader CSV_1 ("roads", "rivers"), writer CSV_2 ("out", which takes its schema from CSV_1).
struct DatasetWorkspace
{
    // Feature types name their dataset by keyword, so both datasets are added before them. None of
    // these calls leaves an undo step: schemaSourceWarning() still finds the stack at 0 after this
    // setup.
    DatasetWorkspace()
    {
        TLMainDoc* doc = main();
        doc->addReader(QStringLiteral("CSV"), QStringLiteral("/d/a.csv"), QStringLiteral("CSV_1"));
        doc->addWriter(QStringLiteral("CSV"), QStringLiteral("/d/out.csv"), QStringLiteral("CSV_2"));
        roads = doc->addFeatureType(QStringLiteral("CSV_1"), QStringLiteral("roads"), QPointF(0, 0));
        rivers = doc->addFeatureType(QStringLiteral("CSV_1"), QStringLiteral("rivers"), QPointF(0, 150));
        out = doc->addFeatureType(QStringLiteral("CSV_2"), QStringLiteral("out"), QPointF(400, 0));
    }
    TLMainDoc* main() { return doc.mainDocument(); }
    TLSuperDocOperationStack& stack() { return doc.operationStack(); }
    // The order is fixed as roads, rivers, out, so callers can compare whole lists. With the
    // writer disabled the result is {"roads", "rivers"}.
    QStringList enabled() const
    {
        QStringList names;
        for (const TLRecordNode* node : {roads, rivers, out})
            if (node->isEnabled())
                names << node->name();
        return names;
    }

    // Must stay declared before doc, which receives its address: members are built in declaration
    // order and destroyed in reverse, so the delegate outlives the document.
    ActionCanvasNotifierDelegate delegate;
    TLSuperDoc doc{&delegate};
    // Plain pointers to nodes created through the document; nothing here deletes them.
    TLRecordNode* roads = nullptr;
    TLRecordNode* rivers = nullptr;
    TLRecordNode* out = nullptr;
};

} // namespace

// The navigator's dataset actions: enabling and disabling a dataset with its feature types, the feature
// types a reader offers for reading, and what the update offers.
class TestDatasetActions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before every test function, so an unused answer or an old record from one
    // test cannot be taken for another's.
    void init() { QZYVInteraction::clear(); }

    // Outside a menu a check action (checked while disabled); in a menu a plain item saying what it does.
    void enableDisableForms()
    {
        DatasetWorkspace w;
        // The entry's text is expected with 50 as the third argument and the undo text further
        // down with -1, so the two descriptions are computed separately and need not be equal.
        const QString description = w.main()->keywordDescription(QStringLiteral("CSV_2"), true, 50);
        EnableDisableDatasetAction check(w.main(), QStringLiteral("CSV_2"), nullptr);
        QVERIFY(check.isCheckable());
        QVERIFY(!check.isChecked());
        QCOMPARE(check.text(), QStringLiteral("Disable '%1'").arg(description));
        QCOMPARE(check.toolTip(), check.text());
        check.trigger();
        QVERIFY(!w.main()->datasetEnabled(QStringLiteral("CSV_2")));
        QCOMPARE(w.stack().undoText(), QStringLiteral("Disable Writer '%1'")
                                           .arg(w.main()->keywordDescription(QStringLiteral("CSV_2"), true, -1)));
        QVERIFY(check.isChecked());
        QCOMPARE(check.text(), QStringLiteral("Enable '%1'").arg(description));
        QCOMPARE(w.enabled(), (QStringList{"roads", "rivers"}));

        QMenu menu;
        // Passing a menu as the last argument, instead of null, is what selects the plain form.
        // The dataset is disabled by now, so the new item starts with the "Enable" text.
        auto* item = new EnableDisableDatasetAction(w.main(), QStringLiteral("CSV_2"), &menu);
        QVERIFY(!item->isCheckable());
        QCOMPARE(item->text(), QStringLiteral("Enable '%1'").arg(description));
        item->trigger();
        QVERIFY(w.main()->datasetEnabled(QStringLiteral("CSV_2")));
        QCOMPARE(w.enabled(), (QStringList{"roads", "rivers", "out"}));
        // The first undo takes back the enabling done from the menu, the second the disabling done
        // by the check action, which leads back to the starting state.
        w.stack().undo();
        w.stack().undo();
        QVERIFY(w.main()->datasetEnabled(QStringLiteral("CSV_2")));
        QCOMPARE(w.enabled(), (QStringList{"roads", "rivers", "out"}));
    }

    // Disabling a reader that a writer's feature types take their schema from asks first: No leaves it
    // enabled and adds no step; Yes disables it with its feature types. Enabling never asks.
    void schemaSourceWarning()
    {
        DatasetWorkspace w;
        // This makes CSV_1 a schema source and so brings up the question. It must happen before
        // the reader is triggered.
        w.out->setSchemaSources({QStringLiteral("CSV_1")});
        // The action also accepts the id of a feature type and resolves it to the keyword of its
        // dataset, here out to CSV_2 and roads to CSV_1.
        EnableDisableDatasetAction action(w.main(), w.out->id(), nullptr);
        QCOMPARE(action.keyword(), QStringLiteral("CSV_2"));
        EnableDisableDatasetAction reader(w.main(), w.roads->id(), nullptr);
        QCOMPARE(reader.keyword(), QStringLiteral("CSV_1"));

        // The answer has to be queued before the trigger, because the question comes up while the
        // trigger is still running.
        QZYVInteraction::pushAnswer(QStringLiteral("Disabling Reader"), QStringLiteral("No"));
        reader.trigger();
        QCOMPARE(QZYVInteraction::records().size(), 1);
        QVERIFY(QZYVInteraction::last().text.contains(QStringLiteral("is used as schema source")));
        QVERIFY(w.main()->datasetEnabled(QStringLiteral("CSV_1")));
        // QAction flips a checkable action before its handler runs, so after "No" the tick has to
        // be put back for the action to match the dataset, which is still enabled.
        QVERIFY(!reader.isChecked());
        QCOMPARE(w.stack().count(), 0);

        QZYVInteraction::pushAnswer(QStringLiteral("Disabling Reader"), QStringLiteral("Yes"));
        reader.trigger();
        QVERIFY(!w.main()->datasetEnabled(QStringLiteral("CSV_1")));
        QCOMPARE(w.enabled(), QStringList{"out"});
        // Dropping the earlier records lets the empty list below prove that enabling itself asked
        // nothing.
        QZYVInteraction::clearRecords();
        reader.trigger();
        QVERIFY(QZYVInteraction::records().isEmpty());
        QCOMPARE(w.enabled(), (QStringList{"roads", "rivers", "out"}));
    }

    // A dataset served by the data-virtualization item is not switched.
    void dataVirtualizationDataset()
    {
        DatasetWorkspace w;
        w.doc.setDocumentType(TLSuperDoc::DataVirtualization);
        w.main()->addReader(TLMainDoc::kDataVirtualizationFormat, QString(), QStringLiteral("DV_1"));
        EnableDisableDatasetAction dv(w.main(), QStringLiteral("DV_1"), nullptr);
        QVERIFY(!dv.isEnabled());
        // The handler is called directly because trigger() does nothing on a disabled action. The
        // handler too must leave the dataset as it is.
        dv.onToggled(true);
        QVERIFY(w.main()->datasetEnabled(QStringLiteral("DV_1")));
        // A plain reader in the same document can still be switched, so the document type alone
        // does not decide.
        QVERIFY(EnableDisableDatasetAction(w.main(), QStringLiteral("CSV_1"), nullptr).isEnabled());
    }

    // Feature types in a collapsed bookmark: the model answers per dataset.
    void featureTypeInCollapsedBookmark()
    {
        DatasetWorkspace w;
        // The bookmark spans x from -100 to 250 while out sits at x = 400, which is why CSV_2 is
        // reported as outside even once the bookmark is collapsed.
        TLBookmarkNode* bookmark = w.main()->addBookmark(QStringLiteral("B"), QRectF(-100, 100, 350, 400));
        bookmark->updateContents();
        QVERIFY(bookmark);
        QVERIFY(!w.main()->featureTypeInCollapsedContainer(QStringLiteral("CSV_1")));
        bookmark->setCollapsed(true);
        QVERIFY(w.main()->featureTypeInCollapsedContainer(QStringLiteral("CSV_1")));
        QVERIFY(!w.main()->featureTypeInCollapsedContainer(QStringLiteral("CSV_2")));
    }

    // Without an active workspace there is nothing to update; the texts tell reader from writer.
    void updateTexts()
    {
        // The first argument alone picks the wording: the writer action is built with an empty
        // keyword and still gets its full texts.
        UpdateDatasetAction reader(true, QStringLiteral("CSV_1"), nullptr);
        QCOMPARE(reader.text(), QStringLiteral("&Update Reader..."));
        QCOMPARE(reader.statusTip(), QStringLiteral("Update existing reader"));
        QVERIFY(!reader.isEnabled());
        UpdateDatasetAction writer(false, QString(), nullptr);
        QCOMPARE(writer.text(), QStringLiteral("&Update Writer..."));
        QCOMPARE(writer.statusTip(), QStringLiteral("Update existing writer"));
    }

    // "Modify Feature Types List...": the names left ticked become the reader's fixed list, in one step;
    // answered dynamic, the list follows the workspace's feature types.
    void modifyFeatureTypesList()
    {
        DatasetWorkspace w;
        DatasetMgr* dataset = w.main()->datasetMgr(QStringLiteral("CSV_1"));
        // "lakes" exists only in this list and not as a node in the workspace. The list is then
        // made static, which gives the parameter the fixed value that undo has to restore later.
        dataset->saveModifiedFeatureTypesList({QStringLiteral("roads"), QStringLiteral("rivers"), QStringLiteral("lakes")},
                                              {QStringLiteral("roads"), QStringLiteral("rivers"), QStringLiteral("lakes")});
        dataset->makeFeatureTypesToReadStatic();
        const QString parameter = dataset->getFeatureTypesToReadParameterName();
        ModifyFeatureTypeListAction action(w.main(), dataset, parameter, nullptr);
        QCOMPARE(action.text(), QStringLiteral("&Modify Feature Types List..."));
        QZYVScriptedAnswer answer;
        answer.match = QStringLiteral("FeatureTypesToRead");
        answer.answer = QStringLiteral("Ok");
        // Only "lakes" is unticked; names left out of the script keep their tick. The accepted
        // list is stored as "rivers%roads", whereas undo restores the earlier order
        // "roads%rivers%lakes".
        answer.values.insert(QStringLiteral("lakes"), QStringLiteral("No"));
        QZYVInteraction::pushAnswer(answer);
        action.trigger();
        QVERIFY(QZYVInteraction::last().scripted);
        QCOMPARE(dataset->parameterGuiTypes().value(parameter).getConfig(), QStringLiteral("rivers%roads"));
        QCOMPARE(w.stack().undoText(), QStringLiteral("Modify Feature Types to Read"));
        w.stack().undo();
        QCOMPARE(dataset->parameterGuiTypes().value(parameter).getConfig(), QStringLiteral("roads%rivers%lakes"));

        // Assigning the map replaces it as a whole, so the "No" for "lakes" is gone, while the
        // match and the "Ok" answer are reused.
        answer.values = {{QStringLiteral("dynamic"), QStringLiteral("Yes")}};
        QZYVInteraction::pushAnswer(answer);
        action.trigger();
        QCOMPARE(dataset->parameterGuiTypes().value(parameter).getType(), DatasetMgr::kDynamicGuiTypeFeatureTypesToRead);

        // Cancelled: no step.
        const int steps = w.stack().count();
        QZYVInteraction::pushAnswer(QStringLiteral("FeatureTypesToRead"), QStringLiteral("Cancel"));
        action.trigger();
        QCOMPARE(QZYVInteraction::last().answer, QStringLiteral("Cancel"));
        // The count was taken after the earlier edits, so the cancelled run is compared with the
        // stack exactly as it found it.
        QCOMPARE(w.stack().count(), steps);
    }
};

// The moc output is included below because the Q_OBJECT class is defined in a source file and not
// in a header.
ZYV_TEST_MAIN(TestDatasetActions)
#include "tst_datasetactions.moc"
