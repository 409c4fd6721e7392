// Turns a selection into a custom transformer as one undoable step. The selected part of the network
// (with the nodes on paths between selected nodes, the links among them and the annotations attached
// to them; never feature types or input and output nodes) is copied into a new definition whose
// metadata "TITLE" names it. Every connection that crossed the selection's border gets an input or
// output node there, named after the port (unique among the workspace's custom transformers), and
// the instance that takes the selection's place, at its centre, is linked to the same outside ports
// through its ports of those names. The selection then leaves the document and the definition
// becomes the active document. Undo gives back the document as it was; redo makes everything again
// under the ids of the first run.
#pragma once

#include "operations/linkinfo.h"
#include "operations/subdocionodeinfo.h"
#include "operations/tlrecordedoperation.h"

#include <QHash>
#include <QList>
#include <QPointF>
#include <QString>

#include <memory>

class ObjectDeleteOperation;
class TLDoc;
class TLObject;
class TLTransformerNode;

class CustomTransformerCreateFromSelectionOperation : public TLRecordedOperation
{
    Q_OBJECT

public:
    CustomTransformerCreateFromSelectionOperation(TLDoc* doc, bool autoPublish, const QHash<QString, QString>& metadata,
                                                  const QList<unsigned long long>& ids);
    ~CustomTransformerCreateFromSelectionOperation() override;

    bool affectsCacheState() const override { return true; }
    QString title() const { return metadata_.value(QStringLiteral("TITLE")); }
    unsigned long long instanceId() const { return instanceId_; }
    QPointF centre() const { return centre_; }
    const QList<LinkInfo>& outerLinks() const { return outerLinks_; }
    const QList<LinkInfo>& innerLinks() const { return innerLinks_; }
    const QList<SubdocIONodeInfo>& ioNodes() const { return ioNodes_; }

    void doOperation() override;
    void undoOperation() override;

    // The objects that move into the custom transformer: the selection without feature types, input
    // and output nodes and ports, with the nodes on paths between selected nodes, the links among
    // the nodes and the annotations attached to any of them.
    static QList<TLObject*> selectionSet(TLDoc* doc, const QList<unsigned long long>& ids);
    // A name for a new input or output node that no custom transformer of the workspace uses yet: a
    // trailing "_<number>" is cut off and counts on from that number ("Output" beside "Output" gives
    // "Output_1"; "Output_3" gives "Output" when that is free, else "Output_4", "Output_5", ...).
    static QString clobberDefaultName(TLDoc* doc, const QString& name);

    // For each published deployment parameter (name -> the instance's parameter): the document gets
    // or updates the deployment parameter (with its value from `values` when there is one), and the
    // instance's parameter refers to it.
    static void defineAutopublishedParamForwarding(TLDoc* doc, const QHash<QString, QString>& published,
                                                   TLTransformerNode* instance, const QHash<QString, QString>& values);

protected:
    bool record() override;

private:
    QString docTitle_;
    bool autoPublish_;
    QHash<QString, QString> metadata_;
    QList<unsigned long long> ids_;
    unsigned long long instanceId_ = 0;
    QPointF centre_;
    QList<LinkInfo> outerLinks_;
    QList<LinkInfo> innerLinks_;
    QList<SubdocIONodeInfo> ioNodes_;
    std::unique_ptr<ObjectDeleteOperation> deleteStep_;
};
