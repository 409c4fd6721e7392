/*
 * Answers the user-parameter dialogs' questions about the form, attribute names and text handling,
 * mostly by asking the parameter manager given at construction. The manager may be null; the
 * queries that need it then answer false, give the value back unchanged or add no attributes. The
 * attribute list is the only cached state: attributeDefs() completes it on demand, the list of
 * names is read from it, and a new parameter name empties it.
 */
#include "document/globalparameteruicontext.h"

#include "catalogue/transformercfg.h"
#include "params/modelform.h"
#include "wsmodel/globalparametermgr.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlsubdoc.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tltransformernode.h"

#include <QSet>

GlobalParameterUIContext::GlobalParameterUIContext(const QList<zqw::AttributeDef>& attributes,
                                                   const GlobalParameterMgr* manager, const QString& parameterName)
    : BasicTrellanUIContext(QString(), manager), attributes_(attributes), parameterName_(parameterName)
{ }

const ui::param::def::Form* GlobalParameterUIContext::getUserParameters() const
{
    return getAllUserParameters();
}

const ui::param::def::Form* GlobalParameterUIContext::getAllUserParameters() const
{
    // The qualified call bypasses virtual dispatch. A plain getUserParameters() would reach the
    // override above, which calls this method, and the two would recurse without end.
    return BasicTrellanUIContext::getUserParameters();
}

QList<zqw::AttributeDef> GlobalParameterUIContext::attributeDefs() const
{
    if (computed_)
        return attributes_;
    // Set before the early return below, so a context with nothing to gather does not look again
    // either.
    computed_ = true;
    const TLDoc* document = manager() ? manager()->ownerDocument() : nullptr;
    auto* definition = dynamic_cast<const TLSubDoc*>(document);
    if (!parameterName_.isEmpty() || !definition || !definition->parent())
        return attributes_;
    // The attributes arriving at every instance of the custom transformer, each name once.
    QSet<QString> added;
    for (const TLDoc* other : definition->parent()->documents()) {
        if (other == definition)
            continue;
        for (const TLTransformerNode* instance : other->transformerNodes()) {
            if (instance->subDocument() != definition)
                continue;
            // Ports are not kept apart: if one instance receives id and name and another id and
            // area, the loop adds id, name and area once each.
            for (const auto& [port, attributes] : instance->getInputAttributes())
                for (const zqw::AttributeDef& attribute : attributes)
                    if (!added.contains(attribute.name)) {
                        added.insert(attribute.name);
                        attributes_.append(attribute);
                    }
        }
    }
    return attributes_;
}

QStringList GlobalParameterUIContext::getAttributeList() const
{
    QStringList names;
    for (const zqw::AttributeDef& attribute : attributeDefs())
        names.append(attribute.name);
    return names;
}

bool GlobalParameterUIContext::getAttributeList(const QString& parameter, const ui::param::def::Parameter&,
                                                QList<zqw::AttributeDef>& out) const
{
    // Cleared first, so a false answer does not leave the caller with the attributes of an earlier
    // parameter.
    out.clear();
    if (!manager() || !manager()->getIsParameter(parameter))
        return false;
    out = manager()->getAttributeDefs(parameter);
    return true;
}

QString GlobalParameterUIContext::unpackValue(const QString& value) const
{
    const TLDoc* document = manager() ? manager()->ownerDocument() : nullptr;
    return document ? document->unpackValue(value, 2) : value;
}

bool GlobalParameterUIContext::supportsLocalization(const QString& parameter) const
{
    return manager() && manager()->supportsLocalization(parameter);
}

void GlobalParameterUIContext::setGlobalParameterName(const QString& name)
{
    parameterName_ = name;
    // The flag and the list are reset together: with the flag still set the list would stay empty,
    // and with the old list kept the next computation would append to it.
    computed_ = false;
    attributes_.clear();
}
