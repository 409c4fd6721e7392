// The Set Up and Run prompt: source format and datasets, destination format and dataset, and for a
// batch script the script to write. It is a form dialog (so test mode answers it with "values":
// SOURCE_FORMAT, SOURCE_DATASET, DEST_FORMAT, DEST_DATASET, BATCH_FILE). After acceptance it holds the
// two sides as format prompts and the files the translator made for the run: the control file (the
// generated workspace) and the parameter file (the generation's engine arguments).
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class QWidget;
class QZYVFormatPrompt;

class TranslatePrompt : public QObject
{
    Q_OBJECT

public:
    // mode 1: translation run, 2: batch script.
    TranslatePrompt(int mode, QObject* parent = nullptr);
    ~TranslatePrompt() override;

    int mode() const { return mode_; }
    // The second mode word: 0 for a prompt whose run the translator carries out itself.
    int secondMode() const { return secondMode_; }

    // The formats the prompt offers (those the engine reads and writes).
    static QStringList offeredFormats();
    // The format a dataset's suffix suggests, empty when none.
    static QString formatForDataset(const QString& dataset);

    // Shows the prompt with the source datasets (text as the runner got it: names joined by commas,
    // quoted where needed) and the source format (empty: guessed from the first dataset). True when
    // accepted.
    bool exec(const QString& sourceDatasets, const QString& sourceFormat, QWidget* parent);

    QZYVFormatPrompt* sourcePrompt() const { return source_; }
    QZYVFormatPrompt* destinationPrompt() const { return destination_; }
    QString batchFile() const { return batchFile_; }

    QString controlFile() const { return controlFile_; }
    QString parameterFile() const { return parameterFile_; }
    void setControlFile(const QString& path) { controlFile_ = path; }
    void setParameterFile(const QString& path) { parameterFile_ = path; }

    // Form field names.
    static const QString kSourceFormat;
    static const QString kSourceDataset;
    static const QString kDestFormat;
    static const QString kDestDataset;
    static const QString kBatchFile;

private:
    int mode_;
    int secondMode_ = 0;
    QZYVFormatPrompt* source_;
    QZYVFormatPrompt* destination_;
    QString batchFile_;
    QString controlFile_;
    QString parameterFile_;
};
