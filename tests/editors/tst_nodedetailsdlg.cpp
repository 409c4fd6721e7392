/*
 * Tests the details dock as a whole: which id and item kind a selection leads to, how the
 * workspace properties panel applies, undoes and reloads edits, and how the back and forward
 * history moves. Most tests build their own DockWorkspace, change the selection, the document or a
 * panel widget, and then compare the dock's current item, its actions and the operation stack.
 * Several call settle() between a change and the check so that the dock has caught up. The small
 * link and id helpers are called directly with the canvas that resolves their ids.
 */
#include "zyvtest.h"
#include "zyvtestcatalogue.h"
#include "zyvtesttransformer.h"

#include "dockfixture.h"

#include "editors/qzyvdocumentpropertiestabwidget.h"
#include "editors/qzyvdocumentpropertieswidget.h"
#include "editors/qzyvmodifiedvalidator.h"
#include "editors/tlnodedetailsitem.h"
#include "editors/tlnoselectiondetailsitem.h"
#include "wsmodel/tlbookmarknode.h"
#include "wsmodel/tlloopnode.h"
#include "prompter/qzyvlistboxparameter.h"
#include "widgets/qzyvinteraction.h"
#include "widgets/qzyvrichedit.h"
#include "wsmodel/tlannotationnode.h"
#include "wsmodel/tlfeatport.h"
#include "wsmodel/tlfeatlink.h"
#include "wsmodel/tlsuperdocoperation.h"
#include "wsmodel/tlsuperdocoperationstack.h"
#include "wsmodel/tltransformernode.h"

#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTextEdit>
#include <QToolBar>

using dockfixture::DockWorkspace;

// Qt Test runs the slots in the order they are declared here. Each builds the objects it needs, so
// none depends on what an earlier one left behind; the catalogue, loaded once at the start, is the
// shared part.
class TestNodeDetailsDlg : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { zyvtest::loadCatalogue(); }
    void init() { QZYVInteraction::clear(); }

    void modifiedValidator();
    void detailIds();
    void factoryKinds();
    void linkHelpers();
    void emptySelectionKeepsItem();
    void workspacePropertiesApply();
    void categoryOnlyEditEnablesApply();
    void propertiesReloadWithoutEdit();
    void hiddenPanelHoldsNoItem();
    void historyBackAndForward();
    void backDropsVanishedEntries();
};

void TestNodeDetailsDlg::modifiedValidator()
{
    QZYVModifiedValidator validator;
    // A new validator starts out invalid: with nothing modified there is nothing to apply. After
    // each change of the flag the test calls validate() before it reads isValid().
    QVERIFY(!validator.isValid());
    validator.setModified(true);
    validator.validate();
    QVERIFY(validator.isValid());
    validator.setModified(false);
    validator.validate();
    QVERIFY(!validator.isValid());
    // Being unmodified makes the validator invalid without a message, so an untouched form has no
    // error text to show.
    QVERIFY(validator.message().isEmpty());
}

void TestNodeDetailsDlg::detailIds()
{
    DockWorkspace ws;
    TLTransformerNode* counter = zyvtest::catalogueTransformer(ws.main(), QStringLiteral("Counter"), QStringLiteral("C1"));
    // The second argument anchors the annotation and the third makes it a summary; the loose one
    // below is a summary without a transformer to belong to.
    TLAnnotationNode* summary = ws.main()->addAnnotation(QStringLiteral("s"), counter->id(), true);
    TLAnnotationNode* loose = ws.main()->addAnnotation(QStringLiteral("loose"), TLObject::INVALID_ID, true);
    TLFeatPort* port = counter->outputs().value(0);
    QVERIFY(port);
    // The name serves only as the failure text of QVERIFY2, which tells the rows apart.
    struct Row
    {
        const char* name;
        unsigned long long id;
        unsigned long long detail;
    };
    // A port and an anchored summary lead to their transformer, and a transformer to itself. An id
    // that resolves to nothing, or a summary without an owner, gives INVALID_ID.
    const Row rows[] = {
        {"invalid", TLObject::INVALID_ID, TLObject::INVALID_ID},
        {"unknown id", 0xfffffffff0ULL, TLObject::INVALID_ID},
        {"transformer", counter->id(), counter->id()},
        {"its port", port->id(), counter->id()},
        {"summary annotation", summary->id(), counter->id()},
        {"loose summary", loose->id(), TLObject::INVALID_ID},
    };
    // QVERIFY2 leaves the function at the first mismatch, so the rows after a failing one are not
    // tried.
    for (const Row& row : rows)
        QVERIFY2(TLNodeDetailsItem::getNodeDetailIdForId(row.id, ws.canvas) == row.detail, row.name);
}

