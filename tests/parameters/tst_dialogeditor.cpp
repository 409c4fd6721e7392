/*
 * Runs transformer edits and upgrades against an in-memory TLSuperDoc, then checks the node, the
 * returned status and the undo stack. A dialog runs inside the editor call, so a test queues its
 * scripted answer first, calls TLDialogEditor, and only then looks at the results. Upgrades and
 * the floating-build update are also run directly as operations, without a dialog. Most tests
 * share the document and the Counter node that are built anew for each run. They usually end with
 * undo, and often redo, to show that one step holds the whole change.
 */
#include "zyvtest.h"
#include "zyvtesttransformer.h"
#include "zyvtestcatalogue.h"

#include "scriptedanswers.h"

#include "app/tlapp.h"
#include "catalogue/transformercfg.h"
#include "document/documentcontroller.h"
#include "catalogue/transformermgr.h"
#include "editors/updatealltofloating.h"
#include "operations/transformerupgradeoperation.h"
#include "parameters/tldialogeditor.h"
#include "parameters/tltransformeruicontext.h"
#include "uicore/version.h"
#include "widgets/qzyvinteraction.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocoperation.h"
#include "wsmodel/tlsuperdocoperationitem.h"
#include "wsmodel/tlsuperdocoperationmodel.h"
#include "wsmodel/tlsuperdocoperationstack.h"
#include "wsmodel/tlsuperdocrecoverymanager.h"
#include "wsmodel/tlfeatport.h"
#include "wsmodel/tlfeaturetype.h"
#include "wsmodel/tltransformernode.h"

#include <QDataStream>
#include <QFile>
#include <QPixmap>
#include <QTranslator>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Answers the next transformer dialog of `name` with `answer`, after setting `values`.
void answerTransformerDialog(const QString& name, const QVariantMap& values, const QString& answer = QStringLiteral("Ok"))
{
    // The dialog is found by its title, so "Counter" waits for "Edit 'Counter' Parameters". Every
    // node edited through this helper has the same type and name, so a new test with differing
    // ones must check which of the two the title shows.
    paramsfixture::answerDialog(QStringLiteral("Edit '%1' Parameters").arg(name), values, answer);
}

// Translates the Counter's count-attribute prompt in the transformer's own context only.
class CounterPromptTranslator : public QTranslator
{
public:
    // A QTranslator without a loaded file calls itself empty, and installTranslator() then returns
    // false and sends no LanguageChange event. The text here comes from code, so it has to say
    // otherwise.
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* sourceText, const char*, int) const override
    {
        // Both context and source text must match. The same prompt looked up under another context
        // stays untranslated, which is how the test tells that the label was looked up in the
        // transformer's own context.
        if (QLatin1String(context) == QLatin1String("transformers/Counter")
            && QLatin1String(sourceText) == QLatin1String("Count Attribute:"))
            return QStringLiteral("Zählattribut:");
        // A null string means "no translation here": Qt goes on to the next installed translator
        // and at last to the source text.
        return QString();
    }
};

} // namespace

// Qt Test calls init() and cleanup() around every test function and again for every data row, so
// no row sees nodes or undo steps left by another.
class TestDialogEditor : public QObject
{
    Q_OBJECT

private:
    // Owns the nodes and the undo stack; the TLTransformerNode pointers in the tests are borrowed
    // from it and end with it.
    std::unique_ptr<TLSuperDoc> superDoc_;
    // Borrowed from superDoc_. A test that deletes the node must also set this to null, as
    // contextOfDeletedTransformer() does.
    TLTransformerNode* counter_ = nullptr;

    // Valid only between init() and cleanup(). A test that makes its own TLSuperDoc must ask that
    // document for its stack instead.
    TLSuperDocOperationStack& stack() { return superDoc_->operationStack(); }

private slots:
    // Runs once, before the first init(), which needs Counter to be in the catalogue for its
    // isAvailable() check.
    void initTestCase() { zyvtest::loadCatalogue(); }
    void init()
    {
        // The interaction state is reached through static calls and so outlives a single test;
        // without this, answers one test left unused could meet the dialogs of the next.
        QZYVInteraction::clear();
        superDoc_ = std::make_unique<TLSuperDoc>();
        counter_ = superDoc_->mainDocument()->addTransformer(QStringLiteral("Counter"), QStringLiteral("Counter"));
        // A failed check in init() makes Qt Test skip the test function, so a missing catalogue
        // shows up here and not as a puzzling failure later.
        QVERIFY(counter_->isAvailable());
        // Starts the node at the current build, so that an edit has no older build to raise. Tests
        // about builds set their own number afterwards.
        counter_->setLastEditBuild(ui::core::kBuildNumber);
    }
    void cleanup()
    {
        counter_ = nullptr;
        superDoc_.reset();
    }

