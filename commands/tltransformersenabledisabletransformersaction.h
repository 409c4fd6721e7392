// Build > Transformers > Enable/Disable Transformers: lets the user tick which transformers of the
// active document are enabled; the changes are one undoable step.
#pragma once

#include "widgets/qzyvabstracttriggeredaction.h"

class TLTransformersEnableDisableTransformersAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    explicit TLTransformersEnableDisableTransformersAction(QObject* parent);

    // Enabled when the current canvas is writable and its document has a transformer.
    void updateState() override;

public Q_SLOTS:
    void onTriggered() override;
};
