#include "widgets/qzyvgototrainingresourcesaction.h"

#include "widgets/qzyvopenurl.h"

QZYVGoToTrainingResourcesAction::QZYVGoToTrainingResourcesAction(QObject* parent) : QAction(tr("&Training Resources"), parent)
{
    connect(this, &QAction::triggered, this, [] { QZYVOpenUrl(url()); });
}

QZYVGoToTrainingResourcesAction::~QZYVGoToTrainingResourcesAction() = default;

QUrl QZYVGoToTrainingResourcesAction::url()
{
    return QUrl(QStringLiteral("https://www.vornix.example/training"));
}

#include "moc_qzyvgototrainingresourcesaction.cpp"
