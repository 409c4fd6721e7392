// "Resolved": marks a three-way merge as resolved; the view turns its trigger into the merge's exit.
#pragma once

#include "widgets/qzyvabstracttriggeredaction.h"

class TLDiffResolvedAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    explicit TLDiffResolvedAction(QObject* parent);
    ~TLDiffResolvedAction() override;

public Q_SLOTS:
    void onTriggered() override;
};
