// "Upgrade Transformer..." / "Upgrade All Transformers..." of the navigator's folder of upgradeable
// transformers: every upgradeable transformer of one document, upstream first, as one undo step (one
// alone is reviewed in its dialog). Shown only when there is one.
#pragma once

#include "widgets/qzyvabstracttriggeredaction.h"

#include <QList>

class TLDoc;
class TLSuperDoc;

class BatchUpgradeTransformerAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    static constexpr char kBatchUpgradeTransformerAction[] = "BatchUpgradeTransformerAction";

    BatchUpgradeTransformerAction(TLDoc* doc, QObject* parent);

public Q_SLOTS:
    void onTriggered() override;

private:
    TLDoc* doc_;
    TLSuperDoc* superDoc_;
    QList<unsigned long long> ids_; // the upgradeable transformers when the menu was made
};
