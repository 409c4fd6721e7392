// What a generated parameter form asks of the place it is shown for: user parameters, attributes,
// ports, help topic, logging. Contexts of the editor implement it; the answers below are the
// interface's own defaults.
#pragma once

#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <optional>
#include <vector>

class AttributeType;
class QWidget;
class ZYVDataTypeMgr;
class ZYVFormat;
namespace zqw {
class AttributeDef;
}

namespace ui::param::def {

class Form;
class Parameter;

class IUIContext
{
public:
    // A data cache upstream of the edited object: what state it is in, the port that wrote it and its
    // feature-store file. kind: 0 up to date, 1 stale, 2 incomplete or still updating, 3 no usable
    // cache. incomplete: the engine must finalize the cache before its schema can be read.
    struct DataCache
    {
        int kind = 3;
        QString port;
        QString path;
        bool incomplete = false;
        bool operator==(const DataCache&) const = default;
    };
    // The schema of a set of feature stores: attribute names with their types (index-parallel) and the
    // names of the geometries.
    struct Schema
    {
        QList<QString> attributeNames;
        QList<QString> attributeTypes;
        QList<QString> geometryNames;
        bool operator==(const Schema&) const = default;
    };
    // The schemas of the caches of kinds 0, 1 and 2, in that order.
    struct SchemaFromCaches
    {
        Schema upToDate;
        Schema stale;
        Schema incomplete;
        const Schema& ofKind(int kind) const { return kind == 0 ? upToDate : kind == 1 ? stale : incomplete; }
        bool operator==(const SchemaFromCaches&) const = default;
    };
    // Names per cache kind (0, 1, 2), as the cache questions answer them.
    using NamesByCacheKind = QList<QList<QString>>;
    // Log levels as the core library numbers them.
    using LogLevel = int;

    virtual ~IUIContext() = default;

