// Create Batch Script: asks the window to open the translate prompt for a batch script.
#pragma once

#include "translationrunner/translationpromptmode.h"
#include "widgets/qzyvcommandbasedaction.h"

class BatchAction : public QZYVCommandBasedAction
{
    Q_OBJECT

public:
    explicit BatchAction(QObject* parent);
    ~BatchAction() override;

    bool undoable() const override;
    void execute() override;

Q_SIGNALS:
    void executed(TranslationPromptMode mode);
};
