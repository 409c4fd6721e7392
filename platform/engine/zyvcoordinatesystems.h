// Coordinate systems through PROJ: the names the workspaces give ("LL84", "EPSG:4326", "UTM84-33N", a
// PROJ string or WKT) checked against PROJ's database, and transformations between two of them, with
// longitude (or easting) first whatever the system's axis order. PROJ never reaches the network here.
#pragma once

#include <QtCore/QString>

#include <memory>
#include <optional>

struct pj_ctx;
struct PJconsts;

class ZYVCoordinateSystems
{
public:
    // The definition PROJ reads for a coordinate system name; nothing, with `error`, for a name PROJ
    // does not know as a coordinate system.
    static std::optional<QString> definition(const QString& name, QString* error = nullptr);

    // A transformation between two coordinate systems.
    class Transformation
    {
    public:
        // Invalid, with `error`, when PROJ has none between them.
        Transformation(const QString& from, const QString& to, QString* error);
        ~Transformation();
        Transformation(const Transformation&) = delete;
        Transformation& operator=(const Transformation&) = delete;

        bool isValid() const { return pj_ != nullptr; }
        // Transforms a position in place; false when PROJ cannot (outside the systems' area).
        bool transform(double& x, double& y) const;

    private:
        pj_ctx* context_ = nullptr;
        PJconsts* pj_ = nullptr;
    };
};
