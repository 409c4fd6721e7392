/*
 * Opens the package SDK page of the documentation when the action is triggered; the full address
 * is built at that moment from a site-relative path.
 */
#include "helppackagesaction.h"

#include "zqxeditorfileactions_common.h"

#include <widgets/qzyvopenurl.h>

HelpPackagesAction::HelpPackagesAction(QObject* parent) : QZYVAbstractTriggeredAction(tr("Package SDK..."), QStringLiteral("HelpPackagesModrake"), parent)
{
    setToolTipAndStatusTip(tr("Learn about creating ZYV Packages"));
}

void HelpPackagesAction::onTriggered()
{
    QZYVOpenUrl(zqxeditor::documentationPage(QStringLiteral("/zyv/html/zpkg-sdk/")));
}

#include "moc_helppackagesaction.cpp"
