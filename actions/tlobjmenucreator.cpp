/*
 * Builds the right-click menus of the canvas, for its empty area and for the objects clicked, and
 * the menu of the data-cache and feature-count items. For objects, one pass over the items gathers
 * a selection: items, records, identifiers, the union of their kind bits and whether none is
 * missing. The union then picks one builder, nodes before links before breakpoints before ports,
 * so a mixed selection gets the menu of its highest kind. Builders append new actions to the menu
 * they are given and do not clear it, which lets one call another. Records handed to the actions
 * belong to a child object of the menu, and the menu itself is returned without a parent, for the
 * caller to delete.
 */
#include "actions/tlobjmenucreator.h"
#include "actions/changezorderaction.h"
#include "actions/connectsingletransformeraction.h"
#include "actions/convertinfonodesaction.h"
#include "actions/cutaction.h"
#include "actions/deleteaction.h"
#include "actions/detachcommentnodeaction.h"
#include "actions/duplicateaction.h"
#include "actions/attachtobookmarknodeaction.h"
#include "actions/attachtofeaturelinkaction.h"
#include "actions/attachtorecordnodeaction.h"
#include "actions/attachtotransformeraction.h"
#include "actions/bookmarkstickyaction.h"
#include "actions/copyattributesfromfeaturetypeaction.h"
#include "actions/followattachednodenodeaction.h"
#include "actions/pantonodeaction.h"
#include "actions/selectobjectsaction.h"
#include "actions/setcreatororderaction.h"
#include "actions/showhideinfonodesaction.h"
#include "actions/tladdremoveaicontextaction.h"
#include "actions/tllayoutalignaction.h"
#include "actions/tllayoutsizeaction.h"
#include "actions/tllayoutspreadaction.h"
#include "actions/tlrejectedfeathandlingaction.h"
#include "canvas/tlcontainergraphicsitem.h"
#include "wsmodel/tlcontainernode.h"
#include "wsmodel/tlcontainerport.h"
#include "wsmodel/tlfeaturetype.h"
#include <deque>
#include "actions/copyaction.h"
#include "actions/pasteaction.h"
#include "actions/tlwritersaddfeaturetypeaction.h"
#include "commands/tlinsertbookmarkaction.h"
#include "commands/tlinsertloopaction.h"
#include "commands/tlinserttransformerinputaction.h"
#include "commands/tlinserttransformeroutputaction.h"
#include "commands/tlinserttransformerloopaction.h"
#include "commands/tlinsertviewertransformeraction.h"
#include "commands/tlviewannotationsaction.h"
#include "commands/tlviewexpandcollapseallaction.h"
#include "uicore/settingsmanager.h"
#include "widgets/qzyvhelpaction.h"
#include "wsmodel/tlbookmarknode.h"
#include "wsmodel/tlsuperdocdelegate.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlloopnode.h"

#include "actions/edittransformeraction.h"
#include "actions/embedtransformeraction.h"
#include "actions/linktransformeraction.h"
#include "actions/opencustomtransformerfolderaction.h"
#include "actions/updatecustomtransformeraction.h"
#include "actions/openworkspacefolderaction.h"
#include "actions/visualizeaction.h"
#include "actions/breakpointaction.h"
#include "actions/editbreakpointaction.h"
#include "actions/autoconnectlinkaction.h"
#include "actions/autoconnecttransformeraction.h"
#include "actions/createtunnelaction.h"
#include "actions/addannotationnodeaction.h"
#include "actions/connectobjectsaction.h"
#include "actions/connecttransformersaction.h"
#include "actions/enabledisableaction.h"
#include "actions/insertjunctionaction.h"
#include "actions/linkaddpointaction.h"
#include "actions/nodeexpandcollapseaction.h"
#include "actions/linkremoveextrapointsaction.h"
#include "actions/linkremovepointaction.h"
#include "actions/replacelinkwithtransformeraction.h"
#include "actions/setlinkorderaction.h"
#include "actions/setlinkpropertiesaction.h"
#include "actions/showhidefeaturelinkaction.h"
#include "actions/zoomtoobjectaction.h"
#include "actions/enablethisfeaturetypeonlyaction.h"
#include "actions/moveattributeaction.h"
#include "actions/clearattributevalueaction.h"
#include "actions/deleteattributeaction.h"
#include "actions/duplicatenodatasetaction.h"
#include "actions/editdatasetparametersaction.h"
#include "actions/sortattributesaction.h"
#include "actions/addoreditattributeaction.h"
#include "actions/addservicefeatattraction.h"
#include "actions/editpropertiesaction.h"
#include "actions/batchupgradeselectedtransformeraction.h"
#include "actions/batchupgradetypedtransformeraction.h"
#include "actions/upgradetransformeraction.h"
#include "actions/multicommentcoloraction.h"
#include "actions/renameobjectaction.h"
#include "actions/wordwrapcommentaction.h"
#include "actions/copyattributesfromtransformeraction.h"
#include "actions/createcustomtransformeraction.h"
#include "actions/exposeattributeaction.h"
#include "actions/exposelistelementsaction.h"
#include "actions/movefeaturetypeaction.h"
#include "canvas/tlblankcanvashintgraphicsitem.h"
#include "commands/tlallbreakpointsaction.h"
#include "canvas/tlcanvas.h"
#include "wsmodel/tlobjpropsrecord.h"
#include "canvas/tlgraphicsscene.h"
#include "canvas/tlgraphicstoolbarproxy.h"
#include "canvas/tlguitheme.h"
#include "canvas/tllinkcomponentgraphicsitem.h"
#include "canvas/tlnodecomponentgraphicsitem.h"
#include "canvas/tlthemeimageitem.h"
#include "canvas/tltoplevelgraphicsitem.h"
#include "app/tlapp.h"
#include "mainwindow/tlmainwindow.h"
#include "operations/autoinsertoperation.h"
#include "operations/linkreconnectoperation.h"
#include "operations/quickconnectoperation.h"
#include "parameters/tldialogeditor.h"
#include "resources/qzyvthemesettings.h"
#include "run/tlclearcacheaction.h"
#include "run/tlrunaction.h"
#include "run/tlruntype.h"
#include "widgets/qzyvhelpassistant.h"
#include "widgets/qzyvscopedcursor.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlfeatlink.h"
#include "wsmodel/tlfeatport.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlnetworknode.h"
#include "wsmodel/tlobject.h"
#include "wsmodel/tlobjpropsrecord.h"
#include "wsmodel/tlport.h"
#include "wsmodel/tlrecordnode.h"
#include "wsmodel/tlsuperdocoperation.h"
#include "wsmodel/tltransformernode.h"

#include <QAction>
#include <QCoreApplication>
#include <QGraphicsView>
#include <QMenu>
#include <QSet>

#include <algorithm>
#include <memory>
#include <optional>

