/*
 * Builds the context menus of the canvas: for the empty canvas, for the items under a click, and
 * for data-cache and feature-count items. For items, createQMenu() gathers the distinct objects
 * into a Selection, with their own copies of the records and the union of their kinds, and that
 * union picks one builder. The builders put together blocks from the helper functions. Entries are
 * parented to their menu and go with it, while a menu has no parent and belongs to the caller.
 * Some actions hide themselves, so several helpers ask for visibility before they add separators.
 */
#include "canvas/tlobjmenucreator.h"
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
#include "canvas/tlcanvasobjectinfo.h"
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

// Decides whether a selection gets the run block.
constexpr unsigned kNetworkNodeMask = TLObjProps::NetworkNodes;
// Every node kind but the summary annotation: the kinds with a properties dialog.
constexpr unsigned kEditableNodeMask = 0x7b;

// The breakpoint menu of a connection or of the breakpoint marker on one: remove, disable and enable
// (each shown where it applies), the editor, and, where there is a breakpoint, the workspace-wide
// entries.
void addBreakpointMenu(QMenu* menu, TLCanvas* canvas, TLObjProps* props)
{
    for (BreakpointAction::OpType type : {BreakpointAction::Remove, BreakpointAction::Disable, BreakpointAction::Enable})
        menu->addAction(new BreakpointAction(canvas, props, type, menu));
    menu->addSeparator();
    menu->addAction(new EditBreakpointAction(canvas, props->objectID(), menu));
    // A marker stands for a breakpoint by its type, a connection by its property, so the entries
    // for the whole workspace appear in both cases.
    if (props->objectType() == TLObjProps::BreakpointObject || props->property(TLObjProps::HasBreakpointProperty).toBool()) {
        menu->addSeparator();
        for (TLInspectionAllAction::OpType type :
             {TLInspectionAllAction::RemoveAll, TLInspectionAllAction::EnableAll, TLInspectionAllAction::DisableAll})
            menu->addAction(new TLInspectionAllAction(type, menu, canvas));
    }
}

// One connection: "Add Breakpoint" and, when it has entries, the "Breakpoint" submenu.
void addLinkBreakpointActions(QMenu* menu, TLCanvas* canvas, TLObjProps* link)
{
    menu->addAction(new BreakpointAction(canvas, link, BreakpointAction::Add, menu));
    auto* sub = new QMenu(QObject::tr("Breakpoint"), menu);
    sub->setObjectName(QStringLiteral("CanvasBreakpointMenu"));
    addBreakpointMenu(sub, canvas, link);
    // QMenu counts only visible entries that are not separators, so a submenu whose entries have
    // all hidden themselves is dropped. Deleting it deletes its actions, which have it as parent.
    if (sub->isEmpty())
        delete sub;
    else
        menu->addMenu(sub);
    menu->addSeparator();
}

// Where a click on a connection item fell: the segment under it, the nearest bend point and the
// document point; -1 and the origin when the menu was not opened on a connection item.
struct LinkMenuClick
{
    int segment = -1;
    int vertex = -1;
    QPointF documentPoint;
    double fraction = -1; // along the connection's path
};

LinkMenuClick measureLinkClick(const TLGraphicsItemDelegate* controller, TLGraphicsItem* item, const QPointF& scenePos)
{
    LinkMenuClick click;
    auto* link = item ? qobject_cast<TLLinkComponentGraphicsItem*>(item) : nullptr;
    // The click may have hit another component of the connection, such as a marker on it; the
    // primary item is then tried as the line to measure.
    if (!link && item)
        link = qobject_cast<TLLinkComponentGraphicsItem*>(item->primaryItem());
    if (!link)
        return click;
    // Segment, bend point and fraction are measured in the connection's own coordinates, the
    // document point straight from the scene position.
    const QPointF local = link->mapFromScene(scenePos);
    click.segment = link->segment(local);
    click.vertex = link->nearPoint(local);
    click.documentPoint = controller->mapToDoc(scenePos);
    click.fraction = link->distanceTo(local);
    return click;
}

