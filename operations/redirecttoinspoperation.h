// Sends the output of every writer of the workspace to the data viewer, or back to the writers'
// datasets: the primary document's parameter "DESTINATION" becomes "VISUALIZER" or "NONE". Undo sets the
// other of the two values (not an earlier third one).
#pragma once

#include "wsmodel/tlsuperdocoperation.h"

class RedirectToInspectorOperation : public TLSuperDocOperation
{
    Q_OBJECT

public:
    RedirectToInspectorOperation(TLSuperDoc& superDoc, bool redirect);
    ~RedirectToInspectorOperation() override;

    bool redirect() const { return redirect_; }

    void doOperation() override;
    void undoOperation() override;

private:
    void setDestination(bool toViewer);

    bool redirect_;
};