namespace {

// Decides in addRunActions whether a selection gets the run block; one matching bit in the union
// of kinds is enough.
constexpr unsigned kNetworkNodeMask = TLObjProps::NetworkNodes;
// Every node kind but the summary annotation: the kinds with a properties dialog.
constexpr unsigned kEditableNodeMask = 0x7b;

// The breakpoint menu of a connection or of the breakpoint marker on one: remove, disable and enable
// (each shown where it applies), the editor, and, where there is a breakpoint, the workspace-wide
// entries.
void addBreakpointMenu(QMenu* menu, TLCanvas* canvas, TLObjProps* props)
{
    // The order of this list is the order in the menu. All three are added whatever the state of
    // the breakpoint, so a caller has to look at their visibility to learn whether the menu shows
    // anything.
    for (BreakpointAction::OpType type : {BreakpointAction::Remove, BreakpointAction::Disable, BreakpointAction::Enable})
        menu->addAction(new BreakpointAction(canvas, props, type, menu));
    menu->addSeparator();
    menu->addAction(new EditBreakpointAction(canvas, props->objectID(), menu));
    // A breakpoint marker counts by its type alone, while a connection must carry the property.
    // The answer comes from the record and not from the model, which is why both paths to this
    // menu refresh the record first.
    if (props->objectType() == TLObjProps::BreakpointObject || props->property(TLObjProps::HasBreakpointProperty).toBool()) {
        menu->addSeparator();
        for (TLInspectionAllAction::OpType type :
             {TLInspectionAllAction::RemoveAll, TLInspectionAllAction::EnableAll, TLInspectionAllAction::DisableAll})
            menu->addAction(new TLInspectionAllAction(type, menu, canvas));
    }
}

// One connection: "Add Breakpoint" and, when it shows entries, the "Breakpoint" submenu: a connection
// without a breakpoint hides them all, and a submenu that would open empty is not offered.
void addLinkBreakpointActions(QMenu* menu, TLCanvas* canvas, TLObjProps* link)
{
    // Goes straight into the outer menu, so it does not depend on whether the submenu below is
    // kept.
    menu->addAction(new BreakpointAction(canvas, link, BreakpointAction::Add, menu));
    // The submenu is filled before it is known to be needed, because only the finished actions can
    // tell whether they are visible.
    auto* sub = new QMenu(QObject::tr("Breakpoint"), menu);
    sub->setObjectName(QStringLiteral("CanvasBreakpointMenu"));
    sub->setSeparatorsCollapsible(true);
    addBreakpointMenu(sub, canvas, link);
    const QList<QAction*> entries = sub->actions();
    // A separator is a visible action too, so it has to be left out of the test: the one added by
    // addBreakpointMenu would otherwise keep a submenu with nothing to choose.
    if (std::none_of(entries.cbegin(), entries.cend(),
                     [](const QAction* entry) { return entry->isVisible() && !entry->isSeparator(); }))
        delete sub;
    else
        menu->addMenu(sub);
}

// Where a click on a connection item fell: the segment under it, the nearest bend point and the
// document point; -1 and the origin when the menu was not opened on a connection item.
struct LinkMenuClick
{
    // Segments and bend points count from 0, so -1 cannot be mistaken for a real one. These
    // defaults reach the bend point actions unchanged when no connection item was hit.
    int segment = -1;
    int vertex = -1;
    QPointF documentPoint;
    double fraction = -1; // along the connection's path
};

// Takes the click in scene coordinates and never fails: an item that is null or does not lead to a
// connection yields the default values.
LinkMenuClick measureLinkClick(const TLGraphicsItemDelegate* controller, TLGraphicsItem* item, const QPointF& scenePos)
{
    LinkMenuClick click;
    auto* link = item ? qobject_cast<TLLinkComponentGraphicsItem*>(item) : nullptr;
    // The item clicked may only be a part of a connection, such as something drawn on it; its
    // primary item is then tried before giving up.
    if (!link && item)
        link = qobject_cast<TLLinkComponentGraphicsItem*>(item->primaryItem());
    if (!link)
        return click;
    // The questions about the path need the link item's own coordinates, whereas the document
    // point is mapped from the scene position. Passing one where the other is expected would
    // misplace the new bend points and junctions.
    const QPointF local = link->mapFromScene(scenePos);
    click.segment = link->segment(local);
    click.vertex = link->nearPoint(local);
    click.documentPoint = controller->mapToDoc(scenePos);
    click.fraction = link->distanceTo(local);
    return click;
}

// The entries of a menu of connections after their delete entry: enabling and showing them, the tunnel
// of one connection; for several the attribute matching and a logger; for one its breakpoint, the
// attribute matching, a logger, a junction or a replacement at the click, its bend points, an annotation
// attached at the click, its runtime order and the zoom onto it; last the style dialog.
void addLinkActions(QMenu* menu, TLCanvas* canvas, const QList<TLObjectID>& ids, const QList<TLObjProps*>& records,
                    TLObjProps* link, const LinkMenuClick& click)
{
    for (bool enable : {true, false})
        menu->addAction(new EnableDisableAction(canvas, ids, TLObjProps::Links, enable, QString(), menu));
    menu->addSeparator();
    for (bool hide : {false, true})
        menu->addAction(new ShowHideFeatureLinkAction(canvas, records, hide, menu));
    // The caller sets link only for a selection of exactly one connection, so ids.first() is that
    // connection.
    if (link)
        menu->addAction(new CreateTunnelAction(canvas, ids.first(), menu));
    menu->addSeparator();
    // Three cases: several identifiers take the first branch, one plain connection the second. A
    // single identifier with a null link takes neither and goes straight on to the style dialog,
    // so nothing below may assume that link is set.
    if (ids.size() > 1) {
        menu->addAction(new AutoConnectLinkAction(canvas, ids, menu));
        // Several connections have no common click position, so the origin is passed here; the
        // branch for one connection passes the document point of the click.
        menu->addAction(new ConnectTransformersAction(QStringLiteral("Logger"), canvas, ids, QPointF(0, 0), menu));
        menu->addSeparator();
    } else if (link) {
        addLinkBreakpointActions(menu, canvas, link);
        menu->addAction(new AutoConnectLinkAction(canvas, ids, menu));
        menu->addAction(new ConnectTransformersAction(QStringLiteral("Logger"), canvas, ids, click.documentPoint, menu));
        menu->addAction(new InsertJunctionAction(canvas, click.documentPoint, link->objectID(), menu));
        menu->addAction(new ReplaceLinkWithTransformerAction(canvas, link->objectID(), menu));
        menu->addSeparator();
        // The segment and the bend point come from the same click but serve different entries:
        // adding needs the segment that was hit, removing the bend point near it. Either may be
        // -1.
        menu->addAction(new LinkAddPointAction(canvas, link->objectID(), click.segment, click.documentPoint, menu));
        menu->addAction(new LinkRemoveExtraPointsAction(canvas, link, menu));
        menu->addAction(new LinkRemovePointAction(canvas, link, click.vertex, menu));
        menu->addSeparator();
        // The fraction places the annotation along the path. The node menu calls the same action
        // with -1, as a node has no such path.
        menu->addAction(new AddAnnotationNodeAction(canvas, records, click.fraction, menu));
        if (canvas->document())
            menu->addAction(new SetLinkOrderAction(canvas->document(), link->objectID(), menu));
        menu->addSeparator();
        menu->addAction(new ZoomToObjectAction(canvas, link, menu));
    }
    menu->addAction(new SetLinkPropertiesAction(canvas, ids, menu));
}

} // namespace
namespace {

const QString kCachingParameter = QStringLiteral("ENABLE_DATA_CACHING");

// True only for a main document whose parameter reads exactly "Yes"; a null pointer or another
// kind of document gives false, since the cast then yields null. Callers may therefore pass the
// result of a failed lookup without testing it.
bool cachesData(TLDoc* doc)
{
    auto* main = dynamic_cast<TLMainDoc*>(doc);
    return main && main->getParameterValue(kCachingParameter, TLParameterOwner::kUnpackDecoded) == QLatin1String("Yes");
}

// The menu's own copies of the records its entries were made with; they go with the menu.
class HeldRecords : public QObject
{
public:
    // Being a child of the menu ties the records to its lifetime: the pointers given out by hold()
    // are good until the menu is deleted, and must not be kept beyond that.
    explicit HeldRecords(QObject* menu) : QObject(menu) { }
    // The object as the model has it now; the identity of the record shown when the object is gone.
    TLObjProps* hold(const TLObjProps& shown, const TLDoc* doc)
    {
        // The slot is created first and then filled in place, so the address returned is the final
        // one.
        records_.emplace_back();
        // Prefers the model to the record shown by the item, which may lag behind a recent change.
        // A null document counts as an object that is gone.
        if (const TLObject* object = doc ? doc->objectWithID(shown.objectID()) : nullptr)
            object->fillInObjectInfo(&records_.back());
        else
            records_.back() = shown;
        return &records_.back();
    }

private:
    // A deque, because adding at its end leaves the existing elements where they are. A vector
    // would move them as it grows and break the pointers that earlier calls to hold() returned.
    std::deque<TLObjPropsRecord> records_;
};

// One common bit is enough. For a selection of a transformer and an annotation, a test for either
// is true, so a true result means "at least one of these", not "nothing but these". Code that
// needs the latter compares the mask for equality.
bool has(unsigned kinds, unsigned mask)
{
    return (kinds & mask) != 0;
}

// The menu has no parent, so whoever receives it must delete it. With collapsing on, Qt hides
// separators that are doubled, leading or trailing; the builders rely on this and add one around
// each group without checking whether the group came out empty.
QMenu* newMenu()
{
    auto* menu = new QMenu;
    menu->setSeparatorsCollapsible(true);
    return menu;
}

} // namespace

