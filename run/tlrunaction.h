// The menu and toolbar command of one run type. It works out which objects a run takes part in (the
// start objects, what lies downstream or upstream of them, the loops they belong to, the definitions of
// the custom transformers among them and the upstream objects whose caches a partial run needs), keeps
// itself enabled as the selection, the data-caching setting and the translation state change, names in
// its texts whether it runs a selection, one object or the contents of a bookmark, asks before it adds
// upstream objects or runs a VariableRetriever without its VariableSetter, and hands the objects to the
// main window. The display computations (highlighting, the run/stop button) are cached per command
// until the workspace, the translation state, the current canvas or the incomplete-cache setting changes.
#pragma once

#include "commands/iaddtotoolbaraction.h"
#include "run/tlruntype.h"
#include "widgets/qzyvabstracttriggeredaction.h"
#include "wsmodel/tldocappnotifier.h"
#include "wsmodel/tlnetworknode.h"

#include <QKeySequence>
#include <QList>
#include <QMetaObject>
#include <QPointer>
#include <QSet>

#include <optional>

class TLBookmarkNode;
class TLCanvas;
class TLDoc;
class TLMainDoc;
class TLMainWindow;
class TLObject;

class TLRunAction : public QZYVAbstractTriggeredAction, public IAddToToolBarAction
{
    Q_OBJECT

public:
    // Where the command is shown: a canvas object's context menu, the main window's menu and toolbar,
    // or the hover toolbar of one node and the details items' buttons.
    enum Context : int { ContextMenu = 0, MainMenu = 1, ObjectToolbar = 2 };

    TLRunAction(TLRunType type, const TLDoc* doc, const QList<unsigned long long>& ids, Context context,
                TLMainWindow* mainWindow, QObject* parent);
    TLRunAction(TLRunType type, Context context, TLMainWindow* mainWindow, QObject* parent);
    // The main window is the application's.
    TLRunAction(TLRunType type, const TLDoc* doc, const QList<unsigned long long>& ids, Context context,
                QObject* parent);
    ~TLRunAction() override;

    TLRunType runType() const { return runType_; }
    Context context() const { return context_; }
    TLMainWindow* mainWindow() const { return mainWindow_; }
    const QList<unsigned long long>& objectIds() const { return ids_; }

    // --- the objects of a run
    // The identifiers the run starts from.
    QList<unsigned long long> objectIdsToRun(const TLDoc* doc) const;
    // The enabled network nodes the run starts from.
    QList<TLNetworkNode*> selectedNodes() const;
    // Every object of the run; with ForDisplay the answer is cached and leaves out the links leaving it.
    QSet<TLObject*> objectsToRun(TLNetworkNode::ConnectionFlags flags) const;
    // Whether the run would take any object (cached): what objectsToRun(ForDisplay) answers with
    // isEmpty(), without gathering the objects when the run starts from the whole workspace.
    bool hasObjectsToRun() const;
    // The upstream objects whose results the run needs because their caches are missing or stale.
    QSet<TLObject*> additionalObjectsToRun(const QSet<TLObject*>& objects) const;
    // The same for any set of objects of a main document's run (mainDoc may be null: loops then are
    // not closed), by the run cache states the ports have now.
    static QSet<TLObject*> requiredUpstreamObjects(const QSet<TLObject*>& objects, const TLMainDoc* mainDoc);
    // The objects of the run that lie in the visible part of the current canvas.
    QSet<TLObject*> visibleObjectsToRun() const;
    // Whether a cached run would begin at an incomplete cache (cached).
    bool hasIncompleteCaches() const;
    // The partial run types that make sense for one node.
    static QList<TLRunType> recommendedRunTypes(TLNetworkNode* node);
    static bool bookmarkHasRunnableNodes(TLBookmarkNode* bookmark);

    void updateObjectHighlighter();
    void setShorcutEnabled(bool enabled);
    // Adds the upstream objects the run needs, after asking (except for a workspace run).
    bool confirmRunObjects(QSet<TLObject*>& objects);
    bool confirmUnmatchedVariableRetriever(const QSet<TLObject*>& objects) const;

public Q_SLOTS:
    void onTriggered() override;
    void updateState() override;
    void onModification(const TLDocAppNotifier::ModificationSet& modification);
    void refreshDocFromCanvas(TLCanvas* canvas);
    void invalidateCachedState();
    // Forgets the cached state unless the changes only moved or restyled objects on the canvas.
    void invalidateOnModification(const TLDocAppNotifier::ModificationSet& modification);

protected:
    // The partial-run road of onTriggered: objects, confirmations, the hand-over to the main window.
    void runObjects();
    // Reads every cache's state again before a run is worked out, so that a run never takes a cache
    // that no longer matches the workspace for a valid one; drops the cached state.
    void readCacheStates();
    // The menu text with "&" removed (the tool tip of the workspace runs).
    static QString withoutMnemonic(const QString& text);
    const QKeySequence& keptShortcut() const { return shortcut_; }

private:
    void setUpTexts(const TLDoc* doc);
    // The state worked out now, or after the first frame of a start-up (the walk of the network a
    // workspace run takes waits for it).
    void updateStateAfterFirstFrame();
    void connectSignals(const TLDoc* doc);
    // The main document of the active workspace, or null.
    static TLDoc* activeMainDocument();

    TLMainWindow* mainWindow_ = nullptr;
    TLRunType runType_;
    QList<unsigned long long> ids_;
    Context context_;
    mutable std::optional<QSet<TLObject*>> cachedObjects_;
    mutable std::optional<bool> cachedIncomplete_;
    mutable std::optional<bool> cachedAnyToRun_;
    bool statePending_ = false;
    // What the state was last worked out from inside a selection snapshot: while it is the same (the
    // idle refresh from tick to tick over an unchanged selection and document), the state stands.
    struct RefreshKey
    {
        const void* canvas = nullptr;
        quint64 snapshot = 0;
        int translationState = -1;
        bool cachingOff = false;
        bool operator==(const RefreshKey&) const = default;
    };
    RefreshKey lastRefresh_;
    QKeySequence shortcut_;
    // The notifier of the document whose changes the connections below follow: while a canvas of that
    // document comes back (from the start page, another tab of it), the state worked out stands.
    QPointer<TLDocAppNotifier> followedNotifier_;
    QMetaObject::Connection modifiedConnection_;
    QMetaObject::Connection addedConnection_;
    QMetaObject::Connection removedConnection_;
    QMetaObject::Connection clearedConnection_;
    QMetaObject::Connection modificationConnection_;
};