    virtual bool promptParameterCreation(QWidget* parent, Parameter& parameter,
                                         const QList<QString>& takenNames) const = 0;
    virtual QStringList getInputPorts() const { return {}; }
    virtual const Form* getUserParameters() const = 0;
    virtual const Form* getAllUserParameters() const { return getUserParameters(); }
    virtual QStringList getUserParameterDependencyIssues() const { return {}; }
    virtual bool createDeploymentParameter(QWidget* parent, Parameter& parameter) const { return false; }
    virtual QStringList getDeploymentParameters() const = 0;
    virtual unsigned getSupportedValueTypes() const = 0;
    virtual unsigned getSupportedValueTypes(const QString& parameter) const = 0;
    virtual QString getHelpContext() const { return {}; }
    virtual QString filename() const { return {}; }
    // Feature-type name to its attributes as a flat list: name, type, name, type, ...
    virtual QMap<QString, QList<QString>> getFeatureTypeInfo() const { return {}; }
    virtual QStringList getAttributeList() const { return {}; }
    virtual QStringList getAttributeListByPort(const QString& port) const { return {}; }
    virtual std::vector<DataCache> upstreamDataCaches() const { return {}; }
    virtual NamesByCacheKind unexposedAttributes() const { return {}; }
    virtual NamesByCacheKind unexposedGeometries() const { return {}; }
    virtual NamesByCacheKind attrNamesFromCaches(const std::vector<DataCache>& caches) const { return {}; }
    virtual NamesByCacheKind geomNamesFromCaches(const std::vector<DataCache>& caches) const { return {}; }
    virtual SchemaFromCaches schemaFromCaches(const std::vector<DataCache>& caches) const { return {}; }
    virtual QStringList inputAttributes(ZYVDataTypeMgr* types) const { return {}; }
    virtual QStringList inputAttributes(const QString& port, ZYVDataTypeMgr* types) const { return {}; }
    virtual QStringList getGeometryList() const { return {}; }
    virtual QStringList inputGeometries(const QString& port) const { return {}; }
    virtual bool isPortConnected(const QString& port) const { return false; }
    virtual const AttributeType* inputAttributeType(const QString& attribute) const { return nullptr; }
    virtual const AttributeType* inputAttributeType(const QString& port, const QString& attribute) const
    {
        return nullptr;
    }
    virtual int attributeConnectionStatus(const QString& port, const QString& attribute, bool flag) const { return 0; }
    virtual void getConnectionParameters(QString& format, QString& dataset, QString& connection) const { }
    virtual bool getAttributeList(const QString& parameter, const Parameter& definition,
                                  QList<zqw::AttributeDef>& out) const
    {
        return false;
    }
    virtual QStringList getInputTags() const { return {}; }
    virtual void getDefaultSourceParameters(QString& format, QString& dataset, QList<QString>& names,
                                            QList<QString>& values, bool& found) const
    { }
    virtual bool isLumsight() const { return false; }
    virtual bool isTransformer() const { return false; }
    virtual bool hasMcpWriter() const { return false; }
    virtual QString transformerName() const { return {}; }
    virtual bool isCustomTransformer() const { return false; }
    virtual bool someInstanceModifiesParameter(const QString& name) const { return false; }
    virtual QStringList getSourceAttrs() const { return {}; }
    virtual QStringList getSourceAttrs(bool formatAttributes, bool userAttributes) const { return {}; }
    virtual QMap<QString, QStringList> getAttributeDefsBySource() const { return {}; }
    virtual QStringList getDestAttrs(bool formatAttributes, bool userAttributes) const { return {}; }
    virtual QString unpackValue(const QString& value) const { return value; }
    virtual int getVersion() const { return -1; }
    virtual QList<ZYVFormat*> readers() const { return {}; }
    virtual bool supportsLocalization(const QString& parameter) const { return true; }
    virtual bool localizeWindowTitle() const { return true; }
    virtual void logMessage(const QString& message, LogLevel level) const { }
    virtual QString zyvNamesEncoding() const { return {}; }
    virtual QString quarnisCompatibility() const { return {}; }
    virtual bool quarnReprojection() const { return false; }
    virtual QString fullyResolveValueForMappingFile(QString& value, bool flag) const { return value; }
    virtual bool supportsWebSelectDisplayValue() const { return false; }
    virtual bool useCorvixConnectionManager() const { return false; }
    virtual bool getDataCachingEnabled() const { return false; }
    virtual bool downloadAndInstallPackage(const QString& name, const QString& version, QString& error) const
    {
        return false;
    }
    virtual std::optional<QUuid> activeTranslationId() const { return std::nullopt; }
    // What the place the form is shown for finds wrong with a parameter's value, given every value of the
    // form by name (what the engine would refuse or misread); empty when it finds nothing.
    virtual QString valueProblem(const QString& parameter, const QHash<QString, QString>& values) const
    {
        return {};
    }
    // Whether valueProblem() judges values at all: only then does a parameter gather every value of its
    // form to ask it (a form of 100,000 parameters gathered them 100,000 times).
    virtual bool judgesValues() const { return false; }
    // What the place tells about a parameter's value, as plain text: the form the value takes and the
    // functions a value computed for each feature may use; empty when it tells nothing.
    virtual QString valueHelp(const QString& parameter) const { return {}; }
};

// A context that passes every question to a wrapped context; derive and override what differs.
class IUIContextProxy : public IUIContext
{
public:
    explicit IUIContextProxy(const IUIContext& wrapped) : wrapped_(wrapped) { }
    const IUIContext& wrapped() const { return wrapped_; }