// Making the canvas the QObject parent deletes this creator together with the canvas.
TLObjMenuCreator::TLObjMenuCreator(TLCanvas* canvas) : QObject(canvas), canvas_(canvas) { }

// The menu of the empty canvas; the point is a scene position. The result is never null, but on a
// read-only canvas it has no entries.
QMenu* TLObjMenuCreator::createQMenu(const QPointF& point)
{
    QMenu* menu = newMenu();
    createCanvasMenu(menu, point, false);
    return menu;
}

// Returns a menu even when there is nothing to offer, so callers have to look for an empty menu
// rather than a null pointer. The point is the scene position of the click.
QMenu* TLObjMenuCreator::createQMenu(const QList<TLGraphicsItem*>& items, const QPointF& point)
{
    QMenu* menu = newMenu();
    if (items.isEmpty() || !items.first() || !canvas_ || !canvas_->document())
        return menu;
    // The menu keeps its own copies of the objects' records: its entries stay safe to trigger when the
    // model changes while it is open, and they look their objects up by identifier when they run.
    auto* held = new HeldRecords(menu);
    // The lists of items, records and identifiers grow together, so the same index means the same
    // object in all three. The builders depend on this when they take first() from each.
    Selection selection;
    for (TLGraphicsItem* item : items) {
        // Items without a record are skipped, and so is a second item of an object already taken.
        // Items with the identifiers 7, 7 and 9 give two entries, which makes the menu one for
        // several objects; two items both with 7 still count as one object.
        const TLObjProps* info = item ? item->objectInfo() : nullptr;
        if (!info || selection.ids.contains(info->objectID()))
            continue;
        TLObjProps* record = held->hold(*info, canvas_->document());
        selection.items.append(item);
        selection.props.append(record);
        selection.ids.append(info->objectID());
        // The kinds are joined into one mask, so it tells which kinds occur but not how often or
        // in which object.
        selection.kinds |= unsigned(info->objectType());
        // One missing object makes the whole selection incomplete for good, which removes the
        // entries that need every object to be there.
        selection.complete = selection.complete && !info->isMissing();
    }
    // Reached when none of the items had a record. Leaving here spares the builders the test: they
    // call first() on the lists without looking.
    if (selection.ids.isEmpty())
        return menu;
    // The order of these tests matters. Read-only comes first, so that no editing menu can open
    // there. A transformer selected with a connection has both bits and gets the node menu, which
    // adds entries for the connections itself. A port or an attribute with a missing object in the
    // selection matches no branch and leaves the menu empty.
    if (canvas_->isReadOnly())
        createReadOnlyMenu(menu, selection.ids, selection.kinds);
    else if (selection.kinds & TLObjProps::Node)
        createNodeMenu(menu, selection, point);
    else if (selection.kinds & TLObjProps::Links)
        createLinkMenu(menu, selection, point);
    else if (selection.kinds & TLObjProps::BreakpointObject)
        createBreakpointMenu(menu, selection.props.first());
    else if ((selection.kinds & TLObjProps::Ports) && selection.complete)
        createPortMenu(menu, selection);
    else if (selection.complete && (selection.kinds & (TLObjProps::Ports | TLObjProps::Attribute | TLObjProps::FeatureTypes)))
        createComponentMenu(menu, selection);
    return menu;
}

// Also serves as the tail of a container's inner menu: it appends to whatever the menu holds
// already. On a read-only canvas it adds nothing.
void TLObjMenuCreator::createCanvasMenu(QMenu* menu, const QPointF& point, bool insideContainer)
{
    TLCanvas* canvas = canvas_;
    if (!canvas || canvas->isReadOnly())
        return;
    // The insert entries place their new object where the menu was opened.
    const QPointF at = canvas->mapToDocument(point);
    // Exactly one of two loop entries appears: with the setting on, the loop container next to the
    // bookmark; with it off, the loop entry next to the transformer's input and output.
    const bool loops = ui::core::SettingsManager::dataProcessingLoopsEnabled();
    menu->addAction(new PasteAction(canvas, at, menu));
    menu->addSeparator();
    menu->addAction(new AddAnnotationNodeAction(canvas, insideContainer, at, menu));
    menu->addAction(new TLInsertBookmarkAction(canvas, false, at, menu));
    if (loops)
        menu->addAction(new TLInsertLoopAction(canvas, false, at, menu));
    menu->addAction(new TLWritersAddFeatureTypeAction(menu, tr("Insert &Writer Feature Type...")));
    menu->addAction(new TLInsertViewerTransformerAction(canvas, at, menu));
    menu->addSeparator();
    menu->addAction(new TLInsertTransformerInputAction(canvas, at, menu));
    menu->addAction(new TLInsertTransformerOutputAction(canvas, at, menu));
    if (!loops)
        menu->addAction(new TLInsertTransformerLoopAction(canvas, at, menu));
    // What follows concerns the whole canvas. An inner menu stops here, as it already has the
    // container's own entries for folding and for making a custom transformer.
    if (insideContainer)
        return;
    menu->addSeparator();
    // The empty list means that no objects are given; the node menu offers the same action with
    // the identifiers of its selection.
    menu->addAction(new CreateCustomTransformerAction(canvas, QList<TLObjectID>(), menu));
    menu->addSeparator();
    menu->addAction(new TLViewAnnotationsAction(menu));
    menu->addSeparator();
    // The action class serves any kind of object, so the text is replaced to name bookmarks, the
    // kind it is limited to here.
    auto* collapse = new TLViewExpandCollapseAllAction(TLObjProps::Bookmark, false, menu);
    collapse->setText(tr("Co&llapse All Bookmarks"));
    menu->addAction(collapse);
    auto* expand = new TLViewExpandCollapseAllAction(TLObjProps::Bookmark, true, menu);
    expand->setText(tr("&Expand All Bookmarks"));
    menu->addAction(expand);
}

