// Small builders and probes for workspace-model tests: a recording delegate and notifier, a
// builder for networks in a few lines, a text snapshot of a whole document, and a handful of
// operations of the kinds the editor writes.
#pragma once

#include "wsmodel/globalparametermgr.h"
#include "wsmodel/nodeoperation.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tldocappnotifier.h"
#include "wsmodel/tldocoperation.h"
#include "wsmodel/tlfeatlink.h"
#include "wsmodel/tlfeatport.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocdelegate.h"
#include "wsmodel/tlsuperdocoperation.h"
#include "wsmodel/tlsuperdocoperationstack.h"
#include "wsmodel/tltransformernode.h"

#include <QPointF>
#include <QtCore/QStringList>

#include <memory>

namespace wsfixture {

// One delivered batch: what each signal carried, in order.
struct Batch
{
    QStringList emitted; // "removed:1,2", "added:3", "modified:4=0x2"
};

// A notifier that keeps every delivery of the base batching.
class RecordingNotifier : public TLDocAppNotifier
{
    Q_OBJECT
public:
    explicit RecordingNotifier(TLDoc* doc);
    QList<Batch> batches;
    // Signals in the order emitted, across batches.
    QStringList allSignals() const;

protected:
    void deliverBatch() override;

private:
    Batch* current_ = nullptr;
};

// A delegate that records the calls the model makes and hands out recording notifiers.
class RecordingDelegate : public TLSuperDocDelegate
{
    Q_OBJECT
public:
    QStringList calls;
    TLDocAppNotifier* createAppNotifier(TLDoc* doc) const override { return new RecordingNotifier(doc); }
    void startOperation(const TLSuperDocOperation* op, bool) const override;
    void endOperation(const TLSuperDocOperation* op, bool) override;
    void notifyOfChangedDeploymentParameters(TLDoc*) override { calls.append(QStringLiteral("deployment")); }
    RecordingNotifier* notifier(TLDoc* doc) const { return static_cast<RecordingNotifier*>(doc->appNotifier()); }

private:
    mutable QStringList startCalls_;
};

// A super document with a recording delegate.
struct Workspace
{
    Workspace();
    ~Workspace();
    std::unique_ptr<RecordingDelegate> delegate;
    std::unique_ptr<TLSuperDoc> superDoc;
    TLMainDoc* doc() const { return superDoc->mainDocument(); }
    TLSuperDocOperationStack& stack() const { return superDoc->operationStack(); }

    TLTransformerNode* transformer(const QString& name, int inputs = 1, int outputs = 1);
    // Links the first output of `from` to the first input of `to` (or the given indexes).
    TLFeatLink* link(TLNetworkNode* from, TLNetworkNode* to, int output = 0, int input = 0);
};

// Every object, parameter and dataset of a document as text, in a fixed order; two documents
// with the same snapshot are the same model (same ids included).
QString snapshot(const TLDoc* doc);

// Adds a transformer; redo puts it back with the same id.
class AddTransformerOperation : public TLDocOperation<TLDoc>
{
public:
    AddTransformerOperation(TLDoc* doc, const QString& type, const QPointF& at);
    bool affectsNetworkAttributes() const override { return true; }
    void doOperation(TLDoc* doc) override;
    void undoOperation(TLDoc* doc) override;
    TLObjectID nodeId() const { return id_; }

private:
    QString type_;
    QPointF at_;
    TLObjectID id_ = TLObject::INVALID_ID;
    TLObjProps::PersistentID pid_;
};

// Moves a node; the node is found again by id each time.
class MoveNodeOperation : public NodeOperation<TLNode>
{
public:
    MoveNodeOperation(TLDoc* doc, TLObjectID id, const QPointF& to) : NodeOperation<TLNode>(doc, id), to_(to) { }
    bool affectsNetworkAttributes() const override { return false; }
    void doOperation(TLNode* node) override;
    void undoOperation(TLNode* node) override;

private:
    QPointF to_;
    QPointF from_;
};

// Deletes objects; keeps the journal of the deletion to undo and redo it.
class DeleteObjectsOperation : public TLDocOperation<TLDoc>
{
public:
    DeleteObjectsOperation(TLDoc* doc, const QList<TLObjectID>& ids) : TLDocOperation<TLDoc>(doc), ids_(ids) { }
    bool affectsNetworkAttributes() const override { return true; }
    void doOperation(TLDoc* doc) override;
    void undoOperation(TLDoc* doc) override;

private:
    QList<TLObjectID> ids_;
    TLModelJournal journal_;
};

// Sets a parameter of an owner found by its key.
class SetParameterOperation : public TLDocOperation<TLDoc>
{
public:
    SetParameterOperation(TLDoc* doc, TLParameterOwner* owner, const QString& name, const QString& value);
    bool affectsNetworkAttributes() const override { return false; }
    void doOperation(TLDoc* doc) override;
    void undoOperation(TLDoc* doc) override;

private:
    QString key_;
    QString name_;
    QString new_;
    QString old_;
    bool existed_ = false;
};

// Groups steps into one, undone in reverse order; writes "do:<d>" and "undo:<d>" of its parts
// to a log when given one.
class GroupOperation : public TLSuperDocOperation
{
public:
    explicit GroupOperation(TLSuperDoc& superDoc, QStringList* log = nullptr) : TLSuperDocOperation(superDoc), log_(log)
    { }
    void add(TLSuperDocOperation* op) { parts_.emplace_back(op); }
    void doOperation() override;
    void undoOperation() override;

protected:
    std::vector<TLSuperDocOperation*> parts() const override
    {
        std::vector<TLSuperDocOperation*> result;
        for (const auto& part : parts_)
            result.push_back(part.get());
        return result;
    }

private:
    std::vector<std::unique_ptr<TLSuperDocOperation>> parts_;
    QStringList* log_;
};

// Changes a node's name, then fails.
class FailingOperation : public NodeOperation<TLNode>
{
public:
    using NodeOperation<TLNode>::NodeOperation;
    bool affectsNetworkAttributes() const override { return false; }
    void doOperation(TLNode* node) override;
    void undoOperation(TLNode*) override { }
};

// Loads a workspace text into an empty super document and gives back the texts of the log
// messages the load wrote; the loader's error, empty when it loaded, goes into `error`.
QStringList loadLogging(TLSuperDoc& into, const QString& fileName, const QByteArray& text, QString* error);

} // namespace wsfixture
