// Shows the hidden input port of every transformer of the workspace as one undoable step; undo hides
// exactly the ports it showed, a redo looks for hidden ports afresh.
#pragma once

#include "wsmodel/tlsuperdocoperation.h"

#include <QList>

#include <utility>
#include <vector>

class TLDoc;
class TLTransformerNode;

class ShowAllTransformerInputPortsOperation : public TLSuperDocOperation
{
    Q_OBJECT

public:
    explicit ShowAllTransformerInputPortsOperation(TLSuperDoc& superDoc);

    void doOperation() override;
    void undoOperation() override;

private:
    std::vector<std::pair<TLDoc*, QList<TLTransformerNode*>>> shown_;
};
