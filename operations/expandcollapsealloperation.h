// Expands or collapses every object of the chosen kinds in a document as one undoable step. Nodes
// switch their feature types; each top-level container is switched by its own expand or collapse
// step (kept by this one), which never restores a pushed layout on collapse. Containers inside
// others, and on collapse containers that share objects with a container outside them, are left as
// they are. Undo gives every feature type the state it had and undoes the container steps.
#pragma once

#include "wsmodel/tldocoperation.h"
#include "wsmodel/tlobjprops.h"

#include <QHash>

#include <memory>
#include <vector>

class NodeExpandCollapseOperation;

class ExpandCollapseAllOperation : public TLDocOperation<TLDoc>
{
    Q_OBJECT

public:
    ExpandCollapseAllOperation(TLDoc* doc, TLObjProps::ObjectTypes kinds, bool expand);
    ~ExpandCollapseAllOperation() override;

    TLObjProps::ObjectTypes kinds() const { return kinds_; }
    bool expand() const { return expand_; }
    const std::vector<std::unique_ptr<NodeExpandCollapseOperation>>& subSteps() const { return subSteps_; }

    bool affectsCacheState() const override { return true; }
    bool affectsNetworkAttributes() const override { return false; }
    using TLDocOperation<TLDoc>::doOperation;
    using TLDocOperation<TLDoc>::undoOperation;
    void doOperation(TLDoc* doc) override;
    void undoOperation(TLDoc* doc) override;

private:
    TLObjProps::ObjectTypes kinds_;
    bool expand_;
    std::vector<std::unique_ptr<NodeExpandCollapseOperation>> subSteps_;
    // The feature types this step switched, with the state each had.
    QHash<unsigned long long, bool> featureTypesBefore_;
};
