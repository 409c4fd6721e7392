// The rules that relate features' geometry to each other's, through GEOS: Aggregator, LineBuilder,
// AreaBuilder, Dissolver, Clipper, Intersector, SpatialRelator, PointOnAreaOverlayer,
// LineOnAreaOverlayer, NeighborFinder, GeometryMatcher and Snapper. They hold all their features (a
// group at a time where they group) and read each geometry once.
#pragma once

#include "engine/zyvtransformerrules.h"

class ZYVOverlayRules
{
public:
    static void addTo(ZYVRuleTable& table);
};
