/*
 * Tests how objects are enabled and disabled from the canvas: by context menu entries, by the
 * Ctrl+E toggle and by the toolbar buttons of a node and a container. A context entry is built for
 * a fixed list of ids and one direction, whereas the toggle works on the selection and picks its
 * direction from the state it finds. The tests act on an EnableCanvas and check the model's flags
 * together with the undo stack, whose count shows that one use makes one step. Setting a flag
 * directly on a node prepares a state without adding a step, which those counts rely on.
 */
#include "actioncanvasfixture.h"
#include "zyvtest.h"
#include "zyvtestcatalogue.h"

#include "actions/enabledisableaction.h"
#include "actions/enabledisablecontaineraction.h"
#include "actions/enabledisablenodeaction.h"
#include "canvas/tlcanvas.h"
#include "canvas/tlcanvasscenecontroller.h"
#include "canvas/tlgraphicsitem.h"
#include "widgets/qzyvinteraction.h"
#include "wsmodel/tlbookmarknode.h"
#include "wsmodel/tlfeatlink.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsuperdocoperationstack.h"
#include "wsmodel/tltransformernode.h"

#include <QSignalSpy>

namespace {

// LinkedActionCanvas with a third transformer "C" below, and a bookmark around A and B.
struct EnableCanvas : LinkedActionCanvas
{
    EnableCanvas()
    {
        // The base class has already been built, so its document can be used here. C lies outside
        // the bookmark and serves as the object that must stay enabled when the bookmark's
        // contents are disabled.
        c = doc.mainDocument()->addTransformer(QStringLiteral("Counter"), QStringLiteral("C"), QPointF(0, -300));
        bookmark = doc.mainDocument()->addBookmark(QStringLiteral("Around"), QRectF(-50, 100, 700, 250));
        // The bookmark has to take in its contents before tests can ask what it contains. Pending
        // events are then processed so that the canvas has caught up before anything is selected.
        bookmark->updateContents();
        zyvtest::drainEvents();
    }
    TLSuperDocOperationStack& stack() { return doc.operationStack(); }
    TLTransformerNode* c = nullptr;
    TLBookmarkNode* bookmark = nullptr;
};

} // namespace

class TestEnableDisableActions : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this once, before the first test function, so the catalogue is loaded before
    // any transformer is added here.
    void initTestCase() { zyvtest::loadCatalogue(); }
    void contextEntries_data();
    void contextEntries();
    void ctrlEToggles();
    void ctrlEOnBookmarkTogglesContents();
    void toolbarButtons();
    void deletedObjectsAreSkipped();
};

void TestEnableDisableActions::contextEntries_data()
{
    // Comma-separated names that contextEntries() looks up in its byName table. A name missing
    // there yields a null pointer, so a new row may use only a, b, link, link2 and bookmark.
    QTest::addColumn<QString>("objects"); // what the menu is built for
    QTest::addColumn<QString>("disabledFirst"); // objects disabled beforehand
    // The mixed row's 0x37F is 0x300 | 0x7F, the value of the connection rows joined with that of
    // the node rows.
    QTest::addColumn<unsigned>("kinds");
    QTest::addColumn<QString>("enableText"); // empty: invisible
    QTest::addColumn<QString>("disableText");
    QTest::addColumn<bool>("withShortcut"); // of the visible entries
    QTest::newRow("one enabled connection") << "link" << "" << 0x300u << "" << "D&isable" << true;
    QTest::newRow("one disabled transformer") << "a" << "a" << 0x7Fu << "E&nable" << "" << true;
    // One object of each state leaves work for both entries, so both are shown, with the plural
    // text and without the shortcut.
    QTest::newRow("an enabled and a disabled transformer")
        << "a,b" << "a" << 0x7Fu << "Enable Objects" << "Disable Objects" << false;
    QTest::newRow("a connection and a disabled transformer")
        << "a,link" << "a" << 0x37Fu << "E&nable All Objects in Bookmark" << "D&isable All Objects in Bookmark" << true;
    QTest::newRow("connections of mixed state") << "link,link2" << "link2" << 0x300u << "Enable Connections"
                                                << "Disable Connections" << false;
    // Given by id, a bookmark alone offers neither entry. The Ctrl+E toggle differs: it replaces a
    // selected bookmark with its contents.
    QTest::newRow("a bookmark alone") << "bookmark" << "" << 0x7Fu << "" << "" << false;
}

