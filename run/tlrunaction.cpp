/*
 * Works out which workspace objects a full or partial run takes, keeps the action's enabled state
 * current and starts the run. Start nodes come from fixed ids, the canvas selection or, for Run
 * and Rerun, the whole main document; objectsToRun then widens them along links, loops and
 * subdocuments. Display results are cached until invalidateCachedState drops them, and updateState
 * skips a refresh whose key has not changed. A trigger rereads the data cache states, gathers the
 * objects, asks about missing upstream caches and unmatched variables, and only then hands the
 * list to the main window.
 */
#include "run/tlrunaction.h"

#include "app/tlapp.h"
#include "canvas/tlcanvas.h"
#include "canvas/tlfirstframehold.h"
#include "mainwindow/tlmainwindow.h"
#include "navigator/tlsuperdocview.h"
#include "resources/qzyvresicon.h"
#include "resources/qzyvresourcemanager.h"
#include "run/tlobjectstorunhighlighter.h"
#include "uicore/settingsmanager.h"
#include "uicore/settingsnotifier.h"
#include "widgets/qzyvcreatelimitedunorderedlist.h"
#include "widgets/qzyvmessagebox.h"
#include "wsmodel/invalidupstreamcachesearcher.h"
#include "wsmodel/networkqueries.h"
#include "wsmodel/simplenetworkvisitor.h"
#include "wsmodel/tldatacachemanager.h"
#include "wsmodel/tlbookmarknode.h"
#include "wsmodel/tlfeatlink.h"
#include "wsmodel/tlfeatport.h"
#include "wsmodel/tlloopnode.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsubdoc.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tltransformernode.h"
#include "wsmodel/topologicalsorter.h"

namespace {

constexpr unsigned kRunNetworkNodeMask = 0x73;

// True when the kind is nonzero and has no bit outside the mask. A kind of 0x10 passes; 0x04
// leaves a bit over and fails; a null object counts as kind 0 and fails too, so callers need no
// null test of their own.
bool isNetworkNodeKind(const TLObject* object)
{
    const unsigned kind = object ? unsigned(object->objectType()) : 0u;
    return kind != 0 && (kind & ~kRunNetworkNodeMask) == 0;
}

// The objects of a set that are network nodes, in the set's order.
QList<TLNetworkNode*> toNodeList(const QSet<TLObject*>& objects)
{
    QList<TLNetworkNode*> out;
    for (TLObject* object : objects)
        if (isNetworkNodeKind(object))
            if (auto* node = dynamic_cast<TLNetworkNode*>(object))
                out.append(node);
    return out;
}

// A loop and its members run together; passes repeat until nested loops are closed too.
QSet<TLObject*> expandLoopsInSet(const QSet<TLObject*>& objects, const TLMainDoc* mainDoc)
{
    QSet<TLObject*> result = objects;
    if (!mainDoc)
        return result;
    const QList<TLLoopNode*> loops = mainDoc->loopNodes();
    bool added = true;
    // The result only grows, so the passes must end. Say loop A holds loop B, B holds node n, and
    // only n is given: if A is visited first, pass one adds B, pass two finds B inside A and adds
    // A, and pass three adds nothing and stops.
    while (added) {
        added = false;
        for (TLLoopNode* loop : loops) {
            const QList<TLObject*> members = loop->containedObjects();
            const bool loopIn = result.contains(loop);
            // One member is enough to pull in the loop and all its other members; a loop that is
            // itself in the set counts the same way.
            const bool memberIn =
                loopIn || std::any_of(members.cbegin(), members.cend(), [&](TLObject* m) { return result.contains(m); });
            if (!memberIn)
                continue;
            if (!loopIn) {
                result.insert(loop);
                added = true;
            }
            for (TLObject* member : members)
                if (!result.contains(member)) {
                    result.insert(member);
                    added = true;
                }
        }
    }
    return result;
}

// The feature links between the members of a loop (or between a member and the loop itself).
QSet<TLObject*> getInternalLoopLinks(const TLLoopNode* loop, TLNetworkNode::ConnectionFlags flags)
{
    QSet<TLObject*> out;
    if (!loop)
        return out;
    const QList<TLObject*> members = loop->containedObjects();
    // A set of the members makes the test on each link's far end a lookup instead of a search
    // through the list.
    const QSet<const TLObject*> inside(members.cbegin(), members.cend());
    for (TLObject* member : members) {
        auto* node = isNetworkNodeKind(member) ? dynamic_cast<TLNetworkNode*>(member) : nullptr;
        if (!node)
            continue;
        for (TLNetworkNode::Direction direction : {TLNetworkNode::Upstream, TLNetworkNode::Downstream}) {
            for (TLObjectID id : getConnectedLinks(node, direction, flags)) {
                auto* link = dynamic_cast<TLFeatLink*>(node->document() ? node->document()->objectWithID(id) : nullptr);
                if (!link || link->objectType() != TLObjProps::FeatureLink)
                    continue;
                // The near end is the member itself, so only the other end needs checking: the
                // source port for an incoming link, the target port for an outgoing one.
                TLFeatPort* far = direction == TLNetworkNode::Upstream ? link->fromPort() : link->toPort();
                if (!far)
                    continue;
                const TLObject* farNode = far->networkNode();
                // A link between two members is met twice, once from each end; the set keeps one
                // copy. Links that leave the loop fail this test and are left out.
                if (farNode && (inside.contains(farNode) || farNode == loop))
                    out.insert(link);
            }
        }
    }
    return out;
}

// Adds to the given set and removes nothing from it. Callers that loop over the same set must loop
// over a copy, because an insertion can invalidate the iteration.
void addLinks(QSet<TLObject*>& into, const TLNetworkNode* node, TLNetworkNode::Direction direction,
              TLNetworkNode::ConnectionFlags flags)
{
    TLDoc* doc = node->document();
    if (!doc)
        return;
    for (TLObjectID id : getConnectedLinks(node, direction, flags))
        if (TLObject* link = doc->objectWithID(id))
            into.insert(link);
}

// An exact text comparison, so "Yes" and "No" are not opposites here: a missing document, or a
// value that is neither, answers false to both questions.
bool cachingIs(const TLDoc* doc, const char* value)
{
    return doc
        && doc->getParameterValue(QStringLiteral("ENABLE_DATA_CACHING"), TLParameterOwner::kUnpackDecoded)
        == QLatin1String(value);
}

// Holds untranslated literals; iconText and statusTip are marked for the TLRunAction context here
// and go through tr() in setUpTexts. The icon may be null.
struct RunTypeTexts
{
    const char* objectName;
    const char* icon;
    QKeySequence shortcut;
    const char* iconText;
    const char* statusTip;
};

RunTypeTexts runTypeTexts(TLRunType type)
{
    switch (type) {
    case RunFrom:
        return {"FileRunFrom", qzyvres::Icon::kTranslationRunFrom, QKeySequence(Qt::Key_F6), QT_TRANSLATE_NOOP("TLRunAction", "Run From"),
                QT_TRANSLATE_NOOP("TLRunAction", "Run the selected objects and their downstream objects. Required "
                                                 "upstream objects will also run.")};
    case RunTo:
        return {"FileRunTo", qzyvres::Icon::kTranslationRunTo, QKeySequence(Qt::SHIFT | Qt::Key_F6),
                QT_TRANSLATE_NOOP("TLRunAction", "Run To"),
                QT_TRANSLATE_NOOP("TLRunAction", "Run the selected objects and any required upstream objects.")};
    case RunThis:
        return {"FileRunThis", qzyvres::Icon::kTranslationRunThis, QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_F6),
                QT_TRANSLATE_NOOP("TLRunAction", "Run This"),
                QT_TRANSLATE_NOOP("TLRunAction",
                                  "Run only the selected objects. Required upstream objects will also run.")};
    case RunBetween:
        return {"FileRunBetween", qzyvres::Icon::kTranslationRunBetween, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F6),
                QT_TRANSLATE_NOOP("TLRunAction", "Run Between"),
                QT_TRANSLATE_NOOP("TLRunAction", "Run the selected objects and any objects in between. Required "
                                                 "upstream objects will also run.")};
    case Run:
        return {"FileRun", qzyvres::Icon::kGenericRun, QKeySequence(Qt::Key_F5), QT_TRANSLATE_NOOP("TLRunAction", "Run"),
                QT_TRANSLATE_NOOP("TLRunAction", "Run the translation. When caching is enabled, objects with an "
                                                 "up-to-date data cache are skipped.")};
    case Rerun:
        return {"FileRerun", qzyvres::Icon::kTranslationRerun, QKeySequence(Qt::SHIFT | Qt::Key_F5),
                QT_TRANSLATE_NOOP("TLRunAction", "Rerun"),
                QT_TRANSLATE_NOOP("TLRunAction", "Run the entire translation, clearing existing data caches.")};
    }
    // Reached only for a value that no case handles. The null icon makes setUpTexts leave the icon
    // unset.
    return {"RunAction", nullptr, QKeySequence(), "", ""};
}

