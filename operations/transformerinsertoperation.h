// Inserts a transformer by name (or an instance of an embedded custom transformer) as one undoable
// step, the step behind every way of adding a transformer. Besides creating it, it places it by the
// objects it relates to (the targets: nodes, ports and links, usually the selection): right of what
// feeds it, left of what it feeds, between both, or on the link it goes into; and it can connect it
// to them, to listed ports (connect type 1) or by automatic insertion (connect type 2). Parameters
// the catalogue marks for publishing become user parameters that the new transformer refers to.
#pragma once

#include "operations/nodeinsertoperation.h"
#include "wsmodel/tllayout.h"

#include <QList>
#include <QRectF>
#include <QString>

class TLTransformerNode;

class TransformerInsertOperation : public NodeInsertOperation
{
    Q_OBJECT

public:
    enum ConnectType { NoConnection = 0, ConnectPorts = 1, AutoInsert = 2 };
    static constexpr int kNewestVersion = -1;

    // `placement` is only tested for zero; `connect` connects the new transformer to the targets; the
    // connect type is automatic insertion when the "Connect After Quick Add" setting is on, else none.
    TransformerInsertOperation(TLDoc* doc, const QString& name, bool embedded, int version,
                               const QList<unsigned long long>& targets, TLLayout::Placement placement, bool connect,
                               bool addFlag, const QPointF& linkPoint);

    void setConnectType(ConnectType type) { connectType_ = type; }
    ConnectType connectType() const { return connectType_; }
    // Gap kept between a placed node and its anchor, and between nodes moved out of each other's way.
    static constexpr double kSpacer = 50.0;

    bool affectsCacheState() const override { return false; }
    bool affectsNetworkAttributes() const override { return false; }

protected:
    TLNode* addNode(TLDoc* doc, TLLayout* layout) override;
    bool insertNeedsRename() const override { return false; }
    bool nodePlaced() const override { return placed_; }

private:
    void place(TLDoc* doc, TLNode* node, const QList<unsigned long long>& targets, TLLayout* layout);
    void publishParameters(TLDoc* doc, TLTransformerNode* node);

    QString name_;
    bool embedded_;
    int version_;
    QList<unsigned long long> targets_;
    TLLayout::Placement placement_;
    bool connect_;
    bool addFlag_;
    ConnectType connectType_;
    QPointF linkPoint_;
    bool placed_ = false;
};
