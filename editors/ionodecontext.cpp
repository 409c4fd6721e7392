/*
 * Tells a dialog which kinds of value a field may hold and which attributes it can offer, the
 * latter from a list copied at construction.
 */
#include "editors/ionodecontext.h"

#include <QStringList>

namespace subdoc {

IONodeContext::IONodeContext(const QString& helpContext, const GlobalParameterMgr* manager,
                             const QList<zqw::AttributeDef>& attributes)
    : BasicTrellanUIContext(helpContext, manager),
      attributes_(attributes)
{
}

IONodeContext::~IONodeContext() = default;

unsigned IONodeContext::getSupportedValueTypes(const QString& parameter) const
{
    // The wider mask contains bit 0x1 as well, so "VALUE" also takes what the other fields take.
    return parameter == QLatin1String("VALUE") ? 0x37u : 0x1u;
}

QStringList IONodeContext::getAttributeList() const
{
    QStringList names;
    for (const zqw::AttributeDef& attribute : attributes_)
        names.append(attribute.name);
    return names;
}

QStringList IONodeContext::getAttributeListByPort(const QString&) const
{
    // The port name is ignored.
    return getAttributeList();
}

} // namespace subdoc
