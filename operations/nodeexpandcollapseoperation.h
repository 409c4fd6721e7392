// Expands or collapses one object as an undoable step. A feature type shows or folds away its
// attributes. A container (bookmark or loop) opens or closes its box: expanding it pushes the nodes
// to its right and below out of the way, cascading to what they run into, grows the containers
// that must keep enclosing what moved, shifts the bend points in the newly covered area and runs the
// links at its ports straight; the matching collapse (the container's last expansion is found in
// the operation stack's registry) puts everything back exactly when the container was not moved
// meanwhile and nothing would land on an object that stayed. Asking for the state the object
// already has makes a no-op, as does an object without such a state. With bring-to-front the
// object is also drawn in front of everything else (not when a container expands).
#pragma once

#include "operations/tlmissingobjectnoopoperation.h"
#include "wsmodel/tlcontainersavedfeaturetypeinfo.h"

#include <QHash>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSet>
#include <QSizeF>
#include <QVariant>

#include <memory>
#include <vector>

class TLContainerNode;
class TLFeatLink;
class TLNode;

class NodeExpandCollapseOperation : public TLMissingObjectNoOpOperation
{
    Q_OBJECT

public:
    NodeExpandCollapseOperation(TLDoc* doc, unsigned long long id, bool collapse, bool bringToFront);
    ~NodeExpandCollapseOperation() override;

    bool collapse() const { return collapse_; }
    // False for the steps that expand or collapse everything: their collapse never restores a layout.
    bool restoreOnCollapse() const { return restoreOnCollapse_; }
    void setRestoreOnCollapse(bool restore) { restoreOnCollapse_ = restore; }

    using TLMissingObjectNoOpOperation::doOperation;
    using TLMissingObjectNoOpOperation::undoOperation;
    bool affectsCacheState() const override { return true; }
    bool affectsNetworkAttributes() const override { return false; }
    void doOperation(TLObject* object) override;
    void undoOperation(TLObject* object) override;

    // Whether the object has an expanded and a collapsed state, and which it is in.
    static bool hasCollapsedState(const TLObject* object);
    static bool isCollapsed(const TLObject* object);

    void collapseContainer(TLContainerNode* container);
    void expandContainer(TLContainerNode* container);
    // Whether putting the old locations and sizes back would move an object out of a container that
    // holds it, onto an object that stays, or bring foreign objects inside a restored container.
    bool checkForConflictsOnCollapse(TLContainerNode* container, const QHash<unsigned long long, QVariant>& oldLocations,
                                     const QHash<unsigned long long, QVariant>& oldSizes) const;

    // The push: moves the nodes that meet `area` (the open box; `previousArea` is the closed one) by
    // `growth` (down, else right, else both), then, pass after pass, those that meet only what the
    // last pass moved into; records where containers must grow and where bend points go, and
    // answers the rectangle the pushed layout covers.
    QRectF moveNodesInBoundingBox(const QList<TLNode*>& nodes, const QList<TLFeatLink*>& links,
                                  const QHash<unsigned long long, QRectF>& rects, const QPointF& growth,
                                  const QRectF& previousArea, const QRectF& area,
                                  QHash<unsigned long long, QVariant>& locations,
                                  QHash<unsigned long long, QVariant>& sizes,
                                  QHash<unsigned long long, QHash<int, QPointF>>& linkPoints) const;

    // The union of two rectangles in document form (top-left corner, negative height).
    static QRectF uniteDocRectF(const QRectF& a, const QRectF& b);
    // For every object held by a container, the containers that hold it.
    static QHash<unsigned long long, QList<TLContainerNode*>> containersHoldingObjects(const TLDoc* doc);

    // What the last do kept and measured (read by the benchmark and the tests).
    const std::vector<std::unique_ptr<TLSuperDocOperation>>& subSteps() const { return subSteps_; }
    QSizeF collapsedSize() const { return collapsedSize_; }
    QPointF expandOrigin() const { return expandOrigin_; }
    QRectF occupiedArea() const { return occupiedArea_; }
    const TLContainerSavedFeatureTypeInfo& savedFeatureTypes() const { return savedFeatureTypes_; }
    int pushPasses() const { return passes_; }
    int pushedNodes() const { return pushed_; }
    bool restoredLayout() const { return restored_; }
    bool hadConflict() const { return conflict_; }

private:
    static void setCollapsed(TLObject* object, bool collapsed);
    // Executes a sub-step at once and keeps it.
    void run(std::unique_ptr<TLSuperDocOperation> step);
    // The size a node takes on the canvas showing its document (the model's without a canvas).
    QSizeF shownSize(const TLDoc* doc, const TLNode* node, bool fallbackToModel) const;
    void restoreLayout(TLDoc* doc, TLContainerNode* container, NodeExpandCollapseOperation* expansion);

    bool collapse_;
    bool bringToFront_;
    bool changed_ = false;
    double oldZ_ = 0;
    std::vector<std::unique_ptr<TLSuperDocOperation>> subSteps_;
    TLContainerSavedFeatureTypeInfo savedFeatureTypes_;
    QSizeF collapsedSize_{-1, -1};
    QPointF expandOrigin_;
    QPointF startLocation_;
    QRectF occupiedArea_;
    bool restoreOnCollapse_ = true;
    // The container's stored contents before a collapse refreshed them (given back on undo).
    QSet<unsigned long long> contentsBefore_;
    // The boxes of the document's visible nodes (but the container and its contents) just before the
    // expansion, and, while a collapse tests for conflicts, those of the expansion it undoes.
    QHash<unsigned long long, QRectF> rectsBefore_;
    const QHash<unsigned long long, QRectF>* conflictBaseline_ = nullptr;
    // Filled by the push: the containers that hold each object, and the statistics of the last do.
    mutable QHash<unsigned long long, QList<TLContainerNode*>> holders_;
    mutable int passes_ = 0;
    int pushed_ = 0;
    bool restored_ = false;
    bool conflict_ = false;
};
