// The context a transformer's parameter dialog asks about that transformer: its ports and whether
// they are connected, the attributes and geometries arriving at its inputs, the attributes of the
// sources upstream, the user and deployment parameters of its document and the document's settings.
// It keeps the node's id, never a pointer: once the node is gone every answer is the empty one.
#pragma once

#include "xformview/uicontext.h"

#include <QHash>
#include <QList>

#include <memory>

class AttributeType;
class ZYVDataTypeMgr;

class TLDoc;
class TLMainDoc;
class TLRecordNode;
class TLTransformerNode;
namespace zqw {
struct AttributeDef;
}

class TLTransformerUIContext : public ui::xform::view::UIContext
{
public:
    explicit TLTransformerUIContext(const TLTransformerNode* node);
    ~TLTransformerUIContext() override;

    // The node, looked up afresh; null when it is gone.
    const TLTransformerNode* node() const;
    const TransformerCfg* xformCfg() const override;

    bool promptParameterCreation(QWidget* parent, ui::param::def::Parameter& parameter,
                                 const QList<QString>& takenNames) const override;
    const ui::param::def::Form* getUserParameters() const override;
    // The deployment-parameter creator dialog over the document's parameter manager.
    bool createDeploymentParameter(QWidget* parent, ui::param::def::Parameter& parameter) const override;
    QStringList getDeploymentParameters() const override;
    QString getHelpContext() const override;
    // The names of the attributes arriving at an input port (given encoded).
    QStringList getAttributeListByPort(const QString& port) const override;
    // The attributes arriving at any input (names). The first call with a target also works out each
    // one's type in the target's vocabulary and keeps it until the dictionaries are cleared, whatever
    // later targets are given; inputAttributeType(attribute) answers from it.
    QStringList inputAttributes(ZYVDataTypeMgr* target) const override;
    // The attributes arriving at one input port (names). Their types in the target's vocabulary are
    // kept per port; a target of another format clears every kept type first.
    QStringList inputAttributes(const QString& port, ZYVDataTypeMgr* target) const override;
    // The kept types; null when not worked out (never works them out). Valid until the dictionaries
    // are cleared.
    const AttributeType* inputAttributeType(const QString& attribute) const override;
    const AttributeType* inputAttributeType(const QString& port, const QString& attribute) const override;
    // Deletes every kept type; the format last worked for stays.
    void clearAttributeTypeDictionaries() const;
    QStringList inputGeometries(const QString& port) const override;
    bool isPortConnected(const QString& port) const override;
    // 1 when the attribute arrives at the input port (its name given encoded), else 0; caseSensitive
    // says how names compare. 0 without a node.
    int attributeConnectionStatus(const QString& port, const QString& attribute, bool caseSensitive) const override;
    // The configuration's format, dataset and format settings (readers and writers among the
    // transformers); untouched without a node.
    void getConnectionParameters(QString& format, QString& dataset, QString& connection) const override;
    // One new format object (TLZYVFormat, owned by the caller) per reader of the main document, in order.
    QList<ZYVFormat*> readers() const override;
    QString zyvNamesEncoding() const override;
    // The value with its user-parameter references resolved, encoding kept; unchanged without a document.
    QString fullyResolveValueForMappingFile(QString& value, bool encoded) const override;
    bool downloadAndInstallPackage(const QString& name, const QString& version, QString& message) const override;
    // What the engine would refuse or misread in the parameter's value among the form's values (user
    // parameters replaced by their values), in its own words after the value; empty for a value that
    // refers to a user parameter, whose value the run gives.
    QString valueProblem(const QString& parameter, const QHash<QString, QString>& values) const override;
    bool judgesValues() const override { return true; }
    // The catalogue's help on the parameter's value, and for a value computed for each feature the
    // functions the engine has.
    QString valueHelp(const QString& parameter) const override;
    // The run the workspace is busy with; none while nothing runs.
    std::optional<QUuid> activeTranslationId() const override;
    // The attribute names of the source feature types upstream (format attributes with `format`, the
    // others with `own`) and the user attributes of the FeatureWriters downstream, sorted.
    QStringList getSourceAttrs() const override { return getSourceAttrs(true, true); }
    QStringList getSourceAttrs(bool own, bool format) const override;
    // The same over every destination feature type of the main document.
    QStringList getDestAttrs(bool own, bool format) const override;
    // The names of attributeDefsBySource.
    QMap<QString, QStringList> getAttributeDefsBySource() const override;
    // Per source feature-type name, the attribute definitions of the source feature types of that
    // name, each attribute name once (the first kept).
    QHash<QString, QList<zqw::AttributeDef>> attributeDefsBySource() const;
    // The names of the source feature types (each once) into featureTypes; the first one's format,
    // first dataset, further datasets ("_EXTRA_DATASETS") and dataset settings (generic name, value)
    // into the others; flag: whether its dataset is a reader used as a resource. Appends to the lists;
    // without a node or sources nothing changes.
    void getDefaultSourceParameters(QString& format, QString& dataset, QList<QString>& featureTypes,
                                    QList<QString>& parameters, bool& flag) const override;
    // The collector of getSourceAttrs and getDestAttrs.
    QStringList getAttrs(const QList<TLRecordNode*>& nodes, bool own, bool format) const;
    // --- schema knowledge beyond the configuration (tltransformeruicontext_schemas.cpp) ----------------
    // Every feature type of the workspace (exposed attributes) and every one arriving at the
    // transformer's inputs (all attributes), with the attribute types in the SQLite vocabulary.
    QMap<QString, QList<QString>> getFeatureTypeInfo() const override;
    // The caches upstream of the transformer, each feature store once, in input order.
    std::vector<DataCache> upstreamDataCaches() const override;
    SchemaFromCaches schemaFromCaches(const std::vector<DataCache>& caches) const override;
    NamesByCacheKind attrNamesFromCaches(const std::vector<DataCache>& caches) const override;
    NamesByCacheKind geomNamesFromCaches(const std::vector<DataCache>& caches) const override;
    NamesByCacheKind unexposedAttributes() const override;
    NamesByCacheKind unexposedGeometries() const override;
    // The schema of a set of feature stores, read once per process for a given list of paths; a read
    // that was cancelled or ran out of time is answered but not kept.
    static Schema schemaFromKDQ(const QList<QString>& paths);
    // Reads the schema of the feature stores now, one engine command per file. The GUI thread waits
    // with a progress dialog that can cancel; the whole read is given up after the time limit. What was
    // read until then is answered; `complete` says whether every file was read (a store that cannot be
    // read counts as not read).
    static Schema performReadSchema(const QList<QString>& paths, bool* complete = nullptr);
    // The time limit of one performReadSchema (30 s; tests shorten it).
    static int schemaReadTimeLimit();
    static void setSchemaReadTimeLimit(int msecs);

