// "Sync": switches the synchronised navigation of the two sides on or off.
#pragma once

#include "widgets/qzyvabstracttoggledaction.h"

#include <QPointer>

class TLDiffSyncNavigationAction : public QZYVAbstractToggledAction
{
    Q_OBJECT

public:
    explicit TLDiffSyncNavigationAction(QObject* parent);
    ~TLDiffSyncNavigationAction() override;

    // The object that keeps the two sides in step; it has a slot onSyncNavigationChanged(bool).
    void setSynchronizer(QObject* synchronizer);

public Q_SLOTS:
    void onToggled(bool checked) override;

private:
    QPointer<QObject> synchronizer_;
};
