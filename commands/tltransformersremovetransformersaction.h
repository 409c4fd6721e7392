// Build > Transformers > Remove Transformers: lets the user pick transformers of the active document
// from a list and removes them as one undoable step, joining up the connections through them.
#pragma once

#include "widgets/qzyvabstracttriggeredaction.h"

class TLTransformersRemoveTransformersAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    explicit TLTransformersRemoveTransformersAction(QObject* parent);

    // Enabled when the current canvas is writable and its document has a transformer.
    void updateState() override;

public Q_SLOTS:
    void onTriggered() override;
};