// The clicked object's rename and properties entries; for annotations their word wrap and, for several,
// one background colour.
void addObjectEditActions(QMenu* menu, TLCanvas* canvas, TLGraphicsItem* item, const QList<TLObjProps*>& objects)
{
    // Needs at least one object. The rename and properties entries work on the first one, even
    // when several are selected.
    const TLObjProps* info = objects.first();
    // QMenu::isEmpty() is false only with a visible entry, so there is surely a last action to
    // look at. An existing separator is not doubled.
    if (!menu->isEmpty() && !menu->actions().constLast()->isSeparator())
        menu->addSeparator();
    // Remembers where this block starts, so that the visibility test below looks at its own
    // entries: with 5 actions already there, it begins at index 5.
    const qsizetype before = menu->actions().size();
    menu->addAction(new RenameObjectAction(item, menu));
    menu->addAction(new EditPropertiesAction(canvas, info, menu));
    if (info && info->objectType() == TLObjProps::Annotation)
        menu->addAction(new WordWrapCommentAction(canvas, info, menu));
    // Offered for several objects of whatever kind; the action gets read-only pointers to the
    // menu's records.
    if (objects.size() > 1)
        menu->addAction(new MultiCommentColorAction(canvas, QList<const TLObjProps*>(objects.begin(), objects.end()), menu));
    bool shown = false;
    for (qsizetype i = before; i < menu->actions().size(); ++i)
        shown = shown || menu->actions().at(i)->isVisible();
    // The closing separator is added only if one entry of this block can be seen.
    if (shown)
        menu->addSeparator();
}

// The custom-transformer block of one transformer: edit its definition, open the folder of a linked one,
// link, embed, reload or upgrade it (each shown where it applies), then a separator.
void addCustomTransformerActions(QMenu* menu, TLCanvas* canvas, TLObjectID id)
{
    menu->addAction(new EditTransformerAction(canvas, id, menu));
    menu->addAction(new OpenCustomTransformerFolderAction(canvas, id, menu));
    menu->addAction(new LinkTransformerAction(canvas, id, menu));
    menu->addAction(new EmbedTransformerAction(canvas, id, menu));
    menu->addAction(new UpdateCustomTransformerAction(canvas, id, menu));
    menu->addSeparator();
}

// The feature-type block of a node menu. One transformer: dropping its own port order, its data and
// folders and its custom-transformer block. Feature types alone: enabling only them, duplicating the
// readers' onto a writer and, for one, a new attribute, its dataset's parameters, the attribute copies,
// exposing format attributes and sorting its attributes.
void addFeatureTypeActions(QMenu* menu, TLCanvas* canvas, const QList<TLObjectID>& ids, const QList<TLObjProps*>& objects,
                           unsigned kinds)
{
    // The comparison is for equality, not for a bit: a selection that mixes transformers with
    // another kind gets none of these entries.
    if (kinds == unsigned(TLObjProps::Transformer) && ids.size() == 1) {
        menu->addAction(new MoveFeatureTypeAction(canvas, objects.first(), MoveFeatureTypeAction::ClearOrder, menu));
        menu->addAction(VisualizeAction::newViewSource(canvas, ids.first(), menu));
        menu->addAction(VisualizeAction::newViewCache(canvas, ids, menu));
        menu->addAction(new OpenWorkspaceFolderAction(canvas, ids.first(), menu));
        addCustomTransformerActions(menu, canvas, ids.first());
        // The transformer block is complete here; what follows is for feature types.
        return;
    }
    // Here too a single foreign kind in the selection ends the block.
    if (kinds != unsigned(TLObjProps::RecordNode))
        return;
    menu->addAction(new EnableThisFeatureTypeOnlyAction(canvas, objects, menu));
    // One reader among the selected nodes is enough for the duplicate entries. An object the
    // document no longer has, or one of another class, fails the cast and is passed over.
    bool anyReader = false;
    for (TLObjectID id : ids)
        if (const auto* node = dynamic_cast<const TLRecordNode*>(canvas->document()->objectWithID(id)))
            anyReader = anyReader || node->isSourceNode();
    if (anyReader)
        DuplicateNoDatasetAction::addEntries(menu, canvas, ids);
    // These entries work on one feature type by its identifier, so they are left out for a
    // multiple selection, while the cache view below takes all identifiers.
    if (ids.size() == 1) {
        menu->addAction(new EditDataSetParametersAction(canvas, ids.first(), menu));
        menu->addAction(new AddOrEditAttributeAction(canvas, ids.first(), menu));
        menu->addAction(new CopyAttributesFromFeatureTypeAction(canvas, ids.first(), menu));
        menu->addAction(new CopyAttributesFromTransformerAction(canvas, ids.first(), menu));
        menu->addAction(new ExposeAttributeAction(canvas, ids.first(), menu));
        menu->addAction(new SortAttributesAction(canvas, ids.first(), menu));
        menu->addAction(VisualizeAction::newViewSource(canvas, ids.first(), menu));
        // "&F" belongs to the attribute copy of this menu.
        auto* folder = new OpenWorkspaceFolderAction(canvas, ids.first(), menu);
        folder->setText(QCoreApplication::translate("QZYVOpenFolderAction", "Open Containing Fol&der"));
        menu->addAction(folder);
    }
    menu->addAction(VisualizeAction::newViewCache(canvas, ids, menu));
}

