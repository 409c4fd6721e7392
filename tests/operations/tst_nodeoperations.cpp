/*
 * Checks the steps that work on single nodes: stacking order, the anchor of an annotation,
 * renaming and describing, and small switches such as colour, word wrap, feature-type order,
 * visibility and bookmark pick-up. The tests set up a new TLSuperDoc, bring the object into a
 * known state, run an operation with execute(false), and then compare the state after do and undo,
 * in several tests after redo as well. A step that changes nothing must leave the operation stack
 * empty. Sizes that follow the text depend on a setting in the shared SettingsManager instance,
 * which outlives a single test.
 */
#include "zyvtest.h"

#include "opsfixture.h"

#include "operations/bookmarkpickupdropoperation.h"
#include "operations/clearfeaturetypeorderoperation.h"
#include "operations/commentattachdetachoperation.h"
#include "operations/commentsetpropertiesoperation.h"
#include "operations/commentsetwordwrapoperation.h"
#include "operations/nodemovezorderoperation.h"
#include "operations/reorderfeaturetypeoperation.h"
#include "operations/showhidenodeclassesoperation.h"
#include "operations/tlobjectrenameoperation.h"
#include "uicore/settingsmanager.h"
#include "widgets/tlsettingsmgr.h"
#include "wsmodel/recordnodemgr.h"
#include "wsmodel/tlmodelerror.h"
#include "wsmodel/tlrecordnode.h"
#include "wsmodel/tlannotationnode.h"
#include "wsmodel/tlbookmarknode.h"
#include "wsmodel/tlfeaturetype.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocoperationstack.h"
#include "wsmodel/tltransformernode.h"

#include <QScopeGuard>
#include <QSettings>

#include <functional>
#include <memory>

using namespace opsfixture;

// All tests here are driven by rows. QFETCH finds a column by its name and type, so a column
// renamed or retyped in a _data slot needs the same change in its test.
class TestNodeOperations : public QObject
{
    Q_OBJECT

private slots:
    void zOrder_data();
    void zOrder();
    void attachDetach_data();
    void attachDetach();
    void familySteps_data();
    void familySteps();
    void rename_data();
    void rename();
    void renameRestores_data();
    void renameRestores();
    void undoKeepsStoredGeometry_data();
    void undoKeepsStoredGeometry();
};

void TestNodeOperations::zOrder_data()
{
    QTest::addColumn<bool>("toFront");
    QTest::newRow("to the front") << true;
    QTest::newRow("to the back") << false;
}

// Three nodes moved together get one z value beyond every other node; undo gives each its own back.
void TestNodeOperations::zOrder()
{
    QFETCH(bool, toFront);
    TLSuperDoc sd;
    TLDoc* doc = sd.mainDocument();
    QList<TLTransformerNode*> nodes;
    for (int i = 0; i < 4; ++i) {
        nodes.append(node(doc, QStringLiteral("N%1").arg(i), i * 200));
        // The z values become -4, -1, 2 and 5, all different, so undo cannot pass by giving the
        // three moved nodes a common value.
        nodes.last()->setZValue(i * 3 - 4);
    }
    // The last node, at z 5, is left out of the step and serves as the mark the others have to
    // pass.
    const QList<unsigned long long> ids{nodes[0]->id(), nodes[1]->id(), nodes[2]->id()};
    auto* op = new NodeMoveZOrderOperation(doc, ids, toFront);
    op->setDescription(QStringLiteral("Order"));
    op->execute(false);
    const double z = nodes[0]->zValue();
    QCOMPARE(nodes[1]->zValue(), z);
    QCOMPARE(nodes[2]->zValue(), z);
    QVERIFY(toFront ? z > nodes[3]->zValue() : z < nodes[3]->zValue());
    sd.operationStack().undoLast();
    // The cast is needed because QCOMPARE wants both sides to have the same type and zValue() is a
    // double.
    for (int i = 0; i < 3; ++i)
        QCOMPARE(nodes[i]->zValue(), double(i * 3 - 4));
}