// Nothing here changes the document. Copying takes the whole selection, while the zoom, the help
// and a node's properties go by the first object alone.
void TLObjMenuCreator::createReadOnlyMenu(QMenu* menu, const QList<TLObjectID>& ids, unsigned kinds)
{
    TLCanvas* canvas = canvas_;
    if (ids.isEmpty())
        return;
    menu->addAction(new CopyAction(canvas, ids, menu));
    menu->addAction(new ZoomToObjectAction(canvas, canvas->objectInfo(ids.first()), menu));
    menu->addSeparator();
    // Added even when the object has no topic of its own, unlike in addOneEnding, which leaves the
    // entry out for an empty topic.
    addHelpAction(menu, helpTopic(ids.first()));
    // The test goes by class name through Qt's meta-object, which needs no header of that class
    // and accepts its subclasses. Renaming the class without changing this string would silently
    // drop the properties entry.
    if (!canvas->inherits("TLDiffCanvas"))
        return;
    // A comparison canvas shows the object's properties, read-only, even though nothing can be edited.
    QAction* properties = nullptr;
    // A node kind wins over a connection, so a mixed selection opens the properties of its first
    // object. Other kinds leave the pointer null and get no entry.
    if (kinds & kEditableNodeMask)
        properties = new EditPropertiesAction(canvas, canvas->objectInfo(ids.first()), menu);
    else if (kinds & TLObjProps::FeatureLink)
        properties = new SetLinkPropertiesAction(canvas, ids, menu);
    if (properties) {
        // Has to come after construction, since it overrides the enabled state that the action
        // chose for itself.
        properties->setEnabled(true);
        menu->addAction(properties);
    }
}

// The run block, for objects that include a connectable node: on the main document's canvas a "&Run"
// submenu with the partial runs of the objects (from, just, to, between); in every document the view of
// their cached features; while the workspace caches data, "Clear Data Cache".
void TLObjMenuCreator::addRunActions(QMenu* menu, const QList<TLObjectID>& ids, unsigned kinds)
{
    // The kind test asks for one matching node only, yet the full list of identifiers is passed
    // on, so the actions may receive objects of other kinds as well.
    TLDoc* doc = canvas_ ? canvas_->document() : nullptr;
    if (!(kinds & kNetworkNodeMask) || !doc)
        return;
    // Partial runs are offered only on a main document. The canvas of any other document skips
    // this submenu but still gets the view of cached features below.
    if (dynamic_cast<TLMainDoc*>(doc)) {
        QMenu* run = menu->addMenu(tr("&Run"));
        run->setObjectName(QStringLiteral("CanvasRunMenu"));
        for (TLRunType type : {RunFrom, RunThis, RunTo, RunBetween}) {
            auto* action = new TLRunAction(type, doc, ids, TLRunAction::ContextMenu, run);
            run->addAction(action);
            action->updateObjectHighlighter();
        }
    }
    menu->addAction(VisualizeAction::newViewCache(canvas_, ids, menu));
    // The test looks at this canvas's own document, so the entry does not appear on a canvas that
    // shows something other than a main document.
    if (cachesData(doc))
        menu->addAction(new TLClearCacheAction(doc, ids, menu));
    menu->addSeparator();
}

// Gives the help topic of one object, or an empty string when the object is gone, is of a kind
// without help, or is a transformer whose topic cannot be asked for. Callers treat the empty
// string as "no topic".
QString TLObjMenuCreator::helpTopic(TLObjectID id) const
{
    TLDoc* doc = canvas_ ? canvas_->document() : nullptr;
    const TLObject* object = doc ? doc->objectWithID(id) : nullptr;
    if (!object)
        return QString();
    if (const auto* transformer = dynamic_cast<const TLTransformerNode*>(object)) {
        // The topic of a transformer depends on its configuration and is looked up by the delegate
        // of the enclosing super document. Each link of that chain can be null, and the answer is
        // then empty; the tests further down are not tried for a transformer.
        TLSuperDocDelegate* delegate = doc->parent() ? doc->parent()->delegate() : nullptr;
        return delegate && transformer->transformerCfg() ? delegate->getTransformerHelpContext(transformer->transformerCfg())
                                                         : QString();
    }
    if (const auto* loop = dynamic_cast<const TLLoopNode*>(object))
        return loop->helpContext();
    if (dynamic_cast<const TLBookmarkNode*>(object))
        return TLBookmarkNode::helpContext();
    if (dynamic_cast<const TLFeatLink*>(object))
        return TLFeatLink::helpContext();
    return QString();
}


namespace {

// Written as literal bits, these masks have to be kept in step with the kinds in TLObjProps by
// hand. The second is the first plus 0x100: 0x73 + 0x100 = 0x173. A kind bit added to the
// enumeration is not picked up here by itself.
constexpr unsigned kConnectableNodeMask = 0x73;
constexpr unsigned kAnnotatableMask = 0x173; // connectable nodes and feature links
constexpr unsigned kContainerContentsMask = 0x37f; // node kinds and links

} // namespace

// Passes the topic on as it is, also when empty; a caller that wants no entry without a topic has
// to test that first.
void TLObjMenuCreator::addHelpAction(QMenu* menu, const QString& topic)
{
    auto* help = new QZYVHelpAction(0, menu);
    help->setHelpContext(topic);
    menu->addAction(help);
}

