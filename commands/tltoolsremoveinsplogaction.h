// Run > Remove > Inspectors and Loggers: offers every Inspector (or Logger) transformer of the active
// document, all ticked, and removes the ticked ones as one undoable step; removed Loggers leave their
// connections joined up, removed Inspectors do not.
#pragma once

#include "widgets/qzyvabstracttriggeredaction.h"

class TLToolsRemoveInspectorLoggerAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    enum RemoveType : int { Inspectors = 0, Loggers = 1 };

    TLToolsRemoveInspectorLoggerAction(RemoveType type, QObject* parent);

    // Enabled while a document tab is shown and its canvas is not read-only.
    void updateState() override;

public Q_SLOTS:
    void onTriggered() override;

private:
    RemoveType type_;
};
