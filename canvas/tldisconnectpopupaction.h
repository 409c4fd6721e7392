// The pop-up action offered on the canvas after automatic connections: triggered (or Space), it takes
// the connections back as an undoable step of its own and hides itself.
#pragma once

#include "widgets/qzyvaction.h"

#include <QPointer>

class TLSuperDocOperation;

class TLDisconnectPopupAction : public QZYVAction
{
    Q_OBJECT

public:
    TLDisconnectPopupAction(TLSuperDocOperation* step, QObject* parent);

    // Enabled while the step it takes back exists and is done; hidden once it is undone or gone.
    void updateState() override;

private:
    void disconnectStep();

    QPointer<TLSuperDocOperation> step_;
};
