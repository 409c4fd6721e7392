// Delete: removes the given objects, else the selected nodes and visible connections, as one undo step
// ("Delete '<name>'", "Delete <type>" or "Delete Selected Objects"). Connections around removed nodes
// are reconnected unless Shift alone is held.
#pragma once

#include "actions/tlcanvasaction.h"
#include "commands/iaddtotoolbaraction.h"

class DeleteAction : public TLCanvasAction, public IAddToToolBarAction
{
    Q_OBJECT

public:
    DeleteAction(QWidget* widget, const QList<unsigned long long>& ids, QObject* parent);

    void updateState() override;
    void onTriggered() override;
    // Whether connections around removed objects are joined: false when exactly Shift is held.
    static bool reconnectFromKeys();

private:
    bool reconnect_ = true;
};