void TestNodeOperations::attachDetach_data()
{
    QTest::addColumn<QString>("start"); // the annotation's anchor before: "A", "B" or ""
    QTest::addColumn<QString>("to"); // the anchor asked for
    // Whether the step also moves the annotation next to its new anchor.
    QTest::addColumn<bool>("place");
    QTest::addColumn<bool>("noOp");
    QTest::addColumn<QPointF>("location"); // where the annotation stands after the do
    // Placing is asked for as well, but with the anchor unchanged the annotation must not move
    // either.
    QTest::newRow("the anchor it has: no-op") << "A"
                                              << "A" << true << true << QPointF(500, 500);
    QTest::newRow("detach, not placed: stays") << "A"
                                               << "" << false << false << QPointF(500, 500);
    QTest::newRow("attach, not placed: stays") << ""
                                               << "B" << false << false << QPointF(500, 500);
    // The expected y is 50: the annotation is 40 high and hangs down from its location, so its
    // lower edge is at 10, which leaves 10 above B's location at y 0. The x is that of B.
    QTest::newRow("attach next to it without a canvas: above it") << ""
                                                                  << "B" << true << false << QPointF(200, 0 + 10 + 40);
}

// An annotation at (500, 500), 40 high; A at (0, 0), B at (200, 0). Undo gives the anchor and the place
// back.
void TestNodeOperations::attachDetach()
{
    QFETCH(QString, start);
    QFETCH(QString, to);
    QFETCH(bool, place);
    QFETCH(bool, noOp);
    QFETCH(QPointF, location);
    TLSuperDoc sd;
    TLDoc* doc = sd.mainDocument();
    TLTransformerNode* a = node(doc, "A", 0);
    TLTransformerNode* b = node(doc, "B", 200);
    // Any name other than A or B, the empty one included, gives INVALID_ID, which stands for
    // having no anchor.
    auto idOf = [&](const QString& name) {
        return name == QLatin1String("A") ? a->id() : name == QLatin1String("B") ? b->id() : TLObject::INVALID_ID;
    };
    TLAnnotationNode* note = doc->addAnnotation(QStringLiteral("note"), idOf(start));
    // Location and size are set after the annotation is created with its anchor, so the start is
    // (500, 500) wherever addAnnotation put it.
    note->setLocation(QPointF(500, 500));
    // The height is negative because y grows upwards and the box extends down from its location.
    note->setSize(QSizeF(100, -40));
    auto* op = new CommentAttachDetachOperation(doc, note->id(), idOf(to), place);
    op->setDescription(QStringLiteral("Attach"));
    op->execute(false);
    QCOMPARE(sd.operationStack().count(), noOp ? 0 : 1);
    QCOMPARE(note->anchorID(), idOf(noOp ? start : to));
    QCOMPARE(note->location(), location);
    // A no-op has left nothing on the stack to undo.
    if (noOp)
        return;
    sd.operationStack().undoLast();
    QCOMPARE(note->anchorID(), idOf(start));
    QCOMPARE(note->location(), QPointF(500, 500));
}

void TestNodeOperations::rename_data()
{
    QTest::addColumn<QString>("target"); // "T" a transformer, "F" the feature type Roads of dataset CSV_1
    QTest::addColumn<QString>("newName");
    QTest::addColumn<bool>("sizeToText"); // T's size follows its text, nodes default to their text size
    QTest::addColumn<QString>("outcome"); // "renamed", "no-op" or "refused"
    QTest::newRow("a transformer") << "T" << "Clean" << false << "renamed";
    QTest::newRow("the same name: no-op") << "T" << "T" << false << "no-op";
    QTest::newRow("a feature type, through its dataset") << "F" << "Streets" << false << "renamed";
    // Rivers is the second feature type the test adds to CSV_1, so the name is taken within the
    // dataset.
    QTest::newRow("a feature type to a name its dataset has: refused") << "F" << "Rivers" << false << "refused";
}

