// "&Add Reader..." (Ctrl+Alt+R) and "Add Reader as Re&source...": ask for a reader in the format dialog;
// the engine reads it and the dataset controller adds it as one undo step.
#pragma once

#include "commands/iaddtotoolbaraction.h"
#include "widgets/qzyvabstracttriggeredaction.h"

class TLReadersAddReaderAction : public QZYVAbstractTriggeredAction, public IAddToToolBarAction
{
    Q_OBJECT

public:
    explicit TLReadersAddReaderAction(QObject* parent);

    // Enabled on the start page or the main canvas, while no translation runs and the canvas is editable.
    void updateState() override;

public Q_SLOTS:
    void onTriggered() override;
};

namespace tlreaders {
// Whether a dataset may be added from the Build menu: a main document, the start page or the main canvas
// shown, no translation running, an editable canvas.
bool addDatasetAllowed(const QObject* command);
// Asks the active controller for a new reader of the role.
void requestReader(const QString& role);
} // namespace tlreaders
