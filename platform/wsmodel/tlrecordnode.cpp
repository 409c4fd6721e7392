/*
 * Wraps one feature type, created together with the node, and passes name, attribute and geometry
 * calls on to it through recordFeatureType. Whether the node is a source decides its port
 * direction, its attribute editing and the data types it looks up. Facts about the dataset are not
 * stored: the keyword is looked up in the main document on each call, so a node outside one cannot
 * be visualized and does not count as a data-virtualization node.
 */
#include "tlrecordnode.h"
#include "tlsuperdoc.h"
#include "tleditor.h"

#include "tlfeatport.h"
#include "tlfeaturetype.h"
#include "tlmaindoc.h"
#include "tlobjpropssetter.h"
#include "tlattribute.h"
#include "datasetmgr.h"
#include "catalogue/zyvdatatypemgr.h"

TLRecordNode::TLRecordNode(const QString& keyword, const QString& name, bool source, TLObjectID id)
    : TLNetworkNode(TLObjProps::RecordNode, id),
      keyword_(keyword),
      source_(source)
{
    // Sets the name through the base class, not the override below, because there is no feature
    // type to rename yet; the next call creates it with the same name.
    TLObject::setName(name);
    addFeatureType(name, source ? TLObjProps::OutputPort : TLObjProps::InputPort);
}

void TLRecordNode::setKeyword(const QString& keyword)
{
    changeField(&TLRecordNode::keyword_, keyword, TLObjProps::PropertiesModified);
}

void TLRecordNode::setFormat(const QString& format)
{
    changeField(&TLRecordNode::format_, format, TLObjProps::PropertiesModified);
}

void TLRecordNode::changeNotified(TLObjProps::Modifications what) const
{
    // Its name or its keyword may have changed: the document's index of feature types follows.
    if (what & TLObjProps::PropertiesModified)
        if (TLDoc* doc = document())
            doc->recordNodeChanged(const_cast<TLRecordNode*>(this));
}

// Node and feature type carry the same name, so both are renamed together.
void TLRecordNode::setName(const QString& name)
{
    TLNetworkNode::setName(name);
    if (TLFeatureType* ft = recordFeatureType())
        ft->setName(name);
}

void TLRecordNode::addFieldsBulk(const QList<TLRecordFieldInfo>& fields)
{
    TLFeatureType* type = recordFeatureType();
    if (!type)
        return;
    for (const TLRecordFieldInfo& field : fields) {
        // The lookup also sees attributes added earlier in this loop, so a name repeated in the
        // list keeps its first definition.
        if (field.name.isEmpty() || type->attribute(field.name))
            continue;
        TLAttribute* attribute = type->addAttribute({field.name, field.type, field.text, QString()});
        if (attribute && field.formatAttribute)
            attribute->setSourceType(TLAttribute::SourceFormat);
    }
}

// Null when the node has no feature type, which is why callers in this file test the result before
// using it.
TLFeatureType* TLRecordNode::recordFeatureType() const
{
    const QList<TLFeatureType*> fts = featureTypes();
    return fts.isEmpty() ? nullptr : fts.first();
}

QList<zqw::GeometryDef> TLRecordNode::geometries() const
{
    const TLFeatureType* ft = recordFeatureType();
    return ft ? ft->inputGeometries() : QList<zqw::GeometryDef>();
}

void TLRecordNode::setGeometries(const QList<zqw::GeometryDef>& geometries)
{
    if (TLFeatureType* ft = recordFeatureType())
        ft->setGeometries(geometries);
}

// The id makes the key, so renaming the node leaves it unchanged: id 42 gives "object:42".
QString TLRecordNode::ownerKey() const
{
    return QStringLiteral("object:") + QString::number(id());
}

// A changed parameter value is announced as a change of the node's properties, whichever parameter
// it was.
void TLRecordNode::parameterChanged(const QString&)
{
    notifyOfChange(TLObjProps::PropertiesModified);
}

void TLRecordNode::fillInObjectInfo(TLObjPropsSetter* setter) const
{
    TLNetworkNode::fillInObjectInfo(setter);
    setter->setDescription(keyword_);
    setter->setProperty(TLObjProps::KeywordProperty, keyword_);
    setter->setProperty(TLObjProps::FormatProperty, format_);
    setter->setProperty(TLObjProps::DataSourceProperty, source_);
    setter->setProperty(TLObjProps::PortTypeProperty, int(source_ ? TLObjProps::OutputPort : TLObjProps::InputPort));
    // Cache details are added only from output ports that count this node among their cache button
    // owners.
    for (const TLFeatPort* port : outputs())
        if (TLFeatPort::cacheButtonOwners(port).contains(this))
            port->fillInCacheInfo(setter);
}

bool TLRecordNode::canVisualize() const
{
    auto* main = dynamic_cast<const TLMainDoc*>(document());
    const DatasetMgr* dataset = main ? main->datasetMgr(keyword_) : nullptr;
    // A dataset that is present but whose dataset parameter decodes to empty text has nothing to
    // show.
    return dataset && !dataset->getParameterValue(dataset->getDatasetParameterName(), kUnpackDecoded).isEmpty();
}

bool TLRecordNode::isDVNode() const
{
    auto* main = dynamic_cast<const TLMainDoc*>(document());
    return main && main->isDataVirtualizationDataset(keyword_);
}

bool TLRecordNode::isOperationAllowed(Operation operation) const
{
    // Attribute editing is tested first, so it stays allowed on a data-virtualization node.
    return operation == EditAttributes || !isDVNode();
}

bool TLRecordNode::edit(TLEditor& editor)
{
    return editor.editFeatureType(this, TLEditor::EditPlain, QString(), QString());
}

bool TLRecordNode::edit(TLEditor& editor, TLComponent* attribute)
{
    TLFeatureType* type = recordFeatureType();
    if (!type || !canEditAttributes())
        return false;
    const auto* existing = dynamic_cast<const TLAttribute*>(attribute);
    // An attribute of another feature type is refused. Null, or a component that is not an
    // attribute, passes and opens the form with a blank definition.
    if (existing && existing->featureType() != type)
        return false;
    return editor.editAttribute(type, existing ? existing->attributeDef() : zqw::AttributeDef{});
}

bool TLRecordNode::canEditAttributes() const
{
    // Dynamic schema blocks editing on the writer side only; a source node ignores the flag.
    return source_ || !dynamicSchema_;
}

bool TLRecordNode::editFormatAttribute(TLEditor& editor)
{
    return editor.editFeatureType(this, TLEditor::EditPlain, QString(), QString());
}

// The node's own format wins, and the format the main document has for the keyword is used only
// when that is empty. The caller owns the result, so rows kept by the workspace are copied.
std::unique_ptr<ZYVDataTypeMgr> TLRecordNode::zyvDataTypeMgr() const
{
    QString name = format_;
    if (const auto* main = dynamic_cast<const TLMainDoc*>(document()); main && name.isEmpty())
        name = main->keywordFormat(keyword_);
    if (name.isEmpty())
        return nullptr;
    // The workspace's own mapping rows (a legacy control file's) come first.
    if (const TLSuperDoc* super = superDocument())
        if (const ZYVDataTypeMgr* kept = super->zyvDataTypeMgr(name, source_, false))
            return std::make_unique<ZYVDataTypeMgr>(*kept);
    return ZYVDataTypeMgr::create(name, source_);
}
