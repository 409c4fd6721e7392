// "Auto Connect Attributes": joins the attributes of each selected feature connection's source to the
// matching attributes of the feature type it leads into, all in one undo step. Offered for connections
// only (hidden at the first object that is not a feature connection) and greyed unless one of them
// leads into a feature type.
#pragma once

#include "actions/tlcanvasaction.h"

class AutoConnectLinkAction : public TLCanvasAction
{
    Q_OBJECT

public:
    AutoConnectLinkAction(TLCanvas* canvas, const QList<unsigned long long>& ids, QObject* parent);

    void updateState() override;

public Q_SLOTS:
    void onTriggered() override;

private:
    bool available_ = false;
};
