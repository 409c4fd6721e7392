// Run > Enable All Inspectors: switches every Inspector transformer of the current canvas's document
// on or off as one undoable step. Checked while all of them are on.
#pragma once

#include "widgets/qzyvabstracttoggledaction.h"

class TLTransformersEnableDisableInspectorsAction : public QZYVAbstractToggledAction
{
    Q_OBJECT

public:
    explicit TLTransformersEnableDisableInspectorsAction(QObject* parent);

    // Unchecked and enabled while an Inspector is off; else checked, and enabled only when the document
    // has an Inspector. Without a canvas or transformers: disabled and checked.
    void updateState() override;

public Q_SLOTS:
    void onToggled(bool checked) override;
};