    // The undo text names what changed.
    void description_data()
    {
        // A label is given only where its count is 1, except in the last row; with higher counts
        // the text shows the number instead.
        QTest::addColumn<int>("values");
        QTest::addColumn<int>("annotations");
        QTest::addColumn<QString>("valueLabel");
        QTest::addColumn<QString>("annotationLabel");
        QTest::addColumn<QString>("expected");
        // Equal labels are merged into "Value and Annotations on"; the next row has the same
        // counts but different labels, and there each label is named.
        QTest::newRow("value and annotation of one parameter")
            << 1 << 1 << "Start Value" << "Start Value" << "Update Value and Annotations on 'Start Value' for 'T'";
        QTest::newRow("value and annotation of two") << 1 << 1 << "Start Value" << "Group By"
                                                     << "Update 'Start Value' and Annotations on 'Group By' for 'T'";
        QTest::newRow("several of both") << 3 << 2 << "" << "" << "Update 3 Parameters and 2 Annotations for 'T'";
        QTest::newRow("several values, one annotation")
            << 2 << 1 << "" << "Group By" << "Update 2 Parameters and Annotations on 'Group By' for 'T'";
        QTest::newRow("one annotation") << 0 << 1 << "" << "Group By" << "Update Annotations on 'Group By' for 'T'";
        QTest::newRow("annotations only") << 0 << 4 << "" << "" << "Update 4 Annotations for 'T'";
        QTest::newRow("one value, several annotations")
            << 1 << 2 << "Start Value" << "" << "Update 'Start Value' and 2 Annotations for 'T'";
        QTest::newRow("one value") << 1 << 0 << "Start Value" << "" << "Update 'Start Value' for 'T'";
        QTest::newRow("nothing") << 0 << 0 << "" << "" << "Update 0 Parameters for 'T'";
        // The count alone does not select the label form. With an empty label the text falls back
        // to the number, and that form has no singular: "1 Parameters".
        QTest::newRow("one value without a label") << 1 << 0 << "" << "" << "Update 1 Parameters for 'T'";
    }
    void description()
    {
        QFETCH(int, values);
        QFETCH(int, annotations);
        QFETCH(QString, valueLabel);
        QFETCH(QString, annotationLabel);
        QFETCH(QString, expected);
        // editDescription() is called on the class with plain values, so the wording is tested
        // without a dialog, node or document.
        QCOMPARE(TLDialogEditor::editDescription(values, annotations, valueLabel, annotationLabel, QStringLiteral("T")),
                 expected);
    }