// The object commands of the connections: enable or disable, hide or show, a logger or a junction
// inserted at the click, an annotation attached there, and for one connection the zoom onto it.
void addLinkObjectActions(QMenu* menu, TLCanvas* canvas, const QList<TLObjectID>& ids, const QList<TLObjProps*>& records,
                          TLObjProps* link, const LinkMenuClick& click)
{
    // Both directions are added, enable before disable, for all the selected connections at once.
    for (bool enable : {true, false})
        menu->addAction(new EnableDisableAction(canvas, ids, TLObjProps::Links, enable, QString(), menu));
    // Hide comes before show here; the port and feature type menus add the pair the other way
    // round.
    for (bool hide : {true, false})
        menu->addAction(new ShowHideFeatureLinkAction(canvas, records, hide, menu));
    menu->addSeparator();
    // Without a measured click the document point is the origin.
    menu->addAction(new ConnectTransformersAction(QStringLiteral("Logger"), canvas, ids, click.documentPoint, menu));
    if (link)
        menu->addAction(new InsertJunctionAction(canvas, click.documentPoint, link->objectID(), menu));
    // A fraction along the path has a meaning for one connection only, so several are given -1.
    menu->addAction(new AddAnnotationNodeAction(canvas, records, link ? click.fraction : -1, menu));
    if (link) {
        menu->addAction(new ZoomToObjectAction(canvas, link, menu));
        // The order entry works on the document itself rather than the canvas, hence the test for
        // one.
        if (canvas->document())
            menu->addAction(new SetLinkOrderAction(canvas->document(), link->objectID(), menu));
    }
    menu->addSeparator();
}

// The connection entries of a menu made only of connections: the tunnel for one connection, the
// attribute matching, and for one connection its breakpoint, replacement and bend-point entries; last
// the style dialog.
void addLinkActions(QMenu* menu, TLCanvas* canvas, const QList<TLObjectID>& ids, const QList<TLObjProps*>& records,
                    TLObjProps* link, const LinkMenuClick& click)
{
    if (ids.size() == 1)
        menu->addAction(new CreateTunnelAction(canvas, ids.first(), menu));
    menu->addSeparator();
    // For several connections only the matching remains of this block, because the other entries
    // need one segment, one bend point or one record.
    if (ids.size() > 1) {
        menu->addAction(new AutoConnectLinkAction(canvas, ids, menu));
        menu->addSeparator();
    } else if (link) {
        // The separators around the breakpoint block come from the helper, so none is added here.
        addLinkBreakpointActions(menu, canvas, link);
        menu->addAction(new AutoConnectLinkAction(canvas, ids, menu));
        menu->addAction(new ReplaceLinkWithTransformerAction(canvas, link->objectID(), menu));
        menu->addSeparator();
        // Segment and bend point come from the same click, so adding acts on the place that was
        // clicked and removing on the bend point nearest to it.
        menu->addAction(new LinkAddPointAction(canvas, link->objectID(), click.segment, click.documentPoint, menu));
        menu->addAction(new LinkRemoveExtraPointsAction(canvas, link, menu));
        menu->addAction(new LinkRemovePointAction(canvas, link, click.vertex, menu));
        menu->addSeparator();
    }
    addLinkObjectActions(menu, canvas, ids, records, link, click);
    menu->addAction(new SetLinkPropertiesAction(canvas, ids, menu));
}

