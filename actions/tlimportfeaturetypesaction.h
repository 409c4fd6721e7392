// "&Import Feature Types...": adds feature types read from existing data to a reader (reader side) or a
// writer. Driven from the Readers and Writers menus, and programmatically by the dataset read-in of a
// new writer (presets from setValues, the steps collected into the caller's compound, the imported flag
// read back afterwards).
#pragma once

#include "commands/iaddtotoolbaraction.h"
#include "engine/schemaresult.h"
#include "widgets/qzyvabstracttriggeredaction.h"

#include <QSet>
#include <QString>

class TLMainDoc;
class TLRecordNode;
class TLSuperDocCompoundOperation;
class ZYVFormat;

class TLImportFeatureTypesAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    TLImportFeatureTypesAction(bool readerSide, bool prompt, QObject* parent);

    // The source dataset, its format and the target keyword for the next run (empty: ask).
    void setValues(const QString& dataset, const QString& format, const QString& keyword);
    // The compound the next run adds its step to instead of executing it (not owned; null: execute).
    void setCompound(TLSuperDocCompoundOperation* compound) { compound_ = compound; }
    // Whether a run imported at least one feature type.
    bool imported() const { return imported_; }
    bool readerSide() const { return readerSide_; }

    // Enabled when the main document has a dataset of the side, no translation runs and the canvas is
    // editable.
    void updateState() override;

    // The new feature type for one schema result (null when it is not chosen or the model refuses it).
    TLRecordNode* addSingleSchema(const ui::cmd::SchemaResult& result, const QSet<QString>& chosenNames,
                                  const QString& keyword, const QString& sourceFormat) const;
    // The geometry-type text of a new feature type of the target, from the result's geometry.
    QString getGeometryType(TLMainDoc* doc, const QString& keyword, const QString& sourceFormat,
                            const ui::cmd::SchemaResult& result, ui::cmd::GeometryInfo& info,
                            const ZYVFormat* format) const;

public Q_SLOTS:
    void onTriggered() override;

private:
    TLMainDoc* mainDocument() const;

    bool readerSide_;
    bool prompt_;
    QString dataset_;
    QString format_;
    QString keyword_;
    TLSuperDocCompoundOperation* compound_ = nullptr;
    bool imported_ = false;
};
