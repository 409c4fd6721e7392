#include "widgets/qzyvgotozyvpediaaction.h"

#include "widgets/qzyvopenurl.h"

QZYVGoToZyvPediaAction::QZYVGoToZyvPediaAction(QObject* parent) : QAction(tr("&Knowledge Base"), parent)
{
    connect(this, &QAction::triggered, this, [] { QZYVOpenUrl(url()); });
}

QZYVGoToZyvPediaAction::~QZYVGoToZyvPediaAction() = default;

QUrl QZYVGoToZyvPediaAction::url()
{
    return QUrl(QStringLiteral("https://www.vornix.example/knowledge"));
}

#include "moc_qzyvgotozyvpediaaction.cpp"
