// The context the user parameter manager gives its builder: the user parameters a parameter being
// edited may refer to are those before it in the manager's form, deployment parameters created in the
// manager count before it closes, and for a custom transformer's parameters it tells whether an
// instance sets a value of its own.
#pragma once

#include "document/globalparameteruicontext.h"
#include "params/defform.h"

#include <QSet>

class QZYVUserParameterMgr;

class QZYVUserParameterMgrContext : public GlobalParameterUIContext
{
public:
    explicit QZYVUserParameterMgrContext(const QZYVUserParameterMgr& dialog);

    const ui::param::def::Form* getUserParameters() const override;
    const ui::param::def::Form* getAllUserParameters() const override;
    QStringList getDeploymentParameters() const override;
    bool getAttributeList(const QString& name, const ui::param::def::Parameter& definition,
                          QList<zqw::AttributeDef>& out) const override;
    bool isCustomTransformer() const override;
    bool someInstanceModifiesParameter(const QString& name) const override;

private:
    const QZYVUserParameterMgr* dialog_;
    mutable ui::param::def::Form cached_;
};

// Removes from `parameters` (and from the members of the groups left) every parameter named in `names`.
void removePPs(std::vector<ui::param::def::ParamHolder>& parameters, const QSet<QString>& names);
