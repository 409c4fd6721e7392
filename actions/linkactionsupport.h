// What the connection commands ask of the model before they offer themselves.
#pragma once

class TLDoc;
class TLFeatLink;
class TLObjProps;

namespace linkactions {

// The feature connection of that identifier in the document (object type feature link), or null.
TLFeatLink* featureLink(const TLDoc* doc, unsigned long long id);
// Whether the connection's destination port belongs to a feature type node.
bool leadsIntoFeatureType(const TLFeatLink* link);
// The number of bend points a connection's record holds (its points property); 0 without a record.
int bendPointCount(const TLObjProps* connection);

} // namespace linkactions