// The menu of a selection that holds at least one node. Each group of entries has its own
// condition made of three things: how many objects there are, which kinds occur, and whether all
// are complete. A missing object thus keeps its delete entry but loses those that need its
// definition, such as copying.
void TLObjMenuCreator::createNodeMenu(QMenu* menu, const Selection& selection, const QPointF& point)
{
    TLCanvas* canvas = canvas_;
    TLDoc* doc = canvas->document();
    const QList<TLObjectID>& ids = selection.ids;
    const QList<TLObjProps*>& props = selection.props;
    const unsigned kinds = selection.kinds;
    const bool complete = selection.complete;
    // The selection is never empty here, so exactly one of these two is true.
    const bool one = ids.size() == 1;
    const bool several = ids.size() > 1;
    // Decisions that cannot be made for the whole selection, such as visibility and folding, go by
    // the first object.
    TLObjProps* first = props.first();
    TLGraphicsItem* item = selection.items.first();
    const bool firstCollapsed = first->property(TLObjProps::CollapsedProperty).toBool();

    // Inside the open area of a bookmark or loop: the container's inner menu instead.
    if (has(kinds, TLObjProps::Container) && selection.items.size() == 1 && !firstCollapsed)
        if (auto* container = qobject_cast<TLContainerGraphicsItem*>(item);
            container && container->mapToScene(container->innerShape(false)).contains(point)) {
            // Reached only for a single open container with the click inside its inner shape,
            // which is mapped to the scene because the click is given there. A click on the frame
            // or title falls through to the ordinary node menu, and so does a collapsed container.
            createInnerContainerMenu(menu, item, first, point);
            return;
        }
    // A hidden object offers only the way to it and its help.
    if (!first->isVisible()) {
        menu->addAction(new ZoomToObjectAction(canvas, first, menu));
        menu->addSeparator();
        addHelpAction(menu, helpTopic(ids.first()));
        return;
    }
    // The equality holds only if no other kind is selected. The line after it asks for any bit
    // besides the summary's. A summary annotation alone gives true and false; together with a
    // transformer it gives false and true.
    const bool summaryOnly = kinds == unsigned(TLObjProps::SummaryAnnotation);
    const bool notOnlySummary = has(kinds, ~unsigned(TLObjProps::SummaryAnnotation));
    const bool transformer = has(kinds, TLObjProps::Transformer);
    const bool featureTypeOrTransformer = has(kinds, TLObjProps::RecordNode | TLObjProps::Transformer);

    // The run block comes before everything else, and only if no object is missing.
    if (complete)
        addRunActions(menu, ids, kinds);
    if (complete && one && transformer) {
        menu->addAction(new EditTransformerAction(canvas, ids.first(), menu));
        menu->addAction(new OpenCustomTransformerFolderAction(canvas, ids.first(), menu));
        menu->addAction(new LinkTransformerAction(canvas, ids.first(), menu));
        menu->addAction(new EmbedTransformerAction(canvas, ids.first(), menu));
        menu->addAction(new UpdateCustomTransformerAction(canvas, ids.first(), menu));
        menu->addSeparator();
    }
    // The folding and contents entries of a container, for a click outside its open area; a click
    // inside gets them through createInnerContainerMenu.
    if (one && has(kinds, TLObjProps::Container))
        addContainerMenu(menu, first);
    if (notOnlySummary) {
        // Cutting and copying need every object to be complete, but deleting does not, so a broken
        // object can still be removed.
        if (complete) {
            menu->addAction(new CutAction(canvas, ids, menu));
            menu->addAction(new CopyAction(canvas, ids, menu));
        }
        menu->addAction(new DeleteAction(canvas, ids, menu));
        // No duplicate entry when the first object is collapsed and the selection includes a
        // bookmark. An open bookmark or a collapsed object of another kind keeps it.
        if (complete && !(firstCollapsed && has(kinds, TLObjProps::Bookmark)))
            menu->addAction(new DuplicateAction(canvas, props, menu));
    } else if (summaryOnly && one) {
        if (complete)
            menu->addAction(new CopyAction(canvas, ids, menu));
        // A summary annotation is taken away by the ordinary delete action; only the text differs.
        // Several summaries selected alone match neither branch and get no entry here.
        auto* hide = new DeleteAction(canvas, ids, menu);
        hide->setText(tr("&Hide"));
        menu->addAction(hide);
    }
    if (one && has(kinds, TLObjProps::SummaryAnnotation)) {
        menu->addSeparator();
        menu->addAction(new ConvertInfoNodesAction(canvas, first, menu));
    }
    // Having one feature type is enough to ask; the method itself backs out unless every selected
    // object is a reader's feature type.
    if (has(kinds, TLObjProps::RecordNode))
        addDuplicateOnWriterMenu(menu, selection);
    if (one && notOnlySummary && complete)
        menu->addAction(new RenameObjectAction(item, menu));
    // This pair acts on the nodes. A selection that also holds connections gets a second pair
    // further down, limited to those.
    if (featureTypeOrTransformer && complete)
        for (bool enable : {true, false})
            menu->addAction(new EnableDisableAction(canvas, ids, TLObjProps::Node, enable, QString(), menu));
    if (one && transformer && complete)
        menu->addAction(new MoveFeatureTypeAction(canvas, first, MoveFeatureTypeAction::ClearOrder, menu));
    if (has(kinds, kConnectableNodeMask)) {
        menu->addSeparator();
        for (bool hide : {false, true})
            menu->addAction(new ShowHideFeatureLinkAction(canvas, props, hide, menu));
        if (one && has(unsigned(first->objectType()), kConnectableNodeMask))
            addPanToObjectActions(menu, doc->objectWithID(ids.first()));
    }
    // Connections can be present here because a mixed selection is given the node menu. The other
    // branch compares for equality, so a feature type selected together with any other kind does
    // not get the "only this one" entry.
    if (has(kinds, TLObjProps::Links)) {
        for (bool enable : {true, false})
            menu->addAction(new EnableDisableAction(canvas, ids, TLObjProps::Links, enable, QString(), menu));
    } else if (kinds == unsigned(TLObjProps::RecordNode)) {
        menu->addAction(new EnableThisFeatureTypeOnlyAction(canvas, props, menu));
    }
    if (featureTypeOrTransformer && complete) {
        menu->addSeparator();
        // The origin stands in for a position, as these entries go by the selected nodes and not
        // by the click.
        menu->addAction(new ConnectTransformersAction(QStringLiteral("Inspector"), canvas, ids, QPointF(0, 0), menu));
        menu->addAction(new ConnectTransformersAction(QStringLiteral("Logger"), canvas, ids, QPointF(0, 0), menu));
        auto* junction = new ConnectSingleTransformerAction(QStringLiteral("Junction"), canvas, ids, menu);
        junction->setText(tr("Connect Junction"));
        menu->addAction(junction);
    }
    menu->addSeparator();
    if (has(kinds, kAnnotatableMask)) {
        menu->addAction(new AddAnnotationNodeAction(canvas, props, -1, menu));
        if (complete)
            menu->addAction(new ShowHideInfoNodesAction(canvas, props, menu));
    }
    // One transformer in the selection is enough, and the whole selection is passed on.
    if (transformer && complete)
        menu->addAction(new CreateCustomTransformerAction(canvas, ids, menu));
    if (has(kinds, TLObjProps::Node)) {
        menu->addAction(new TLInsertBookmarkAction(canvas, ids, menu));
        menu->addAction(new TLInsertLoopAction(canvas, ids, menu));
    }
    // Connecting to a writer needs the main document's writers.
    if (complete && one && transformer && dynamic_cast<TLMainDoc*>(doc))
        menu->addAction(new AutoConnectTransformerAction(canvas, ids.first(), menu));
    menu->addSeparator();
    if (one && has(kinds, TLObjProps::RecordNode)) {
        menu->addAction(new AddOrEditAttributeAction(canvas, ids.first(), menu));
        menu->addAction(new CopyAttributesFromFeatureTypeAction(canvas, ids.first(), menu));
        menu->addAction(new CopyAttributesFromTransformerAction(canvas, ids.first(), menu));
        menu->addAction(new ExposeAttributeAction(canvas, ids.first(), menu));
        menu->addAction(new SortAttributesAction(canvas, ids.first(), menu));
    }
    menu->addSeparator();
    menu->addAction(new ChangeZOrderAction(true, canvas, ids, menu));
    menu->addAction(new ChangeZOrderAction(false, canvas, ids, menu));
    if (one)
        menu->addAction(new ZoomToObjectAction(canvas, first, menu));
    // Aligning and spreading relate objects to one another, so they need at least two. The size
    // submenu between them is offered for a single object as well.
    if (several) {
        QMenu* align = menu->addMenu(tr("Ali&gn"));
        align->setObjectName(QStringLiteral("CanvasAlignMenu"));
        for (Qt::AlignmentFlag flag :
             {Qt::AlignLeft, Qt::AlignVCenter, Qt::AlignRight, Qt::AlignTop, Qt::AlignHCenter, Qt::AlignBottom})
            align->addAction(new TLLayoutAlignAction(flag, canvas, align, props));
    }
    QMenu* size = menu->addMenu(tr("Si&ze"));
    size->setObjectName(QStringLiteral("CanvasSizeMenu"));
    size->addAction(new TLLayoutSizeAction(TLResizeType(1), canvas, size, props));
    size->addAction(new TLLayoutSizeAction(TLResizeType(2), canvas, size, props));
    if (several) {
        QMenu* spread = menu->addMenu(tr("&Spread"));
        spread->setObjectName(QStringLiteral("CanvasSpreadMenu"));
        spread->addAction(new TLLayoutSpreadAction(Qt::Horizontal, canvas, spread, props));
        spread->addAction(new TLLayoutSpreadAction(Qt::Vertical, canvas, spread, props));
    }
    if (has(kinds, kConnectableNodeMask) && complete) {
        menu->addSeparator();
        // Built from the list because the action takes a set; both entries share it.
        const QSet<TLObjectID> set(ids.begin(), ids.end());
        menu->addAction(new TLAddRemoveAIContextAction(set, canvas, TLAddRemoveAIContextAction::Add, menu));
        menu->addAction(new TLAddRemoveAIContextAction(set, canvas, TLAddRemoveAIContextAction::Remove, menu));
    }

    // Found for the first object only. Both endings receive it, so the help shown for several
    // objects is that of the first.
    const QString topic = helpTopic(ids.first());
    if (several) {
        addSeveralEnding(menu, selection, topic);
        return;
    }
    addOneEnding(menu, selection, topic);
}

