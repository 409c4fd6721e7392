// The Run menu's rerun command: runs the entire workspace regardless of its caches, without questions.
#pragma once

#include "run/tlrunaction.h"

class TLRunFullTranslationAction : public TLRunAction
{
    Q_OBJECT

public:
    TLRunFullTranslationAction(TLMainWindow* window, QObject* parent);

public Q_SLOTS:
    void onTriggered() override;
};
