// The data preview's check-mark command that makes a canvas selection show its caches in the preview:
// on, the setting "Inspection Trigger" reads "Selection"; off, "User" (the user clicks cache icons).
#pragma once

#include "widgets/qzyvabstracttoggledaction.h"

class TLToggleInspectOnSelection : public QZYVAbstractToggledAction
{
    Q_OBJECT

public:
    explicit TLToggleInspectOnSelection(QObject* parent);

    // The check mark follows the setting.
    void updateState() override;

public Q_SLOTS:
    // Writes the setting; a disabled action writes nothing.
    void onToggled(bool on) override;
};