// Takes the type as a parameter because the constructor calls it for the base class, before
// runType_ has been initialized.
QString objectNameFor(TLRunType type)
{
    return QString::fromLatin1(runTypeTexts(type).objectName);
}

} // namespace

TLRunAction::TLRunAction(TLRunType type, const TLDoc* doc, const QList<unsigned long long>& ids, Context context,
                         TLMainWindow* mainWindow, QObject* parent)
    : QZYVAbstractTriggeredAction(objectNameFor(type), parent),
      IAddToToolBarAction(true),
      mainWindow_(mainWindow),
      runType_(type),
      ids_(ids),
      context_(context)
{
    // The texts depend on runType_, ids_ and context_, which the initializer list has already set.
    // The signals are connected before the first state is computed, so no later change is missed.
    setUpTexts(doc);
    connectSignals(doc);
    updateState();
}

// Without ids the action follows the canvas selection, or the whole workspace for Run and Rerun.
TLRunAction::TLRunAction(TLRunType type, Context context, TLMainWindow* mainWindow, QObject* parent)
    : TLRunAction(type, nullptr, {}, context, mainWindow, parent)
{ }

// Without an application object the window is null; then no window signals are connected and
// updateState returns early.
TLRunAction::TLRunAction(TLRunType type, const TLDoc* doc, const QList<unsigned long long>& ids, Context context,
                         QObject* parent)
    : TLRunAction(type, doc, ids, context, TLApp::instance_ ? TLApp::instance_->mainWindow() : nullptr, parent)
{ }

TLRunAction::~TLRunAction() = default;