// A rename is one step; undo gives back the name and a size it reset, redo renames again.
void TestNodeOperations::rename()
{
    QFETCH(QString, target);
    QFETCH(QString, newName);
    QFETCH(bool, sizeToText);
    QFETCH(QString, outcome);
    TLSuperDoc sd;
    TLMainDoc* doc = sd.mainDocument();
    TLTransformerNode* t = node(doc, QStringLiteral("T"), 0);
    // The reader comes first because the feature types below name its dataset, CSV_1.
    doc->addReader(QStringLiteral("CSV"), QStringLiteral("/roads.csv"), QStringLiteral("CSV_1"));
    TLRecordNode* f = doc->addFeatureType(QStringLiteral("CSV_1"), QStringLiteral("Roads"), QPointF(0, 300));
    doc->addFeatureType(QStringLiteral("CSV_1"), QStringLiteral("Rivers"), QPointF(0, 400));
    // One branch is cast to the base class so that the conditional has a common type for both node
    // classes.
    TLObject* object = target == QLatin1String("T") ? static_cast<TLObject*>(t) : f;
    const QString before = object->name();
    const QSizeF size(150, 40);
    t->setSize(size);
    ui::core::SettingsManager::instance()->setValue(TLSettingsMgr::kNodeSizeToTextKey, sizeToText);
    if (sizeToText)
        t->setSizePolicy(TLObjProps::WidthResizable);
    auto& stack = sd.operationStack();
    // The two flags are the ones the rows of renameRestores call qualified and description. With
    // both off, the text is taken as a plain name.
    auto* op = new TLObjectRenameOperation(doc, object->id(), newName, false, false);
    op->setDescription(QStringLiteral("Rename"));
    if (outcome == QLatin1String("refused")) {
        // The refusal is an exception from execute, not a silent no-op. It must come before
        // anything is changed: the old name stays and no step is recorded.
        QVERIFY_THROWS_EXCEPTION(TLModelError, op->execute(false));
        QCOMPARE(object->name(), before);
        QCOMPARE(stack.count(), 0);
        return;
    }
    op->execute(false);
    if (outcome == QLatin1String("no-op")) {
        QCOMPARE(stack.count(), 0);
        QCOMPARE(object->name(), before);
        return;
    }
    QCOMPARE(stack.count(), 1);
    QCOMPARE(object->name(), newName);
    // In the feature-type row this checks that renaming another object leaves the transformer's
    // size alone.
    QCOMPARE(t->size(), sizeToText ? QSizeF(-1, -1) : size);
    // The manager finds feature types by dataset and name, so its lookup has to follow the rename;
    // a name changed on the node alone would fail here.
    if (target == QLatin1String("F"))
        QCOMPARE(doc->recordNodeMgr()->findNode(QStringLiteral("CSV_1"), newName), f);
    stack.undoLast();
    QCOMPARE(object->name(), before);
    QCOMPARE(t->size(), size);
    stack.redoLast();
    QCOMPARE(object->name(), newName);
    ui::core::SettingsManager::instance()->remove(TLSettingsMgr::kNodeSizeToTextKey);
}

void TestNodeOperations::renameRestores_data()
{
    QTest::addColumn<QString>("target"); // "T" a transformer, "F" the feature type Roads of dataset CSV_1
    QTest::addColumn<QString>("qualifier"); // F's name qualifier before
    QTest::addColumn<QString>("described"); // the target's description before
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("qualified");
    QTest::addColumn<bool>("description");
    QTest::addColumn<bool>("sizeToText"); // the target's size follows its text, nodes default to their text size
    // A no-op is marked by an empty string, which differs from a state with empty parts: "T||"
    // still expects a step.
    QTest::addColumn<QString>("after"); // "name|qualifier|description" after do, empty for a no-op
    QTest::newRow("transformer name") << "T" << "" << "" << "Clean" << false << false << false << "Clean||";
    QTest::newRow("transformer name, size worked out again")
        << "T" << "" << "" << "Clean" << false << false << true << "Clean||";
    QTest::newRow("feature type, no qualifier") << "F" << "" << "" << "Streets" << false << false << false
                                                << "Streets||";
    // With qualified on, the text is split at the dot: "gis.Streets" becomes the qualifier gis and
    // the name Streets.
    QTest::newRow("feature type gains a qualifier") << "F" << "" << "" << "gis.Streets" << true << false << false
                                                    << "Streets|gis|";
    QTest::newRow("qualified feature type keeps a new qualifier")
        << "F" << "dbo" << "" << "gis.Streets" << true << false << false << "Streets|gis|";
    // With qualified off, the text is the whole name, so the old qualifier dbo is dropped rather
    // than kept.
    QTest::newRow("qualified feature type loses its qualifier")
        << "F" << "dbo" << "" << "Streets" << false << false << false << "Streets||";
    // The name stays Roads, yet this is no no-op, because the qualifier still has to go.
    QTest::newRow("qualified feature type, same name: qualifier cleared")
        << "F" << "dbo" << "" << "Roads" << false << false << false << "Roads||";
    // With description on, the text goes to the description and the name T is left as it is.
    QTest::newRow("transformer description") << "T" << "" << "" << "Cleans the roads" << false << true << false
                                             << "T||Cleans the roads";
    QTest::newRow("transformer description replaced, size worked out again")
        << "T" << "" << "old words" << "new words" << false << true << true << "T||new words";
    // An empty text is a valid description and clears the old one, so it counts as a change and
    // makes a step.
    QTest::newRow("transformer description cleared") << "T" << "" << "old words" << "" << false << true << false
                                                     << "T||";
    QTest::newRow("the same description: no-op") << "T" << "" << "words" << "words" << false << true << false << "";
    QTest::newRow("feature type description: name and qualifier kept")
        << "F" << "dbo" << "" << "Main roads" << false << true << false << "Roads|dbo|Main roads";
}

