// The context a transformer's parameter dialog asks about that transformer: its ports and whether
// they are connected, the attributes and geometries arriving at its inputs, the attributes of the
// sources upstream, the user and deployment parameters of its document and the document's settings.
// It keeps the node's id, never a pointer: once the node is gone every answer is the empty one.
#pragma once

#include "xformview/uicontext.h"

#include <QHash>
#include <QList>

class TLDoc;
class TLRecordNode;
class TLTransformerNode;
namespace zqw {
struct AttributeDef;
}

class TLTransformerUIContext : public ui::xform::view::UIContext
{
public:
    explicit TLTransformerUIContext(const TLTransformerNode* node);

    // The node, looked up afresh; null when it is gone.
    const TLTransformerNode* node() const;
    const TransformerCfg* xformCfg() const override;

    bool promptParameterCreation(QWidget* parent, ui::param::def::Parameter& parameter,
                                 const QList<QString>& takenNames) const override;
    const ui::param::def::Form* getUserParameters() const override;
    QStringList getDeploymentParameters() const override;
    QString getHelpContext() const override;
    // The names of the attributes arriving at an input port (given encoded).
    QStringList getAttributeListByPort(const QString& port) const override;
    QStringList inputAttributes(ZYVDataTypeMgr* types) const override;
    QStringList inputAttributes(const QString& port, ZYVDataTypeMgr* types) const override;
    QStringList inputGeometries(const QString& port) const override;
    bool isPortConnected(const QString& port) const override;
    QStringList getSourceAttrs() const override { return getSourceAttrs(true, true); }
    QStringList getSourceAttrs(bool own, bool format) const override;
    QMap<QString, QStringList> getAttributeDefsBySource() const override;
    QString quarnisCompatibility() const override;
    bool quarnReprojection() const override;
    bool getDataCachingEnabled() const override;
    QString unpackValue(const QString& value) const override;
    void logMessage(const QString& message, LogLevel level) const override;

    // The attribute definitions arriving at an input port (given unencoded), each name once.
    QList<zqw::AttributeDef> inputAttributeDefs(const QString& port) const;
    // The reader feature types upstream of the transformer, nearest first, each once.
    QList<TLRecordNode*> sourceFeatureTypes() const;
    // Whether the value of the transformer's parameter refers to a user parameter (its name into
    // referenced).
    bool getIsParameterReference(const QString& name, QString* referenced) const;

private:
    unsigned long long nodeId_ = 0;
    TLDoc* doc_ = nullptr;
};