void TLRunAction::setUpTexts(const TLDoc* doc)
{
    const RunTypeTexts texts = runTypeTexts(runType_);
    QString menuText;
    // An empty id list also counts as short. A context menu with one id reads "Run From This",
    // with two ids "Run From Selected"; the main menu uses the "Selected" form whatever the count.
    const bool shortForm = ids_.size() < 2 && context_ != MainMenu;
    // Needs both exactly one id and a document to look it up in; otherwise the bookmark wording is
    // not used.
    const TLObject* single = ids_.size() == 1 && doc ? doc->objectWithID(ids_.first()) : nullptr;
    const bool bookmark = single && single->objectType() == TLObjProps::Bookmark;
    switch (runType_) {
    case RunFrom:
        menuText = shortForm ? (bookmark ? tr("Run From Contained") : tr("Run From This")) : tr("Run &From Selected");
        break;
    case RunTo:
        menuText = shortForm ? (bookmark ? tr("Run To Contained") : tr("Run To This")) : tr("Run &To Selected");
        break;
    case RunThis:
        menuText = shortForm ? (bookmark ? tr("Run Just Contained") : tr("Run Just This")) : tr("Run &Just Selected");
        break;
    case RunBetween: menuText = tr("Run &Between Selected"); break;
    case Run: menuText = tr("R&un Workspace"); break;
    case Rerun: menuText = tr("Rerun Entire &Workspace"); break;
    }
    setText(menuText);
    setIconText(tr(texts.iconText));
    setStatusTip(tr(texts.statusTip));
    // The whole-workspace types reuse the menu text as tool tip, so its mnemonic mark must go:
    // "R&un Workspace" becomes "Run Workspace".
    setToolTip(runType_ == Run || runType_ == Rerun ? withoutMnemonic(menuText) : tr(texts.statusTip));
    if (texts.icon)
        setIconKey(QString::fromLatin1(texts.icon));
    // Kept even when it is not applied, so that setShorcutEnabled can restore it after clearing
    // the active one.
    shortcut_ = texts.shortcut;
    if (context_ == ContextMenu || context_ == MainMenu)
        setShortcut(shortcut_);
}

void TLRunAction::connectSignals(const TLDoc* doc)
{
    if (auto* settings = ui::core::SettingsManager::instance()) {
        connect(settings->notifier(), &ui::core::SettingsNotifier::settingChanged, this, &TLRunAction::updateState);
        connect(settings->notifier(), &ui::core::SettingsNotifier::settingChanged, this, [this](const QString& key) {
            if (key == QLatin1String("INCOMPLETE_CACHE_HANDLING"))
                invalidateCachedState();
        });
    }
    // This connection shares its member with the one made in refreshDocFromCanvas, which drops it
    // as soon as it is given a canvas and follows that canvas's document instead.
    if (doc && doc->appNotifier())
        modificationConnection_ =
            connect(doc->appNotifier(), &TLDocAppNotifier::objectsModified, this, &TLRunAction::onModification);
    if (mainWindow_) {
        // Connected before updateState on the same signal. Qt calls directly connected slots in
        // connection order, so when a translation ends the old results are dropped first and the
        // state is then computed afresh.
        connect(mainWindow_, &TLMainWindow::translationStateChanged, this, [this](TLMainWindow::TranslationState state) {
            if (state == TLMainWindow::Idle)
                invalidateCachedState();
        });
        connect(mainWindow_, &TLMainWindow::translationStateChanged, this, &TLRunAction::updateState);
        connect(mainWindow_, &TLMainWindow::currentCanvasChanged, this, &TLRunAction::refreshDocFromCanvas);
        // The signal reports only later changes, so the canvas that is already current has to be
        // passed in by hand.
        refreshDocFromCanvas(mainWindow_->currentCanvas());
    }
}

// Null until the application has a ready document; callers treat that as nothing to run.
TLDoc* TLRunAction::activeMainDocument()
{
    TLApp* app = TLApp::instance_;
    TLSuperDoc* superDoc = app && app->isDocumentReady() ? app->activeDocument() : nullptr;
    return superDoc ? superDoc->mainDocument() : nullptr;
}

QString TLRunAction::withoutMnemonic(const QString& text)
{
    QString out = text;
    return out.remove(QLatin1Char('&'));
}

// --- the objects of a run --------------------------------------------------------------------------

