// "Add Transformer...": opens the current canvas's quick-add search limited to transformers, from the
// main window's Build menu (and toolbar); the search inserts the chosen transformer.
#pragma once

#include "commands/iaddtotoolbaraction.h"
#include "widgets/qzyvabstracttriggeredaction.h"

class AddTransformerAction : public QZYVAbstractTriggeredAction, public IAddToToolBarAction
{
    Q_OBJECT

public:
    explicit AddTransformerAction(QObject* parent);

    // Enabled unless the current canvas is read-only.
    void updateState() override;

public Q_SLOTS:
    void onTriggered() override;
};
