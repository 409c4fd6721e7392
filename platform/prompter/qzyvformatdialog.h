// Chooses the format and dataset of a new reader or writer, with its coordinate system, the settings
// the format asks for (its reader or writer definition lines) and, for writers, how the schema is
// defined. Choosing another format shows that format's settings. The answers come back as the
// dialog's runtime macros (the settings, "NAME,value,…"), meta macros (the same under
// "Source<FORMAT>_" or "Dest<FORMAT>_"), the dataset and the coordinate system.
#pragma once

#include "prompter/qzyvquerydialog.h"

#include <QHash>
#include <QString>
#include <QStringList>

class QZYVFormatDialog : public QZYVQueryDialog
{
    Q_OBJECT
public:
    // Parameters of the dialog's own fields.
    static const QString kFormatParameter;
    static const QString kDatasetParameter;
    static const QString kCoordSysParameter;
    // The writer's schema choice: the parameter and its values.
    static const QString kSchemaChoiceParameter;
    static const QString kSchemaChoiceAutomatic;
    static const QString kSchemaChoiceManual;
    static const QString kSchemaChoiceDynamic;
    static const QString kSchemaChoiceImport;
    static const QString kSchemaChoiceCopyFromReader;
    static const QString kSchemaChoiceIgnoreCannedSchema;

    // destination: a writer. forceFormat: the only format offered (empty: every format of the side).
    // runtimeMacros: settings to start from ("NAME,value,…").
    QZYVFormatDialog(bool destination, const QString& format, const QString& dataset, const QString& title,
                     const QString& forceFormat, const QString& runtimeMacros, const QString& coordsys,
                     QWidget* parent);

    QString format() const;
    QString dataset() const;
    QString coordsys() const;
    QString runtimeMacros() const;
    QString metaMacros() const;
    // The format settings the dialog shows now, by name.
    QStringList settingNames() const { return settingNames_; }

    void applyScriptedValues(const QVariantMap& values) override;

    // The formats offered for a side, by name.
    static QStringList formatsFor(bool destination);

private:
    void showFormat(const QString& format, const QHash<QString, QString>& keep);

    bool destination_ = false;
    QString title_;
    QString forceFormat_;
    QStringList settingNames_;
    QString shownFormat_;
};

// Runs the format dialog. Accepted (answers 1): format, chosen dataset, coordinate system, runtime and meta
// macros are the answers; metafile receives the format and idList stays empty (feature types are chosen
// after the read). Cancelled: 0, everything as it was.
int showFormatsDialog(QString& format, const QString& dataset, const QString& title, const QString& formatAgain,
                      QString& metafile, QString& chosenDataset, QString& coordsys, QString& runtimeMacros,
                      QString& metaMacros, QString& idList, const QString& forceFormat, long parentWindow,
                      bool destination, int flags);

// The reader format whose file extensions fit the dataset's (the first file of a comma-separated list);
// empty when none or several formats fit.
QString guessFormatFromDataset(const QString& dataset);

// Takes the attribute out of an exposed-attribute list ("a b c", blank separated); true when it was there.
bool removeAttributeFromExposedList(const QString& attribute, QString& exposed);
