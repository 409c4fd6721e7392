/*
 * Answers the builder's questions from two sources: the form as it stands in the dialog, and the
 * document behind the parameter manager. The current parameter name, set by the dialog as the
 * selection moves, decides how much of the form is visible to references. The custom transformer
 * queries look at the owner document and its instances instead.
 */
#include "parameters/qzyvuserparametermgrcontext.h"

#include "catalogue/transformercfg.h"
#include "parameters/qzyvuserparametermgr.h"
#include "wsmodel/globalparametermgr.h"
#include "wsmodel/tlsubdoc.h"
#include "wsmodel/tltransformernode.h"

QZYVUserParameterMgrContext::QZYVUserParameterMgrContext(const QZYVUserParameterMgr& dialog)
    : GlobalParameterUIContext({}, &dialog.manager(), QString()),
      dialog_(&dialog)
{ }

const ui::param::def::Form* QZYVUserParameterMgrContext::getUserParameters() const
{
    // With no current parameter nothing has to be hidden, so the live form is returned without a
    // copy.
    if (globalParameterName().isEmpty())
        return &dialog_->getForm();
    // The cut is made on a copy, which leaves the dialog's form whole. The copy is a member so
    // that the returned pointer outlives the call; the next call that gets this far overwrites it.
    cached_ = dialog_->getForm();
    // The parameter being edited may refer only to those before it.
    QSet<QString> later;
    // The flag stays set from the edited parameter on, so that parameter is hidden too: with A, B,
    // C and B edited, B and C are removed and A remains. A name not in the form removes nothing.
    bool reached = false;
    ui::param::def::walkParameters(cached_.parameters(), [&](const ui::param::def::Parameter& parameter) {
        reached = reached || parameter.name() == globalParameterName();
        if (reached)
            later.insert(parameter.name());
    });
    if (!later.isEmpty())
        removePPs(cached_.parameters(), later);
    return &cached_;
}

const ui::param::def::Form* QZYVUserParameterMgrContext::getAllUserParameters() const
{
    return &dialog_->getForm();
}

QStringList QZYVUserParameterMgrContext::getDeploymentParameters() const
{
    const QStringList base = BasicTrellanUIContext::getDeploymentParameters();
    // A set, so that a name both in the base list and added in the dialog appears once; the order
    // of the result is unspecified.
    QSet<QString> names(base.cbegin(), base.cend());
    names.unite(dialog_->addedDeploymentParams());
    return QStringList(names.cbegin(), names.cend());
}

bool QZYVUserParameterMgrContext::getAttributeList(const QString& name, const ui::param::def::Parameter& definition,
                                                   QList<zqw::AttributeDef>& out) const
{
    // The current parameter's name takes precedence over the name passed in, which is used only
    // when none is current.
    const QString current = globalParameterName();
    return GlobalParameterUIContext::getAttributeList(current.isEmpty() ? name : current, definition, out);
}

bool QZYVUserParameterMgrContext::isCustomTransformer() const
{
    // Without a manager or an owner document the cast yields null and the answer is false.
    return dynamic_cast<const TLSubDoc*>(manager() ? manager()->ownerDocument() : nullptr) != nullptr;
}

bool QZYVUserParameterMgrContext::someInstanceModifiesParameter(const QString& name) const
{
    const auto* definition = dynamic_cast<const TLSubDoc*>(manager() ? manager()->ownerDocument() : nullptr);
    if (!definition)
        return false;
    // One instance with a value of its own settles it; null instances and those without a
    // configuration are skipped.
    for (TLTransformerNode* instance : definition->instances())
        if (const TransformerCfg* cfg = instance ? instance->transformerCfg() : nullptr;
            cfg && !cfg->isParameterSetToDefault(name))
            return true;
    return false;
}

void removePPs(std::vector<ui::param::def::ParamHolder>& parameters, const QSet<QString>& names)
{
    // Erasing first means the members of a removed group need no visit. A kept group that loses
    // all its members stays, empty.
    std::erase_if(parameters, [&](const ui::param::def::ParamHolder& holder) { return names.contains(holder->name()); });
    for (ui::param::def::ParamHolder& holder : parameters)
        if (auto* members = holder->members())
            removePPs(*members, names);
}