// The enable and the disable entry built for the same objects: only those with work left show, with the
// text the mix of objects calls for.
void TestEnableDisableActions::contextEntries()
{
    QFETCH(QString, objects);
    QFETCH(QString, disabledFirst);
    QFETCH(unsigned, kinds);
    QFETCH(QString, enableText);
    QFETCH(QString, disableText);
    QFETCH(bool, withShortcut);
    EnableCanvas f;
    TLFeatLink* link2 = f.doc.mainDocument()->addFeatureLink(f.b->outputs().first()->id(), f.c->inputs().first()->id());
    const QHash<QString, TLObject*> byName{{"a", f.a}, {"b", f.b}, {"link", f.link}, {"link2", link2},
                                           {"bookmark", f.bookmark}};
    // Empty parts are skipped because splitting an empty string would otherwise give one empty
    // name, which is not in the table.
    for (const QString& name : disabledFirst.split(QLatin1Char(','), Qt::SkipEmptyParts))
        byName.value(name)->setEnabled(false);
    QList<unsigned long long> ids;
    for (const QString& name : objects.split(QLatin1Char(',')))
        ids.append(byName.value(name)->id());
    const auto title = QStringLiteral("Bookmark");
    // Both entries are built before either is triggered, so they judge the same state of the
    // objects.
    EnableDisableAction enable(f.canvas.get(), ids, TLObjProps::ObjectTypes::fromInt(int(kinds)), true, title, nullptr);
    EnableDisableAction disable(f.canvas.get(), ids, TLObjProps::ObjectTypes::fromInt(int(kinds)), false, title, nullptr);
    QCOMPARE(enable.isVisible(), !enableText.isEmpty());
    QCOMPARE(disable.isVisible(), !disableText.isEmpty());
    const QKeySequence ctrlE(QStringLiteral("Ctrl+E"));
    if (enable.isVisible()) {
        QCOMPARE(enable.text(), enableText);
        // Both sides are booleans, so a row with false demands that Ctrl+E is absent.
        QCOMPARE(enable.shortcut() == ctrlE, withShortcut);
    }
    if (disable.isVisible()) {
        QCOMPARE(disable.text(), disableText);
        QCOMPARE(disable.shortcut() == ctrlE, withShortcut);
        disable.trigger();
        // The step has the same name whatever the entry's text was, so "Disable Connections" also
        // records "Disable Objects".
        QCOMPARE(f.stack().undoText(), QStringLiteral("Disable Objects"));
        // Objects that cannot be enabled are left out, since the action is not expected to change
        // them.
        for (TLObject* object : byName)
            if (ids.contains(object->id()) && object->canBeEnabled())
                QVERIFY(!object->isEnabled());
    }
}

// One disabled and two enabled transformers: the first Ctrl+E enables the disabled one only, the second
// disables all three; each press is one step, and a press with nothing selected pushes none.
void TestEnableDisableActions::ctrlEToggles()
{
    EnableCanvas f;
    f.b->setEnabled(false);
    zyvtest::drainEvents();
    // Created before anything is selected, so the test also shows that the selection is read when
    // the action is triggered.
    EnableDisableAction toggle(f.canvas.get());
    QCOMPARE(toggle.objectName(), QStringLiteral("ToggleEnableDisableObjects"));
    QCOMPARE(toggle.shortcut(), QKeySequence(QStringLiteral("Ctrl+E")));
    f.canvas->selectObjects({f.a->id(), f.b->id(), f.c->id()});
    toggle.trigger();
    QVERIFY(f.a->isEnabled() && f.b->isEnabled() && f.c->isEnabled());
    QCOMPARE(f.stack().count(), 1);
    QCOMPARE(f.stack().undoText(), QStringLiteral("Enable Objects"));
    toggle.trigger();
    QVERIFY(!f.a->isEnabled() && !f.b->isEnabled() && !f.c->isEnabled());
    QCOMPARE(f.stack().count(), 2);
    QCOMPARE(f.stack().undoText(), QStringLiteral("Disable Objects"));
    f.stack().undoLast();
    QVERIFY(f.a->isEnabled() && f.b->isEnabled() && f.c->isEnabled());
    f.canvas->scene()->clearSelection();
    toggle.trigger();
    QCOMPARE(f.stack().count(), 2);
}