void TestNodeDetailsDlg::factoryKinds()
{
    DockWorkspace ws;
    TLTransformerNode* counter = zyvtest::catalogueTransformer(ws.main(), QStringLiteral("Counter"), QStringLiteral("C1"));
    TLAnnotationNode* loose = ws.main()->addAnnotation(QStringLiteral("loose"), TLObject::INVALID_ID, true);
    // Builds the item, reads its class name from the meta object and destroys it on return. The
    // name is the most derived class only if that class has Q_OBJECT; without the macro the base
    // class name would be reported.
    auto kindOf = [&ws](QList<unsigned long long> ids) -> QString {
        std::unique_ptr<TLNodeDetailsItem> item(TLNodeDetailsItem::getDetailItemForIds(ids, ws.canvas, nullptr));
        return item ? QString::fromLatin1(item->metaObject()->className()) : QStringLiteral("none");
    };
    // An empty selection still gives an item as long as there is a canvas; the last check in this
    // function makes the same request without one and gets null.
    QCOMPARE(kindOf({}), QStringLiteral("TLNoSelectionDetailsItem"));
    // A single object whose detail id is INVALID_ID gets the document's item.
    QCOMPARE(kindOf({loose->id()}), QStringLiteral("TLNoSelectionDetailsItem"));
    // An ordinary annotation gets an item of its own even without an anchor, unlike the loose
    // summary above.
    TLAnnotationNode* note = ws.main()->addAnnotation(QStringLiteral("note"));
    QCOMPARE(kindOf({note->id()}), QStringLiteral("TLCommentDetailsItem"));
    TLLoopNode* loop = ws.main()->addLoop(QStringLiteral("Loop"), QRectF(0, 0, 100, 100));
    QCOMPARE(kindOf({loop->id()}), QStringLiteral("TLLoopDetailsItem"));
    TLBookmarkNode* bookmark = ws.main()->addBookmark(QStringLiteral("Mark"), QRectF(0, 0, 100, 100));
    QCOMPARE(kindOf({bookmark->id()}), QStringLiteral("TLBookmarkDetailsItem"));
    // Two ids, one naming nothing: the multi-selection item, which lists what resolves.
    QCOMPARE(kindOf({0xfffffffff0ULL, counter->id()}), QStringLiteral("TLMultiNodeDetailsItem"));
    QList<unsigned long long> nothing;
    std::unique_ptr<TLNodeDetailsItem> none(TLNodeDetailsItem::getDetailItemForIds(nothing, nullptr, nullptr));
    QVERIFY(!none); // without a canvas there is no document to show
}

void TestNodeDetailsDlg::linkHelpers()
{
    DockWorkspace ws;
    TLTransformerNode* a = zyvtest::catalogueTransformer(ws.main(), QStringLiteral("Counter"), QStringLiteral("A"));
    TLTransformerNode* b = zyvtest::catalogueTransformer(ws.main(), QStringLiteral("Counter"), QStringLiteral("B"));
    TLFeatLink* link = ws.main()->addFeatureLink(a->outputs().value(0)->id(), b->inputs().value(0)->id());
    QVERIFY(link);
    // Only an id that resolves to something other than a link makes the answer false: an empty
    // list passes, and so does a link beside an unknown id.
    QVERIFY(allLinks({}, ws.canvas));
    QVERIFY(allLinks({link->id(), 0xfffffffff0ULL}, ws.canvas));
    QVERIFY(!allLinks({link->id(), a->id()}, ws.canvas));
    // This link runs between two transformers, so the helper does not ask for a feature type at
    // either end.
    QVERIFY(singleFeatureTypeLink({link->id()}, ws.canvas));
    // Repeated ids are not merged here: the same link given twice is no longer a single link.
    QVERIFY(!singleFeatureTypeLink({link->id(), link->id()}, ws.canvas));
    QVERIFY(!singleFeatureTypeLink({a->id()}, ws.canvas));
    // List comparison goes by position, so the order of the run types is fixed here as well as
    // their number.
    QCOMPARE(getRunTypes(), (QList<TLRunType>{RunTo, RunThis, RunFrom}));
    QCOMPARE(kRunTypes, getRunTypes());
}