// The upgrade entries: for one transformer its own upgrade and that of all of its type, for a
// selection holding transformers the upgradeable ones among them. Only what is offered is added.
void addTransformerUpgradeActions(QMenu* menu, TLCanvas* canvas, const QList<TLObjectID>& ids, unsigned kinds)
{
    // A bit test is enough: a selection with other kinds beside its transformers still gets the
    // upgrade entries.
    if (!(kinds & TLObjProps::Transformer))
        return;
    // Collected first and added afterwards, because visibility is known only once an action is
    // built, and the leading separator depends on it.
    QList<QAction*> offered;
    if (ids.size() == 1) {
        offered << new UpgradeTransformerAction(canvas, ids.first(), menu)
                << new BatchUpgradeTypedTransformerAction(canvas->document(), ids.first(), false, menu);
    } else {
        auto* selected = new BatchUpgradeSelectedTransformerAction(canvas->document(), ids, menu);
        // An action left out of the menu would live on as its child, so it is deleted at once.
        if (selected->hasUpgradeableNode())
            offered << selected;
        else
            delete selected;
    }
    bool shown = false;
    for (QAction* action : std::as_const(offered)) {
        // Hidden actions are deleted instead of being added invisibly, so they cannot affect the
        // separators.
        if (!action->isVisible()) {
            delete action;
            continue;
        }
        // Runs before the first visible entry only, as shown is set right after it. With nothing
        // visible, neither separator appears.
        if (!shown && !menu->isEmpty() && !menu->actions().constLast()->isSeparator())
            menu->addSeparator();
        shown = true;
        menu->addAction(action);
    }
    if (shown)
        menu->addSeparator();
}

// Making a custom transformer of the menu's objects, offered where they hold a transformer or a
// container (a container's menu gives the container alone); for one transformer of the main document,
// connecting its outputs to a writer.
void addTransformerBuildActions(QMenu* menu, TLCanvas* canvas, const TLGraphicsItem* top, const QList<TLObjectID>& ids,
                                unsigned kinds)
{
    if (!(kinds & (TLObjProps::Transformer | TLObjProps::Container)))
        return;
    const TLObjProps* clicked = top->objectInfo();
    // Looks at the clicked top-level object, not at the selection: if a container was clicked, it
    // alone is passed on, even with others selected.
    const bool container = clicked && (unsigned(clicked->objectType()) & TLObjProps::Container);
    menu->addAction(new CreateCustomTransformerAction(canvas, container ? QList<TLObjectID>{clicked->objectID()} : ids, menu));
    // Needs a selection of exactly one transformer, in a main document; in a document of another
    // class the cast gives null and the entry is left out.
    if (kinds == unsigned(TLObjProps::Transformer) && ids.size() == 1 && dynamic_cast<TLMainDoc*>(canvas->document()))
        menu->addAction(new AutoConnectTransformerAction(canvas, ids.first(), menu));
}

} // namespace
namespace {

const QString kCachingParameter = QStringLiteral("ENABLE_DATA_CACHING");

bool cachesData(TLDoc* doc)
{
    // The cast also covers a null document, which like a document of another class counts as not
    // caching. The value must be "Yes" in exactly this spelling.
    auto* main = dynamic_cast<TLMainDoc*>(doc);
    return main && main->getParameterValue(kCachingParameter, TLParameterOwner::kUnpackDecoded) == QLatin1String("Yes");
}

// The menu's own copies of the records its entries were made with; they go with the menu.
class HeldRecords : public QObject
{
public:
    explicit HeldRecords(QObject* menu) : QObject(menu) { }
    // The object as the model has it now; the identity of the record shown when the object is gone.
    TLObjProps* hold(const TLObjProps& shown, const TLDoc* doc)
    {
        // A place is made in the deque first and then filled, so the pointer returned is to the
        // stored record and not to a copy.
        records_.emplace_back();
        // Read afresh from the model, because the record an item shows may lag behind it.
        if (const TLObject* object = doc ? doc->objectWithID(shown.objectID()) : nullptr)
            object->fillInObjectInfo(&records_.back());
        else
            records_.back() = shown;
        return &records_.back();
    }

private:
    // A deque keeps its elements in place when it grows at the end, so pointers handed out earlier
    // stay valid. A vector could move its records and leave the entries with dangling pointers.
    std::deque<TLObjPropsRecord> records_;
};

bool has(unsigned kinds, unsigned mask)
{
    // One common bit is enough: kinds 0x5 has mask 0x4 but not mask 0x2.
    return (kinds & mask) != 0;
}

QMenu* newMenu()
{
    auto* menu = new QMenu;
    // With collapsible separators Qt hides those that lead, trail or repeat, so the builders may
    // add them without knowing which neighbours are visible.
    menu->setSeparatorsCollapsible(true);
    return menu;
}

} // namespace

// The canvas is the parent, so the creator is destroyed along with it.
TLObjMenuCreator::TLObjMenuCreator(TLCanvas* canvas) : QObject(canvas), canvas_(canvas) { }

