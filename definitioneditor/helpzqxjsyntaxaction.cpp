/*
 * Opens the transformer specification page when the action is triggered, passing a site-relative
 * path through the same documentation helper and URL opener as the package help action.
 */
#include "helpzqxjsyntaxaction.h"

#include "zqxeditorfileactions_common.h"

#include <widgets/qzyvopenurl.h>

HelpZQXJSyntaxAction::HelpZQXJSyntaxAction(QObject* parent) : QZYVAbstractTriggeredAction(tr("Transformer Specification..."), QStringLiteral("HelpZqxEditor"), parent)
{
    setToolTipAndStatusTip(tr("View the specification for defining transformers"));
}

void HelpZQXJSyntaxAction::onTriggered()
{
    QZYVOpenUrl(zqxeditor::documentationPage(QStringLiteral("/zyv/html/ZYV_JSON_GUI/transformer")));
}

#include "moc_helpzqxjsyntaxaction.cpp"
