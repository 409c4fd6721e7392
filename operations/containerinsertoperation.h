// Inserts a container (a bookmark or a loop) around listed nodes as one undoable step: the new
// container takes the listed nodes into its contents instead of being put into the containers around
// its own position. Its name opens for editing in place on a canvas. Subclasses create the container.
#pragma once

#include "operations/nodeinsertoperation.h"

#include <QList>
#include <QSizeF>

class ContainerInsertOperation : public NodeInsertOperation
{
    Q_OBJECT

public:
    // `size`: the container's size when both sides are above 0, else the model's default.
    ContainerInsertOperation(TLDoc* doc, const QList<unsigned long long>& contents, const QSizeF& size);

    const QList<unsigned long long>& contents() const { return contents_; }
    // The size a new container has when the step is given none.
    static QSizeF defaultSize() { return QSizeF(400, 300); }

    bool affectsCacheState() const override { return false; }
    bool affectsNetworkAttributes() const override { return false; }

protected:
    void postNodeInitialize(TLNode* node) override;
    bool insertNeedsRename() const override { return true; }
    // Gives a new container the requested size when it is a real size.
    void applySize(TLNode* node) const;

    QList<unsigned long long> contents_;
    QSizeF size_;
};
