// The change notifier of one document as the canvases see it. The model's notifier base collects
// the reports and sends them in prerequisite order; this class holds each batch back until the next
// turn of the event loop (a single-shot 0 ms timer), so that everything one operation or one user
// gesture changes reaches the canvases as one delivery, followed by the layout run, the selection,
// the scroll requests and the pop-up actions that operations asked for. The document controller
// suppresses deliveries while an operation runs (disableUpdates/enableUpdates).
//
// It also turns canvas edits into undo steps: items report moves, resizes and bend-point edits
// between startUpdates() and endUpdates(); when the outermost group closes, the changes become one
// step on the super document's operation stack (or an extra step of a given parent step).
#pragma once

#include "wsmodel/tldocappnotifier.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QVariant>

class TLCanvas;
class QTimer;

class TLDocCanvasNotifier : public TLDocAppNotifier
{
    Q_OBJECT

public:
    using SelectionSet = QHash<unsigned long long, TLObjProps::HighlightType>;

    explicit TLDocCanvasNotifier(TLDoc* doc, QObject* parent = nullptr);
    ~TLDocCanvasNotifier() override;

    // The canvases attached to the document, in the order they were attached.
    QList<TLCanvas*> canvases() const;
    // The layout of the first of them.
    TLLayout* layout() const override;
    void addCanvas(TLCanvas* canvas);
    void removeCanvas(TLCanvas* canvas);

    // Suppresses deliveries (nests); changes are collected meanwhile.
    void disableUpdates();
    // Ends one suppression; when none is left a delivery is scheduled.
    void enableUpdates();
    bool updatesEnabled() const { return disabled_ == 0; }
    bool isSubDoc() const;
    bool deliveryPending() const { return pending_; }

    void clearGraph() override;
    void removeObject(const TLObject* object, bool viaParent) override;
    void clearNotifications() override;

    // Requests delivered after the next batch.
    void addPopupAction(QAction* action) override;
    void updateCanvasSelection(const QList<TLObjectID>& ids, TLObjProps::HighlightType type) override;
    void updateCanvasSelection(TLObjectID id, TLObjProps::HighlightType type) override;
    void scrollToObject(TLObjectID id) override;

    // The visible descendants of an object, depth first.
    QList<TLObjectID> objectDescendants(const TLObject* object) const;
    // Reports flags on the object's top-level object; the object's own entry is untouched.
    void modifyParentDocumentObject(const TLObject* object, TLObjProps::Modifications flags);

    // Closes an edit group; the outermost one builds the undo step (with a parent step: done at
    // once and attached to it).
    void endUpdates(TLSuperDocOperation* parent) override;

public Q_SLOTS:
    void startUpdates() override;
    void updateObject(TLObjectID id, TLObjProps::Modification type, QVariant value) override;
    void endUpdates_slot() override;

Q_SIGNALS:
    void executeLayout();
    void changeSelection(const TLDocCanvasNotifier::SelectionSet& selection);
    void scrollToObj(TLObjectID id);
    void generatePopupActions(const QList<QAction*>& actions);

protected Q_SLOTS:
    void beginBatchUpdate();
    void endBatchUpdate();

protected:
    // The base hands each batch here; it waits for the timer.
    void deliverBatch() override;

private:
    void scheduleDelivery();
    TLSuperDocOperation* buildEditStep();

    QTimer* timer_ = nullptr;
    bool pending_ = false;
    int disabled_ = 0;
    int editDepth_ = 0;
    SelectionSet selection_;
    QList<TLObjectID> scrollRequests_;
    QList<QAction*> popupActions_;
    QHash<TLObjProps::Modification, QHash<unsigned long long, QVariant>> collected_;
    QList<QPointer<TLCanvas>> canvases_;
};

Q_DECLARE_METATYPE(TLDocCanvasNotifier::SelectionSet)