QList<unsigned long long> TLRunAction::objectIdsToRun(const TLDoc* doc) const
{
    // Run and Rerun start from the active main document and ignore both ids_ and the argument. The
    // other types use ids_ when there are any, and otherwise the selection.
    QList<unsigned long long> out;
    if (runType_ == Run || runType_ == Rerun) {
        auto* mainDoc = dynamic_cast<TLMainDoc*>(activeMainDocument());
        if (!mainDoc)
            return out;
        // Disabled roots are left out before sorting, so they do not serve as starting points for
        // the walk.
        QList<TLNetworkNode*> roots;
        for (TLNetworkNode* node : mainDoc->rootNetworkNodes())
            if (node->isEnabled())
                roots.append(node);
        const TopologicalSorter sorter(TLNetworkVisitor::DepthFirst, TLNetworkNode::Downstream,
                                       TLNetworkNode::ConnectionFlags::fromInt(3), nullptr, roots);
        // A cyclic network has no valid order. The empty list then makes onTriggered stop before
        // anything runs.
        if (sorter.hasCycle())
            return out;
        const QList<TLNetworkNode*> sorted = sorter.sortedList();
        if (runType_ == Run && cachingIs(mainDoc, "Yes")) {
            const QList<TLNetworkNode*> inLoops = mainDoc->networkNodesInsideLoops();
            // The empty test is needed because any_of over no outputs is false, yet a node without
            // outputs has no cache that could stand in for running it. With two outputs, one up to
            // date and one not, the node still runs.
            auto needsRun = [](const TLNetworkNode* node) {
                const QList<TLFeatPort*> outputs = node->outputs();
                return outputs.isEmpty() || std::any_of(outputs.cbegin(), outputs.cend(), [](const TLFeatPort* p) {
                           return p->runCacheState() != TLObjProps::CacheUpToDate;
                       });
            };
            for (TLNetworkNode* node : sorted) {
                const unsigned kind = unsigned(node->objectType());
                // Loops and the nodes inside them are judged as whole loops in the pass further
                // down, so adding them here would list them node by node.
                if (node->inCollapsedContainer() || inLoops.contains(node) || kind == TLObjProps::Loop)
                    continue;
                // An expanded container is passed over, since its contents are judged on their
                // own; a collapsed one stands for its contents, which the test above has skipped.
                if (kind == TLObjProps::Bookmark || kind == 3) {
                    auto* container = dynamic_cast<TLContainerNode*>(node);
                    if (!container || !container->isCollapsed())
                        continue;
                }
                if (needsRun(node))
                    out.append(node->id());
            }
            // A loop runs as a unit: one member in need of running adds the loop's id, not the
            // member's.
            for (TLLoopNode* loop : mainDoc->loopNodes()) {
                if (!loop->isEnabled())
                    continue;
                for (TLObject* member : loop->containedObjects()) {
                    auto* node = isNetworkNodeKind(member) ? dynamic_cast<TLNetworkNode*>(member) : nullptr;
                    // Members without outputs are not asked here. needsRun is true for them in all
                    // cases, so a single one would make its loop run every time.
                    if (node && !node->outputs().isEmpty() && needsRun(node)) {
                        out.append(loop->id());
                        // One such member settles the matter, and stopping here keeps the loop's
                        // id from being added twice.
                        break;
                    }
                }
            }
        } else {
            for (TLNetworkNode* node : sorted)
                out.append(node->id());
        }
        return out;
    }
    if (!ids_.isEmpty())
        return ids_;
    TLCanvas* canvas = mainWindow_ && mainWindow_->superView() ? mainWindow_->superView()->currentCanvas() : nullptr;
    // The ids only make sense in the document that was asked for, so a canvas showing another one,
    // such as a subdocument, gives no selection.
    if (!canvas || !doc || canvas->document() != doc)
        return out;
    for (TLObjProps* selected : canvas->selectedObjects())
        out.append(selected->objectID());
    return out;
}

// Turns the ids from objectIdsToRun into network nodes, resolving containers, and drops the
// disabled nodes.
QList<TLNetworkNode*> TLRunAction::selectedNodes() const
{
    QList<TLNetworkNode*> out;
    TLDoc* mainDoc = activeMainDocument();
    if (!mainDoc)
        return out;
    // The run commands refreshed in one pass over an unchanging selection (the window's idle refresh
    // holds a selection snapshot) share the nodes worked out from it.
    struct SharedNodes
    {
        const TLCanvas* canvas = nullptr;
        quint64 snapshot = 0;
        const TLDoc* doc = nullptr;
        QList<TLNetworkNode*> nodes;
    };
    // One static entry serves all instances of the class, which is why its key must name the
    // canvas, the snapshot and the document together.
    static SharedNodes shared;
    // Only results that depend on nothing but the selection may be shared; fixed ids and
    // whole-workspace runs would give other actions the wrong nodes.
    const bool fromSelection = ids_.isEmpty() && runType_ != Run && runType_ != Rerun;
    const TLCanvas* canvas = fromSelection && mainWindow_ && mainWindow_->superView()
        ? mainWindow_->superView()->currentCanvas()
        : nullptr;
    // Zero means that no snapshot is held: the selection may then change between calls, so the
    // shared entry is neither read nor written.
    const quint64 snapshot = canvas ? canvas->selectionSnapshotId() : 0;
    if (snapshot != 0 && shared.canvas == canvas && shared.snapshot == snapshot && shared.doc == mainDoc)
        return shared.nodes;
    const QList<unsigned long long> ids = objectIdsToRun(mainDoc);
    for (TLNetworkNode* node : mainDoc->getNetworkNodesFromContainers(QList<TLObjectID>(ids.cbegin(), ids.cend()), true))
        if (node->isEnabled())
            out.append(node);
    if (snapshot != 0)
        shared = {canvas, snapshot, mainDoc, out};
    return out;
}

