#include "parameters/tltransformeruicontext.h"

#include "catalogue/transformercfg.h"
#include "document/basictrellanuicontext.h"
#include "params/defform.h"
#include "params/modelform.h"
#include "uicore/naturalsort.h"
#include "uicore/parsabletext.h"
#include "wsmodel/globalparametermgr.h"
#include "wsmodel/tlattribute.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlfeatport.h"
#include "wsmodel/tlfeaturetype.h"
#include "wsmodel/tlrecordnode.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocdelegate.h"
#include "wsmodel/tltransformernode.h"
#include "wsmodel/zqwattributedef.h"

#include <QSet>

#include <algorithm>

TLTransformerUIContext::TLTransformerUIContext(const TLTransformerNode* node)
    : ui::xform::view::UIContext(nullptr), nodeId_(node->id()), doc_(node->document())
{ }

const TLTransformerNode* TLTransformerUIContext::node() const
{
    return doc_ ? dynamic_cast<const TLTransformerNode*>(doc_->nodeWithID(nodeId_)) : nullptr;
}

const TransformerCfg* TLTransformerUIContext::xformCfg() const
{
    const TLTransformerNode* transformer = node();
    return transformer ? transformer->transformerCfg() : nullptr;
}

bool TLTransformerUIContext::promptParameterCreation(QWidget* parent, ui::param::def::Parameter& parameter,
                                                     const QList<QString>& takenNames) const
{
    return BasicTrellanUIContext::createUserParameter(doc_ ? doc_->globalParameterManager() : nullptr, parent,
                                                      parameter, takenNames, {}, *this);
}

const ui::param::def::Form* TLTransformerUIContext::getUserParameters() const
{
    const GlobalParameterMgr* manager = doc_ ? doc_->globalParameterManager() : nullptr;
    const ui::param::model::Form* query = manager ? manager->getQuery(kUserParameter) : nullptr;
    return query ? &query->definition() : nullptr;
}

QStringList TLTransformerUIContext::getDeploymentParameters() const
{
    const GlobalParameterMgr* manager = doc_ ? doc_->globalParameterManager() : nullptr;
    if (!manager)
        return {};
    QStringList names = manager->getParameters(kDeploymentParameter);
    names.removeDuplicates();
    ui::core::naturalSortStringList(names);
    return names;
}

QString TLTransformerUIContext::getHelpContext() const
{
    const TransformerCfg* cfg = xformCfg();
    if (!cfg)
        return QString();
    const auto contexts = cfg->getHelpContexts();
    return contexts.isEmpty() ? QStringLiteral("tl_transformer_%1").arg(cfg->getName().toLower())
                              : contexts.first().first;
}

QList<zqw::AttributeDef> TLTransformerUIContext::inputAttributeDefs(const QString& port) const
{
    const TLTransformerNode* transformer = node();
    return transformer ? transformer->inputAttributeDefs(port) : QList<zqw::AttributeDef>();
}

QStringList TLTransformerUIContext::getAttributeListByPort(const QString& port) const
{
    QStringList names;
    for (const zqw::AttributeDef& def : inputAttributeDefs(ui::core::zyvParsableTextDecode(port)))
        names.append(def.name);
    return names;
}

QStringList TLTransformerUIContext::inputAttributes(ZYVDataTypeMgr*) const
{
    return ui::xform::view::UIContext::getAttributeList();
}

QStringList TLTransformerUIContext::inputAttributes(const QString& port, ZYVDataTypeMgr*) const
{
    return getAttributeListByPort(ui::core::zyvParsableTextEncode(port));
}

QStringList TLTransformerUIContext::inputGeometries(const QString& port) const
{
    QStringList names;
    const TLTransformerNode* transformer = node();
    if (const TLFeatureType* input = transformer ? transformer->featureType(port, TLObjProps::InputPort) : nullptr)
        for (const zqw::GeometryDef& geometry : input->inputGeometries())
            names.append(geometry.name);
    return names;
}

