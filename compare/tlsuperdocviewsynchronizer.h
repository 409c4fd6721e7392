// Keeps the two document tab views of a comparison in step. The other side shows the counterpart of the
// current document (a placeholder tab when it has none); while navigation is synchronised the two current
// canvases share zoom, scroll position and drag mode; selections made on a canvas are reported to the change
// summary, and selections made in the summary are applied to both canvases; filtering in the summary dims
// the filtered changes on both canvases. Objects of the two sides are matched by persistent identifier
// only: the two documents number their objects on their own.
#pragma once

#include "compare/tldiffviewtypes.h"

#include <QHash>
#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QSet>

class QWidget;
class TLCanvas;
class TLDoc;
class TLSuperDocView;

class TLSuperDocViewSynchronizer : public QObject
{
    Q_OBJECT

public:
    TLSuperDocViewSynchronizer(TLSuperDocView* first, TLSuperDocView* second, QObject* parent);
    ~TLSuperDocViewSynchronizer() override;

    TLDoc* activeDoc() const { return activeDoc_; }
    void zoomCanvasesToSelection(TLCanvas* first, TLCanvas* second) const;
    // The canvas of a tab (left side first, then right) that shows the document and holds the object;
    // each match is made current, the last one is given.
    TLCanvas* getCanvas(TLObjectID id, const TLDoc* doc);
    void mapPersistentIDsToObjectIDs(const TLObjPersistentIDList& ids, QList<TLObjectID>& secondIds,
                                     QList<TLObjectID>& firstIds);

    // Per-canvas links (true) or their removal (false); each does nothing for a canvas that is neither
    // side's current canvas (the selection links: neither side's canvas).
    void syncZoomLevel(TLCanvas* canvas, bool sync);
    void syncScrollBars(TLCanvas* canvas, bool sync);
    void syncVerticalScrollBars(TLCanvas* canvas, bool sync);
    void syncHorizontalScrollBars(TLCanvas* canvas, bool sync);
    void syncDragMode(TLCanvas* canvas, bool sync);
    void syncObjectSelectionBetweenCanvases(TLCanvas* canvas, bool sync);
    void connectSelectionChangedWithExternalMaster(TLCanvas* canvas, bool sync);

    bool isNavigationSynchronised() const { return syncNavigation_; }
    bool tabsInSync() const { return tabsInSync_; }
    bool syncsTabs() const { return syncTabs_; }
    bool syncsSelectionToExternalMaster() const { return syncSelectionToExternalMaster_; }
    bool syncsSelectionBetweenCanvases() const { return syncSelectionBetweenCanvases_; }
    // Stops following every canvas (they go to the views of a rebuilt comparison).
    void detachCanvases();

public Q_SLOTS:
    void onSyncNavigationChanged(bool syncNav);
    void onSyncSelectionChanged(bool syncSelectionToExternalMaster, bool syncSelectionBetweenCanvases);
    void onSyncTabsChanged(bool syncTabs);
    void onSelectionChanged(const TLObjPersistentIDList& selected, const TLObjPersistentIDList& deselected,
                            bool zoomToSelection);
    void onFilteredObjectsChanged(const TLObjPersistentIDList& filtered, const TLObjPersistentIDList& unfiltered);
    void onZoomToObject(TLObjPersistentID persistentId, const TLDoc* doc);
    void onFirstViewSyncNavigation(int index);
    void onSecondViewSyncNavigation(int index);
    void onFirstViewSyncTabs(int index);
    void onSecondViewSyncTabs(int index);

Q_SIGNALS:
    void activeDocChanged(TLDoc* activeDoc);
    void canvasSelectionChanged(TLObjPersistentIDSet select, TLObjPersistentIDSet deselect, const TLDoc* doc,
                                bool clearAllSelection);

private:
    friend class SyncSelectionSignalBlocker;

    struct Links
    {
        QMetaObject::Connection zoom;
        QMetaObject::Connection vertical;
        QMetaObject::Connection horizontal;
        QMetaObject::Connection dragMode;
        QMetaObject::Connection copySelection;
        QMetaObject::Connection report;
        QMetaObject::Connection destroyed;
    };

    TLCanvas* firstCanvas() const;
    TLCanvas* secondCanvas() const;
    // The other side's current canvas of one of the two current canvases; null for any other canvas.
    TLCanvas* counterpart(const TLCanvas* canvas) const;
    // 1 for a canvas of the left view, 2 for one of the right view, 0 otherwise.
    int sideOf(const TLCanvas* canvas) const;
    Links& links(TLCanvas* canvas);
    static void drop(QMetaObject::Connection& connection);
    QList<TLCanvas*> allCanvases() const;

    bool syncTabs(QWidget* widget, TLSuperDocView* otherView);
    void connectTabHandlers(bool connect);
    void syncNavigation();
    void desyncNavigation();
    void syncExternalSelection(TLCanvas* canvas);
    void syncSelectionFirstToSecond();
    void syncSelectionSecondToFirst();
    void copySelection(TLCanvas* source, TLCanvas* target);
    void applySelection(TLCanvas* canvas, const QList<TLObjectID>& select, const QList<TLObjectID>& deselect,
                        QHash<TLCanvas*, TLObjPersistentIDSet>& selections);
    void onCurrentCanvasChanged();

    QPointer<TLSuperDocView> firstView_;
    QPointer<TLSuperDocView> secondView_;
    TLDoc* activeDoc_ = nullptr;
    bool syncNavigation_ = true;
    bool tabsInSync_ = false;
    bool syncSelectionBetweenCanvases_ = false;
    bool syncSelectionToExternalMaster_ = false;
    bool syncTabs_ = false;
    QHash<TLCanvas*, TLObjPersistentIDSet> firstSelections_;
    QHash<TLCanvas*, TLObjPersistentIDSet> secondSelections_;
    QHash<TLCanvas*, Links> links_;
    QList<QMetaObject::Connection> navigationHandlers_;
    QList<QMetaObject::Connection> tabHandlers_;
    QMetaObject::Connection tabBarClicked_;
};

// While it lives, the canvas's selection is neither reported nor copied (the synchroniser applies it);
// at its end the canvas is linked afresh.
class SyncSelectionSignalBlocker
{
public:
    SyncSelectionSignalBlocker(TLSuperDocViewSynchronizer& synchronizer, TLCanvas& canvas);
    ~SyncSelectionSignalBlocker();
    SyncSelectionSignalBlocker(const SyncSelectionSignalBlocker&) = delete;
    SyncSelectionSignalBlocker& operator=(const SyncSelectionSignalBlocker&) = delete;

private:
    TLSuperDocViewSynchronizer& synchronizer_;
    QPointer<TLCanvas> canvas_;
};