// Picks the objects by run type, then adds the links, subdocument nodes and loop links that go
// with them. The flags choose between a set for display, which is cached, and one for an actual
// run, which is computed anew on each call.
QSet<TLObject*> TLRunAction::objectsToRun(TLNetworkNode::ConnectionFlags flags) const
{
    auto* mainDoc = dynamic_cast<TLMainDoc*>(activeMainDocument());
    if (!mainDoc)
        return {};
    const bool display = flags.testFlag(TLNetworkNode::ForDisplay);
    // Only the display set is held. A real run adds downstream links and must see current cache
    // states, so it neither reads nor fills this cache.
    if (display && cachedObjects_)
        return *cachedObjects_;
    const QList<TLNetworkNode*> nodes = selectedNodes();
    if (nodes.isEmpty())
        return {};
    auto expand = [mainDoc](const QSet<TLObject*>& s) { return expandLoopsInSet(s, mainDoc); };
    QSet<TLObject*> s;
    switch (runType_) {
    case RunFrom:
    case Run:
    case Rerun: s = expand(getConnectedObjects(nodes, TLNetworkNode::Downstream, flags)); break;
    // Takes the selected nodes plus what lies both upstream of them and downstream of the nodes
    // the searcher reports. In A to B to C to D, running to D with B reported, upstream gives A,
    // B, C, D and downstream of B gives B, C, D; their overlap leaves A out.
    case RunTo: {
        const InvalidUpstreamCacheSearcher searcher(nodes);
        s = QSet<TLObject*>(nodes.cbegin(), nodes.cend());
        // Loops are completed on both sides before the intersection, so a loop touched by both
        // survives whole instead of in part.
        QSet<TLObject*> between = expand(getConnectedObjects(nodes, TLNetworkNode::Upstream, flags));
        between.intersect(expand(getConnectedObjects(searcher.resultList(), TLNetworkNode::Downstream, flags)));
        s.unite(between);
        break;
    }
    case RunThis: s = expand(QSet<TLObject*>(nodes.cbegin(), nodes.cend())); break;
    // Keeps what is reachable in both directions. With A to B to C to D and B and C selected,
    // upstream gives A, B, C and downstream gives B, C, D, which leaves B and C.
    case RunBetween:
        s = expand(getConnectedObjects(nodes, TLNetworkNode::Upstream, flags));
        s.intersect(expand(getConnectedObjects(nodes, TLNetworkNode::Downstream, flags)));
        break;
    }
    QSet<TLObject*> extra;
    QSet<TLSubDoc*> visited;
    // The loop below inserts links into s, so it walks a copy; inserting into the set being
    // iterated could invalidate the iterators.
    const QSet<TLObject*> base = s;
    for (TLObject* object : base) {
        auto* node = isNetworkNodeKind(object) ? dynamic_cast<TLNetworkNode*>(object) : nullptr;
        if (!node)
            continue;
        // Incoming links belong to both kinds of set; outgoing ones are added only for an actual
        // run.
        addLinks(s, node, TLNetworkNode::Upstream, flags);
        if (!display)
            addLinks(s, node, TLNetworkNode::Downstream, flags);
        if (node->objectType() == TLObjProps::Transformer) {
            auto* transformer = dynamic_cast<TLTransformerNode*>(node);
            TLSubDoc* sub = transformer ? transformer->subDocument() : nullptr;
            // Nothing in this loop adds to visited. Skipping a subdocument that a second
            // transformer shares depends on getSubdocNodes recording it there.
            if (sub && !visited.contains(sub))
                extra.unite(getSubdocNodes(sub, flags, visited));
        }
        if (node->objectType() == TLObjProps::Loop)
            extra.unite(getInternalLoopLinks(dynamic_cast<TLLoopNode*>(node), flags));
    }
    s.unite(extra);
    if (display)
        cachedObjects_ = s;
    return s;
}

bool TLRunAction::hasObjectsToRun() const
{
    // A display set that is already held answers at once. Otherwise the yes or no is cached
    // separately, so that Run and Rerun need not build the whole set just to learn whether it is
    // empty.
    if (cachedObjects_)
        return !cachedObjects_->isEmpty();
    if (!cachedAnyToRun_) {
        // A whole-workspace run takes every object downstream of the nodes it starts from, the start
        // nodes among them: it takes something exactly when it starts from something.
        if ((runType_ == Run || runType_ == Rerun) && ids_.isEmpty())
            cachedAnyToRun_ = dynamic_cast<TLMainDoc*>(activeMainDocument()) && !selectedNodes().isEmpty();
        else
            cachedAnyToRun_ = !objectsToRun(TLNetworkNode::ForDisplay).isEmpty();
    }
    return *cachedAnyToRun_;
}

QSet<TLObject*> TLRunAction::additionalObjectsToRun(const QSet<TLObject*>& objects) const
{
    return requiredUpstreamObjects(objects, dynamic_cast<TLMainDoc*>(activeMainDocument()));
}

// Finds the objects outside the given set that must run first because caches upstream are not
// usable. In A to B to C to D with only D given and B reported by the searcher, the overlap is B,
// C, D; taking away D leaves B and C.
QSet<TLObject*> TLRunAction::requiredUpstreamObjects(const QSet<TLObject*>& objects, const TLMainDoc* mainDoc)
{
    const QList<TLNetworkNode*> nodes = toNodeList(objects);
    const InvalidUpstreamCacheSearcher searcher(nodes);
    QSet<TLObject*> r = getConnectedObjects(nodes, TLNetworkNode::Upstream);
    r.intersect(getConnectedObjects(searcher.resultList(), TLNetworkNode::Downstream));
    // The subtraction comes before the loops are completed, so an object of the given set can
    // return when it shares a loop with a required one. Callers that unite the two sets still end
    // up with one copy.
    r.subtract(objects);
    if (mainDoc)
        r = expandLoopsInSet(r, mainDoc);
    // Copies are walked here and below, because r grows inside both loops.
    const QSet<TLObject*> afterLoops = r;
    for (TLObject* object : afterLoops)
        if (auto* node = isNetworkNodeKind(object) ? dynamic_cast<TLNetworkNode*>(object) : nullptr)
            addLinks(r, node, TLNetworkNode::Upstream, TLNetworkNode::NoConnectionFlags);
    const QSet<TLObject*> afterLinks = r;
    for (TLObject* object : afterLinks)
        if (object && object->objectType() == TLObjProps::Loop)
            r.unite(getInternalLoopLinks(dynamic_cast<TLLoopNode*>(object), TLNetworkNode::NoConnectionFlags));
    return r;
}

QSet<TLObject*> TLRunAction::visibleObjectsToRun() const
{
    TLCanvas* canvas = mainWindow_ ? mainWindow_->currentCanvas() : nullptr;
    if (!canvas || !canvas->document())
        return {};
    QSet<TLObject*> visible;
    for (TLObjectID id : canvas->visibleObjects())
        if (TLObject* object = canvas->document()->objectWithID(id))
            visible.insert(object);
    QSet<TLObject*> s = objectsToRun(TLNetworkNode::ForDisplay);
    // Adds the required upstream objects, as confirmRunObjects does for a real run. Since s is a
    // copy, the cached display set stays without them.
    s.unite(additionalObjectsToRun(s));
    return s.intersect(visible);
}

