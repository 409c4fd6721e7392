// The engine interface's feature, as the breakpoint inspector receives it: filled from the engine's
// serialized form (a feature store's schema line and feature line, docs/formats/kdq.md), with its
// attributes in order, its geometry as well-known text and its coordinate system's name.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>

namespace zyv::v1_1 {

class IGeometry;

class IFeature
{
public:
    virtual ~IFeature() = default;

    // Back to an empty feature without a type, attributes, geometry or coordinate system.
    virtual void reset() = 0;
    // Fills the feature from its serialized form; options are name/value pairs. False (the feature left
    // empty) when the bytes hold no feature.
    virtual bool deserialize(const QByteArray& bytes, const QStringList& options) = 0;
    virtual QString featureType() const = 0;
    virtual QStringList attributeNames() const = 0;
    virtual QString attributeValue(const QString& name) const = 0;
    // The geometry as well-known text; empty for none.
    virtual QString geometry() const = 0;
    // Takes the geometry out of the feature (the feature then has none); null when it has none.
    virtual std::unique_ptr<IGeometry> takeGeometry() = 0;
    // Gives the feature a geometry; false, the geometry left with the caller, when the feature cannot
    // hold a geometry of that type.
    virtual bool setGeometry(std::unique_ptr<IGeometry>& geometry) = 0;
    virtual void setCoordSys(const QString& name) = 0;
    virtual QString coordSys() const = 0;

protected:
    IFeature() = default;
};

} // namespace zyv::v1_1