// Do sets exactly the state asked for; undo gives back the state before (and a size it reset), redo the
// state after.
void TestNodeOperations::renameRestores()
{
    QFETCH(QString, target);
    QFETCH(QString, qualifier);
    QFETCH(QString, described);
    QFETCH(QString, text);
    QFETCH(bool, qualified);
    QFETCH(bool, description);
    QFETCH(bool, sizeToText);
    QFETCH(QString, after);
    TLSuperDoc sd;
    TLMainDoc* doc = sd.mainDocument();
    TLTransformerNode* t = node(doc, QStringLiteral("T"), 0);
    doc->addReader(QStringLiteral("CSV"), QStringLiteral("/roads.csv"), QStringLiteral("CSV_1"));
    TLRecordNode* f = doc->addFeatureType(QStringLiteral("CSV_1"), QStringLiteral("Roads"), QPointF(0, 300));
    f->setNameQualifier(qualifier);
    TLObject* object = target == QLatin1String("T") ? static_cast<TLObject*>(t) : f;
    object->setDescription(described);
    const QSizeF size(150, 40);
    // A fixed size is given first, so there is a known value for undo to return to when the step
    // resets it.
    object->setSize(size);
    // The size is reset when the object's policy lets its width follow the text and the setting
    // below is on; the rows switch both together.
    if (sizeToText)
        object->setSizePolicy(TLObjProps::WidthResizable);
    ui::core::SettingsManager::instance()->setValue(TLSettingsMgr::kNodeSizeToTextKey, sizeToText);
    // A failing QCOMPARE returns from the test at once. The guard removes the setting on that path
    // too, so it cannot leak into later tests.
    auto forget = qScopeGuard([] { ui::core::SettingsManager::instance()->remove(TLSettingsMgr::kNodeSizeToTextKey); });
    // Reads the object afresh at each call. A transformer has no qualifier to read here, so its
    // middle part stays empty, as in "Clean||".
    auto state = [&] {
        return QStringList{object->name(), object == f ? f->nameQualifier() : QString(), object->description()}
            .join('|');
    };
    const QString before = state();
    auto& stack = sd.operationStack();
    auto* op = new TLObjectRenameOperation(doc, object->id(), text, qualified, description);
    op->setDescription(QStringLiteral("Rename"));
    op->execute(false);
    if (after.isEmpty()) {
        QCOMPARE(stack.count(), 0);
        QCOMPARE(state(), before);
        return;
    }
    QCOMPARE(stack.count(), 1);
    QCOMPARE(state(), after);
    // A size of (-1, -1) means that no size is kept and it is to be worked out from the text;
    // without sizeToText the rename must not touch the size.
    QCOMPARE(object->size(), sizeToText ? QSizeF(-1, -1) : size);
    stack.undoLast();
    QCOMPARE(state(), before);
    QCOMPARE(object->size(), size);
    stack.redoLast();
    QCOMPARE(state(), after);
    // Undoing again after the redo shows that the step still holds the old state and did not use
    // it up or overwrite it the first time.
    stack.undoLast();
    QCOMPARE(state(), before);
    QCOMPARE(object->size(), size);
}