bool TLRunAction::hasIncompleteCaches() const
{
    TLDoc* mainDoc = activeMainDocument();
    if (!mainDoc)
        return false;
    if (!cachedIncomplete_) {
        // Set before the walk, because the visitor only ever raises it to true; a network with no
        // incomplete cache would otherwise leave it without a value to return. When there is no
        // document nothing is cached, so a later call can still find out.
        cachedIncomplete_ = false;
        SimpleNetworkVisitor::traverse(
            mainDoc->rootNetworkNodes(),
            [this](TLNetworkNode* node) {
                const QList<TLFeatPort*> outputs = node->outputs();
                if (outputs.isEmpty())
                    return false;
                // Only the first output is looked at, and its recorded state rather than the run
                // state that objectIdsToRun uses.
                const TLObjProps::CacheState state = outputs.first()->recordedCacheState();
                if (state == TLObjProps::CacheUpToDate)
                    return true;
                if (state == TLObjProps::CacheIncomplete)
                    cachedIncomplete_ = true;
                return false;
            },
            TLNetworkVisitor::BreadthFirst, TLNetworkNode::Downstream, TLNetworkNode::NoConnectionFlags);
    }
    return *cachedIncomplete_;
}

// Judges by connections: a node with one input and one output gets RunTo and RunFrom, while one
// with no input and one output gets RunFrom and RunThis. RunBetween, Run and Rerun are never in
// the list, so updateState decides those by other tests.
QList<TLRunType> TLRunAction::recommendedRunTypes(TLNetworkNode* node)
{
    QList<TLRunType> out;
    if (!node)
        return out;
    qsizetype in = node->inputs().size();
    qsizetype outs = node->outputs().size();
    const unsigned kind = unsigned(node->objectType());
    // For these kinds the links that cross the container's border replace the port counts.
    if (kind == 1 || kind == 2 || kind == 3) {
        if (auto* container = dynamic_cast<TLContainerNode*>(node)) {
            const TLContainerNode::ExternalLinks links = container->incomingOutgoingLinks();
            in = links.entering.size();
            outs = links.leaving.size();
        }
    }
    if (in > 0)
        out.append(RunTo);
    if (outs > 0)
        out.append(RunFrom);
    if (in == 0 || kind == TLObjProps::Loop || node->isSourceDataProcessingType() || node->isDestinationDataProcessingType())
        out.append(RunThis);
    return out;
}

// A contained object counts when its kind has a bit in 0x70. Kinds 1 to 3 give zero, so a bookmark
// that holds only such objects answers false.
bool TLRunAction::bookmarkHasRunnableNodes(TLBookmarkNode* bookmark)
{
    if (!bookmark)
        return false;
    const QList<TLObject*> contained = bookmark->containedObjects();
    return std::any_of(contained.cbegin(), contained.cend(),
                       [](const TLObject* o) { return (unsigned(o->objectType()) & 0x70u) != 0; });
}

void TLRunAction::invalidateCachedState()
{
    // The refresh key must go along with the results: it does not record changes to the document,
    // so an equal key would let updateState skip the recalculation. This method does not refresh
    // the state itself.
    lastRefresh_ = {};
    cachedObjects_.reset();
    cachedIncomplete_.reset();
    cachedAnyToRun_.reset();
}

void TLRunAction::invalidateOnModification(const TLDocAppNotifier::ModificationSet& modification)
{
    // What a run takes follows the objects' properties (enabled, the ports and their links, the
    // caches' states, the parameters): a move, a new z order, link bends, images, decorations or
    // toolbars leave it as it was, and a drag of many nodes is not followed by a walk of the network.
    constexpr uint kCanvasOnly = TLObjProps::PositionModified | TLObjProps::ZOrderModified
        | TLObjProps::LinkVertexModified | TLObjProps::LinkPointsModified | TLObjProps::ImageModified
        | TLObjProps::KeepObjectInfo | TLObjProps::DecorationModified | TLObjProps::ToolbarModified;
    // One object with any bit outside the mask is enough. A plain move leaves zero after masking,
    // but a move combined with another property change still drops the results.
    for (auto it = modification.cbegin(); it != modification.cend(); ++it)
        if (uint(it.value()) & ~kCanvasOnly) {
            invalidateCachedState();
            return;
        }
}

// --- state ----------------------------------------------------------------------------------------

void TLRunAction::refreshDocFromCanvas(TLCanvas* canvas)
{
    // Without a canvas the action goes on following the previous document.
    if (!canvas)
        return;
    TLDoc* doc = canvas->document();
    TLDocAppNotifier* notifier = doc ? doc->appNotifier() : nullptr;
    if (notifier && notifier == followedNotifier_) {
        // Every change of that document since reached the state through the connections.
        updateStateAfterFirstFrame();
        return;
    }
    // All five are cut together, so the action never listens to two documents at once.
    // Disconnecting a connection that was never made has no effect.
    for (QMetaObject::Connection* c :
         {&modifiedConnection_, &addedConnection_, &removedConnection_, &clearedConnection_, &modificationConnection_})
        disconnect(*c);
    followedNotifier_ = notifier;
    if (notifier) {
        // Connected ahead of onModification on the same signal, so outdated results are gone
        // before onModification asks for the nodes.
        modifiedConnection_ = connect(notifier, &TLDocAppNotifier::objectsModified, this,
                                      &TLRunAction::invalidateOnModification, Qt::UniqueConnection);
        addedConnection_ = connect(notifier, &TLDocAppNotifier::objectsAdded, this, &TLRunAction::invalidateCachedState,
                                   Qt::UniqueConnection);
        removedConnection_ = connect(notifier, &TLDocAppNotifier::objectsRemoved, this,
                                     &TLRunAction::invalidateCachedState, Qt::UniqueConnection);
        // A document read anew (a workspace opened into it) starts by clearing it; the objects of the
        // read may reach the canvas without a batch of their own.
        clearedConnection_ = connect(notifier, &TLDocAppNotifier::graphCleared, this,
                                     &TLRunAction::invalidateCachedState, Qt::UniqueConnection);
        modificationConnection_ = connect(notifier, &TLDocAppNotifier::objectsModified, this,
                                          &TLRunAction::onModification, Qt::UniqueConnection);
    }
    // The held sets contain plain pointers to objects of the former document and must not outlive
    // the switch.
    invalidateCachedState();
    updateStateAfterFirstFrame();
}

