// "Upgrade Transformer...": one transformer, reviewed in its parameter dialog, as one undo step. Built
// for a document (the navigator) or for a canvas (the canvas menu, where an object may hide it); shown
// only when the transformer can be upgraded.
#pragma once

#include "widgets/qzyvabstracttriggeredaction.h"

class TLCanvas;
class TLDoc;
class TLSuperDoc;

class UpgradeTransformerAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    static constexpr char kUpgradeTransformerAction[] = "UpgradeTransformerAction";

    UpgradeTransformerAction(TLDoc* doc, unsigned long long nodeId, QObject* parent);
    UpgradeTransformerAction(TLCanvas* canvas, unsigned long long nodeId, QObject* parent);

public Q_SLOTS:
    void onTriggered() override;

private:
    void init(TLDoc* doc, TLCanvas* canvas);

    TLDoc* doc_ = nullptr;
    TLSuperDoc* superDoc_ = nullptr;
    unsigned long long nodeId_;
};