void TestNodeOperations::familySteps_data()
{
    QTest::addColumn<QString>("step");
    QTest::addColumn<QString>("after"); // the state after do ("" when the step is a no-op)
    // States: colour "r,g,b custom"; wrap "wrap|nowrap WxH"; order "names of the outputs"; classes
    // "summary/attached visibility"; bookmark "sticky contents".
    QTest::newRow("colour: another colour is the user's own") << "colour-red"
                                                              << "255,0,0 custom";
    // Choosing the default colour is not the same as choosing a custom colour of equal value: the
    // flag has to fall back to theme.
    QTest::newRow("colour: the theme's default clears the custom flag") << "colour-default"
                                                                        << "255,246,184 theme";
    QTest::newRow("colour: the same colour is a no-op") << "colour-same"
                                                        << "";
    QTest::newRow("word wrap off records the size") << "wrap-off"
                                                    << "nowrap 120x-40";
    QTest::newRow("word wrap on") << "wrap-on"
                                  << "wrap 120x-40";
    // The outputs start as A B C and the step moves B, so up gives B A C and, in the next row,
    // down gives A C B.
    QTest::newRow("reorder a feature type up") << "reorder-up"
                                               << "B A C";
    QTest::newRow("reorder a feature type down") << "reorder-down"
                                                 << "A C B";
    QTest::newRow("reorder the first feature type up is a no-op") << "reorder-first"
                                                                  << "";
    QTest::newRow("reorder with a transformer's id does nothing") << "reorder-transformer"
                                                                  << "";
    // Nothing after either colon means that both stored orders are empty.
    QTest::newRow("clear the custom feature-type order") << "clear-order"
                                                         << "in: out:";
    QTest::newRow("hide attached annotations") << "hide-attached"
                                               << "summary shown, attached hidden";
    QTest::newRow("hide attached annotations already hidden is a no-op") << "hide-hidden"
                                                                         << "";
    QTest::newRow("hide summary annotations") << "hide-summary"
                                              << "summary hidden, attached shown";
    QTest::newRow("pick up a bookmark") << "pickup"
                                        << "sticky A";
    // Dropping takes away the sticky flag but not the contents: A is still listed.
    QTest::newRow("drop a bookmark") << "drop"
                                     << "loose A";
}

