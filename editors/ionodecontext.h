// The context the expose-attribute dialog of an input port editor gets: the custom transformer's user
// parameters, and the outside attributes the editor offers as the attributes of every port.
#pragma once

#include "document/basictrellanuicontext.h"
#include "wsmodel/zqwattributedef.h"

#include <QList>

namespace subdoc {

class IONodeContext : public BasicTrellanUIContext
{
public:
    IONodeContext(const QString& helpContext, const GlobalParameterMgr* manager,
                  const QList<zqw::AttributeDef>& attributes);
    ~IONodeContext() override;

    // A "VALUE" field takes literals, attributes and parameters; every other field literals only.
    unsigned getSupportedValueTypes(const QString& parameter) const override;
    QStringList getAttributeList() const override;
    QStringList getAttributeListByPort(const QString& port) const override;

private:
    QList<zqw::AttributeDef> attributes_;
};

} // namespace subdoc