    // An accepted edit is one step; its undo gives values and name back together, redo does them again.
    void editIsOneUndoStep()
    {
        // The name travels with the parameters under the key XFORMER_NAME. The dialog is still
        // addressed by the old name, since the new one applies only after OK.
        answerTransformerDialog(QStringLiteral("Counter"),
                                {{QStringLiteral("START_VALUE"), QStringLiteral("5")},
                                 {QStringLiteral("XFORMER_NAME"), QStringLiteral("Numberer")}});
        TLDialogEditor editor(nullptr);
        QCOMPARE(editor.editTransformerParameters(counter_, QString(), false), TLEditor::Accepted);
        QCOMPARE(QZYVInteraction::unexpected().size(), 0);
        QCOMPARE(counter_->name(), QStringLiteral("Numberer"));
        QCOMPARE(counter_->getParameterValue(QStringLiteral("START_VALUE")), QStringLiteral("5"));
        QCOMPARE(stack().count(), 1);
        // The name counts as a changed parameter, so START_VALUE and XFORMER_NAME make 2. The text
        // carries the name after the edit, "Numberer", not the one the dialog opened with.
        QCOMPARE(stack().undoText(), QStringLiteral("Update 2 Parameters for 'Numberer'"));
        QVERIFY(counter_->parmsEdited());
        // The dialog as accepted is the step's picture in the edit history.
        const QByteArray picture = stack().operation(0)->screenshotBuffer();
        // The buffer holds a QPixmap written through QDataStream, so it is read back the same way;
        // an empty or unreadable buffer would leave the pixmap null.
        QPixmap shown;
        QDataStream in(picture);
        in >> shown;
        QVERIFY(!shown.isNull());
        // The stack may have no model. Where it has one, its item 0 must carry the same bytes as
        // operation 0.
        if (stack().model())
            QCOMPARE(stack().model()->item(0)->screenshot(), picture);

        // A single undo has to restore both values, as the stack held only one step.
        stack().undo();
        QCOMPARE(counter_->name(), QStringLiteral("Counter"));
        QCOMPARE(counter_->getParameterValue(QStringLiteral("START_VALUE")), QStringLiteral("0"));
        // The identifier in the transformer's configuration is checked apart from the node's name,
        // because an undo that restored only one of them would leave the two out of step.
        QCOMPARE(counter_->transformerCfg()->getIdentifier(), QStringLiteral("Counter"));
        stack().redo();
        QCOMPARE(counter_->name(), QStringLiteral("Numberer"));
        QCOMPARE(counter_->getParameterValue(QStringLiteral("START_VALUE")), QStringLiteral("5"));
    }

    void oneValueNamesItsLabel()
    {
        answerTransformerDialog(QStringLiteral("Counter"), {{QStringLiteral("COUNT_ATTR"), QStringLiteral("n")}});
        TLDialogEditor editor(nullptr);
        QCOMPARE(editor.editTransformerParameters(counter_, QString(), false), TLEditor::Accepted);
        // With one change the text uses the parameter's prompt and not its key COUNT_ATTR. The
        // prompt "Count Attribute:" loses its colon on the way.
        QCOMPARE(stack().undoText(), QStringLiteral("Update 'Count Attribute' for 'Counter'"));

        // The label is the prompt in the user's language, from the transformer's own context.
        CounterPromptTranslator translator;
        // The translator is a local object. Should a QCOMPARE return before removeTranslator(),
        // the QTranslator destructor still takes it out of the application.
        QCoreApplication::installTranslator(&translator);
        // The value must differ from the "n" set above: an unchanged edit adds no step, and
        // undoText() would still show the English text of the first one.
        answerTransformerDialog(QStringLiteral("Counter"), {{QStringLiteral("COUNT_ATTR"), QStringLiteral("m")}});
        QCOMPARE(editor.editTransformerParameters(counter_, QString(), false), TLEditor::Accepted);
        QCoreApplication::removeTranslator(&translator);
        QCOMPARE(stack().undoText(), QStringLiteral("Update 'Zählattribut' for 'Counter'"));
    }

    // Refused, wrong or unchanged: nothing on the stack and the transformer as it was.
    void nothingToKeep_data()
    {
        // The status is carried as int and compared as int, so the enum needs no metatype
        // registration for the data table.
        QTest::addColumn<QVariantMap>("values");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("status");
        QTest::newRow("cancelled") << QVariantMap{{QStringLiteral("START_VALUE"), QStringLiteral("9")}} << "Cancel"
                                   << int(TLEditor::Cancelled);
        // The scripted "Ok" cannot press a disabled button, so the edit ends as Cancelled although
        // the answer asked for acceptance.
        QTest::newRow("not a number keeps OK disabled")
            << QVariantMap{{QStringLiteral("START_VALUE"), QStringLiteral("abc")}} << "Ok" << int(TLEditor::Cancelled);
        // Accepted tells how the dialog ended, not that something changed. A caller that wants to
        // know whether there is a new step has to look at the stack.
        QTest::newRow("accepted unchanged") << QVariantMap() << "Ok" << int(TLEditor::Accepted);
    }
    void nothingToKeep()
    {
        QFETCH(QVariantMap, values);
        QFETCH(QString, answer);
        QFETCH(int, status);
        answerTransformerDialog(QStringLiteral("Counter"), values, answer);
        TLDialogEditor editor(nullptr);
        QCOMPARE(int(editor.editTransformerParameters(counter_, QString(), false)), status);
        QCOMPARE(stack().count(), 0);
        QCOMPARE(counter_->getParameterValue(QStringLiteral("START_VALUE")), QStringLiteral("0"));
        QCOMPARE(counter_->name(), QStringLiteral("Counter"));
    }

