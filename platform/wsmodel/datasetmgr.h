// One dataset of a workspace, a reader or a writer, filed under its keyword: its format, its
// dataset text and its format parameters.
#pragma once

#include "tlparameterowner.h"

#include "uicore/version.h"

#include <QtCore/QMap>

class TLMainDoc;

class DatasetMgr : public TLParameterOwner
{
public:
    static const QString kParmNameFeatureTypesToRead;

    DatasetMgr(TLMainDoc* doc, const QString& keyword, bool reader, const QString& format, const QString& dataset);
    ~DatasetMgr() override;

    TLMainDoc* mainDocument() const { return doc_; }
    QString keyword() const { return keyword_; }
    bool isReader() const { return reader_; }
    QString getFormatName() const { return format_; }
    QString dataset(UnpackLevel level = kUnpackRaw) const;
    void setDataset(const QString& dataset);
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // A reader added only as a resource (role "SCHEMA_READER"): other parts of the workspace use its
    // feature-type definitions; it is no reader of the run's data. Set when the reader is added.
    bool isSchemaReader() const { return schemaReader_; }
    void setSchemaReader(bool schemaReader) { schemaReader_ = reader_ && schemaReader; }
    // The build of the program that added the dataset; 0 when the workspace it came from did not say.
    int buildNumber() const { return buildNumber_; }
    void setBuildNumber(int build) { buildNumber_ = build > 0 ? build : 0; }

    // Parameter names of the dataset: "<KEYWORD>_<NAME>", the keyword's prefix included.
    QString getKeywordPrefix() const { return keyword_ + QLatin1Char('_'); }
    QString getKeywordSpecificParameterName(const QString& name) const { return getKeywordPrefix() + name; }
    // The reverse: the name without the keyword's prefix (a name without it stays as it is). With
    // `upper` the answer is in upper case.
    QString getGenericParameterName(const QString& name, bool upper) const;
    // Adds a format parameter of the GUI type (its name names the parameter) with a value as stored, at
    // `index` of the dataset's parameters (-1 or past the end: last); a parameter of that name is
    // replaced. Recorded.
    void addFormatParameter(const ui::param::def::guitype::Type& type, const QString& value, int index);
    // The same with a whole definition record (what a capture of the parameter kept).
    void addFormatParameter(const TLParameterDef& definition, const QString& value, int index);
    // Removes a format parameter; nothing for a name the dataset does not have. Recorded.
    void removeFormatParameter(const QString& name);
    QString getDatasetParameterName() const { return getKeywordSpecificParameterName(QStringLiteral("DATASET")); }
    // The reader's feature types to read ("FEATURE_TYPES"): parsable-text names joined by spaces,
    // empty for all. When the value is one $(NAME) reference, the list is the user parameter's.
    QString getFeatureTypesToReadParameterName() const
    {
        return getKeywordSpecificParameterName(QStringLiteral("FEATURE_TYPES"));
    }
    // Takes the names out of the feature types to read, where the list lives (the dataset's own
    // value or the user parameter it refers to); recorded. Nothing when the dataset lists none.
    void removeFeatureTypesToRead(const QList<QString>& names);
    // --- the dataset's parameter dialog (datasetmgr_dialog.cpp) ------------------------------
    // The GUI type word that marks a dynamic feature-types-to-read list.
    static const QString kDynamicGuiTypeFeatureTypesToRead;
    // A writer that can fan its output out over several datasets: it has the "FANOUT_GROUP" and
    // "FANOUT_EXPRESSION" parameters.
    bool supportsDatasetFanout() const;
    // Whether the writer fans out: it supports fan-out and has an expression to fan out by.
    bool fanoutMode() const;
    // Whether the dataset is read from or written into a zip archive (its dataset names a ".zip" file).
    bool zipMode() const;
    // The connection parameters the dataset carries itself ("<KEYWORD>_HOST", ...: those the format's
    // CONNECTION_PARAMETERS names, under the dataset's own names or with the format's "_IN_"/"_OUT_"
    // prefix that embedding a named connection gives them), in the dataset's order.
    QStringList embeddedConnectionParameters() const;
    // The dataset's connection as three texts: its format, its dataset (fully unpacked) and its
    // embedded connection parameters as "NAME value" pairs (names without the keyword's prefix, values
    // as stored, parsable-text encoded) joined by blanks; password parameters are left out.
    void getConnectionParameters(QString& format, QString& dataset, QString& connection) const;
    // Whether datasets of the format have a coordinate system: vector, raster and database formats,
    // unless the format's COORDINATE_SYSTEM information says otherwise.
    static bool formatSupportsCoordinateSystem(const QString& format);
    // Whether one of the dataset's own parameters is a coordinate-system parameter.
    bool formatParametersIncludeCoordinateSystem() const;
    // The value of the dataset's "<KEYWORD>_COORDSYS" parameter; empty when it has none.
    QString getCoordinateSystemParameterValue(UnpackLevel level) const;
    void setCoordinateSystemParameterValue(const QString& value);
    // The dialog shows the parameters of the dataset's own keyword and its fanout settings.
    bool isDialogParameter(const QString& name) const override;
    QString helpContext(const QString& name) const override;

