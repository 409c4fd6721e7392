// Run > Prompt for Parameters: runs ask for the user parameters first.
#pragma once

#include "commands/iaddtotoolbaraction.h"
#include "widgets/qzyvabstracttoggledaction.h"

class TLPromptBeforeRunMode : public QZYVAbstractToggledAction, public IAddToToolBarAction
{
    Q_OBJECT

public:
    explicit TLPromptBeforeRunMode(QObject* parent);

    void updateState() override;

public Q_SLOTS:
    void onToggled(bool checked) override;
};
