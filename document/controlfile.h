// Reads one legacy control file (the plain-text workspace of older builds, docs/formats/control-file.md)
// into a main document: its reader and writer datasets with their settings, feature types, transformers,
// links and annotations. The file is read in several passes, each from the start; every pass reads the
// words it knows and passes over the others. Used once: construct, one load, read the results.
#pragma once

#include "document/controlfiletextstream.h"

#include <QtCore/QFile>
#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QPointF>
#include <QtCore/QSet>
#include <QtCore/QString>

class TLMainDoc;
class TLTransformerNode;

class ControlFile
{
public:
    // Indices of named geometries above this are passed over (a file cannot make the reader allocate
    // without bound).
    static constexpr int kMaxNamedGeometryIndex = 10000;

    ControlFile(TLMainDoc* doc, const QString& path);
    virtual ~ControlFile();
    ControlFile(const ControlFile&) = delete;
    ControlFile& operator=(const ControlFile&) = delete;

    // Reads the whole file; `needsLayout` tells whether a feature type came without a position.
    // True, or throws WorkspaceLoaderException.
    bool loadAll(bool* needsLayout);
    // Reads the reader half (`source`) or the writer half; `role` is the new dataset's role,
    // `namesEncoding` the caller's encoding of schema names, `readFeatureTypes` whether the feature
    // types are read too. On failure the datasets and feature types this read made are removed again.
    bool loadHalf(bool source, const QString& role, const QString& namesEncoding, bool readFeatureTypes);

    QHash<QString, QString> getKeywordMapping() const { return keywordMapping_; }
    QSet<QString> getNewKeywords() const { return newKeywords_; }
    bool isDataVirtualizationWorkspace() const;

    // The encoding a control file's first line names (null when it names none).
    static QString workspaceEncodingName(const QString& line);

private:
    class Words;
    struct FeatureBlock;

    // Runs `block` on every block of that keyword; it answers the word that ended the block.
    template <typename Block>
    void scanBlocks(const QString& keyword, Block&& block);
    void open(bool fullRead);
    void readVersion();
    void readSettings();
    void readLookupTables();
    void readGeometryTypes();
    void readDataTypes();
    void readFeatureTypes();
    QString readFeatureTypeBlock(Words& words, bool source);
    void readTransformers();
    QString readTransformerBlock(Words& words);
    void readLinks();
    void readGenericFeatureLinks();
    void readGenericAttributeLinks();
    void readComments();
    void importDestDefs();
    void checkNamesEncoding(FeatureBlock& block, const QString& name, bool featureTypeName);
    TLTransformerNode* namedTransformer(const QString& name) const;

    QFile file_;
    ControlFileTextStream stream_;
    QString path_;
    TLMainDoc* doc_;
    bool needsLayout_ = false;
    QMap<QString, TLTransformerNode*> transformers_;
    QHash<QString, QString> sourceDeflineDefaults_;
    QHash<QString, QString> targetDeflineDefaults_;
    QString sourceType_;
    QString sourceKeyword_;
    QString targetType_;
    QString targetKeyword_;
    QHash<QString, QString> keywordMapping_;
    QSet<QString> newKeywords_;
    bool loadSource_ = true;
    bool loadTarget_ = true;
    QString datasetRole_;
    bool importTargetDefinitions_ = false;
    QHash<QString, QString> renamedFeatureTypes_;
    QString namesEncoding_;
    // The decoded text every pass reads (decoded once, after the version pass chose the encoding).
    QString text_;
    QSet<QString> formatAttributes_[2];
    bool writerUsesDefinitions_ = true;
    bool cannedSchema_ = false;
};
