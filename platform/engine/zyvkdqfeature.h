// The engine interface's feature over the engine's own feature (ZYVFeature), read from the serialized
// form the breakpoint debugger carries: feature-store text, of which the first feature is taken.
#pragma once

#include "engine/ifeature.h"
#include "engine/zyvfeature.h"

class ZYVKdqFeature : public zyv::v1_1::IFeature
{
public:
    void reset() override;
    bool deserialize(const QByteArray& bytes, const QStringList& options) override;
    QString featureType() const override { return feature_.featureType; }
    QStringList attributeNames() const override { return feature_.names.list(); }
    QString attributeValue(const QString& name) const override { return feature_.value(name); }
    QString geometry() const override { return QString::fromUtf8(feature_.geometry); }
    // Our geometry is its well-known text: it goes out as a ZYVWktGeometry and only one comes back.
    std::unique_ptr<zyv::v1_1::IGeometry> takeGeometry() override;
    bool setGeometry(std::unique_ptr<zyv::v1_1::IGeometry>& geometry) override;
    void setCoordSys(const QString& name) override { coordSys_ = name; }
    QString coordSys() const override { return coordSys_; }

    // Why the last deserialize failed (with the line); empty after a success.
    QString error() const { return error_; }

private:
    ZYVFeature feature_;
    QString coordSys_;
    QString error_;
};