// The end of the menu of several objects: the help of a container, the background of annotations, or
// the upgrade of the transformers among them that can be upgraded.
void TLObjMenuCreator::addSeveralEnding(QMenu* menu, const Selection& selection, const QString& topic)
{
    // Only the first matching kind counts. Two transformers and a bookmark selected together end
    // with the container's branch, so neither the annotation colour nor the upgrade is offered for
    // them.
    TLCanvas* canvas = canvas_;
    const unsigned kinds = selection.kinds;
    if (has(kinds, TLObjProps::Container)) {
        menu->addSeparator();
        if (!topic.isEmpty()) {
            menu->addSeparator();
            addHelpAction(menu, topic);
        }
    } else if (has(kinds, TLObjProps::Annotation)) {
        menu->addSeparator();
        // A list of pointers does not convert to a list of pointers to const in C++, so the
        // pointers are copied into a new one. The records themselves are not copied.
        const QList<const TLObjProps*> objects(selection.props.begin(), selection.props.end());
        menu->addAction(new MultiCommentColorAction(canvas, objects, menu));
    } else if (has(kinds, TLObjProps::Transformer)) {
        // Whether anything can be upgraded is known only by the finished action, so it is made
        // first and deleted again if it has nothing to do. Otherwise it would stay as an unused
        // child until the menu goes.
        auto* upgrade = new BatchUpgradeSelectedTransformerAction(canvas->document(), selection.ids, menu);
        if (upgrade->hasUpgradeableNode()) {
            menu->addSeparator();
            menu->addAction(upgrade);
        } else {
            delete upgrade;
        }
    }
}

// The end of the menu of one object: its data and folder, the creators' order, help, properties,
// upgrades, an annotation's wrapping, following and attaching.
void TLObjMenuCreator::addOneEnding(QMenu* menu, const Selection& selection, const QString& topic)
{
    // Expects a selection of exactly one object, so the tests on the kinds below describe that
    // object and not a mixture.
    TLCanvas* canvas = canvas_;
    TLDoc* doc = canvas->document();
    const unsigned kinds = selection.kinds;
    const bool complete = selection.complete;
    const TLObjectID id = selection.ids.first();
    TLObjProps* first = selection.props.first();
    const bool transformer = has(kinds, TLObjProps::Transformer);
    menu->addSeparator();
    if (has(kinds, TLObjProps::RecordNode | TLObjProps::Transformer) && complete) {
        // The source of the data and its folder are offered for feature types and transformers
        // alike; the dataset parameters only for a feature type.
        menu->addAction(VisualizeAction::newViewSource(canvas, id, menu));
        auto* folder = new OpenWorkspaceFolderAction(canvas, id, menu);
        // On a feature type "&F" belongs to the attribute copy of this menu.
        if (has(kinds, TLObjProps::RecordNode))
            folder->setText(QCoreApplication::translate("QZYVOpenFolderAction", "Open Containing Fol&der"));
        menu->addAction(folder);
        menu->addSeparator();
        if (has(kinds, TLObjProps::RecordNode))
            menu->addAction(new EditDataSetParametersAction(canvas, id, menu));
    }
    // Takes the document and no identifier: the order concerns the creators of the whole document,
    // not this transformer alone.
    if (transformer && complete)
        menu->addAction(new SetCreatorOrderAction(doc, menu));
    if (complete && !topic.isEmpty())
        addHelpAction(menu, topic);
    // Does not ask for completeness, so the properties of a missing object can still be opened. A
    // summary annotation has no such dialog and is outside the mask.
    if (has(kinds, kEditableNodeMask))
        menu->addAction(new EditPropertiesAction(canvas, first, menu));
    if (transformer && complete) {
        // Only what is offered: the menu holds no upgrade of a transformer that is up to date.
        for (QAction* upgrade : {static_cast<QAction*>(new UpgradeTransformerAction(canvas, id, menu)),
                                 static_cast<QAction*>(new BatchUpgradeTypedTransformerAction(doc, id, false, menu))}) {
            // Both actions must have settled their visibility when constructed, as it is read
            // right here and not again when the menu opens.
            if (upgrade->isVisible())
                menu->addAction(upgrade);
            else
                delete upgrade;
        }
    }
    if (has(kinds, TLObjProps::Annotation))
        menu->addAction(new WordWrapCommentAction(canvas, first, menu));
    // Following applies to both kinds of annotation, attaching below only to the ordinary one,
    // which is why that test compares for equality.
    if (has(kinds, TLObjProps::SummaryAnnotation | TLObjProps::Annotation))
        menu->addAction(new FollowAttachedNodeNodeAction(canvas, first, menu));
    if (kinds == unsigned(TLObjProps::Annotation)) {
        menu->addSeparator();
        menu->addAction(new AttachToRecordNodeAction(canvas, id, menu));
        menu->addAction(new AttachToTransformerAction(canvas, id, menu));
        menu->addAction(new AttachToFeatureLinkAction(canvas, id, menu));
        menu->addAction(new AttachToBookmarkNodeAction(canvas, id, menu));
        menu->addAction(new DetachCommentNodeAction(canvas, first, menu));
    }
}

// A right click inside the open area of a bookmark or loop: the container's own run, its entries and
// the zoom onto it, then the canvas menu's insert entries at the click.
void TLObjMenuCreator::createInnerContainerMenu(QMenu* menu, TLGraphicsItem*, TLObjProps* props, const QPointF& point)
{
    // The block is built for the container as a single object, whatever it contains.
    addRunActions(menu, {props->objectID()}, unsigned(props->objectType()));
    menu->addSeparator();
    addContainerMenu(menu, props);
    menu->addAction(new ZoomToObjectAction(canvas_, props, menu));
    // Passing true ends the canvas menu after its insert entries. The point is still the scene
    // position, which the canvas menu maps to the document itself.
    createCanvasMenu(menu, point, true);
}

// One bookmark's or loop's entries: folding, moving the contents with a bookmark, selecting, enabling or
// disabling all it holds, and making a custom transformer of it.
void TLObjMenuCreator::addContainerMenu(QMenu* menu, TLObjProps* props)
{
    TLCanvas* canvas = canvas_;
    // May be null if the object has gone; both casts below then fail, the word becomes that of a
    // loop and the contents stay empty.
    const TLObject* object = canvas->document()->objectWithID(props->objectID());
    menu->addAction(new NodeExpandCollapseAction(canvas, {props}, menu));
    const bool bookmark = dynamic_cast<const TLBookmarkNode*>(object) != nullptr;
    const QString word = bookmark ? tr("Bookmark") : tr("Loop");
    // A bookmark that moves its contents along has them listed in its record, and that list is
    // used. For a loop, or a bookmark without that property set, the model is asked what lies
    // inside. The type asked of the property must be the one stored, or the list comes back empty.
    QList<TLObjectID> contents;
    if (bookmark && props->property(TLObjProps::StickyProperty).toBool())
        contents = props->property(TLObjProps::BookmarkContentsProperty).value<QList<unsigned long long>>();
    else if (const auto* container = dynamic_cast<const TLContainerNode*>(object))
        for (const TLObject* contained : container->containedObjects())
            contents.append(contained->id());
    // Selecting the contents and changing the bookmark's hold on them make sense only while they
    // are visible, so a collapsed container offers neither.
    if (!props->property(TLObjProps::CollapsedProperty).toBool()) {
        // The action works on the graphics item, which the canvas may not have for this object;
        // the entry is then left out.
        if (bookmark)
            if (TLGraphicsItem* item = canvas->graphicsDelegate()->graphicsItemForID(props->objectID()))
                menu->addAction(new BookmarkStickyAction(canvas, item, menu));
        menu->addAction(new SelectObjectsAction(canvas, contents, word, menu));
    }
    // These act on what the container holds and not on the container. The mask lets both nodes and
    // connections through.
    for (bool enable : {true, false})
        menu->addAction(new EnableDisableAction(canvas, contents, TLObjProps::ObjectTypes(kContainerContentsMask), enable,
                                                word, menu));
    // Receives the container's own identifier, not the list of its contents.
    menu->addAction(new CreateCustomTransformerAction(canvas, {props->objectID()}, menu));
    menu->addSeparator();
}

