// The rules that measure or change each feature's geometry on its own, through GEOS: AreaCalculator,
// LengthCalculator, BoundsExtractor, CenterPointExtractor, CoordinateExtractor, VertexCreator, Chopper,
// Generalizer, Offsetter, Rotator, Scaler, Bufferer, Deaggregator, GeometryFilter, GeometryValidator,
// and through PROJ CoordinateSystemSetter and Reprojector.
// A geometry GEOS cannot read goes to the transformer's rejected port with its reason.
#pragma once

#include "engine/zyvtransformerrules.h"

class ZYVGeometryRules
{
public:
    static void addTo(ZYVRuleTable& table);
};