    // An old transformer's edit sets its last-edit build to the current one; undo gives the old back.
    void editRaisesTheBuild()
    {
        // Replaces the current build that init() set; otherwise the edit would have nothing to
        // raise.
        counter_->setLastEditBuild(15000);
        answerTransformerDialog(QStringLiteral("Counter"), {{QStringLiteral("START_VALUE"), QStringLiteral("2")}});
        TLDialogEditor editor(nullptr);
        QCOMPARE(editor.editTransformerParameters(counter_, QString(), false), TLEditor::Accepted);
        QCOMPARE(counter_->lastEditBuild(), ui::core::kBuildNumber);
        stack().undo();
        // The build belongs to the same step as the value, so the undo that takes back START_VALUE
        // also returns 15000.
        QCOMPARE(counter_->lastEditBuild(), 15000);
    }

    // A transformer the catalogue lacks: an error box names its type and nothing changes.
    void unavailableTransformer()
    {
        // addTransformer() gives a node even for a type the catalogue does not know; isAvailable()
        // is what tells the two apart.
        TLTransformerNode* unknown =
            superDoc_->mainDocument()->addTransformer(QStringLiteral("NoSuchTransformer"), QStringLiteral("X"));
        QVERIFY(!unknown->isAvailable());
        // Queued before the call, because the error box appears inside
        // editTransformerParameters().
        QZYVInteraction::pushAnswer(QStringLiteral("NoSuchTransformer"), QStringLiteral("Ok"));
        TLDialogEditor editor(nullptr);
        QCOMPARE(editor.editTransformerParameters(unknown, QString(), false), TLEditor::Failed);
        QCOMPARE(QZYVInteraction::last().kind, QStringLiteral("error"));
        // The node is named "X", so finding "NoSuchTransformer" in the text shows that the box
        // speaks of the type and not of the node's name.
        QVERIFY(QZYVInteraction::last().text.contains(QStringLiteral("NoSuchTransformer")));
        QCOMPARE(stack().count(), 0);
    }

    // Builds up to 15178 become 15180, 15179 stays, undo gives every build back.
    void updateAllToFloating()
    {
        // The three nodes surround the limit: 15178 is the highest build that is changed, 15179
        // the lowest that is left alone, and 100 lies far below.
        TLTransformerNode* old = counter_;
        old->setLastEditBuild(15178);
        TLTransformerNode* kept = superDoc_->mainDocument()->addTransformer(QStringLiteral("Counter"), QStringLiteral("B"));
        kept->setLastEditBuild(15179);
        TLTransformerNode* older =
            superDoc_->mainDocument()->addTransformer(QStringLiteral("Counter"), QStringLiteral("C"));
        older->setLastEditBuild(100);
        // Not deleted or used here after execute(), which either puts the operation on the stack
        // or, as in the second run below, leaves it off. The description is set before that call.
        auto* op = new UpdateAllToFloating(*superDoc_);
        op->setDescription(QStringLiteral("Floating"));
        op->execute(false);
        // The target is the fixed number 15180 and not the current build, unlike a dialog edit,
        // which sets kBuildNumber.
        QCOMPARE(old->lastEditBuild(), 15180);
        QCOMPARE(kept->lastEditBuild(), 15179);
        QCOMPARE(older->lastEditBuild(), 15180);
        QCOMPARE(stack().count(), 1);
        stack().undo();
        QCOMPARE(old->lastEditBuild(), 15178);
        QCOMPARE(kept->lastEditBuild(), 15179);
        QCOMPARE(older->lastEditBuild(), 100);

        // Nothing old left: the step changes nothing and is not kept.
        stack().redo();
        // After the redo the builds are 15180, 15179 and 15180, none of them at or below 15178, so
        // this run finds no work. A kept step would raise the count to 2.
        auto* again = new UpdateAllToFloating(*superDoc_);
        again->setDescription(QStringLiteral("Floating again"));
        again->execute(false);
        QCOMPARE(stack().count(), 1);
    }

