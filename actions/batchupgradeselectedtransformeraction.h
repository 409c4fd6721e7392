// "Upgrade Selected Transformers...": the upgradeable transformers among the selected objects, upstream
// first, as one undo step. The canvas menu of a multiple selection adds it when hasUpgradeableNode().
#pragma once

#include "widgets/qzyvabstracttriggeredaction.h"

#include <QList>

class TLDoc;
class TLSuperDoc;

class BatchUpgradeSelectedTransformerAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    static constexpr char kBatchUpgradeSelectedTransformerAction[] = "BatchUpgradeSelectedTransformerAction";

    BatchUpgradeSelectedTransformerAction(TLDoc* doc, const QList<unsigned long long>& ids, QObject* parent);

    bool hasUpgradeableNode() const { return !ids_.isEmpty(); }

public Q_SLOTS:
    void onTriggered() override;

private:
    TLDoc* doc_;
    TLSuperDoc* superDoc_;
    QList<unsigned long long> ids_; // the upgradeable transformers of the selection
};
