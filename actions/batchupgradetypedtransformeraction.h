// "Upgrade All %0 Transformers..." / "Upgrade %0 Transformer...": every upgradeable transformer of a
// document that upgrades to the same transformer as the given one, upstream first, as one undo step.
// The canvas menu offers it only when more than one qualifies (one alone has "Upgrade Transformer...");
// the navigator's group of upgradeable transformers forces it for one too.
#pragma once

#include "widgets/qzyvabstracttriggeredaction.h"

#include <QList>

class TLDoc;
class TLSuperDoc;

class BatchUpgradeTypedTransformerAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    static constexpr char kBatchUpgradeTypedTransformerAction[] = "BatchUpgradeTypedTransformerAction";

    BatchUpgradeTypedTransformerAction(TLDoc* doc, unsigned long long nodeId, bool showForSingle, QObject* parent);

public Q_SLOTS:
    void onTriggered() override;

private:
    TLDoc* doc_;
    TLSuperDoc* superDoc_;
    QList<unsigned long long> ids_; // the transformers of that upgrade type when the menu was made
};