void TLRunAction::updateStateAfterFirstFrame()
{
    // Several requests during the hold collapse into the one that is already waiting.
    if (statePending_)
        return;
    statePending_ = TLFirstFrameHold::defer(this, [this] {
        // Cleared before the refresh, so that a request made from then on can be deferred again.
        statePending_ = false;
        updateState();
    });
    // When the hold does not take the callback, the refresh happens at once.
    if (!statePending_)
        updateState();
}

void TLRunAction::onModification(const TLDocAppNotifier::ModificationSet& modification)
{
    if (ids_.isEmpty() && (runType_ == Run || runType_ == Rerun)) {
        // A whole-workspace run starts from every network node it reaches: any modified network
        // node of the main document may change its state. Asked of the change alone, never by
        // putting the whole network in order at each change.
        const TLDoc* mainDoc = activeMainDocument();
        if (!mainDoc)
            return;
        for (auto it = modification.cbegin(); it != modification.cend(); ++it)
            if (uint(it.value()) & (1u | 4u))
                if (isNetworkNodeKind(mainDoc->objectWithID(it.key()))) {
                    // One hit is enough, since updateState judges the whole action and not the
                    // single object.
                    updateState();
                    return;
                }
        return;
    }
    // Fixed ids are watched as they are; without them the current selection's nodes are watched,
    // so changes to other objects cause no refresh here.
    QList<unsigned long long> watched = ids_;
    if (watched.isEmpty())
        for (TLNetworkNode* node : selectedNodes())
            watched.append(node->id());
    for (unsigned long long id : std::as_const(watched)) {
        const auto it = modification.constFind(id);
        if (it != modification.cend() && (uint(it.value()) & (1u | 4u))) {
            updateState();
            return;
        }
    }
}

void TLRunAction::updateState()
{
    TLCanvas* canvas = mainWindow_ ? mainWindow_->currentCanvas() : nullptr;
    if (!canvas)
        return;
    const bool cachingOff = cachingIs(activeMainDocument(), "No");
    // Holds what can change the outcome without a document change: canvas, selection, translation
    // state and the caching switch.
    const RefreshKey key{canvas, canvas->selectionSnapshotId(), int(mainWindow_->translationState()), cachingOff};
    // With a snapshot id of 0 the selection cannot be compared, so the refresh is never skipped
    // and an empty key is stored.
    if (key.snapshot != 0 && key == lastRefresh_)
        return;
    lastRefresh_ = key.snapshot != 0 ? key : RefreshKey{};
    // With caching set to "No" these three are off whatever is selected. RunTo, Run and Rerun go
    // on to the tests below.
    if (cachingOff && (runType_ == RunFrom || runType_ == RunThis || runType_ == RunBetween)) {
        setEnabled(false);
        return;
    }
    bool enabled = false;
    if (mainWindow_->translationState() != TLMainWindow::Idle) {
        enabled = false;
    } else if (runType_ == Run || runType_ == Rerun) {
        // Not tested for runnable nodes here; onTriggered makes that check when the action is
        // used.
        enabled = true;
    } else if (dynamic_cast<TLMainDoc*>(canvas->document())) {
        QList<TLNetworkNode*> nodes;
        // Looking nodes up by id does not filter out disabled ones as selectedNodes does, hence
        // the isEnabled tests below.
        if (!ids_.isEmpty())
            nodes = canvas->document()->objectsWithIDs<TLNetworkNode>(QList<TLObjectID>(ids_.cbegin(), ids_.cend()));
        else
            nodes = selectedNodes();
        // A single node inside a loop cannot run alone, because objectsToRun would widen it to the
        // whole loop. With several nodes the general test below applies, where one suitable node
        // is enough.
        if (runType_ == RunThis && nodes.size() == 1) {
            TLNetworkNode* node = nodes.first();
            enabled = !node->isInsideLoop() && recommendedRunTypes(node).contains(RunThis) && node->isEnabled();
        } else if (runType_ == RunBetween) {
            // Needs two ends to have something between them.
            enabled = nodes.size() >= 2;
        } else {
            enabled = std::any_of(nodes.cbegin(), nodes.cend(), [this](TLNetworkNode* node) {
                return node->isEnabled() && recommendedRunTypes(node).contains(runType_);
            });
        }
    }
    setEnabled(enabled);
    // Must come after setEnabled, because the highlighter is added or removed according to
    // isEnabled().
    updateObjectHighlighter();
}

void TLRunAction::updateObjectHighlighter()
{
    TLCanvas* canvas = mainWindow_ ? mainWindow_->currentCanvas() : nullptr;
    if (canvas && isEnabled() && dynamic_cast<TLMainDoc*>(canvas->document()))
        TLObjectsToRunHighlighter::addHighlighter(canvas, this);
    else
        TLObjectsToRunHighlighter::removeHighlighter(this);
}

