/*
 * Passes a toggle on as one of two signals: showParamRefs() when a parameter kind was given,
 * showConnRefs() when not.
 */
#include "tlworkspacedocumentshowresourcerefsaction.h"

TLWorkspaceDocumentShowResourceRefsAction::TLWorkspaceDocumentShowResourceRefsAction(
    bool checked, const QString& name, std::optional<GlobalParameterKind> kind, QObject* parent)
    : QZYVAbstractToggledAction(tr("Show &References"), QStringLiteral("showRef"), parent),
      name_(name),
      kind_(kind)
{
    setCheckable(true);
    // Set silently, so that showing the initial state does not count as a toggle.
    setCheckedSilently(checked);
}

void TLWorkspaceDocumentShowResourceRefsAction::onToggled(bool checked)
{
    if (kind_)
        Q_EMIT showParamRefs(checked, name_, *kind_);
    else
        Q_EMIT showConnRefs(checked, name_);
}

#include "moc_tlworkspacedocumentshowresourcerefsaction.cpp"
