/*
 * Answers questions about one feature type node by going through its document and keeps no results
 * between calls. The node is borrowed and may be null; the queries then give empty results or
 * leave their output arguments alone. Source attributes come from the node itself when it is a
 * source node, otherwise from the feature types that feed it, merged into one list without
 * repeats.
 */
#include "parameters/featuretypecontext.h"

#include "catalogue/formatdefinition.h"
#include "catalogue/formatutil.h"
#include "wsmodel/datasetmgr.h"
#include "wsmodel/recordnodemgr.h"
#include "wsmodel/tlattribute.h"
#include "wsmodel/tlfeaturetype.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlrecordnode.h"
#include "wsmodel/tlsourcefeaturetypes.h"

#include <QSet>

#include <optional>

namespace {

const GlobalParameterMgr* featureTypeParameterManager(const TLRecordNode* node)
{
    // Called while the base class is being constructed, before node_ is set, so the node has to
    // come in as an argument.
    return node && node->document() ? node->document()->globalParameterManager() : nullptr;
}

// Adds the own (non-format) attribute names and, once per format, the format attribute names of a
// reader's feature type.
void addFeatureTypeSourceAttrs(const TLRecordNode* source, const TLMainDoc* main, bool own, bool format,
                               QSet<QString>& formatsSeen, QStringList& names)
{
    auto add = [&names](const QString& name) {
        if (!names.contains(name))
            names.append(name);
    };
    // Formats are told apart by format() but their names are looked up by keyword: two sources of
    // one format cost a single lookup, under the first one's keyword.
    if (format && main && !formatsSeen.contains(source->format())) {
        formatsSeen.insert(source->format());
        for (const QString& name : main->recordNodeMgr()->getFormatAttributes(source->keyword()))
            add(name);
    }
    if (own && source->recordFeatureType())
        for (const TLAttribute* attribute : source->recordFeatureType()->attributes())
            if (!attribute->creationFlag())
                add(attribute->name());
}

} // namespace

FeatureTypeContext::FeatureTypeContext(TLRecordNode* node)
    : BasicTrellanUIContext(QString(), featureTypeParameterManager(node)), node_(node)
{ }

FeatureTypeContext::~FeatureTypeContext() = default;

QStringList FeatureTypeContext::getAttributeList() const
{
    return node_ ? QStringList(node_->inputFanoutAttributes()) : QStringList();
}

QStringList FeatureTypeContext::getAttributeListByPort(const QString&) const
{
    return getAttributeList();
}

QString FeatureTypeContext::filename() const
{
    // The cast gives null for a null document as well as for one of another type, so one test
    // below covers both and a null node.
    const auto* main = node_ ? dynamic_cast<const TLMainDoc*>(node_->document()) : nullptr;
    if (!main || !main->keywordDatasetExists(node_->keyword()))
        return QString();
    const std::optional<FormatDefinition> definition =
        ui::param::model::FormatUtil::instance().definition(main->keywordFormat(node_->keyword()));
    return definition ? definition->file : QString();
}

void FeatureTypeContext::getConnectionParameters(QString& format, QString& dataset, QString& connection) const
{
    const auto* main = node_ ? dynamic_cast<const TLMainDoc*>(node_->document()) : nullptr;
    if (const DatasetMgr* manager = main ? main->datasetMgr(node_->keyword()) : nullptr)
        manager->getConnectionParameters(format, dataset, connection);
}

QStringList FeatureTypeContext::getSourceAttrs() const
{
    return getSourceAttrs(true, true);
}

QStringList FeatureTypeContext::getSourceAttrs(bool ownAttributes, bool formatAttributes) const
{
    QStringList names;
    if (!node_)
        return names;
    const auto* main = dynamic_cast<const TLMainDoc*>(node_->document());
    // Shared by the sources below. With A and B of one format, A owning x and B owning x and y,
    // the list is the format's names, then x, then y.
    QSet<QString> formatsSeen;
    if (node_->isSourceNode()) {
        addFeatureTypeSourceAttrs(node_, main, ownAttributes, formatAttributes, formatsSeen, names);
        return names;
    }
    TLSourceFeatureTypes sources(node_);
    for (const TLRecordNode* source : sources.sourceFeatureTypes())
        addFeatureTypeSourceAttrs(source, main, ownAttributes, formatAttributes, formatsSeen, names);
    return names;
}
