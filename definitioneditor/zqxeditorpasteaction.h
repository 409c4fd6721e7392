// Edit > Paste: pastes ports from the clipboard after the selected port (names made unique), or
// parameters into the GUI builder.
#pragma once

#include <widgets/qzyvabstracttriggeredaction.h>

class ZQXEditorPasteAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    explicit ZQXEditorPasteAction(QObject* parent);
    void onTriggered() override;
    void updateState() override;
};