    bool promptParameterCreation(QWidget* p, Parameter& d, const QList<QString>& t) const override
    {
        return wrapped_.promptParameterCreation(p, d, t);
    }
    const Form* getUserParameters() const override { return wrapped_.getUserParameters(); }
    const Form* getAllUserParameters() const override { return wrapped_.getAllUserParameters(); }
    QStringList getUserParameterDependencyIssues() const override
    {
        return wrapped_.getUserParameterDependencyIssues();
    }
    QStringList getDeploymentParameters() const override { return wrapped_.getDeploymentParameters(); }
    unsigned getSupportedValueTypes() const override { return wrapped_.getSupportedValueTypes(); }
    unsigned getSupportedValueTypes(const QString& p) const override { return wrapped_.getSupportedValueTypes(p); }
    QString getHelpContext() const override { return wrapped_.getHelpContext(); }
    QString filename() const override { return wrapped_.filename(); }
    QMap<QString, QList<QString>> getFeatureTypeInfo() const override { return wrapped_.getFeatureTypeInfo(); }
    QStringList getAttributeList() const override { return wrapped_.getAttributeList(); }
    QStringList getAttributeListByPort(const QString& port) const override
    {
        return wrapped_.getAttributeListByPort(port);
    }
    std::vector<DataCache> upstreamDataCaches() const override { return wrapped_.upstreamDataCaches(); }
    NamesByCacheKind unexposedAttributes() const override { return wrapped_.unexposedAttributes(); }
    NamesByCacheKind unexposedGeometries() const override { return wrapped_.unexposedGeometries(); }
    NamesByCacheKind attrNamesFromCaches(const std::vector<DataCache>& c) const override
    {
        return wrapped_.attrNamesFromCaches(c);
    }
    NamesByCacheKind geomNamesFromCaches(const std::vector<DataCache>& c) const override
    {
        return wrapped_.geomNamesFromCaches(c);
    }
    SchemaFromCaches schemaFromCaches(const std::vector<DataCache>& c) const override
    {
        return wrapped_.schemaFromCaches(c);
    }
    QStringList inputAttributes(ZYVDataTypeMgr* t) const override { return wrapped_.inputAttributes(t); }
    QStringList inputAttributes(const QString& port, ZYVDataTypeMgr* t) const override
    {
        return wrapped_.inputAttributes(port, t);
    }
    const AttributeType* inputAttributeType(const QString& a) const override { return wrapped_.inputAttributeType(a); }
    const AttributeType* inputAttributeType(const QString& port, const QString& a) const override
    {
        return wrapped_.inputAttributeType(port, a);
    }
    int attributeConnectionStatus(const QString& p, const QString& a, bool f) const override
    {
        return wrapped_.attributeConnectionStatus(p, a, f);
    }
    void getConnectionParameters(QString& f, QString& d, QString& c) const override
    {
        wrapped_.getConnectionParameters(f, d, c);
    }
    bool getAttributeList(const QString& p, const Parameter& d, QList<zqw::AttributeDef>& out) const override
    {
        return wrapped_.getAttributeList(p, d, out);
    }
    QStringList getInputTags() const override { return wrapped_.getInputTags(); }
    void getDefaultSourceParameters(QString& f, QString& d, QList<QString>& n, QList<QString>& v,
                                    bool& found) const override
    {
        wrapped_.getDefaultSourceParameters(f, d, n, v, found);
    }
    bool isLumsight() const override { return wrapped_.isLumsight(); }
    bool isTransformer() const override { return wrapped_.isTransformer(); }
    QString transformerName() const override { return wrapped_.transformerName(); }
    bool isCustomTransformer() const override { return wrapped_.isCustomTransformer(); }
    bool someInstanceModifiesParameter(const QString& n) const override
    {
        return wrapped_.someInstanceModifiesParameter(n);
    }
    QStringList getSourceAttrs() const override { return wrapped_.getSourceAttrs(); }
    QStringList getSourceAttrs(bool f, bool u) const override { return wrapped_.getSourceAttrs(f, u); }
    QMap<QString, QStringList> getAttributeDefsBySource() const override { return wrapped_.getAttributeDefsBySource(); }
    QStringList getDestAttrs(bool f, bool u) const override { return wrapped_.getDestAttrs(f, u); }
    QString unpackValue(const QString& v) const override { return wrapped_.unpackValue(v); }
    int getVersion() const override { return wrapped_.getVersion(); }
    QList<ZYVFormat*> readers() const override { return wrapped_.readers(); }
    bool supportsLocalization(const QString& p) const override { return wrapped_.supportsLocalization(p); }
    bool localizeWindowTitle() const override { return wrapped_.localizeWindowTitle(); }
    void logMessage(const QString& m, LogLevel l) const override { wrapped_.logMessage(m, l); }
    QString zyvNamesEncoding() const override { return wrapped_.zyvNamesEncoding(); }
    QString quarnisCompatibility() const override { return wrapped_.quarnisCompatibility(); }
    bool quarnReprojection() const override { return wrapped_.quarnReprojection(); }
    QString fullyResolveValueForMappingFile(QString& v, bool f) const override
    {
        return wrapped_.fullyResolveValueForMappingFile(v, f);
    }
    bool supportsWebSelectDisplayValue() const override { return wrapped_.supportsWebSelectDisplayValue(); }
    bool getDataCachingEnabled() const override { return wrapped_.getDataCachingEnabled(); }
    bool downloadAndInstallPackage(const QString& n, const QString& v, QString& e) const override
    {
        return wrapped_.downloadAndInstallPackage(n, v, e);
    }
    std::optional<QUuid> activeTranslationId() const override { return wrapped_.activeTranslationId(); }
    QString valueProblem(const QString& p, const QHash<QString, QString>& v) const override
    {
        return wrapped_.valueProblem(p, v);
    }
    bool judgesValues() const override { return wrapped_.judgesValues(); }
    QString valueHelp(const QString& p) const override { return wrapped_.valueHelp(p); }

private:
    const IUIContext& wrapped_;
};

} // namespace ui::param::def