// The small node steps: do reaches the state named in the row, undo the state before, redo the row's
// state again; a no-op leaves no undo step.
void TestNodeOperations::familySteps()
{
    QFETCH(QString, step);
    QFETCH(QString, after);
    TLSuperDoc sd;
    TLDoc* doc = sd.mainDocument();
    // One input and three outputs: the reorder rows need a middle output that can go either way.
    TLTransformerNode* a = node(doc, QStringLiteral("A"), 0, 1, 3);
    a->setSize(QSizeF(100, 30));
    TLAnnotationNode* note = doc->addAnnotation(QStringLiteral("note"));
    note->setSize(QSizeF(120, -40));
    TLAnnotationNode* attached = doc->addAnnotation(QStringLiteral("on A"), a->id());
    TLAnnotationNode* summary = doc->addAnnotation(QStringLiteral("summary"), TLObject::INVALID_ID, true);
    const QList<TLFeatureType*> outs = a->featureTypes(TLObjProps::OutputPort);
    // QCOMPARE leaves the test if the count is wrong, which keeps the indexing of outs below
    // within range.
    QCOMPARE(outs.size(), 3);
    for (int i = 0; i < 3; ++i)
        outs[i]->setName(QString(QChar('A' + i)));
    // The box runs from x -1000 to 2000 and from y 1000 down to -2000, so A at the origin lies
    // well inside it.
    TLBookmarkNode* mark = doc->addBookmark(QStringLiteral("Mark"), QRectF(-1000, 1000, 3000, 3000));

    // Each branch stores a function here that describes its part of the document as text. It is
    // called after the branch has ended, so it may capture variables of the whole test by
    // reference but none declared inside the branch.
    std::function<QString()> state;
    TLSuperDocOperation* op = nullptr;
    // The part before the first hyphen picks the branch: "hide-attached" gives "hide". Pick-up and
    // drop have no hyphen and go to the last branch, as would any unknown kind, so a new kind
    // needs a branch before that one.
    const QString kind = step.section(QLatin1Char('-'), 0, 0);
    if (kind == QLatin1String("colour")) {
        state = [&] {
            const ui::core::Colour<int> c = note->colourValue();
            return QStringLiteral("%1,%2,%3 %4")
                .arg(c.first())
                .arg(c.second())
                .arg(c.third())
                .arg(note->customColour() ? QStringLiteral("custom") : QStringLiteral("theme"));
        };
        // Starting from a custom blue makes red a change of colour, the default a change of colour
        // and flag, and blue again a no-op.
        note->setColour(ui::core::Colour<int>(0, 0, 255), true);
        if (step == QLatin1String("colour-red"))
            op = new CommentSetPropertiesOperation(doc, note->id(), ui::core::Colour<int>(255, 0, 0));
        else if (step == QLatin1String("colour-default"))
            op = new CommentSetPropertiesOperation(doc, note->id(),
                                                   CommentSetPropertiesOperation::defaultAnnotationColour());
        else
            op = new CommentSetPropertiesOperation(doc, note->id(), ui::core::Colour<int>(0, 0, 255));
    } else if (kind == QLatin1String("wrap")) {
        state = [&] {
            return QStringLiteral("%1 %2x%3")
                .arg(note->isWordWrap() ? QStringLiteral("wrap") : QStringLiteral("nowrap"))
                .arg(note->size().width())
                .arg(note->size().height());
        };
        const bool on = step == QLatin1String("wrap-on");
        // The annotation starts in the opposite state, otherwise the step would have nothing to
        // change.
        note->setWordWrap(!on);
        op = new CommentSetWordWrapOperation(doc, note->id(), on);
    } else if (kind == QLatin1String("reorder") || kind == QLatin1String("clear")) {
        state = [&] {
            // Clearing is checked on the stored custom orders, reordering on the order in which
            // the node then lists its outputs.
            if (kind == QLatin1String("clear"))
                return QStringLiteral("in:%1 out:%2")
                    .arg(a->inputFeatureTypeOrder().join(QLatin1Char(',')),
                         a->outputFeatureTypeOrder().join(QLatin1Char(',')));
            QStringList names;
            for (TLFeatureType* ft : a->featureTypes(TLObjProps::OutputPort))
                names.append(ft->name());
            return names.join(QLatin1Char(' '));
        };
        if (step == QLatin1String("clear-order")) {
            // Both orders are filled first so that clearing has something to remove and undo
            // something to bring back.
            a->setInputFeatureTypeOrder({QStringLiteral("INPUT")});
            a->setOutputFeatureTypeOrder({QStringLiteral("C"), QStringLiteral("A")});
            op = new ClearFeatureTypeOrderOperation(doc, a->id());
        } else if (step == QLatin1String("reorder-transformer")) {
            // The node's own id is passed as the feature type's id: it names an existing object,
            // but one of the wrong kind.
            op = new ReorderFeatureTypeOperation(doc, a->id(), a->id(), true);
        } else {
            // The first output has no place above it, so moving it up is the no-op row; the other
            // rows move the middle one.
            TLFeatureType* moved = step == QLatin1String("reorder-first") ? outs[0] : outs[1];
            op = new ReorderFeatureTypeOperation(doc, a->id(), moved->id(), step != QLatin1String("reorder-down"));
        }
    } else if (kind == QLatin1String("hide")) {
        state = [&] {
            return QStringLiteral("summary %1, attached %2")
                .arg(summary->isVisible() ? QStringLiteral("shown") : QStringLiteral("hidden"),
                     attached->isVisible() ? QStringLiteral("shown") : QStringLiteral("hidden"));
        };
        // Hidden before the step is made, so that hiding the class again finds nothing left to
        // change.
        if (step == QLatin1String("hide-hidden"))
            attached->setVisible(false);
        // The free note is no attached annotation: it stays shown whatever the step does.
        op = new ShowHideNodeClassesOperation(
            sd, false, step == QLatin1String("hide-summary") ? TLObjProps::SummaryAnnotation : TLObjProps::Annotation);
    } else {
        state = [&] {
            QStringList names;
            // The bookmark's area may hold other kinds of object too, such as annotations, so the
            // list is cut down to transformers.
            for (TLObject* o : mark->containedObjects())
                if (dynamic_cast<TLTransformerNode*>(o))
                    names.append(o->name());
            return QStringLiteral("%1 %2").arg(mark->sticky() ? QStringLiteral("sticky") : QStringLiteral("loose"),
                                               names.join(QLatin1Char(' ')));
        };
        const bool pickUp = step == QLatin1String("pickup");
        // The flag starts as the opposite of what the step sets, so both rows are real changes.
        mark->setSticky(!pickUp);
        // Before a drop the bookmark must already hold what lies in its area. For a pick-up this
        // is left out, because collecting the contents is the step's own work.
        if (!pickUp)
            mark->updateContents();
        op = new BookmarkPickupDropOperation(doc, mark, pickUp);
    }
    QVERIFY(op);
    // Taken after the branch has prepared its start state and before execute, so it is the state
    // undo must return to.
    const QString before = state();
    op->setDescription(QStringLiteral("Step"));
    op->execute(false);
    if (after.isEmpty()) {
        QCOMPARE(sd.operationStack().count(), 0);
        QCOMPARE(state(), before);
        return;
    }
    QCOMPARE(state(), after);
    // The unattached annotation must stay visible in every row that makes a step, which matters
    // most where attached ones are hidden.
    QVERIFY(note->isVisible());
    sd.operationStack().undoLast();
    QCOMPARE(state(), before);
    sd.operationStack().redoLast();
    QCOMPARE(state(), after);
}

