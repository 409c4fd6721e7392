// Receives the change reports of one document: objects added, removed and modified (with the
// modification bits). This base collects them while an operation runs and delivers them as one
// batch when the outermost operation ends: removals first, then additions and modifications in
// passes that never show an object before its prerequisites. A prerequisite cycle cannot hold a
// batch back for ever: when a pass makes no progress, the rest is delivered as it stands.
// Views derive from it (the canvas notifier) and may replace the batching with their own.
#pragma once

#include "tlobjprops.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QSet>
#include <QtCore/QVariant>

class TLDoc;
class TLObject;
class TLObjPropsSetter;
class TLSuperDocOperation;
class QAction;

class TLLayout;

class TLDocAppNotifier : public QObject
{
    Q_OBJECT
public:
    // The layout of the first view that shows the document; null in the model's own notifier.
    virtual TLLayout* layout() const { return nullptr; }

    using ModificationSet = QHash<TLObjectID, TLObjProps::Modifications>;

    explicit TLDocAppNotifier(TLDoc* doc, QObject* parent = nullptr);
    ~TLDocAppNotifier() override;

    TLDoc* document() const { return doc_; }

    // Queries answered from the document.
    virtual QList<TLObjectID> documentObjects(TLObjProps::ObjectTypes types) const;
    virtual QList<TLObjectID> objectComponents(TLObjectID id) const;
    virtual TLObjProps::ObjectType objectType(TLObjectID id) const;
    virtual bool objectVisible(TLObjectID id) const;
    virtual bool fillInObjectInfo(TLObjectID id, TLObjPropsSetter* setter) const;

    // Reports from the model.
    virtual void clearGraph();
    virtual void addObject(const TLObject* object);
    virtual void removeObject(const TLObject* object, bool viaParent);
    virtual void modifyObject(const TLObject* object, TLObjProps::Modifications what);
    virtual void clearNotifications();
    // Makes room for `count` more top-level objects (a loader that knows about how many are coming).
    void reserveObjects(qsizetype count);

    // Requests for the views; the base has no view and ignores them.
    virtual void addPopupAction(QAction*) { }
    virtual void updateCanvasSelection(const QList<TLObjectID>&, TLObjProps::HighlightType) { }
    virtual void updateCanvasSelection(TLObjectID, TLObjProps::HighlightType) { }
    virtual void scrollToObject(TLObjectID) { }
    virtual void endUpdates(TLSuperDocOperation*) { }
    virtual void updateObject(TLObjectID, TLObjProps::Modification, QVariant) { }
    virtual void startUpdates() { }
    virtual void endUpdates_slot() { endUpdates(nullptr); }

    // Batching, driven by the super document around every operation.
    void beginBatch();
    void endBatch();
    int batchDepth() const { return depth_; }
    bool hasPendingChanges() const { return !added_.isEmpty() || !removed_.isEmpty() || !modified_.isEmpty(); }
    // How many reports the model has made so far (cleared graph, objects added, removed, modified), each
    // counted as it arrives, delivered yet or not: a view that keeps the figure from when it read the
    // document knows whether anything was reported since.
    quint64 reportCount() const { return reports_; }

Q_SIGNALS:
    void graphCleared();
    void objectsRemoved(const QList<TLObjectID>& ids);
    void objectsAdded(const QList<TLObjectID>& ids);
    void objectsModified(const TLDocAppNotifier::ModificationSet& modified);

protected:
    // Sends the collected changes; called when the outermost batch ends.
    virtual void deliverBatch();
    // Sends one batch of changes in prerequisite order.
    void sendUpdates(QList<TLObjectID> removed, QList<TLObjectID> added, ModificationSet modified);
    const TLObject* topmost(const TLObject* object) const;

private:
    void scheduleDelivery();

    TLDoc* doc_ = nullptr;
    int depth_ = 0;
    quint64 reports_ = 0;
    QSet<TLObjectID> registry_;
    QSet<TLObjectID> added_;
    QSet<TLObjectID> removed_;
    ModificationSet modified_;
};

Q_DECLARE_METATYPE(TLDocAppNotifier::ModificationSet)
