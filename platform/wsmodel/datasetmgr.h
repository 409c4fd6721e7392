// One dataset of a workspace, a reader or a writer, filed under its keyword: its format, its
// dataset text and its format parameters.
#pragma once

#include "tlparameterowner.h"

class TLMainDoc;

class DatasetMgr : public TLParameterOwner
{
public:
    static const QString kParmNameFeatureTypesToRead;

    DatasetMgr(TLMainDoc* doc, const QString& keyword, bool reader, const QString& format, const QString& dataset);
    ~DatasetMgr() override;

    TLMainDoc* mainDocument() const { return m_doc; }
    QString keyword() const { return m_keyword; }
    bool isReader() const { return m_reader; }
    QString getFormatName() const { return m_format; }
    QString dataset(UnpackLevel level = kUnpackRaw) const;
    void setDataset(const QString& dataset);
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);

    // Parameter names of the dataset: "<KEYWORD>_<NAME>", the keyword's prefix included.
    QString getKeywordPrefix() const { return m_keyword + QLatin1Char('_'); }
    QString getKeywordSpecificParameterName(const QString& name) const { return getKeywordPrefix() + name; }
    QString getDatasetParameterName() const { return getKeywordSpecificParameterName(QStringLiteral("DATASET")); }
    // A key equal for the same dataset in two workspaces: direction, format and dataset text.
    QString diffComparisonKey() const;
    // `path` relative to `base` when it lies inside it, else `path`.
    static QString relativePathFromAbsolutePath(const QString& path, const QString& base);
    // `path` relative to the folder of the document's workspace file (unchanged when unsaved).
    static QString relativePathFromAbsolutePath(const QString& path, const TLDoc* document);

    // --- comparison (datasetmgr_compare.cpp) -------------------------------------------------
    // The dataset, fully unpacked, relative to the workspace's folder: equal for the same data
    // read by two workspaces in different folders.
    QString diffDatasetValue() const;
    // The text datasets are sorted by in a comparison: the keyword.
    QString diffOrderText() const { return m_keyword; }
    // Comparison state (TLObjProps::DiffType).
    int diffType() const { return m_diffType; }
    void setDiffType(int type) { m_diffType = type; }

    TLDoc* ownerDocument() const override;
    QString ownerKey() const override { return QStringLiteral("dataset:") + m_keyword; }
    QString ownerLabel() const override;

protected:
    void parameterChanged(const QString& name) override;

private:
    TLMainDoc* m_doc;
    QString m_keyword;
    bool m_reader;
    QString m_format;
    bool m_enabled = true;
    int m_diffType = 0;
};