void TestNodeDetailsDlg::emptySelectionKeepsItem()
{
    DockWorkspace ws;
    // Nothing has been selected yet, so the dock already shows the document's item right after
    // construction.
    auto* item = qobject_cast<TLNoSelectionDetailsItem*>(ws.dock->currentItem());
    QVERIFY(item);
    // The document's item holds one INVALID_ID and not an empty list, so code that reads ids()
    // must not take a non-empty list as proof of a selected object.
    QCOMPARE(item->ids(), QList<unsigned long long>{TLObject::INVALID_ID});
    QVERIFY(ws.dock->applyButton()->isVisible());
    QVERIFY(!ws.dock->applyButton()->isEnabled());
    ws.select({});
    // Comparing pointers shows that a repeated empty selection keeps the item instead of building
    // an equal one.
    QCOMPARE(ws.dock->currentItem(), item);
    // The toolbar: back, forward, separator, defaults, separator, help.
    const QList<QAction*> actions = ws.dock->toolBar()->actions();
    QCOMPARE(actions.size(), 6);
    QCOMPARE(actions.at(0), ws.dock->backAction());
    QCOMPARE(actions.at(1), ws.dock->forwardAction());
    QVERIFY(actions.at(2)->isSeparator());
    QVERIFY(actions.at(4)->isSeparator());
}

void TestNodeDetailsDlg::workspacePropertiesApply()
{
    DockWorkspace ws;
    auto* item = qobject_cast<TLNoSelectionDetailsItem*>(ws.dock->currentItem());
    QVERIFY(item);
    const int before = ws.stack().count();
    // Apply without a change adds nothing.
    item->applyChanges();
    QCOMPARE(ws.stack().count(), before);

    QTextEdit* description = item->panel()->tabs()->descriptionRichEdit()->editor();
    // Changing the text from code is enough to count as an edit: the dock goes into editing, and
    // both Apply and Reset become available.
    description->setPlainText(QStringLiteral("Reads roads and writes them again."));
    QVERIFY(ws.dock->isEditing());
    QVERIFY(ws.dock->applyButton()->isEnabled());
    QVERIFY(ws.dock->resetButton()->isEnabled());
    ws.dock->applyButton()->click();
    ws.settle();
    QCOMPARE(ws.stack().count(), before + 1);
    QCOMPARE(ws.stack().undoText(), QStringLiteral("Edit Workspace Parameters"));
    // Looks for a fragment, which leaves room for markup that the rich text editor may store
    // around the words.
    QVERIFY(ws.main()->getParameterValue(QStringLiteral("DESCRIPTION")).contains(QStringLiteral("Reads roads")));
    QVERIFY(!ws.dock->isEditing());
    QVERIFY(!ws.dock->applyButton()->isEnabled());
    // Undo reloads the panel without counting as an edit.
    ws.stack().undo();
    ws.settle();
    QVERIFY(!ws.dock->isEditing());
    // Fetched again instead of reusing the earlier pointer, so the check holds whether the dock
    // kept its item through the undo or replaced it.
    auto* shown = qobject_cast<TLNoSelectionDetailsItem*>(ws.dock->currentItem());
    QVERIFY(shown);
    QVERIFY(!shown->panel()->tabs()->descriptionRichEdit()->toPlainText().contains(QStringLiteral("Reads roads")));
}

void TestNodeDetailsDlg::categoryOnlyEditEnablesApply()
{
    DockWorkspace ws;
    auto* item = qobject_cast<TLNoSelectionDetailsItem*>(ws.dock->currentItem());
    QVERIFY(item);
    auto* listbox = qobject_cast<QZYVListboxParameter*>(item->panel()->categoryListbox());
    QVERIFY(listbox);
    // QSKIP returns from the function, so item(0) below is reached only when the list has at least
    // one row.
    if (listbox->listWidget()->count() == 0)
        QSKIP("the catalogue offers no categories");
    // No text is touched in this test; the check state alone has to put the dock into editing.
    listbox->listWidget()->item(0)->setCheckState(Qt::Checked);
    QVERIFY(ws.dock->isEditing());
    QVERIFY(ws.dock->applyButton()->isEnabled());
    const int before = ws.stack().count();
    ws.dock->applyButton()->click();
    ws.settle();
    QCOMPARE(ws.stack().count(), before + 1);
    // The stored value is compared with what the panel reports, so no category name from the
    // catalogue is needed. The next check rules out a match between two empty strings.
    QCOMPARE(ws.main()->getParameterValue(QStringLiteral("CATEGORY")), item->panel()->values(false).value(QStringLiteral("CATEGORY")));
    QVERIFY(!ws.main()->getParameterValue(QStringLiteral("CATEGORY")).isEmpty());
}

