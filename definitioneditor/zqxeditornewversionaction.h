// Edit > New Version... (Ctrl+E): a new version of the definition from its newest one. Disabled on the
// start page and while the definition has no version to start from.
#pragma once

#include <widgets/qzyvabstracttriggeredaction.h>

class ZQXEditorNewVersionAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    explicit ZQXEditorNewVersionAction(QObject* parent);
    void onTriggered() override;
    void updateState() override;
};
