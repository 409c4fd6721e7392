/*
 * Tests the dock item that edits the style of connections, on a small chain of three transformers
 * joined by two connections. One test goes the user's way: select a connection, change the form,
 * press Apply, undo. The other changes the model directly and hands the item a change list, then
 * works with an item whose connection has been deleted. The operation stack is the measure in
 * both: its count shows whether an action made one step or none.
 */
#include "zyvtest.h"
#include "zyvtestcatalogue.h"
#include "zyvtesttransformer.h"

#include "dockfixture.h"

#include "editors/qzyvlinkeditorview.h"
#include "editors/tlfeaturelinkdetailsitem.h"
#include "params/modelform.h"
#include "params/modelparameter.h"
#include "uicore/settingsmanager.h"
#include "widgets/qzyvinteraction.h"
#include "wsmodel/tlfeatlink.h"
#include "wsmodel/tlfeatport.h"
#include "wsmodel/tlsuperdocoperationstack.h"
#include "wsmodel/tltransformernode.h"

#include <QAction>
#include <QPushButton>

using dockfixture::DockWorkspace;

namespace {

// A → B → C in the dock's workspace.
struct LinkDock
{
    // Both connections run from a first output to a first input, so the transformers must have
    // ports when they are joined. The catalogue they come from is loaded once in initTestCase.
    LinkDock()
    {
        a = zyvtest::catalogueTransformer(ws.main(), QStringLiteral("Counter"), QStringLiteral("A"));
        b = zyvtest::catalogueTransformer(ws.main(), QStringLiteral("Counter"), QStringLiteral("B"));
        c = zyvtest::catalogueTransformer(ws.main(), QStringLiteral("Counter"), QStringLiteral("C"));
        ab = ws.main()->addFeatureLink(a->outputs().value(0)->id(), b->inputs().value(0)->id());
        bc = ws.main()->addFeatureLink(b->outputs().value(0)->id(), c->inputs().value(0)->id());
        ws.settle();
    }
    // Gives null when the dock shows another kind of item, or none, so tests check it before use.
    TLFeatureLinkDetailsItem* item() const { return qobject_cast<TLFeatureLinkDetailsItem*>(ws.dock->currentItem()); }
    // A value typed into the shown view, as its field would hand it over.
    void set(const QString& name, const QString& value)
    {
        item()->linkView()->form()->parameterByName(name)->setValue(value);
        ws.settle();
    }
    // The pointers below refer to objects made in this workspace's document; this struct never
    // deletes them.
    DockWorkspace ws;
    TLTransformerNode* a = nullptr;
    TLTransformerNode* b = nullptr;
    TLTransformerNode* c = nullptr;
    TLFeatLink* ab = nullptr;
    TLFeatLink* bc = nullptr;
};

} // namespace

class TestFeatureLinkDetailsItem : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { zyvtest::loadCatalogue(); }
    void init()
    {
        QZYVInteraction::clear();
        // Link styles are kept in the settings, outside the workspace. Removing them gives each
        // test the same starting style.
        ui::core::SettingsManager::instance()->remove(QZYVLinkEditorView::kSettingTrellanLinkStyles);
    }

    // One selected connection shows its style in the dock; a change of style or propagation counts the
    // connections it would reach; Apply restyles them as one step, undone exactly.
    void styleAppliedAsOneStep()
    {
        LinkDock f;
        const int widthBefore = f.bc->penWidth();
        f.ws.select({f.ab->id()});
        TLFeatureLinkDetailsItem* item = f.item();
        QVERIFY(item);
        QCOMPARE(item->ids(), QList<unsigned long long>{f.ab->id()});
        QCOMPARE(item->linkView()->affectedLinksText(), QStringLiteral("1 Selected Connections<br><br>"));
        const QList<QAction*> actions = item->actions(false);
        QCOMPARE(actions.size(), 1);
        QCOMPARE(actions.first()->text(), QStringLiteral("Launch Connection Properties Help"));

        f.set(QStringLiteral("LINK_STYLE"), QZYVLinkEditorView::kCustomValue);
        f.set(QStringLiteral("PEN_WIDTH"), QStringLiteral("Thick"));
        // Downstream of A → B lies only B → C, so the text gains a line for one more connection
        // while the selection still counts one.
        f.set(QStringLiteral("DIRECTION"), QStringLiteral("Downstream_Force"));
        QCOMPARE(item->linkView()->affectedLinksText(),
                 QStringLiteral("1 Selected Connections<br>1 Downstream Connections<br>"));
        QVERIFY(f.ws.dock->applyButton()->isEnabled());

        const int steps = f.ws.stack().count();
        QTest::mouseClick(f.ws.dock->applyButton(), Qt::LeftButton);
        f.ws.settle();
        // Two connections change, but the stack grows by one, so a single undo takes both back.
        QCOMPARE(f.ws.stack().count(), steps + 1);
        QCOMPARE(f.ws.stack().undoText(), QStringLiteral("Change Link Style"));
        QVERIFY(f.ab->penWidth() > 4);
        // The unselected connection gets the same width, which shows that the propagation is
        // applied and not just counted.
        QCOMPARE(f.bc->penWidth(), f.ab->penWidth());

        f.ws.stack().undoLast();
        f.ws.settle();
        QCOMPARE(f.bc->penWidth(), widthBefore);
        // Both connections started with the same width, so the value noted for one serves for the
        // other.
        QCOMPARE(f.ab->penWidth(), widthBefore);
    }

    // The item follows the model: a connection restyled by another step shows its new style; a
    // connection deleted under the item applies nothing.
    void followsTheModel()
    {
        LinkDock f;
        f.ws.select({f.ab->id()});
        TLFeatureLinkDetailsItem* item = f.item();
        QVERIFY(item);
        // The connections start with a width of up to 4.
        QCOMPARE(item->linkView()->form()->parameterByName(QStringLiteral("PEN_WIDTH"))->value(),
                 QStringLiteral("Normal"));
        // Works on a copy of the style. Its name is cleared, so that the width set here belongs to
        // no named style, and the copy is put on the connection without going through the form.
        ui::core::LinkStyle thick = f.ab->linkStyle();
        thick.setName(QString());
        thick.setWidth(QStringLiteral("ExtraThick"));
        f.ab->setLinkStyle(thick);
        TLNodeDetailsItem::Modifications modified;
        // The change list is built by hand and passed straight to the item, so the test does not
        // depend on when the dock would report the change.
        modified.insert(f.ab->id(), TLObjProps::PropertiesModified);
        bool reset = false;
        item->processModifications(false, modified, reset);
        QCOMPARE(item->linkView()->form()->parameterByName(QStringLiteral("PEN_WIDTH"))->value(),
                 QStringLiteral("ExtraThick"));

        // Built outside the dock and without a parent, so the unique_ptr alone owns it. It has to
        // exist before the deletion, as it is made from the connection.
        auto orphan = std::make_unique<TLFeatureLinkDetailsItem>(f.bc, f.ws.canvas, nullptr);
        f.ws.main()->deleteObject(f.bc->id());
        // Counted after the deletion, so that a step made by the deletion itself does not blur the
        // check on the two calls below.
        const int steps = f.ws.stack().count();
        orphan->applyChanges();
        orphan->updateNumAffected();
        QCOMPARE(f.ws.stack().count(), steps);
    }
};

ZYV_TEST_MAIN(TestFeatureLinkDetailsItem)
#include "tst_featurelinkdetailsitem.moc"