QMenu* TLObjMenuCreator::createQMenu(const QPointF& point)
{
    QMenu* menu = newMenu();
    // An empty canvas has no container under the click, so the full set of entries is built.
    createCanvasMenu(menu, point, false);
    return menu;
}

QMenu* TLObjMenuCreator::createQMenu(const QList<TLGraphicsItem*>& items, const QPointF& point)
{
    QMenu* menu = newMenu();
    // The result is never null: without a usable first item, a canvas or a document, the caller
    // gets an empty menu.
    if (items.isEmpty() || !items.first() || !canvas_ || !canvas_->document())
        return menu;
    // The menu keeps its own copies of the objects' records: its entries stay safe to trigger when the
    // model changes while it is open, and they look their objects up by identifier when they run.
    auto* held = new HeldRecords(menu);
    Selection selection;
    for (TLGraphicsItem* item : items) {
        const TLObjProps* info = item ? item->objectInfo() : nullptr;
        // Several items can belong to one object. The first stands for it, so an entry does not
        // act twice on the same identifier.
        if (!info || selection.ids.contains(info->objectID()))
            continue;
        TLObjProps* record = held->hold(*info, canvas_->document());
        // Items, records and identifiers grow together, so one index means the same object in all
        // three lists. Items without a record were passed over above.
        selection.items.append(item);
        selection.props.append(record);
        selection.ids.append(info->objectID());
        // A union of bits over all the objects: a node and a connection selected together set the
        // bits of both.
        selection.kinds |= unsigned(info->objectType());
        // Stays true only while no object is missing. One missing object is enough to withhold the
        // port and component menus below.
        selection.complete = selection.complete && !info->isMissing();
    }
    // The builders call first() on these lists, so an empty selection must not reach them.
    if (selection.ids.isEmpty())
        return menu;
    // The order is the priority and only one branch runs. The read-only canvas comes first, so no
    // editing entry can get in; a node beside connections then gives the node menu.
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

void TLObjMenuCreator::createCanvasMenu(QMenu* menu, const QPointF& point, bool insideContainer)
{
    TLCanvas* canvas = canvas_;
    // On a read-only canvas the menu is left as it was handed in, without entries.
    if (!canvas || canvas->isReadOnly())
        return;
    // The insert entries place their new object where the menu was opened.
    const QPointF at = canvas->mapToDocument(point);
    // The setting chooses between two loop entries: the workspace loop near the top, or the
    // transformer loop after the input and output entries. One of them is always added.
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
    // Inside a container the menu ends with the insert entries; those for the whole canvas are
    // left out.
    if (insideContainer)
        return;
    menu->addSeparator();
    // There is no selection here, so the action gets an empty list.
    menu->addAction(new CreateCustomTransformerAction(canvas, QList<TLObjectID>(), menu));
    menu->addSeparator();
    menu->addAction(new TLViewAnnotationsAction(menu));
    menu->addSeparator();
    // Both entries are the same action with the opposite flag, false to collapse and true to
    // expand. Their texts are set here.
    auto* collapse = new TLViewExpandCollapseAllAction(TLObjProps::Bookmark, false, menu);
    collapse->setText(tr("Co&llapse All Bookmarks"));
    menu->addAction(collapse);
    auto* expand = new TLViewExpandCollapseAllAction(TLObjProps::Bookmark, true, menu);
    expand->setText(tr("&Expand All Bookmarks"));
    menu->addAction(expand);
}

void TLObjMenuCreator::createReadOnlyMenu(QMenu* menu, const QList<TLObjectID>& ids, unsigned kinds)
{
    TLCanvas* canvas = canvas_;
    if (ids.isEmpty())
        return;
    menu->addAction(new CopyAction(canvas, ids, menu));
    // Zoom, help and properties go by the first object, while the copy takes all of them.
    menu->addAction(new ZoomToObjectAction(canvas, canvas->objectInfo(ids.first()), menu));
    menu->addSeparator();
    addHelpAction(menu, helpTopic(ids.first()));
    // Tested by class name through Qt's meta-object, so the class itself need not be known here.
    if (!canvas->inherits("TLDiffCanvas"))
        return;
    // A comparison canvas shows the object's properties, read-only, even though nothing can be edited.
    QAction* properties = nullptr;
    // A node kind has precedence: with nodes and connections together, the node's properties are
    // offered and not the connection dialog.
    if (kinds & kEditableNodeMask)
        properties = new EditPropertiesAction(canvas, canvas->objectInfo(ids.first()), menu);
    else if (kinds & TLObjProps::FeatureLink)
        properties = new SetLinkPropertiesAction(canvas, ids, menu);
    if (properties) {
        // Overrules the enabled state the action came with, since viewing has to work where
        // editing does not.
        properties->setEnabled(true);
        menu->addAction(properties);
    }
}

// The run block, for objects that include a connectable node: on the main document's canvas a "&Run"
// submenu with the partial runs of the objects (from, just, to, between); while the workspace caches
// data, "Clear Data Cache".
void TLObjMenuCreator::addRunActions(QMenu* menu, const QList<TLObjectID>& ids, unsigned kinds)
{
    TLDoc* doc = canvas_ ? canvas_->document() : nullptr;
    // The cast fails for a null document too, so beyond this point there is a main document.
    if (!(kinds & kNetworkNodeMask) || !dynamic_cast<TLMainDoc*>(doc))
        return;
    QMenu* run = menu->addMenu(tr("&Run"));
    run->setObjectName(QStringLiteral("CanvasRunMenu"));
    // The entries go into the submenu and have it as parent.
    for (TLRunType type : {RunFrom, RunThis, RunTo, RunBetween}) {
        auto* action = new TLRunAction(type, doc, ids, TLRunAction::ContextMenu, run);
        run->addAction(action);
        // Called after the action has its place in the submenu.
        action->updateObjectHighlighter();
    }
    // The clear entry is tied to the parameter and stands beside the run submenu, not within it.
    if (cachesData(doc))
        menu->addAction(new TLClearCacheAction(doc, ids, menu));
    menu->addSeparator();
}

QString TLObjMenuCreator::helpTopic(TLObjectID id) const
{
    TLDoc* doc = canvas_ ? canvas_->document() : nullptr;
    // A missing canvas, document or object ends in an empty topic, as does a kind that none of the
    // casts below recognises.
    const TLObject* object = doc ? doc->objectWithID(id) : nullptr;
    if (!object)
        return QString();
    if (const auto* transformer = dynamic_cast<const TLTransformerNode*>(object)) {
        // The topic of a transformer comes from the delegate of the enclosing document and the
        // transformer's configuration. If either is missing the topic is empty; no other class is
        // tried.
        TLSuperDocDelegate* delegate = doc->parent() ? doc->parent()->delegate() : nullptr;
        return delegate && transformer->transformerCfg() ? delegate->getTransformerHelpContext(transformer->transformerCfg())
                                                         : QString();
    }
    // A loop answers through the object itself, bookmarks and connections through their class.
    if (const auto* loop = dynamic_cast<const TLLoopNode*>(object))
        return loop->helpContext();
    if (dynamic_cast<const TLBookmarkNode*>(object))
        return TLBookmarkNode::helpContext();
    if (dynamic_cast<const TLFeatLink*>(object))
        return TLFeatLink::helpContext();
    return QString();
}


namespace {

constexpr unsigned kConnectableNodeMask = 0x73;
constexpr unsigned kAnnotatableMask = 0x173; // connectable nodes and feature links
constexpr unsigned kContainerContentsMask = 0x37f; // node kinds and links

} // namespace

void TLObjMenuCreator::addHelpAction(QMenu* menu, const QString& topic)
{
    auto* help = new QZYVHelpAction(0, menu);
    help->setHelpContext(topic);
    menu->addAction(help);
}

void TLObjMenuCreator::createNodeMenu(QMenu* menu, const Selection& selection, const QPointF&)
{
    TLCanvas* canvas = canvas_;
    TLGraphicsItem* item = selection.items.first();
    // The build entries have to know the object as a whole, so the top-level item is taken; an
    // item without one stands for itself.
    const TLGraphicsItem* top = item->topLevelCanvasItem() ? item->topLevelCanvasItem() : item;
    // The order of the calls is the order of the blocks in the menu. Each helper checks the kinds
    // itself and adds nothing where it does not apply, except that the rename and properties
    // entries are always added.
    addFeatureTypeActions(menu, canvas, selection.ids, selection.props, selection.kinds);
    addObjectEditActions(menu, canvas, item, selection.props);
    addTransformerUpgradeActions(menu, canvas, selection.ids, selection.kinds);
    addTransformerBuildActions(menu, canvas, top, selection.ids, selection.kinds);
    addRunActions(menu, selection.ids, selection.kinds);
}

void TLObjMenuCreator::createLinkMenu(QMenu* menu, const Selection& selection, const QPointF& point)
{
    TLCanvas* canvas = canvas_;
    // Non-null only for a selection of exactly one object that is a feature link; the entries for
    // a single connection depend on it.
    TLObjProps* link = selection.ids.size() == 1 && selection.props.first()->objectType() == TLObjProps::FeatureLink
                           ? selection.props.first()
                           : nullptr;
    // The breakpoint entries read the link as it is now: a breakpoint added a moment ago counts even
    // before the items have refreshed their pictures.
    if (link)
        refresh(link);
    // Asks for a feature link and for no kind outside the connections. Any other bit, such as that
    // of a breakpoint marker selected with the link, leaves this menu empty.
    if (has(selection.kinds, TLObjProps::FeatureLink) && !has(selection.kinds, ~unsigned(TLObjProps::Links)))
        addLinkActions(menu, canvas, selection.ids, selection.props, link, measureLinkClick(canvas->graphicsDelegate(), selection.items.first(), point));
}

void TLObjMenuCreator::createBreakpointMenu(QMenu* menu, TLObjProps* props)
{
    // The marker's record is brought up to date first, because the entries are chosen from its
    // state.
    refresh(props);
    addBreakpointMenu(menu, canvas_, props);
    menu->addSeparator();
}

void TLObjMenuCreator::refresh(TLObjProps* props) const
{
    const TLObject* object = canvas_->document()->objectWithID(props->objectID());
    // An object that has gone keeps the record the menu already holds.
    if (!object)
        return;
    TLObjPropsRecord record;
    // The fresh record is built apart and then assigned over the old one, so the pointer other
    // parts of the menu hold keeps its place and sees the new values.
    object->fillInObjectInfo(&record);
    *props = record;
}

void TLObjMenuCreator::createPortMenu(QMenu* menu, const Selection& selection)
{
    TLCanvas* canvas = canvas_;
    // Only the first port is served, even if several are selected.
    TLObjProps* port = selection.props.first();
    const QList<TLObjectID> ids{port->objectID()};
    const auto* model = dynamic_cast<const TLPort*>(canvas->document()->objectWithID(port->objectID()));
    // An object that is gone or is no port counts as not being an output, so it gets only the
    // junction and the show and hide entries.
    const bool output = model && model->isOutput();
    if (output) {
        // Caching is a parameter of the main document, so it is reached through the enclosing
        // document. This way a port in another document of the workspace finds the setting as
        // well.
        TLSuperDoc* superDoc = canvas->document()->parent();
        if (cachesData(superDoc ? superDoc->mainDocument() : nullptr)) {
            menu->addAction(VisualizeAction::newViewCache(canvas, ids, menu));
            menu->addSeparator();
        }
        // No click position is passed on from here, so the point is the origin.
        menu->addAction(new ConnectTransformersAction(QStringLiteral("Inspector"), canvas, ids, QPointF(0, 0), menu));
        menu->addAction(new ConnectTransformersAction(QStringLiteral("Logger"), canvas, ids, QPointF(0, 0), menu));
    }
    menu->addAction(new InsertJunctionAction(canvas, QPointF(0, 0), port->objectID(), menu));
    menu->addSeparator();
    // Show comes first, then hide, both for this one port.
    for (bool hide : {false, true})
        menu->addAction(new ShowHideFeatureLinkAction(canvas, {port}, hide, menu));
    if (output) {
        menu->addSeparator();
        // Ordering connections is offered for outputs alone.
        menu->addAction(new SetLinkOrderAction(canvas->document(), port->objectID(), menu));
    }
}

void TLObjMenuCreator::createComponentMenu(QMenu* menu, const Selection& selection)
{
    TLCanvas* canvas = canvas_;
    TLDoc* doc = canvas->document();
    TLObjProps* first = selection.props.first();
    TLGraphicsItem* item = selection.items.first();
    const unsigned kind = unsigned(first->objectType());
    const TLObject* object = doc->objectWithID(first->objectID());
    // The union of kinds chooses the branch, but the entries below work on the first object only.
    if (has(selection.kinds, TLObjProps::FeatureTypeObject)) {
        const auto* featureType = dynamic_cast<const TLFeatureType*>(object);
        if (featureType)
            if (const TLObject* top = featureType->topLevelObject()) {
                TLObjPropsRecord owner;
                top->fillInObjectInfo(&owner);
                // The local record ends with this block, so the action needs a copy that lasts.
                // The holder has the menu as parent and keeps the copy until the menu goes; hold()
                // reads it from the model once more.
                TLObjProps* ownerProps = (new HeldRecords(menu))->hold(owner, doc);
                menu->addAction(new NodeExpandCollapseAction(canvas, {ownerProps}, menu));
                menu->addSeparator();
            }
        auto* rename = new RenameObjectAction(item, menu);
        menu->addAction(rename);
        menu->addSeparator();
        // Taken from the first object's own kind and not from the union, so another selected
        // object cannot turn an input into an output here.
        const bool output = has(kind, TLObjProps::OutputFeatureType);
        if (output) {
            menu->addAction(VisualizeAction::newViewCache(canvas, {first->objectID()}, menu));
            menu->addSeparator();
        }
        menu->addAction(new MoveFeatureTypeAction(canvas, first, MoveFeatureTypeAction::MoveUp, menu));
        menu->addAction(new MoveFeatureTypeAction(canvas, first, MoveFeatureTypeAction::MoveDown, menu));
        menu->addSeparator();
        // Stands apart from the two moves: these shift the feature type by one direction each,
        // while this one is the clear operation the transformer menu uses too.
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
            // Show before hide, as in the port menu.
            for (bool hide : {false, true})
                menu->addAction(new ShowHideFeatureLinkAction(canvas, {first}, hide, menu));
        }
        menu->addSeparator();
        menu->addAction(new OpenWorkspaceFolderAction(canvas, first->objectID(), menu));
        menu->addAction(VisualizeAction::newViewSource(canvas, first->objectID(), menu));
        // Keeps the attribute entries out when the selection holds attributes as well.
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
        // The two entries differ only in the direction flag.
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
    // The first cast that succeeds decides. A null object fails them all and gives null, and so
    // does a feature type node without outputs, so callers must test the result.
    TLFeatPort* port = nullptr;
    if (auto* p = dynamic_cast<TLFeatPort*>(object))
        port = p;
    else if (auto* link = dynamic_cast<TLFeatLink*>(object))
        port = link->fromPort();
    else if (auto* featureType = dynamic_cast<TLFeatureType*>(object))
        port = featureType->port();
    else if (auto* node = dynamic_cast<TLRecordNode*>(object); node && !node->outputs().isEmpty())
        port = node->outputs().first();
    // Runs for whatever way the port was found, so a connection that starts at a container's port
    // is followed inside too.
    if (auto* container = dynamic_cast<TLContainerPort*>(port))
        port = container->innerPort();
    return port;
}

} // namespace