    // An upgrade with its dialog is one step: the newer version, its new port, values carried over;
    // undo gives the old version and ports back, redo the new ones; a refused dialog leaves it as it was.
    void upgradeIsOneStep_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::newRow("accepted") << "Ok";
        QTest::newRow("cancelled") << "Cancel";
    }
    void upgradeIsOneStep()
    {
        QFETCH(QString, answer);
        // The old state is made by hand: the version is set back to 1, the port that the upgrade
        // must bring is removed, and the value is stored under MERGE_ATTRS, the key the upgrade
        // has to carry over to MERGE_ATTRIBUTES.
        TLTransformerNode* clipper =
            superDoc_->mainDocument()->addTransformer(QStringLiteral("Clipper"), QStringLiteral("Clipper"));
        clipper->setVersion(1);
        clipper->removeFeatureType(clipper->featureType(QStringLiteral("<REJECTED>"), TLObjProps::OutputPort));
        clipper->setParameterValue(QStringLiteral("MERGE_ATTRS"), QStringLiteral("Yes"));
        // No values are set, so whatever differs after "Ok" comes from the upgrade itself and not
        // from the dialog.
        answerTransformerDialog(QStringLiteral("Clipper"), {}, answer);
        TLDialogEditor editor(nullptr);
        const TLEditor::EditTransformerStatus status = editor.upgradeTransformer(clipper);
        // On refusal the version and the ports must both be as before, with no step on the stack.
        // The row ends here, since the checks below assume an accepted upgrade.
        if (answer == QLatin1String("Cancel")) {
            QCOMPARE(status, TLEditor::Cancelled);
            QCOMPARE(clipper->version(), 1);
            QCOMPARE(stack().count(), 0);
            QVERIFY(!clipper->featureType(QStringLiteral("<REJECTED>"), TLObjProps::OutputPort));
            return;
        }
        QCOMPARE(status, TLEditor::Accepted);
        // The upgrade goes straight from version 1 to 3, and the undo text names these two ends
        // only.
        QCOMPARE(clipper->version(), 3);
        // "Yes" was stored under the old key, so reading it under the new one shows that the value
        // was moved and not reset to a default.
        QCOMPARE(clipper->getParameterValue(QStringLiteral("MERGE_ATTRIBUTES")), QStringLiteral("Yes"));
        QVERIFY(clipper->featureType(QStringLiteral("<REJECTED>"), TLObjProps::OutputPort));
        QCOMPARE(stack().count(), 1);
        QCOMPARE(stack().undoText(), QStringLiteral("Upgrade 'Clipper' Transformer from 'Clipper' version 1 to 'Clipper' "
                                                    "version 3"));
        stack().undo();
        QCOMPARE(clipper->version(), 1);
        QVERIFY(!clipper->featureType(QStringLiteral("<REJECTED>"), TLObjProps::OutputPort));
        stack().redo();
        QCOMPARE(clipper->version(), 3);
        QVERIFY(clipper->featureType(QStringLiteral("<REJECTED>"), TLObjProps::OutputPort));
    }

    // Several transformers upgraded as one step; refused ones are left out of it.
    void upgradeSeveral()
    {
        // The nodes start at different versions, 1 and 2, so the undo below shows that each gets
        // back its own version and not a common one.
        TLTransformerNode* a = superDoc_->mainDocument()->addTransformer(QStringLiteral("Clipper"), QStringLiteral("A"));
        TLTransformerNode* b = superDoc_->mainDocument()->addTransformer(QStringLiteral("Clipper"), QStringLiteral("B"));
        a->setVersion(1);
        b->setVersion(2);
        TLDialogEditor editor(nullptr);
        // No dialog answer is queued, and both upgrades are still accepted. Each result is a pair
        // whose second member is the status.
        const auto statuses = editor.upgradeTransformers({a, b});
        QCOMPARE(statuses.size(), std::size_t(2));
        QCOMPARE(statuses[0].second, TLEditor::Accepted);
        QCOMPARE(statuses[1].second, TLEditor::Accepted);
        QCOMPARE(a->version(), 3);
        QCOMPARE(b->version(), 3);
        // Two nodes changed but the count is 1, so one undo reverts both; the text then names no
        // single transformer.
        QCOMPARE(stack().count(), 1);
        QCOMPARE(stack().undoText(), QStringLiteral("Upgrade Multiple Transformers"));
        stack().undo();
        QCOMPARE(a->version(), 1);
        QCOMPARE(b->version(), 2);
    }

    // Renamed ports keep their links under the new names and are reported; undo gives the old ports
    // and links back.
    void upgradeFollowsRenamedPorts()
    {
        // Builds the chain Before, Tester, After, with one link on each side of a version 1
        // Tester, so that an input and an output rename can both be followed.
        TLMainDoc* main = superDoc_->mainDocument();
        TLTransformerNode* tester = zyvtest::catalogueTransformer(main, QStringLiteral("Tester"), QStringLiteral("Tester"), 1);
        TLTransformerNode* before = zyvtest::catalogueTransformer(main, QStringLiteral("Counter"), QStringLiteral("Before"));
        main->addFeatureLink(before->featureType(QStringLiteral("OUTPUT"), TLObjProps::OutputPort)->port()->id(),
                             tester->featureType(QStringLiteral("IN"), TLObjProps::InputPort)->port()->id());
        TLTransformerNode* after = zyvtest::catalogueTransformer(main, QStringLiteral("Counter"), QStringLiteral("After"));
        main->addFeatureLink(tester->featureType(QStringLiteral("TRUE"), TLObjProps::OutputPort)->port()->id(),
                             after->featureType(QStringLiteral("INPUT"), TLObjProps::InputPort)->port()->id());
        // Filled by the callback while execute() runs, so it can be read right after that call.
        TLUpgradeFeatureTypeMapping reported;
        (new TransformerUpgradeOperation(tester, [&reported](unsigned long long, const TLUpgradeFeatureTypeMapping& m) {
            reported = m;
        }))->execute(false);
        QCOMPARE(tester->version(), 2);
        // The whole input map is compared, so an extra entry would fail too; for the outputs only
        // the entry for TRUE is looked at.
        QCOMPARE(reported.inputs, (QMap<QString, QString>{{QStringLiteral("IN"), QStringLiteral("INPUT")}}));
        QCOMPARE(reported.outputs.value(QStringLiteral("TRUE")), QStringLiteral("PASSED"));
        TLFeatureType* input = tester->featureType(QStringLiteral("INPUT"), TLObjProps::InputPort);
        TLFeatureType* passed = tester->featureType(QStringLiteral("PASSED"), TLObjProps::OutputPort);
        // Checked before the ports are used below, since a port that did not get its new name
        // would give a null pointer.
        QVERIFY(input && passed);
        // One connection on each side means that the link moved with its port and was neither
        // dropped nor doubled.
        QCOMPARE(input->port()->connectedPorts().size(), 1);
        QCOMPARE(passed->port()->connectedPorts().size(), 1);
        stack().undo();
        QVERIFY(tester->featureType(QStringLiteral("IN"), TLObjProps::InputPort));
        QCOMPARE(tester->featureType(QStringLiteral("TRUE"), TLObjProps::OutputPort)->port()->connectedPorts().size(), 1);
    }

    // Ports the stated renames do not cover: an input's earlier name leads to its current name, a name
    // in other letter case to the port of that name, an input that went hands its links to the first
    // input; an output that went loses its links.
    void upgradeMatchesPortsWithoutRenames()
    {
        // Here Tester is given four ports its definition lacks: inputs IN and GONE, outputs passed
        // and LOST, each with one link. The upgrade then has to find a place for each link or drop
        // it.
        TLMainDoc* main = superDoc_->mainDocument();
        TLTransformerNode* tester = zyvtest::catalogueTransformer(main, QStringLiteral("Tester"), QStringLiteral("Tester"));
        // Takes the output first and the input second; addFeatureLink() wants the ids of the
        // ports, not the feature types.
        auto link = [main](TLFeatureType* from, TLFeatureType* to) { main->addFeatureLink(from->port()->id(), to->port()->id()); };
        TLTransformerNode* before = zyvtest::catalogueTransformer(main, QStringLiteral("Counter"), QStringLiteral("Before"));
        TLTransformerNode* after = zyvtest::catalogueTransformer(main, QStringLiteral("Counter"), QStringLiteral("After"));
        TLFeatureType* source = before->featureTypes(TLObjProps::OutputPort).first();
        TLFeatureType* sink = after->featureTypes(TLObjProps::InputPort).first();
        link(source, tester->addFeatureType(QStringLiteral("IN"), TLObjProps::InputPort));
        TLTransformerNode* other = zyvtest::catalogueTransformer(main, QStringLiteral("Counter"), QStringLiteral("Other"));
        link(other->featureTypes(TLObjProps::OutputPort).first(),
             tester->addFeatureType(QStringLiteral("GONE"), TLObjProps::InputPort));
        link(tester->addFeatureType(QStringLiteral("passed"), TLObjProps::OutputPort), sink);
        // The second link into sink. It starts with 2 links, one from passed and one from LOST,
        // and should keep only the first.
        link(tester->addFeatureType(QStringLiteral("LOST"), TLObjProps::OutputPort), sink);
        // Upgrading to a copy of the node's own configuration leaves no version change and no
        // stated renames, so only the matching rules are at work. The test owns the copy and
        // passes a bare pointer; it lives until the function ends, past the undo and redo below.
        const std::unique_ptr<TransformerCfg> same = tester->transformerCfg()->clone();
        TLUpgradeFeatureTypeMapping reported;
        // An empty mapping alone could not tell "not called" from "called with nothing", hence the
        // separate flag.
        bool called = false;
        (new TransformerUpgradeOperation(
             tester, [&](unsigned long long, const TLUpgradeFeatureTypeMapping& m) { reported = m, called = true; },
             same.get()))
            ->execute(false);
        QVERIFY(!called); // nothing renamed by the catalogue
        // Of INPUT, IN and GONE only INPUT remains. Its 2 links are the one from Before, which
        // came by the earlier name IN, and the one from Other, which came because GONE matches
        // nothing and INPUT is the first input.
        QCOMPARE(tester->featureTypes(TLObjProps::InputPort).size(), 1);
        QCOMPARE(tester->featureType(QStringLiteral("INPUT"), TLObjProps::InputPort)->port()->connectedFeatureLinks().size(), 2);
        QVERIFY(!tester->featureType(QStringLiteral("passed"), TLObjProps::OutputPort));
        QCOMPARE(tester->featureType(QStringLiteral("PASSED"), TLObjProps::OutputPort)->port()->connectedFeatureLinks().size(), 1);
        QVERIFY(!tester->featureType(QStringLiteral("LOST"), TLObjProps::OutputPort));
        // Down from 2 to 1: the link of passed went over to PASSED, while the one of LOST
        // disappeared with its port.
        QCOMPARE(sink->port()->connectedFeatureLinks().size(), 1);
        stack().undo();
        QVERIFY(tester->featureType(QStringLiteral("GONE"), TLObjProps::InputPort));
        QCOMPARE(sink->port()->connectedFeatureLinks().size(), 2);
        // Before the upgrade INPUT had no links, so undo must hand both back to IN and GONE
        // instead of leaving copies here.
        QCOMPARE(tester->featureType(QStringLiteral("INPUT"), TLObjProps::InputPort)->port()->connectedFeatureLinks().size(), 0);
        stack().redo();
        QCOMPARE(tester->featureType(QStringLiteral("INPUT"), TLObjProps::InputPort)->port()->connectedFeatureLinks().size(), 2);
    }

    // A name that followed the old type follows the new one.
    void renameAfterTypeChange_data()
    {
        QTest::addColumn<QString>("identifier");
        QTest::addColumn<QString>("expected");
        // "Kept" as the expected value means that the node's own identifier was left alone.
        QTest::newRow("the type") << "Counter" << "Clipper";
        QTest::newRow("the type in other case") << "COUNTER" << "Clipper";
        // The number survives the change of type: Counter_3 gives Clipper_3. Without the
        // underscore, as in the next row, the identifier counts as one the user chose.
        QTest::newRow("numbered") << "Counter_3" << "Clipper_3";
        QTest::newRow("number without underscore") << "Counter3" << "Kept";
        QTest::newRow("own name") << "Numbers" << "Kept";
    }
    void renameAfterTypeChange()
    {
        QFETCH(QString, identifier);
        QFETCH(QString, expected);
        TLTransformerNode* clipper =
            superDoc_->mainDocument()->addTransformer(QStringLiteral("Clipper"), QStringLiteral("Kept"));
        // Set explicitly, so the rows expecting "Kept" do not depend on what addTransformer() put
        // into the configuration.
        clipper->transformerCfg()->setIdentifier(QStringLiteral("Kept"));
        std::unique_ptr<TransformerCfg> old = TransformerMgr::instance().getTransformerCopy(QStringLiteral("Counter"), -1);
        old->setIdentifier(identifier);
        // Called on the class, with no operation or undo step. The old configuration supplies both
        // the former type and the former identifier, and the result goes into the new node's
        // configuration.
        TransformerUpgradeOperation::renameTransformer(clipper, old.get());
        QCOMPARE(clipper->transformerCfg()->getIdentifier(), expected);
    }

    // A scripted edit of a workspace under its controller: one entry in the history, and the saved file
    // holds the new value and name.
    void editReachesTheSavedWorkspace()
    {
        // Built in the order of dependence: the application first, then the controller, then the
        // document that is given the controller. This document is separate from superDoc_, which
        // stays untouched.
        auto app = std::make_unique<TLApp>();
        app->commandLineInfo().parseCommandLine({QStringLiteral("zyvtrellan")});
        auto controller = std::make_unique<DocumentController>();
        auto doc = std::make_unique<TLSuperDoc>(controller.get());
        TLTransformerNode* node = doc->mainDocument()->addTransformer(QStringLiteral("Counter"), QStringLiteral("Counter"));
        answerTransformerDialog(QStringLiteral("Counter"),
                                {{QStringLiteral("START_VALUE"), QStringLiteral("41")},
                                 {QStringLiteral("XFORMER_NAME"), QStringLiteral("Tally")}});
        TLDialogEditor editor(nullptr);
        QCOMPARE(editor.editTransformerParameters(node, QString(), false), TLEditor::Accepted);
        // Asks this document's own stack, as stack() would report on superDoc_.
        QCOMPARE(doc->operationStack().count(), 1);
        // Declared before the QFile, so the file is destroyed and closed first and the directory
        // can then be removed with its content.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("edited.zqw"));
        QVERIFY(controller->save(path));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The search below works on plain text, so it relies on the name and the value being
        // written readably in the saved file.
        const QString text = QString::fromUtf8(file.readAll());
        QVERIFY(text.contains(QStringLiteral("Tally")));
        QVERIFY(text.contains(QStringLiteral("41")));
        QCOMPARE(QZYVInteraction::unexpected().size(), 0);
        // Has to come before doc.reset(), because the manager is reached through the document.
        doc->recoveryManager().unlink();
        // The document was built with a bare pointer to the controller, so it goes first; the
        // application outlives both and ends with the function.
        doc.reset();
        controller.reset();
    }

    // The context answers empty once its transformer is gone.
    void contextOfDeletedTransformer()
    {
        TLTransformerUIContext context(counter_);
        // The live answers are checked first, so that the empty ones after the deletion mean
        // something: an always empty context would fail here.
        QVERIFY(context.xformCfg());
        QCOMPARE(context.transformerName(), QStringLiteral("Counter"));
        QCOMPARE(context.getInputTags(), QStringList{QStringLiteral("INPUT")});
        superDoc_->mainDocument()->deleteObject(counter_->id());
        // deleteObject() ends the node, so the fixture's pointer must not be used again.
        counter_ = nullptr;
        // The context has to notice the deletion by itself, as nothing here tells it. After that
        // each query gives null, false or an empty list instead of reaching for the node.
        QVERIFY(!context.node());
        QVERIFY(!context.xformCfg());
        QVERIFY(!context.isPortConnected(QStringLiteral("INPUT")));
        QVERIFY(context.getAttributeListByPort(QStringLiteral("INPUT")).isEmpty());
        QVERIFY(context.getInputTags().isEmpty());
        QVERIFY(context.getSourceAttrs().isEmpty());
    }
};

// The Q_OBJECT class is defined in a .cpp, so the moc file is included below it; without that
// include its meta-object code would be missing at link time.
ZYV_TEST_MAIN(TestDialogEditor)
#include "tst_dialogeditor.moc"
