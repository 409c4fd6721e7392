/*
 * Turns the record behind a canvas item into a row of entries on a new toolbar. createToolbar
 * first rules out canvases and items that get none, then makes the toolbar, adds the entries
 * common to nearly all kinds, and branches on the record's kind for the rest. The branch casts the
 * model object to its node class, and a failed cast gives up the whole toolbar. The private
 * helpers append to the toolbar they are given, so the order of the calls is the order on screen.
 * Run and view-data entries appear only when the canvas shows the main document.
 */
#include "actions/tlobjtoolbarcreator.h"

#include "actions/bookmarkstickyaction.h"
#include "actions/deleteaction.h"
#include "actions/editdatasetparametersaction.h"
#include "actions/editpropertiesaction.h"
#include "actions/enabledisablecontaineraction.h"
#include "actions/enabledisabledatasetaction.h"
#include "actions/enabledisablenodeaction.h"
#include "actions/openworkspacefolderaction.h"
#include "actions/tlselectaicontextaction.h"
#include "actions/visualizeaction.h"
#include "actions/wordwrapcommentaction.h"
#include "canvas/tlcanvas.h"
#include "canvas/tlcommentgraphicsitem.h"
#include "canvas/tlgraphicsitem.h"
#include "canvas/tlgraphicstoolbarproxy.h"
#include "catalogue/transformercfg.h"
#include "resources/qzyvthemesettings.h"
#include "run/tlrunaction.h"
#include "run/tlruntype.h"
#include "widgets/qzyvaction.h"
#include "wsmodel/tlbookmarknode.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlloopnode.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlrecordnode.h"
#include "wsmodel/tltransformernode.h"

#include <QKeySequence>

#include <memory>

namespace {

// Brings an entry's state up to date whenever the object changes, for as long as both live.
void bindToItem(QAction* action, const TLGraphicsItem* item)
{
    // An action that is not a QZYVAction has no updateState to call, so it is left unconnected.
    auto* updatable = qobject_cast<QZYVAction*>(action);
    // The signal is taken from the primary item where there is one; an item without one is
    // listened to itself.
    const TLGraphicsItem* primary = item->primaryItem() ? item->primaryItem() : item;
    // The action is the connection's context object, so Qt drops the connection when either side
    // is destroyed and the lambda can't run on a deleted action.
    if (updatable)
        QObject::connect(primary, &TLGraphicsItem::infoChanged, updatable, [updatable] { updatable->updateState(); });
}

// An entry that follows the object, and a separator after it.
void addBoundAction(TLGraphicsToolbarProxy* toolbar, QAction* action, const TLGraphicsItem* item)
{
    // This only subscribes to later changes; it does not refresh the entry now.
    bindToItem(action, item);
    toolbar->addAction(action);
    toolbar->addSeparator();
}

// The enable-or-disable switch of a bookmark or loop, following the container.
void addContainerEnableAction(TLGraphicsToolbarProxy* toolbar, TLContainerNode* container, TLCanvas* canvas,
                              const TLGraphicsItem* item)
{
    addBoundAction(toolbar, new EnableDisableContainerAction(container, canvas, toolbar), item);
}

// "Use for AI Context" for the object.
void addAIContextAction(TLGraphicsToolbarProxy* toolbar, TLObjectID id, TLCanvas* canvas)
{
    toolbar->addAction(new TLSelectAIContextAction(QSet<unsigned long long>{id}, canvas, toolbar));
}

} // namespace

TLObjToolbarCreator::TLObjToolbarCreator(TLCanvas* canvas) : canvas_(canvas) { }

TLGraphicsToolbarProxy* TLObjToolbarCreator::makeToolbar(TLGraphicsItem* item) const
{
    // Scene y grows downwards, so the negative offset lifts the toolbar above the item.
    auto* toolbar = new TLGraphicsToolbarProxy(item, QPointF(0, -25), true, false);
    // The inverse factor cancels the theme's zoom: with a default scale of 1.25 the toolbar is
    // scaled by 0.8, and 1.25 * 0.8 gives 1 again. A scale of zero must not reach this division.
    toolbar->setScale(1.0 / QZYVThemeSettings::instance()->defaultZoomScale());
    return toolbar;
}