// A selected bookmark stands for what it holds: its transformers and the connection between them are
// disabled, not the bookmark, and the bookmark's item is told to redraw.
void TestEnableDisableActions::ctrlEOnBookmarkTogglesContents()
{
    EnableCanvas f;
    QVERIFY(f.bookmark->contains(f.a->id()) && f.bookmark->contains(f.b->id()));
    TLGraphicsItem* item = f.canvas->sceneController()->graphicsItemForID(f.bookmark->id());
    QVERIFY(item);
    // The spy must be connected before the trigger to see the redraw request. The check below asks
    // for at least one signal and does not fix how many are sent.
    QSignalSpy redraws(item, &TLGraphicsItem::infoChanged);
    f.canvas->selectObject(f.bookmark->id());
    EnableDisableAction toggle(f.canvas.get());
    toggle.trigger();
    QVERIFY(!f.a->isEnabled() && !f.b->isEnabled());
    QVERIFY(f.c->isEnabled());
    QVERIFY(f.bookmark->isEnabled());
    QVERIFY(redraws.count() >= 1);
}

// The toolbar buttons of a node and of a container follow the model and change it in one step.
void TestEnableDisableActions::toolbarButtons()
{
    EnableCanvas f;
    // Disabled before the button is created, so the button has to start checked: checked means
    // disabled, and the text names what a click would do.
    f.a->setEnabled(false);
    EnableDisableNodeAction node(f.a, nullptr);
    QCOMPARE(node.objectName(), QStringLiteral("enDis"));
    QVERIFY(node.isChecked());
    QCOMPARE(node.text(), QStringLiteral("Enable 'A'"));
    // toggle() changes the check state without emitting triggered(), so the button must act on the
    // change of state itself.
    node.toggle();
    QVERIFY(f.a->isEnabled());
    QVERIFY(!node.isChecked());
    QCOMPARE(node.text(), QStringLiteral("Disable 'A'"));
    QCOMPARE(f.stack().undoText(), QStringLiteral("Enable Objects"));

    EnableDisableContainerAction container(f.bookmark, f.canvas.get(), nullptr);
    // The node button has just enabled A again, so the bookmark's contents are all enabled and the
    // container button starts unchecked.
    QCOMPARE(container.text(), QStringLiteral("Disable All Objects in 'Around'"));
    QVERIFY(!container.isChecked());
    container.toggle();
    QVERIFY(!f.a->isEnabled() && !f.b->isEnabled());
    QVERIFY(f.c->isEnabled());
    QCOMPARE(container.text(), QStringLiteral("Enable All Objects in 'Around'"));
    QVERIFY(container.isChecked());
    // One step came from the node button and one from the container, although the container
    // changed several objects.
    QCOMPARE(f.stack().count(), 2);
    container.toggle();
    QVERIFY(f.a->isEnabled() && f.b->isEnabled());
    QCOMPARE(f.stack().count(), 3);
}

// Objects deleted between building the entry and choosing it are passed over.
void TestEnableDisableActions::deletedObjectsAreSkipped()
{
    EnableCanvas f;
    EnableDisableAction disable(f.canvas.get(), {f.a->id(), f.c->id()}, TLObjProps::ObjectTypes::fromInt(0x7F), false,
                                QString(), nullptr);
    // The id is read before the deletion, because the node must not be touched afterwards. The
    // action holds ids too, so a deleted object is one that it no longer finds.
    const unsigned long long gone = f.c->id();
    f.doc.mainDocument()->deleteObjects({gone});
    disable.trigger();
    QVERIFY(!f.a->isEnabled());
    // The single step is the disabling of A; the direct deletion through the document added none.
    QCOMPARE(f.stack().count(), 1);
}

ZYV_TEST_MAIN(TestEnableDisableActions)
#include "tst_enabledisableactions.moc"