void TestNodeOperations::undoKeepsStoredGeometry_data()
{
    QTest::addColumn<QString>("step");
    QTest::newRow("attach next to the anchor") << "attach";
    QTest::newRow("word wrap off") << "unwrap";
    QTest::newRow("rename to a size from the text") << "rename";
}

// The canvas lays an object out at bounds of its own (a node's width from its name, an annotation's
// from its text) without changing what the workspace keeps. A step that moves or resizes the object
// gives back on undo the geometry it kept, not the laid-out one, so Save As writes what was opened.
void TestNodeOperations::undoKeepsStoredGeometry()
{
    QFETCH(QString, step);
    TLSuperDoc sd;
    TLDoc* doc = sd.mainDocument();
    TLTransformerNode* anchor = node(doc, QStringLiteral("Anchor"), 0);
    TLNode* object = nullptr;
    TLSuperDocOperation* op = nullptr;
    // Without this setting the rename would leave the size alone, and there would be no reset size
    // for undo to give back.
    ui::core::SettingsManager::instance()->setValue(TLSettingsMgr::kNodeSizeToTextKey, true);
    auto forget = qScopeGuard([] { ui::core::SettingsManager::instance()->remove(TLSettingsMgr::kNodeSizeToTextKey); });
    if (step == QLatin1String("rename")) {
        object = node(doc, QStringLiteral("T"), 400);
        object->setSizePolicy(TLObjProps::WidthResizable);
        op = new TLObjectRenameOperation(doc, object->id(), QStringLiteral("Renamed"), false, false);
    } else {
        TLAnnotationNode* note = doc->addAnnotation(QStringLiteral("note"), TLObject::INVALID_ID);
        object = note;
        if (step == QLatin1String("attach")) {
            op = new CommentAttachDetachOperation(doc, note->id(), anchor->id(), true);
        } else {
            // Wrapping is switched on first so that switching it off is a real step and not a
            // no-op.
            note->setWordWrap(true);
            op = new CommentSetWordWrapOperation(doc, note->id(), false);
        }
    }
    // The geometry is set after the operation is constructed, so a step has to record the old
    // values when it executes; values remembered by its constructor would be out of date.
    const QPointF location(500, 500);
    const QSizeF size(100, 30);
    object->setLocation(location);
    object->setSize(size);
    // Every number differs from the stored ones: (520, 510) against (500, 500) and 230 x 45
    // against 100 x 30. A step that saved the laid-out bounds would therefore fail the checks
    // below.
    object->setLayoutBounds(QRectF(QPointF(520, 510), QSizeF(230, 45)));
    op->setDescription(QStringLiteral("Step"));
    op->execute(false);
    QCOMPARE(sd.operationStack().count(), 1);
    sd.operationStack().undoLast();
    // The stored values are read directly, since these are what the workspace keeps, whatever
    // bounds the layout has set.
    QCOMPARE(object->storedLocation(), location);
    QCOMPARE(object->storedSize(), size);
}

ZYV_TEST_MAIN(TestNodeOperations)
#include "tst_nodeoperations.moc"
