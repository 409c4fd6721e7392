// Clear Data Cache: removes the data caches and feature counts of the selected objects' nodes and of
// every node downstream of them that has a cache, after asking when that goes beyond the selection.
// Not undoable; refused while a translation runs.
#pragma once

#include "widgets/qzyvabstracttriggeredaction.h"
#include "wsmodel/tlobject.h"

#include <QList>
#include <QPointer>

class TLDoc;

class TLClearCacheAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    TLClearCacheAction(TLDoc* doc, const QList<unsigned long long>& ids, QObject* parent);

    // Enabled while no translation runs and a node of the selection has a cache to clear.
    void updateState() override;

public Q_SLOTS:
    void onTriggered() override;

private:
    QList<unsigned long long> ids_;
    TLDoc* doc_;
};