QList<QAction*> TLObjToolbarCreator::createCommentActions(const TLObjProps* props, QObject* parent) const
{
    // Both entries belong to the parent passed in, so they live as long as the toolbar or editor
    // that asked for them.
    return {new WordWrapCommentAction(canvas_, props, parent), new EditPropertiesAction(canvas_, props, parent)};
}

void TLObjToolbarCreator::addEditPropertiesAction(TLGraphicsToolbarProxy* toolbar, const TLObjProps* props) const
{
    auto* properties = new EditPropertiesAction(canvas_, props, toolbar);
    // Enter belongs to the canvas: the toolbar's entry is clicked only.
    properties->setShortcut(QKeySequence());
    toolbar->addAction(properties);
}

void TLObjToolbarCreator::addRunActions(TLGraphicsToolbarProxy* toolbar, const TLObjProps* props,
                                        const TLNode* node) const
{
    // Nothing inside a loop runs on its own; only the main document's objects run.
    if (!node || node->isInsideLoop())
        return;
    // canvas_ is used unchecked here: createToolbar has already established that the canvas and
    // its document exist.
    const TLDoc* doc = canvas_->document();
    if (!dynamic_cast<const TLMainDoc*>(doc))
        return;
    // The list order is the order of the buttons. Each action receives a list holding just this
    // object's identifier.
    for (TLRunType type : {RunTo, RunThis, RunFrom})
        toolbar->addAction(new TLRunAction(type, doc, {props->objectID()}, TLRunAction::ObjectToolbar, toolbar));
}

void TLObjToolbarCreator::addVisualizeAction(TLGraphicsToolbarProxy* toolbar, const QList<TLObjectID>& ids) const
{
    // The test comes before the separator, so that other documents don't get a separator with
    // nothing behind it.
    if (!dynamic_cast<const TLMainDoc*>(canvas_->document()))
        return;
    toolbar->addSeparator();
    toolbar->addAction(VisualizeAction::newViewCache(canvas_, ids, toolbar));
}