QMenu* TLObjMenuCreator::createDataCacheMenu(TLGraphicsItem* item)
{
    TLDoc* doc = canvas_ ? canvas_->document() : nullptr;
    const TLObjProps* info = item ? item->objectInfo() : nullptr;
    TLObject* object = doc && info ? doc->objectWithID(info->objectID()) : nullptr;
    const TLFeatPort* port = cachePortOf(object);
    // Null, not an empty menu, tells the caller that there is nothing to show.
    if (!port)
        return nullptr;
    // Created by the first block that has something to add. An input port that is no rejection
    // port passes both blocks and leaves it null.
    QMenu* menu = nullptr;
    // The entry gets the identifier of the port found, which may differ from that of the clicked
    // object, as with a connection.
    if (port->isOutput()) {
        menu = newMenu();
        menu->addAction(VisualizeAction::newViewCache(canvas_, {port->id()}, menu));
        menu->addSeparator();
    }
    // The clicked object is tested, not the port: a connection from a rejection port shows the
    // cached features but not the handling submenu, which belongs to the port itself.
    if (!dynamic_cast<TLFeatLink*>(object) && port->isRejectionPort()) {
        // A rejection port that is also an output already has its menu, and the submenu is added
        // to that one.
        if (!menu)
            menu = newMenu();
        menu->addSeparator();
        TLRejectedFeatHandlingAction::addSubmenu(menu, menu);
    }
    if (menu)
        menu->setObjectName(QStringLiteral("DataCacheMenu"));
    return menu;
}

QMenu* TLObjMenuCreator::createFeatureCountMenu(TLGraphicsItem* item)
{
    // Counts and caches share one menu, so this may return null for the same items.
    return createDataCacheMenu(item);
}

#include "moc_tlobjmenucreator.cpp"
