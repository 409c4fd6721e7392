// Ctrl+R on a canvas: runs the whole workspace once, prompting for its parameters, with breakpoints and
// data caching switched off first. Each switch is an undoable "Edit ..." step; prompting goes back to
// off after the run has started when it was off before. Nothing happens while a translation runs.
#pragma once

#include "widgets/qzyvabstracttriggeredaction.h"

class TLRunPromptShortCutAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    explicit TLRunPromptShortCutAction(QObject* parent);

public Q_SLOTS:
    void onTriggered() override;
};
