#include "tlrecordnode.h"

#include "tlfeaturetype.h"
#include "tlobjpropssetter.h"

TLRecordNode::TLRecordNode(const QString& keyword, const QString& name, bool source, TLObjectID id)
    : TLNetworkNode(TLObjProps::RecordNode, id), m_keyword(keyword), m_source(source)
{
    TLObject::setName(name);
    addFeatureType(name, source ? TLObjProps::OutputPort : TLObjProps::InputPort);
}

void TLRecordNode::setKeyword(const QString& keyword)
{
    changeField(&TLRecordNode::m_keyword, keyword, TLObjProps::PropertiesModified);
}

void TLRecordNode::setFormat(const QString& format)
{
    changeField(&TLRecordNode::m_format, format, TLObjProps::PropertiesModified);
}

void TLRecordNode::setName(const QString& name)
{
    TLNetworkNode::setName(name);
    if (TLFeatureType* ft = recordFeatureType())
        ft->setName(name);
}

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

QString TLRecordNode::ownerKey() const
{
    return QStringLiteral("object:") + QString::number(id());
}

void TLRecordNode::parameterChanged(const QString&)
{
    notifyOfChange(TLObjProps::PropertiesModified);
}

void TLRecordNode::fillInObjectInfo(TLObjPropsSetter* setter) const
{
    TLNetworkNode::fillInObjectInfo(setter);
    setter->setDescription(m_keyword);
    setter->setProperty(TLObjProps::KeywordProperty, m_keyword);
    setter->setProperty(TLObjProps::FormatProperty, m_format);
    setter->setProperty(TLObjProps::DataSourceProperty, m_source);
    setter->setProperty(TLObjProps::PortTypeProperty, int(m_source ? TLObjProps::OutputPort : TLObjProps::InputPort));
}