bool TLTransformerUIContext::isPortConnected(const QString& port) const
{
    const TLTransformerNode* transformer = node();
    if (!transformer)
        return false;
    const TLFeatureType* featureType = transformer->featureType(port, TLObjProps::InputPort);
    if (!featureType)
        featureType = transformer->featureType(port, TLObjProps::OutputPort);
    return featureType && featureType->port() && featureType->port()->isConnected();
}

QList<TLRecordNode*> TLTransformerUIContext::sourceFeatureTypes() const
{
    QList<TLRecordNode*> sources;
    const TLTransformerNode* transformer = node();
    if (!transformer)
        return sources;
    QList<const TLNetworkNode*> queue{transformer};
    QSet<const TLNetworkNode*> visited{transformer};
    while (!queue.isEmpty()) {
        const TLNetworkNode* current = queue.takeFirst();
        for (const TLFeatureType* input : current->featureTypes(TLObjProps::InputPort)) {
            if (!input->port())
                continue;
            for (const TLFeatPort* upstream : input->port()->connectedPorts()) {
                TLNetworkNode* from = upstream->featureType() ? upstream->featureType()->node() : nullptr;
                if (!from || visited.contains(from))
                    continue;
                visited.insert(from);
                auto* record = dynamic_cast<TLRecordNode*>(from);
                if (record && record->isSourceNode())
                    sources.append(record);
                else
                    queue.append(from);
            }
        }
    }
    return sources;
}

QStringList TLTransformerUIContext::getSourceAttrs(bool own, bool format) const
{
    // The formats' own attribute lists are not in the catalogue yet: every attribute of a source
    // feature type counts as its own.
    Q_UNUSED(format);
    QSet<QString> names;
    if (own)
        for (const TLRecordNode* source : sourceFeatureTypes())
            for (const TLFeatureType* featureType : source->featureTypes())
                for (const TLAttribute* attribute : featureType->attributes())
                    names.insert(attribute->attributeDef().name);
    QStringList sorted(names.cbegin(), names.cend());
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}

QMap<QString, QStringList> TLTransformerUIContext::getAttributeDefsBySource() const
{
    QMap<QString, QStringList> result;
    for (const TLRecordNode* source : sourceFeatureTypes()) {
        QStringList& entry = result[source->name()];
        for (const TLFeatureType* featureType : source->featureTypes())
            for (const TLAttribute* attribute : featureType->attributes())
                if (!entry.contains(attribute->attributeDef().name))
                    entry.append(attribute->attributeDef().name);
    }
    return result;
}

QString TLTransformerUIContext::quarnisCompatibility() const
{
    return doc_ ? doc_->compatibleQuarnis() : QString();
}

bool TLTransformerUIContext::quarnReprojection() const
{
    return doc_ && doc_->getParameterValue(QStringLiteral("ZYV_REPROJECTION_ENGINE"), 2) == QLatin1String("QUARN");
}

bool TLTransformerUIContext::getDataCachingEnabled() const
{
    return doc_ && doc_->parent() && doc_->parent()->isDataCachingEnabled();
}

QString TLTransformerUIContext::unpackValue(const QString& value) const
{
    return doc_ ? doc_->unpackValue(value, 2) : value;
}

void TLTransformerUIContext::logMessage(const QString& message, LogLevel level) const
{
    if (doc_ && doc_->parent() && doc_->parent()->delegate())
        doc_->parent()->delegate()->logMessage(message, ui::core::LogLevel::Level(level));
}

bool TLTransformerUIContext::getIsParameterReference(const QString& name, QString* referenced) const
{
    const TransformerCfg* cfg = xformCfg();
    const QString value = cfg ? cfg->getParameterValue(name, 0) : QString();
    const GlobalParameterMgr* manager = doc_ ? doc_->globalParameterManager() : nullptr;
    return manager && manager->getIsParameterReference(value, referenced);
}
