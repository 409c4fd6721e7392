#include "commands/tlwritersredirecttoinspapplicationaction.h"

#include "commands/tlcommandcontext.h"
#include "operations/redirecttoinspoperation.h"
#include "resources/qzyvresicon.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlsuperdoc.h"

TLWritersRedirectToInspectorApplicationAction::TLWritersRedirectToInspectorApplicationAction(QObject* parent)
    : QZYVAbstractToggledAction(QString::fromLatin1(qzyvres::Icon::kLumsightRedirect), QString(),
                                QStringLiteral("WritersRedirectToInspectorApplication"), parent),
      IAddToToolBarAction(false)
{
    setIconText(tr("Redirect"));
    updateState();
}

void TLWritersRedirectToInspectorApplicationAction::updateState()
{
    const QString viewer = tr("ZYV Lumsight").remove(QLatin1Char('&'));
    setText(tr("Redirect Writers t&o Data Inspection"));
    setToolTip(tr("Redirect to %0").replace(QStringLiteral("%0"), viewer));
    setStatusTip(tr("Redirect all output to %0").replace(QStringLiteral("%0"), viewer));
    const TLSuperDoc* doc = tlcommand::activeDocument();
    const TLDoc* primary = doc ? doc->primaryDocument() : nullptr;
    const bool enabled = primary && primary->parameterNames().contains(QStringLiteral("DESTINATION"));
    setEnabled(enabled);
    setCheckedSilently(enabled && primary->getParameterValue(QStringLiteral("DESTINATION")) == QLatin1String("VISUALIZER"));
}

void TLWritersRedirectToInspectorApplicationAction::onToggled(bool checked)
{
    TLSuperDoc* doc = tlcommand::activeDocument();
    if (!doc || !isEnabled())
        return;
    auto* step = new RedirectToInspectorOperation(*doc, checked);
    step->setDescription(checked ? tr("Redirect Writers to Lumsight") : tr("Un-Redirect Writers to Lumsight"));
    step->execute(false);
}

#include "moc_tlwritersredirecttoinspapplicationaction.cpp"
