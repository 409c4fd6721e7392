// Inserts a copy of a source feature type into a destination writer, places it beside the port it is
// fed from (the given port, else the source feature type's own output) and connects it to that port.
// Undo removes the copy with its link; redo brings both back under the same ids.
#pragma once

#include "operations/nodeinsertoperation.h"

#include <QString>

class DuplicateOnDestinationOperation : public NodeInsertOperation
{
    Q_OBJECT

public:
    DuplicateOnDestinationOperation(TLDoc* doc, unsigned long long sourceFeatureType, const QString& destinationKeyword,
                                    const QString& newName, unsigned long long sourcePort);
    ~DuplicateOnDestinationOperation() override;

    bool affectsCacheState() const override { return true; }
    bool affectsNetworkAttributes() const override { return true; }
    virtual void setAutoConnectNodes(bool autoConnect) { autoConnect_ = autoConnect; }

protected:
    TLNode* addNode(TLDoc* doc, TLLayout* layout) override;
    bool insertNeedsRename() const override { return false; }
    bool nodePlaced() const override { return placed_; }

private:
    unsigned long long source_;
    unsigned long long sourcePort_;
    QString destination_;
    QString newName_;
    bool autoConnect_ = true;
    bool placed_ = false;
};
