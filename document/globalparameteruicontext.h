// The context of the user-parameter dialogs: every user parameter of the document may be referred to,
// all value kinds are offered, and attribute pickers choose from the attributes given at construction.
// For the parameters of a custom transformer (no parameter named, the manager's document a custom
// transformer's definition) the list also holds the attributes arriving at every instance of it
// elsewhere in the workspace, each name once, worked out on first use.
#pragma once

#include "document/basictrellanuicontext.h"
#include "wsmodel/zqwattributedef.h"

#include <QList>
#include <QString>

class GlobalParameterUIContext : public BasicTrellanUIContext
{
public:
    GlobalParameterUIContext(const QList<zqw::AttributeDef>& attributes, const GlobalParameterMgr* manager,
                             const QString& parameterName);

    // What getAllUserParameters answers, a derived context's included.
    const ui::param::def::Form* getUserParameters() const override;
    const ui::param::def::Form* getAllUserParameters() const override;
    unsigned getSupportedValueTypes() const override { return 0xf0005; }
    // The names of attributeDefs().
    QStringList getAttributeList() const override;
    bool getAttributeList(const QString& parameter, const ui::param::def::Parameter& definition,
                          QList<zqw::AttributeDef>& out) const override;
    QString unpackValue(const QString& value) const override;
    bool supportsLocalization(const QString& parameter) const override;

    // The attribute list, computed on the first call after construction or a new parameter name.
    QList<zqw::AttributeDef> attributeDefs() const;
    // Another parameter is edited: the list starts over empty.
    void setGlobalParameterName(const QString& name);
    QString globalParameterName() const { return parameterName_; }

private:
    mutable QList<zqw::AttributeDef> attributes_;
    mutable bool computed_ = false;
    QString parameterName_;
};
