// Sends the output of every writer of the workspace to the data viewer, or back to the writers'
// datasets: the primary document's parameter "DESTINATION" becomes "VISUALIZER" or "NONE". Undo sets the
// value the first do replaced, so an earlier third value (or "NONE") comes back exactly.
#pragma once

#include "wsmodel/tlsuperdocoperation.h"

#include <optional>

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
    void setDestination(const QString& value);

    bool redirect_;
    // The value "DESTINATION" held before the first do; kept for every later undo.
    std::optional<QString> previous_;
};
