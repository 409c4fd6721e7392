/*
 * Connects a menu action's trigger to QZYVOpenUrl with a fixed address; url() is static, so the
 * address can be read without creating the action.
 */
#include "widgets/qzyvcontactvornixsupportaction.h"

#include "widgets/qzyvopenurl.h"

QZYVContactVornixSupportAction::QZYVContactVornixSupportAction(QObject* parent) : QAction(tr("&Support Request..."), parent)
{
    connect(this, &QAction::triggered, this, [] { QZYVOpenUrl(url()); });
}

QZYVContactVornixSupportAction::~QZYVContactVornixSupportAction() = default;

QUrl QZYVContactVornixSupportAction::url()
{
    return QUrl(QStringLiteral("https://www.vornix.example/support"));
}

#include "moc_qzyvcontactvornixsupportaction.cpp"
