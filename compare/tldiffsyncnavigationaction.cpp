#include "compare/tldiffsyncnavigationaction.h"

#include <QMetaObject>

TLDiffSyncNavigationAction::TLDiffSyncNavigationAction(QObject* parent)
    : QZYVAbstractToggledAction(QStringLiteral(":/images/sync.svg"), tr("Sync"), QStringLiteral("DiffSync"), parent)
{
    setToolTip(tr("Synchronize navigation between left and right sides"));
}

TLDiffSyncNavigationAction::~TLDiffSyncNavigationAction() = default;

void TLDiffSyncNavigationAction::setSynchronizer(QObject* synchronizer)
{
    synchronizer_ = synchronizer;
}

void TLDiffSyncNavigationAction::onToggled(bool checked)
{
    if (synchronizer_)
        QMetaObject::invokeMethod(synchronizer_, "onSyncNavigationChanged", Q_ARG(bool, checked));
}

#include "moc_tldiffsyncnavigationaction.cpp"
