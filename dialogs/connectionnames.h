// How the connection panels name what they list: a port by its node and, when the node has several,
// its feature type ("Rank.Output", a reader's feature type "roads"), the port's owner (its feature
// type's name, else its node's), a connection by its two ends, and the icon of a node's kind.
#pragma once

#include <QString>

class TLFeatLink;
class TLFeatPort;
class TLObject;

namespace connectionnames {

QString portOwnerName(const TLFeatPort* port);
QString portDisplayName(const TLFeatPort* port);
QString linkDisplayName(const TLFeatLink* link);
QString nodeIconName(const TLObject* node);

} // namespace connectionnames