// Copies of reader feature types onto a writer of the main document: one entry for its only writer,
// else a submenu of them (disabled without writers).
void TLObjMenuCreator::addDuplicateOnWriterMenu(QMenu* menu, const Selection& selection)
{
    // Only a main document has writers to copy to, so the canvas of another document gets no
    // entry.
    TLDoc* doc = canvas_->document();
    if (!dynamic_cast<TLMainDoc*>(doc))
        return;
    // One object that is not a reader's feature type cancels the entry for all. Two reader feature
    // types give it; the same two with a transformer do not, since the cast of the transformer is
    // null.
    for (TLObjectID id : selection.ids) {
        const auto* node = dynamic_cast<const TLRecordNode*>(doc->objectWithID(id));
        if (!node || !node->isSourceNode())
            return;
    }
    DuplicateNoDatasetAction::addEntries(menu, canvas_, selection.ids);
}

// The nodes one node is connected to, upstream and downstream, each a submenu of entries that pan the
// canvas there.
void TLObjMenuCreator::addPanToObjectActions(QMenu* menu, const TLObject* object)
{
    // The cast also handles a null object, so the caller can pass the result of its lookup
    // straight in.
    const auto* node = dynamic_cast<const TLNetworkNode*>(object);
    if (!node)
        return;
    for (TLNetworkNode::Direction side : {TLNetworkNode::Upstream, TLNetworkNode::Downstream}) {
        // A side without neighbours gets no submenu, so a node with connections only downstream
        // shows one submenu and an unconnected node none.
        const QList<TLNetworkNode*> neighbours = node->neighbours(side);
        if (neighbours.isEmpty())
            continue;
        const bool up = side == TLNetworkNode::Upstream;
        QMenu* sub = menu->addMenu(up ? tr("Pan to Upstream Node") : tr("Pan to Downstream Node"));
        sub->setObjectName(up ? QStringLiteral("CanvasPanUpstreamMenu") : QStringLiteral("CanvasPanDownstreamMenu"));
        for (TLNetworkNode* neighbour : neighbours)
            sub->addAction(new PanToNodeAction(canvas_, neighbour, sub, sub));
    }
}

// The workspace's handling of rejected features, continue or terminate.
void TLObjMenuCreator::addRejectedMenuItems(QMenu* menu)
{
    // The separator belongs to the block, so callers need not add one; as the first thing in a
    // menu it is hidden.
    menu->addSeparator();
    TLRejectedFeatHandlingAction::addSubmenu(menu, menu);
}

// The menu of connections when no node is selected with them. What is offered beyond viewing and
// deleting depends on whether a feature link is among them.
void TLObjMenuCreator::createLinkMenu(QMenu* menu, const Selection& selection, const QPointF& point)
{
    TLCanvas* canvas = canvas_;
    // Caching is a setting of the main document, so it is looked up through the super document.
    // The entry is thereby also offered on the canvas of another document, and is left out if
    // there is no super document.
    TLSuperDoc* superDoc = canvas->document()->parent();
    if (cachesData(superDoc ? superDoc->mainDocument() : nullptr)) {
        menu->addAction(VisualizeAction::newViewCache(canvas, selection.ids, menu));
        menu->addSeparator();
    }
    menu->addAction(new DeleteAction(canvas, selection.ids, menu));
    // Connections of other kinds can be deleted, but have none of the entries that follow.
    if (!has(selection.kinds, TLObjProps::FeatureLink))
        return;
    // Set only for exactly one object that is a feature link. Two links, or one object of another
    // type, give null, and addLinkActions then leaves out the entries for a single connection.
    TLObjProps* link = selection.ids.size() == 1 && selection.props.first()->objectType() == TLObjProps::FeatureLink
                           ? selection.props.first()
                           : nullptr;
    // The breakpoint entries read the link as it is now: a breakpoint added a moment ago counts even
    // before the items have refreshed their pictures.
    if (link)
        refresh(link);
    // The click is measured on the first item, which is the only one when link is set; with
    // several connections the result is not used.
    addLinkActions(menu, canvas, selection.ids, selection.props, link,
                   measureLinkClick(canvas->graphicsDelegate(), selection.items.first(), point));
}

// Takes the record the menu holds and brings it up to date before any action is made from it, so
// the entries match the breakpoint's present state.
void TLObjMenuCreator::createBreakpointMenu(QMenu* menu, TLObjProps* props)
{
    refresh(props);
    addBreakpointMenu(menu, canvas_, props);
    menu->addSeparator();
}

// Overwrites the record in place, so the pointer stays valid and the actions built from it
// afterwards see the new values. A record whose object has gone is left as it was. It must run
// before the actions are made, as they may read the record in their constructors.
void TLObjMenuCreator::refresh(TLObjProps* props) const
{
    const TLObject* object = canvas_->document()->objectWithID(props->objectID());
    if (!object)
        return;
    TLObjPropsRecord record;
    object->fillInObjectInfo(&record);
    *props = record;
}

// The menu of a port, built for the first one selected even if there are more. An input gets the
// junction and the showing and hiding of its connections; an output adds its cached features, the
// inspecting and logging transformers and the runtime order.
void TLObjMenuCreator::createPortMenu(QMenu* menu, const Selection& selection)
{
    TLCanvas* canvas = canvas_;
    TLObjProps* port = selection.props.first();
    const QList<TLObjectID> ids{port->objectID()};
    const auto* model = dynamic_cast<const TLPort*>(canvas->document()->objectWithID(port->objectID()));
    // A port that is no longer in the model counts as an input, so the entries for outputs are
    // left out.
    const bool output = model && model->isOutput();
    if (output) {
        TLSuperDoc* superDoc = canvas->document()->parent();
        if (cachesData(superDoc ? superDoc->mainDocument() : nullptr)) {
            menu->addAction(VisualizeAction::newViewCache(canvas, ids, menu));
            menu->addSeparator();
        }
        menu->addAction(new ConnectTransformersAction(QStringLiteral("Inspector"), canvas, ids, QPointF(0, 0), menu));
        menu->addAction(new ConnectTransformersAction(QStringLiteral("Logger"), canvas, ids, QPointF(0, 0), menu));
    }
    // No click position is passed to this menu, so the junction is given the origin along with the
    // port it belongs to.
    menu->addAction(new InsertJunctionAction(canvas, QPointF(0, 0), port->objectID(), menu));
    menu->addSeparator();
    for (bool hide : {false, true})
        menu->addAction(new ShowHideFeatureLinkAction(canvas, {port}, hide, menu));
    if (output) {
        menu->addSeparator();
        menu->addAction(new SetLinkOrderAction(canvas->document(), port->objectID(), menu));
    }
}