    QString quarnisCompatibility() const override;
    bool quarnReprojection() const override;
    bool getDataCachingEnabled() const override;
    QString unpackValue(const QString& value) const override;
    void logMessage(const QString& message, LogLevel level) const override;

    // The attribute definitions arriving at an input port (given unencoded), each name once.
    QList<zqw::AttributeDef> inputAttributeDefs(const QString& port) const;
    // The reader feature types upstream of the transformer, nearest first, each once.
    QList<TLRecordNode*> sourceFeatureTypes() const;
    // The main document of the context's workspace; null when there is none.
    TLMainDoc* mainDocument() const;
    // Whether the value of the transformer's parameter refers to a user parameter (its name into
    // referenced).
    bool getIsParameterReference(const QString& name, QString* referenced) const;

private:
    // A type of the target's vocabulary for an attribute definition; null, with the error logged, when
    // neither the definition nor the target's default gives one. useFormatType: the definition's own
    // format type when its format is the target's.
    AttributeType* attributeTypeFor(const zqw::AttributeDef& attribute, ZYVDataTypeMgr* target,
                                    bool useFormatType) const;
    const ZYVDataTypeMgr* storeTypes() const;

    unsigned long long nodeId_ = 0;
    TLDoc* doc_ = nullptr;
    mutable QHash<QString, AttributeType*> attributeTypes_;
    mutable QHash<QString, QHash<QString, AttributeType*>> portAttributeTypes_;
    mutable QString dictionaryFormat_;
    mutable std::unique_ptr<ZYVDataTypeMgr> storeTypes_;
};