    // Feature types to read: the list the user last chose from (kept with the dataset), whether the
    // list is offered as a dynamic one, and the choices of the static list's GUI type.
    QList<QString> modifiedFeatureTypesList() const { return modifiedFeatureTypes_; }
    void saveModifiedFeatureTypesList(const QList<QString>& names, const QSet<QString>& set);
    // The "FEATURE_TYPES" parameter becomes a dynamic list (its GUI type kDynamicGuiTypeFeatureTypesToRead).
    void makeFeatureTypesToReadDynamic();
    // The "FEATURE_TYPES" parameter becomes a fixed list box of the names last saved with
    // saveModifiedFeatureTypesList.
    void makeFeatureTypesToReadStatic();
    // The static list's GUI type: a list box of the encoded names in `choices` ("%"-separated).
    void updateFeatureTypesToReadGuiType(const QString& choices);
    // Brings a dynamic list's choices up to date with the feature types of the workspace.
    // A dataset of a format with coordinate systems gets its coordinate-system setting (empty) when it
    // has none; one of a format without them loses an empty one. Recorded.
    void addOrRemoveCoordSysParameter();
    void updateFeatureTypesToRead();

    // A key equal for the same dataset in two workspaces: direction, format and dataset text.
    QString diffComparisonKey() const;
    // `path` relative to `base` when it lies inside it, else `path`.
    static QString relativePathFromAbsolutePath(const QString& path, const QString& base);
    // `path` relative to the folder of the document's workspace file (unchanged when unsaved).
    static QString relativePathFromAbsolutePath(const QString& path, const TLDoc* document);
    // A dataset text whose relative paths were taken from the folder `from`, rewritten to name the same
    // files from the folder `to`: relative where the file lies inside `to`, else absolute. Absolute
    // paths, addresses and texts with references ("$(…)") stay as they are; several files stay a comma
    // text.
    static QString rebasedDataset(const QString& dataset, const QString& from, const QString& to);

    // --- comparison (datasetmgr_compare.cpp) -------------------------------------------------
    // The dataset, fully unpacked, relative to the workspace's folder: equal for the same data
    // read by two workspaces in different folders.
    QString diffDatasetValue() const;
    // The text datasets are sorted by in a comparison: the keyword.
    QString diffOrderText() const { return keyword_; }
    // Comparison state (TLObjProps::DiffType).
    int diffType() const { return diffType_; }
    void setDiffType(int type) { diffType_ = type; }

    // --- format rules (tlmaindoc_formatrules.cpp) ---------------------------------------------
    // Rules a legacy control file gives the dataset beyond its format's (attribute and feature-type
    // name rules, definition-line templates, ...), by rule name; TLMainDoc's setters name them. Saved
    // with the dataset; not recorded (a workspace gets them while it is read).
    const QMap<QString, QString>& formatRules() const { return formatRules_; }
    bool hasFormatRule(const QString& name) const { return formatRules_.contains(name); }
    QString formatRule(const QString& name) const { return formatRules_.value(name); }
    void setFormatRule(const QString& name, const QString& value) { formatRules_.insert(name, value); }

    TLDoc* ownerDocument() const override;
    // A dataset's parameter may choose from the attributes of the dataset's feature types, each name once.
    QList<zqw::AttributeDef> getAttributeDefs(const QString& name) const override;
    QString ownerKey() const override { return QStringLiteral("dataset:") + keyword_; }
    QString ownerLabel() const override;
    // A dataset's parameter opens in the dataset's dialogs (TLEditor::editDatasetMgrParameter).
    bool editParameter(TLEditor& editor, const QString& name) override;

protected:
    void parameterChanged(const QString& name) override;

private:
    TLMainDoc* doc_;
    QString keyword_;
    bool reader_;
    QString format_;
    bool enabled_ = true;
    bool schemaReader_ = false;
    int buildNumber_ = ui::core::kBuildNumber;
    int diffType_ = 0;
    QList<QString> modifiedFeatureTypes_;
    QMap<QString, QString> formatRules_;
};
