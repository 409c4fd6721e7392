// The engine interface's coordinate-system manager: coordinate systems defined by name from their
// parameters, so that a feature can name one the engine did not know before (a paused feature's
// coordinate system arrives with its parameters).
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

namespace zyv::v1_1 {

class ICoordSysManager
{
public:
    virtual ~ICoordSysManager() = default;

    // Defines (or redefines) the coordinate system `name` by its parameters; false for an empty name or
    // no parameters.
    virtual bool defineCoordSysFromParameters(const QStringList& parameters, const QString& name) = 0;
    virtual bool isDefined(const QString& name) const = 0;
    // The parameters the coordinate system was defined with; empty for an unknown name.
    virtual QStringList parameters(const QString& name) const = 0;

protected:
    ICoordSysManager() = default;
};

} // namespace zyv::v1_1
