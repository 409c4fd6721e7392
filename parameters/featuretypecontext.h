// The context the feature-type dialogs ask about one feature type of the workspace: the attributes
// it can fan out on, the attributes a writer's feature type can take from its sources (own and
// format ones), its dataset's connection and the file that defines its format.
#pragma once

#include "document/basictrellanuicontext.h"

class TLRecordNode;

class FeatureTypeContext : public BasicTrellanUIContext
{
public:
    explicit FeatureTypeContext(TLRecordNode* node);
    ~FeatureTypeContext() override;

    TLRecordNode* node() const { return node_; }

    // The file that defines the format of the node's dataset (the catalogue's format definition);
    // empty when the dataset or its format is unknown.
    QString filename() const override;

    QStringList getAttributeList() const override;
    QStringList getAttributeListByPort(const QString& port) const override;
    // The dataset's connection texts (DatasetMgr::getConnectionParameters); left as they are when the
    // node has no dataset.
    void getConnectionParameters(QString& format, QString& dataset, QString& connection) const override;
    QStringList getSourceAttrs() const override;
    // Own (non-format) attributes with the first flag, format attributes with the second: a reader's
    // feature type's own, a writer's feature type's sources' (each format's once). No duplicates.
    QStringList getSourceAttrs(bool ownAttributes, bool formatAttributes) const override;

private:
    TLRecordNode* node_ = nullptr;
};
