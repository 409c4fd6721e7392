// "Sync": switches the synchronised navigation of the two sides on or off.
#pragma once

#include "widgets/qzyvabstracttoggledaction.h"

#include <QPointer>

class TLSuperDocViewSynchronizer;

class TLDiffSyncNavigationAction : public QZYVAbstractToggledAction
{
    Q_OBJECT

public:
    explicit TLDiffSyncNavigationAction(QObject* parent);
    ~TLDiffSyncNavigationAction() override;

    // The synchroniser of the two sides, told of every change of the check mark.
    void setSynchronizer(TLSuperDocViewSynchronizer* synchronizer);
    TLSuperDocViewSynchronizer* synchronizer() const { return synchronizer_; }

public Q_SLOTS:
    void onToggled(bool checked) override;

private:
    QPointer<TLSuperDocViewSynchronizer> synchronizer_;
};