void TestNodeDetailsDlg::propertiesReloadWithoutEdit()
{
    DockWorkspace ws;
    auto* item = qobject_cast<TLNoSelectionDetailsItem*>(ws.dock->currentItem());
    QVERIFY(item);
    // Attached before the document changes, so it would catch a signal sent during the reload. If
    // loading values from the document counted as a modification, Apply would light up with
    // nothing to apply.
    QSignalSpy modified(item, &TLNodeDetailsItem::viewModified);
    ws.main()->setParameterValue(QStringLiteral("USAGE"), QStringLiteral("Run it."));
    ws.settle();
    QCOMPARE(modified.count(), 0);
    QVERIFY(!ws.dock->isEditing());
    // Reads through the item fetched at the start, so the reload is expected to happen in place
    // and not by building a new item.
    QVERIFY(item->panel()->tabs()->usageRichEdit()->toPlainText().contains(QStringLiteral("Run it.")));
}

void TestNodeDetailsDlg::hiddenPanelHoldsNoItem()
{
    DockWorkspace ws;
    QVERIFY(ws.dock->currentItem());
    // The item is gone as soon as the dock is hidden, with no settle() in between, and showing the
    // dock creates one again. A pointer from currentItem() must therefore not be kept across
    // hide().
    ws.dock->hide();
    QVERIFY(!ws.dock->currentItem());
    QCOMPARE(ws.dock->messageLabel()->text(), QStringLiteral("No Item selected"));
    ws.dock->show();
    QVERIFY(ws.dock->currentItem());
}

void TestNodeDetailsDlg::historyBackAndForward()
{
    DockWorkspace ws;
    TLTransformerNode* a = zyvtest::catalogueTransformer(ws.main(), QStringLiteral("Counter"), QStringLiteral("A"));
    TLTransformerNode* b = zyvtest::catalogueTransformer(ws.main(), QStringLiteral("Counter"), QStringLiteral("B"));
    ws.select({a->id()});
    QCOMPARE(ws.dock->currentEntry(), QList<unsigned long long>{a->id()});
    ws.select({b->id()});
    QCOMPARE(ws.dock->currentEntry(), QList<unsigned long long>{b->id()});
    QVERIFY(ws.dock->backAction()->isEnabled());
    // "B" is the newest entry, so there is nothing to go forward to until back has been used.
    QVERIFY(!ws.dock->forwardAction()->isEnabled());
    // Back moves the canvas selection as well as the dock's entry, from "B" to "A". That selection
    // change must not be recorded as a new visit, or the way forward to "B" would be lost.
    ws.dock->backAction()->trigger();
    ws.settle();
    QCOMPARE(ws.dock->currentEntry(), QList<unsigned long long>{a->id()});
    QCOMPARE(ws.canvas->selectedObjects().size(), 1);
    QCOMPARE(ws.canvas->selectedObjects().first()->objectID(), a->id());
    QVERIFY(ws.dock->forwardAction()->isEnabled());
    ws.dock->forwardAction()->trigger();
    ws.settle();
    QCOMPARE(ws.dock->currentEntry(), QList<unsigned long long>{b->id()});
    // Re-selecting the object shown keeps the item and the history as it is.
    TLNodeDetailsItem* shown = ws.dock->currentItem();
    ws.select({b->id()});
    QCOMPARE(ws.dock->currentItem(), shown);
    QCOMPARE(ws.dock->currentEntry(), QList<unsigned long long>{b->id()});
}

void TestNodeDetailsDlg::backDropsVanishedEntries()
{
    DockWorkspace ws;
    TLTransformerNode* a = zyvtest::catalogueTransformer(ws.main(), QStringLiteral("Counter"), QStringLiteral("A"));
    ws.select({a->id()});
    // Clearing the selection moves the dock off "A", so "A" lies behind the current entry when it
    // is deleted.
    ws.select({});
    // The id is copied first because the node must not be read through its pointer once it is
    // deleted.
    const unsigned long long gone = a->id();
    ws.main()->deleteObject(gone);
    ws.settle();
    // The entry of the removed transformer is passed over; the entry before it (empty) has no ids left
    // either, so back finds nothing and is left disabled.
    ws.dock->backAction()->trigger();
    ws.settle();
    QVERIFY(!ws.dock->backAction()->isEnabled());
    // The current entry stays empty: a failed step back must not leave the dock on the deleted id.
    QVERIFY(ws.dock->currentEntry().isEmpty());
    // Navigation ended without a rebuild; the next selection still settles edits as usual.
    TLTransformerNode* b = zyvtest::catalogueTransformer(ws.main(), QStringLiteral("Counter"), QStringLiteral("B"));
    ws.select({b->id()});
    // Selecting "B" becomes the current entry in the normal way, which shows that the fruitless
    // step back left no navigation state behind.
    QCOMPARE(ws.dock->currentEntry(), QList<unsigned long long>{b->id()});
}

ZYV_TEST_MAIN(TestNodeDetailsDlg)
#include "tst_nodedetailsdlg.moc"