void TLRunAction::setShorcutEnabled(bool enabled)
{
    // Clears only the active shortcut and keeps shortcut_. Turning it on again follows the same
    // context rule as setUpTexts, so an action outside the menus gains no shortcut.
    if (!enabled)
        setShortcut(QKeySequence());
    else if (context_ == ContextMenu || context_ == MainMenu)
        setShortcut(shortcut_);
}

// --- running --------------------------------------------------------------------------------------

void TLRunAction::readCacheStates()
{
    TLApp* app = TLApp::instance_;
    TLSuperDoc* superDoc = app && app->isDocumentReady() ? app->activeDocument() : nullptr;
    if (superDoc && superDoc->dataCacheManager())
        superDoc->dataCacheManager()->updateStateAll();
    // Done after the update, so that results built on the old cache states are not used again.
    invalidateCachedState();
}

void TLRunAction::onTriggered()
{
    // Must come first: with caching on, Run chooses its start nodes by their cache states, and
    // outdated states would choose the wrong ones.
    readCacheStates();
    if (selectedNodes().isEmpty())
        return;
    runObjects();
}

// Gathers the final set, then passes three gates in turn: upstream caches, file handles and
// variable transformers. Any refusal ends the run before the main window starts it.
void TLRunAction::runObjects()
{
    QSet<TLObject*> objects = objectsToRun(TLNetworkNode::NoConnectionFlags);
    // Nodes that objectsToRun took from subdocuments were not part of its own link pass, so the
    // outgoing links are collected once more over the full set. The copy is needed because objects
    // grows meanwhile.
    const QSet<TLObject*> before = objects;
    for (TLObject* object : before)
        if (auto* node = isNetworkNodeKind(object) ? dynamic_cast<TLNetworkNode*>(object) : nullptr)
            addLinks(objects, node, TLNetworkNode::Downstream, TLNetworkNode::NoConnectionFlags);
    if (!confirmRunObjects(objects) || !mainWindow_)
        return;
    // Built only after the confirmation, which may add upstream objects. The order is that of a
    // hash set, so it says nothing about the order of running.
    const QList<TLObject*> list(objects.cbegin(), objects.cend());
    if (!mainWindow_->checkFileHandles(list))
        return;
    if (!confirmUnmatchedVariableRetriever(objects))
        return;
    mainWindow_->runWorkspaceTranslation(runType_, list);
}

namespace {

// The Yes button is labelled Run and No is labelled Cancel. Any answer other than Yes counts as a
// refusal.
bool askPartialRun(const QString& text, const QString& informative, const QString& repeatedText)
{
    bool checked = false;
    qzyvmessagebox_optargs::ShowMessageBox extra;
    extra.buttonTexts.insert(QMessageBox::Yes, TLRunAction::tr("Run"));
    extra.buttonTexts.insert(QMessageBox::No, TLRunAction::tr("Cancel"));
    const QMessageBox::StandardButton answer = QZYVMessageBox::showMessageBox(
        TLApp::instance_ ? TLApp::instance_->getMainParent() : nullptr, QMessageBox::Warning,
        TLRunAction::tr("Partial Run"), text, informative, QString(), QString(), QString(), repeatedText,
        QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes, 1, checked, extra);
    return answer == QMessageBox::Yes;
}

} // namespace

// The set is both input and output: it gains the required upstream objects on agreement and stays
// unchanged on refusal.
bool TLRunAction::confirmRunObjects(QSet<TLObject*>& objects)
{
    const QSet<TLObject*> additional = additionalObjectsToRun(objects);
    const QList<TLNetworkNode*> nodes = toNodeList(additional);
    // Decided by nodes alone: when only links are required, the run goes ahead without asking and
    // without adding them.
    if (nodes.isEmpty())
        return true;
    QList<QString> names;
    for (TLNetworkNode* node : nodes)
        names.append(node->name());
    // A plain Run adds the missing nodes without a question; the other types list them by name,
    // with a limit of 10 passed to the list builder.
    if (runType_ != Run) {
        const QString text = tr("Caches required to run translation are missing or stale");
        const QString informative =
            tr("The following upstream nodes need to be included in the run. %1 Would you like to continue to run "
               "with these?")
                .arg(QZYVCreateLimitedUnorderedList(names, 10));
        if (!askPartialRun(text, informative, text))
            return false;
    }
    objects.unite(additional);
    return true;
}

bool TLRunAction::confirmUnmatchedVariableRetriever(const QSet<TLObject*>& objects) const
{
    // Both flags are gathered over the whole set before deciding, since the set has no fixed order
    // and the setter may turn up after the retriever.
    bool retriever = false;
    bool setter = false;
    for (TLObject* object : objects) {
        if (!object || object->objectType() != TLObjProps::Transformer)
            continue;
        if (auto* transformer = dynamic_cast<TLTransformerNode*>(object)) {
            retriever = retriever || transformer->transformerTypeName() == QLatin1String("VariableRetriever");
            setter = setter || transformer->transformerTypeName() == QLatin1String("VariableSetter");
        }
    }
    // Only a retriever with no setter in the run leads to the question. The test is for presence
    // alone; variable names are not compared.
    if (!retriever || setter)
        return true;
    return askPartialRun(tr("VariableRetriever used without corresponding VariableSetter"),
                         tr("The variable referenced within the VariableRetriever will have an empty value if the "
                            "corresponding VariableSetter is not explicitly included in the run.<br>Would you like "
                            "to continue to run?"),
                         QString());
}

#include "moc_tlrunaction.cpp"
