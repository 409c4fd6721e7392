// Gives a transformer with dynamic inputs a new input for an incoming feature type, as one undoable
// step: the feature type's name (made unique among the inputs) and its attributes, with their data
// types carried into the transformer's format, are appended to the parameter that describes the
// inputs, and the node rebuilds its inputs from it. The new parameter text is computed once, on the
// first do; do and undo then swap the stored before and after texts, so undo gives back the exact
// previous text. After a do the step tells which input feature type appeared, for the link that
// is to enter it. Transformers without dynamic inputs make it do nothing.
#pragma once

#include "wsmodel/nodeoperation.h"
#include "wsmodel/tltransformernode.h"
#include "wsmodel/zqwattributedef.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <memory>

class TLAttribute;
class ZYVDataTypeMgr;

class TransformerDynamicPortConnectionOpertion : public NodeOperation<TLTransformerNode>
{
    Q_OBJECT

public:
    enum Kind : int {
        OtherKind = 0,
        InlineQuerierKind = 1,
        MapnikRasterizerKind = 2,
        PDFPageFormatterKind = 3,
        FeatureWriterKind = 4,
        RCallerKind = 5,
    };

    // What the new input is made of.
    struct DynamicConnectInfo
    {
        bool apply = true; // true while doing, false while undoing
        QString featureTypeName; // unique among the node's inputs
        QString schemaQualifier; // writers only
        QList<zqw::AttributeDef> attributes; // name, data type (in the transformer's format), format, format type
        QString geometryType;
        QString geometryFormat;
    };

    TransformerDynamicPortConnectionOpertion(TLTransformerNode* node, unsigned long long sourceFeatureTypeId);
    ~TransformerDynamicPortConnectionOpertion() override;

    // The input feature type the last do made; INVALID_ID before and when none appeared.
    unsigned long long newFeatureTypeId() const { return newFeatureTypeId_; }
    Kind kind() const { return kind_; }
    const DynamicConnectInfo& connectInfo() const { return connectInfo_; }

    // An attribute's data type in the transformer's format ("text" when there is none).
    QString mappedDatatype(const TLAttribute* attribute) const;
    // The port and feature type names a FeatureWriter's "WRITER_FEATURE_TYPE_PARAMS" value uses
    // (every piece of each entry's first field split at ':'; the metafile entry left out).
    QSet<QString> featureWriterGetExistingPortNames(const QString& writerFeatureTypeParams) const;
    // The encoded default parameters of one MapnikRasterizer drawing style, read from the style's
    // file under the suite's "plugins/mapnik/" folder (empty when there is no such file).
    QString mapnikRasterizerDefaultStyleParameters(const QString& style) const;

    using NodeOperation<TLTransformerNode>::doOperation;
    using NodeOperation<TLTransformerNode>::undoOperation;
    bool affectsCacheState() const override { return true; }
    bool affectsNetworkAttributes() const override { return true; }
    bool affectsObjectIndex() const override { return true; }
    void doOperation(TLTransformerNode* node) override;
    void undoOperation(TLTransformerNode* node) override;

private:
    void initOperation(TLTransformerNode* node, unsigned long long sourceFeatureTypeId);
    void runKind(TLTransformerNode* node);
    // The routines of the kinds, used by do and undo alike.
    void inlineQuerierConnectOperation(TLTransformerNode* node, bool forR);
    void mapnikRasterizerConnectOperation(TLTransformerNode* node);
    void pdfPageFormatterConnectOperation(TLTransformerNode* node);
    void featureWriterConnectOperation(TLTransformerNode* node);
    // Sets `parameter` to its after text while doing and to its before text while undoing; on the
    // first run stores the current text as before and `compose(current)` as after.
    template <class Compose>
    void swapParameter(TLTransformerNode* node, const QString& parameter, Compose compose);
    // A FeatureWriter's entry for the incoming feature type, appended to `params` (first run).
    QString featureWriterComposeEntry(TLTransformerNode* node, const QString& params, QString& portName) const;

    DynamicConnectInfo connectInfo_;
    unsigned long long newFeatureTypeId_;
    Kind kind_ = OtherKind;
    QHash<QString, QString> oldValues_;
    QHash<QString, QString> newValues_;
    std::unique_ptr<ZYVDataTypeMgr> typeMapper_;
};