// The menu of a part of a node, a feature type or an attribute. It is built for the first object
// selected, and the feature type branch returns early, so an attribute's entries are never mixed
// into it.
void TLObjMenuCreator::createComponentMenu(QMenu* menu, const Selection& selection)
{
    TLCanvas* canvas = canvas_;
    TLDoc* doc = canvas->document();
    TLObjProps* first = selection.props.first();
    TLGraphicsItem* item = selection.items.first();
    const unsigned kind = unsigned(first->objectType());
    const TLObject* object = doc->objectWithID(first->objectID());
    if (has(selection.kinds, TLObjProps::FeatureTypeObject)) {
        const auto* featureType = dynamic_cast<const TLFeatureType*>(object);
        if (featureType)
            if (const TLObject* top = featureType->topLevelObject()) {
                // This record lives only to the end of the block, while the action may use its
                // record as long as the menu is open. So hold() supplies a lasting copy, owned by
                // the menu, and the action gets that one.
                TLObjPropsRecord owner;
                top->fillInObjectInfo(&owner);
                TLObjProps* ownerProps = (new HeldRecords(menu))->hold(owner, doc);
                menu->addAction(new NodeExpandCollapseAction(canvas, {ownerProps}, menu));
                menu->addSeparator();
            }
        auto* rename = new RenameObjectAction(item, menu);
        menu->addAction(rename);
        menu->addSeparator();
        // Decides about three groups below: the cached features, the service attributes, and the
        // connecting, junction and visibility entries. An input feature type keeps renaming,
        // moving, the folder and the data source.
        const bool output = has(kind, TLObjProps::OutputFeatureType);
        if (output) {
            menu->addAction(VisualizeAction::newViewCache(canvas, {first->objectID()}, menu));
            menu->addSeparator();
        }
        menu->addAction(new MoveFeatureTypeAction(canvas, first, MoveFeatureTypeAction::MoveUp, menu));
        menu->addAction(new MoveFeatureTypeAction(canvas, first, MoveFeatureTypeAction::MoveDown, menu));
        menu->addSeparator();
        menu->addAction(new MoveFeatureTypeAction(canvas, first, MoveFeatureTypeAction::ClearOrder, menu));
        menu->addSeparator();
        if (output) {
            menu->addAction(new AddServiceFeatAttrAction(canvas, first, menu));
            menu->addSeparator();
            const QList<TLObjectID> ids{first->objectID()};
            menu->addAction(new ConnectTransformersAction(QStringLiteral("Inspector"), canvas, ids, QPointF(0, 0), menu));
            menu->addAction(new ConnectTransformersAction(QStringLiteral("Logger"), canvas, ids, QPointF(0, 0), menu));
            menu->addAction(new InsertJunctionAction(canvas, QPointF(0, 0), first->objectID(), menu));
            menu->addSeparator();
            for (bool hide : {false, true})
                menu->addAction(new ShowHideFeatureLinkAction(canvas, {first}, hide, menu));
        }
        menu->addSeparator();
        menu->addAction(new OpenWorkspaceFolderAction(canvas, first->objectID(), menu));
        menu->addAction(VisualizeAction::newViewSource(canvas, first->objectID(), menu));
        // The pointer is null if the object has gone or is of another class, so it is tested again
        // here.
        if (featureType && featureType->isRejectedFeaturesOutput())
            addRejectedMenuItems(menu);
        return;
    }
    // An attribute that also carries the geometry bit gets no entries, which leaves the menu
    // empty.
    if (has(kind, TLObjProps::Attribute) && !has(kind, TLObjProps::Geometry)) {
        menu->addAction(new EditPropertiesAction(canvas, first, menu));
        menu->addAction(new ClearAttributeValueAction(canvas, first, menu));
        menu->addSeparator();
        menu->addAction(new RenameObjectAction(item, menu));
        menu->addAction(new DeleteAttributeAction(canvas, first, menu));
        menu->addSeparator();
        menu->addAction(new ExposeListElementsAction(canvas, first, menu));
        menu->addSeparator();
        menu->addAction(new MoveAttributeAction(canvas, first, true, menu));
        menu->addAction(new MoveAttributeAction(canvas, first, false, menu));
        menu->addSeparator();
        menu->addAction(new AddOrEditAttributeAction(canvas, first->objectID(), menu));
    }
}

// --- data-cache and feature-count menus ------------------------------------------------------------

namespace {

// The port whose cached features an item's object stands for: a port itself, a link's source, a feature
// type's port, a feature type node's first output. A collapsed container's port stands for the port
// inside it (none when that one is gone).
TLFeatPort* cachePortOf(TLObject* object)
{
    // Stays null when the object is null, of another kind, or a node without outputs. The cases
    // are tried in order and the first match decides, even if it yields no port.
    TLFeatPort* port = nullptr;
    if (auto* p = dynamic_cast<TLFeatPort*>(object))
        port = p;
    else if (auto* link = dynamic_cast<TLFeatLink*>(object))
        port = link->fromPort();
    else if (auto* featureType = dynamic_cast<TLFeatureType*>(object))
        port = featureType->port();
    else if (auto* node = dynamic_cast<TLRecordNode*>(object); node && !node->outputs().isEmpty())
        port = node->outputs().first();
    // Goes one step inside, and replaces the port even when the inner one is null: a collapsed
    // container must not answer for a port that no longer exists.
    if (auto* container = dynamic_cast<TLContainerPort*>(port))
        port = container->innerPort();
    return port;
}

} // namespace

// Unlike createQMenu, this returns null when there is nothing to offer, so the caller must test
// the result; a menu that is returned belongs to the caller. Both groups depend on the port behind
// the item, not on the item's own kind.
QMenu* TLObjMenuCreator::createDataCacheMenu(TLGraphicsItem* item)
{
    TLDoc* doc = canvas_ ? canvas_->document() : nullptr;
    const TLObjProps* info = item ? item->objectInfo() : nullptr;
    TLObject* object = doc && info ? doc->objectWithID(info->objectID()) : nullptr;
    const TLFeatPort* port = cachePortOf(object);
    if (!port)
        return nullptr;
    QMenu* menu = nullptr;
    // The menu is made only once an entry is certain. An input port that is not a rejection port
    // passes both tests without one, and the result is null.
    if (port->isOutput()) {
        menu = newMenu();
        // The button's own menu: its cache is offered even where selecting shows the data.
        VisualizeAction* view = VisualizeAction::newViewCache(canvas_, {port->id()}, menu);
        view->setOfferedWhileInspecting(true);
        menu->addAction(view);
        menu->addSeparator();
    }
    // A link is left out although its source port may be a rejection port: the handling of
    // rejected features is offered at the port itself. An output that is also a rejection port
    // gets both groups in one menu, hence the test before making a new one.
    if (!dynamic_cast<TLFeatLink*>(object) && port->isRejectionPort()) {
        if (!menu)
            menu = newMenu();
        addRejectedMenuItems(menu);
    }
    if (menu)
        menu->setObjectName(QStringLiteral("DataCacheMenu"));
    return menu;
}

// The feature count offers exactly the data-cache menu, including its object name and its null
// result.
QMenu* TLObjMenuCreator::createFeatureCountMenu(TLGraphicsItem* item)
{
    return createDataCacheMenu(item);
}

#include "moc_tlobjmenucreator.cpp"
