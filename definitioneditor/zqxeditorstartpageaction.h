// View > Home (Ctrl+H): leaves the transformer for the start page, once unresolved errors and unsaved
// changes are settled.
#pragma once

#include <widgets/qzyvabstracttriggeredaction.h>

class ZqxEditorStartpageAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    explicit ZqxEditorStartpageAction(QObject* parent);
    void onTriggered() override;
    void updateState() override;
};
