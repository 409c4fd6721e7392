// Attribute matching across a feature link: the auto-connect commands of the connection menu and the
// attribute-connections panel make their attribute links here.
#include "tldoc.h"

#include "tlattport.h"
#include "tlattribute.h"
#include "tlattributelink.h"
#include "tlfeatlink.h"
#include "tlfeatport.h"
#include "tlfeaturetype.h"

#include <QSet>

namespace {

// The destination attribute a source attribute of that name goes to: the exact name first, then the one
// name that differs only in case (two such names are ambiguous and match neither).
TLAttribute* tldocMatchingAttribute(const QList<TLAttribute*>& candidates, const QString& name)
{
    TLAttribute* folded = nullptr;
    int foldedCount = 0;
    for (TLAttribute* candidate : candidates) {
        const QString& candidateName = candidate->attributeDef().name;
        if (candidateName == name)
            return candidate;
        if (candidateName.compare(name, Qt::CaseInsensitive) == 0) {
            folded = candidate;
            ++foldedCount;
        }
    }
    return foldedCount == 1 ? folded : nullptr;
}

} // namespace

QList<TLAttributeLink*> TLDoc::connectMatchingAttributes(TLFeatLink* link, const QHash<QString, QString>& mapping)
{
    QList<TLAttributeLink*> made;
    if (!link || link->document() != this)
        return made;
    TLFeatPort* from = link->fromPort();
    TLFeatPort* to = link->toPort();
    TLFeatureType* source = from ? from->featureType() : nullptr;
    TLFeatureType* target = to ? to->featureType() : nullptr;
    if (!source || !target || source == target)
        return made;
    const QList<TLAttribute*> targets = target->attributes();
    QSet<const TLAttribute*> taken;
    for (TLAttribute* candidate : targets)
        if (candidate->hasPort() && candidate->port()->isConnected())
            taken.insert(candidate);
    for (TLAttribute* attribute : source->attributes()) {
        const QString& name = attribute->attributeDef().name;
        TLAttribute* match = tldocMatchingAttribute(targets, mapping.value(name, name));
        if (!match || taken.contains(match))
            continue;
        TLAttPort* out = attribute->hasPort() ? attribute->port() : attribute->showPort();
        TLAttPort* in = match->hasPort() ? match->port() : match->showPort();
        if (!out || !in || !out->isOutput() || !in->isInput())
            continue;
        taken.insert(match);
        made.append(addAttributeLink(out->id(), in->id()));
    }
    return made;
}
