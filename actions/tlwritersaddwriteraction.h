// "&Add Writer..." (Ctrl+Alt+W): asks for a writer in the format dialog; the engine reads it and the
// dataset controller adds it, with the first feature type its schema choice gives, as one undo step.
#pragma once

#include "commands/iaddtotoolbaraction.h"
#include "widgets/qzyvabstracttriggeredaction.h"

class TLWritersAddWriterAction : public QZYVAbstractTriggeredAction, public IAddToToolBarAction
{
    Q_OBJECT

public:
    explicit TLWritersAddWriterAction(QObject* parent);

    // Enabled on the start page or the main canvas of a workspace that is no custom-format definition,
    // while no translation runs and the canvas is editable.
    void updateState() override;

public Q_SLOTS:
    void onTriggered() override;
};
