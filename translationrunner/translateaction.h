// Set Up and Run: asks the window to open the translate prompt for a translation run.
#pragma once

#include "translationrunner/translationpromptmode.h"
#include "widgets/qzyvcommandbasedaction.h"

class TranslateAction : public QZYVCommandBasedAction
{
    Q_OBJECT

public:
    explicit TranslateAction(QObject* parent);
    ~TranslateAction() override;

    bool undoable() const override;
    void execute() override;

Q_SIGNALS:
    void executed(TranslationPromptMode mode);
};
