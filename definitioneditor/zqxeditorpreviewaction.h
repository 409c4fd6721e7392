// Tools > Preview (Ctrl+Shift+P): shows the parameter dialog the definition produces, with a set of test
// attributes, and lets the values entered there become the parameters' defaults (one undo step).
// Enabled while a definition is shown (not on the start page).
#pragma once

#include <widgets/qzyvabstracttriggeredaction.h>

class ZqxEditorPreviewAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    explicit ZqxEditorPreviewAction(QObject& parent);
    void onTriggered() override;
    void updateState() override;
};