TLGraphicsToolbarProxy* TLObjToolbarCreator::createToolbar(TLGraphicsItem* item) const
{
    TLCanvas* canvas = canvas_;
    TLDoc* doc = canvas ? canvas->document() : nullptr;
    const TLObjProps* props = item ? item->objectInfo() : nullptr;
    // The order of the tests matters: a null canvas leaves doc null, so isReadOnly is never called
    // through a null pointer.
    if (!doc || canvas->isReadOnly() || !props)
        return nullptr;
    const TLObjectID id = props->objectID();
    const unsigned kind = unsigned(props->objectType());
    // The result may be null; the casts in the branches below turn that into a null node, which
    // each of them checks.
    TLObject* object = doc->objectWithID(id);

    // Until release() the smart pointer owns the toolbar, so every early "return nullptr" below
    // also destroys the entries already parented to it.
    std::unique_ptr<TLGraphicsToolbarProxy> toolbar(makeToolbar(item));
    if (kind != TLObjProps::Annotation)
        addEditPropertiesAction(toolbar.get(), props);
    // A missing object gets the properties entry and Delete, and nothing else. Leaving here keeps
    // it away from the branches that need a model node.
    if (props->isMissing()) {
        toolbar->addAction(new DeleteAction(canvas, {id}, toolbar.get()));
        return toolbar.release();
    }
    switch (kind) {
    case TLObjProps::RecordNode: {
        toolbar->addSeparator();
        auto* main = dynamic_cast<TLMainDoc*>(doc);
        auto* node = dynamic_cast<TLRecordNode*>(object);
        // This kind needs the main document itself, because the dataset switch takes it as an
        // argument. Other kinds get a toolbar in any document and merely lose the run and
        // view-data entries.
        if (!main || !node)
            return nullptr;
        addBoundAction(toolbar.get(), new EnableDisableNodeAction(node, toolbar.get()), item);
        auto* dataset = new EnableDisableDatasetAction(main, id, toolbar.get());
        // Bound by hand instead of through addBoundAction, which would put a separator between
        // this switch and the parameters entry.
        bindToItem(dataset, item);
        toolbar->addAction(dataset);
        toolbar->addAction(new EditDataSetParametersAction(canvas, id, toolbar.get()));
        toolbar->addSeparator();
        // The casts give both elements the same type; a braced list of two different pointer types
        // would not compile in a range-for.
        for (QAction* action : {static_cast<QAction*>(new OpenWorkspaceFolderAction(canvas, id, toolbar.get())),
                                static_cast<QAction*>(VisualizeAction::newViewSource(canvas, id, toolbar.get()))}) {
            bindToItem(action, item);
            toolbar->addAction(action);
        }
        toolbar->addSeparator();
        addRunActions(toolbar.get(), props, node);
        addVisualizeAction(toolbar.get(), {id});
        break;
    }
    case TLObjProps::Transformer: {
        toolbar->addSeparator();
        auto* node = dynamic_cast<TLTransformerNode*>(object);
        if (!node)
            return nullptr;
        const TransformerCfg* cfg = node->transformerCfg();
        // The definition can be null, in which case the folder entry is left out and the rest of
        // the toolbar is still built.
        if (cfg && cfg->supportsOpenFolder()) {
            auto* folder = new OpenWorkspaceFolderAction(canvas, id, toolbar.get());
            bindToItem(folder, item);
            toolbar->addAction(folder);
        }
        // The view-source entry shows itself only where the definition offers data viewing.
        std::unique_ptr<VisualizeAction> source(VisualizeAction::newViewSource(canvas, id, nullptr));
        // The entry is made without a parent so that it can be asked first. If it is hidden, the
        // smart pointer deletes it; if visible, the toolbar becomes its parent before release()
        // gives up ownership.
        if (source->isVisible()) {
            source->setParent(toolbar.get());
            bindToItem(source.get(), item);
            toolbar->addAction(source.release());
        }
        toolbar->addSeparator();
        addBoundAction(toolbar.get(), new EnableDisableNodeAction(node, toolbar.get()), item);
        addRunActions(toolbar.get(), props, node);
        addVisualizeAction(toolbar.get(), {id});
        break;
    }
    case TLObjProps::Bookmark: {
        auto* bookmark = dynamic_cast<TLBookmarkNode*>(object);
        if (!bookmark)
            return nullptr;
        addContainerEnableAction(toolbar.get(), bookmark, canvas, item);
        toolbar->addAction(new BookmarkStickyAction(canvas, item, toolbar.get()));
        toolbar->addSeparator();
        addRunActions(toolbar.get(), props, bookmark);
        addVisualizeAction(toolbar.get(), {id});
        break;
    }
    case TLObjProps::Loop: {
        auto* loop = dynamic_cast<TLLoopNode*>(object);
        if (!loop)
            return nullptr;
        addContainerEnableAction(toolbar.get(), loop, canvas, item);
        toolbar->addSeparator();
        addRunActions(toolbar.get(), props, loop);
        addVisualizeAction(toolbar.get(), {id});
        break;
    }
    case TLObjProps::Annotation: {
        // While its text is edited, the annotation's own text toolbar carries these entries.
        const auto* note = qobject_cast<const TLCommentGraphicsItem*>(item->primaryItem());
        // During editing, or when the primary item is no comment item, the toolbar is returned
        // without entries rather than as null.
        if (note && !note->isEditing())
            for (QAction* action : createCommentActions(props, toolbar.get()))
                toolbar->addAction(action);
        break;
    }
    default: break;
    }
    // Annotations of both kinds end without the assistant entry. Kinds that fell through to the
    // default branch do get it, after their properties entry.
    if (kind != TLObjProps::Annotation && kind != TLObjProps::SummaryAnnotation) {
        toolbar->addSeparator();
        addAIContextAction(toolbar.get(), id, canvas);
    }
    return toolbar.release();
}
