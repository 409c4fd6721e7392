// What the data viewer shows, kept to be opened again: a working directory, one or more views, each
// listing its datasets (format, dataset, format parameters), and whether the datasets are the viewer's
// own copies to delete when it closes. Saved as JSON by QZYVJsonViewspaceSaver
// (docs/formats/viewspace.md).
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QZYVViewspace
{
public:
    struct Dataset
    {
        QString format;
        QString dataset;
        QStringList parameters;
        bool operator==(const Dataset&) const = default;
    };

    // A new viewspace has no view; addView() makes one and answers its index.
    int addView();
    int viewCount() const { return int(views_.size()); }
    // Adds to the view (views missing up to it are made); a negative index is ignored.
    void addDataset(int view, const QString& format, const QString& dataset, const QStringList& parameters);
    QList<Dataset> datasets(int view) const;
    // Every dataset of every view, a relative dataset resolved against the working directory.
    QStringList datasetPaths() const;

    void setWorkingDirectory(const QString& folder) { workingDirectory_ = folder; }
    QString workingDirectory() const { return workingDirectory_; }
    void setCleanupDatasets(bool cleanup) { cleanupDatasets_ = cleanup; }
    bool cleanupDatasets() const { return cleanupDatasets_; }

    bool operator==(const QZYVViewspace&) const = default;

private:
    QString workingDirectory_;
    QList<QList<Dataset>> views_;
    bool cleanupDatasets_ = false;
};
