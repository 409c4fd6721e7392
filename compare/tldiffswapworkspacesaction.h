// "Swap": exchanges the two compared files, after offering to save the left document's edits.
#pragma once

#include "widgets/qzyvabstracttriggeredaction.h"

class TLDiffHeader;

class TLDiffSwapWorkspacesAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    explicit TLDiffSwapWorkspacesAction(QObject* parent);
    ~TLDiffSwapWorkspacesAction() override;

    void setHeaders(TLDiffHeader* left, TLDiffHeader* right);

public Q_SLOTS:
    void onTriggered() override;

private:
    TLDiffHeader* leftHeader_ = nullptr;
    TLDiffHeader* rightHeader_ = nullptr;
};
