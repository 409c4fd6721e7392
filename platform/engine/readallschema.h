// The engine command that reads the schemas of a dataset without adding it to the workspace: every
// feature type with its attributes, their types and its geometry (ZYVSchemaReader's bounded sample).
// It runs in this process on the dispatcher's command thread, so the GUI thread stays free for the
// progress dialog that waits for it; cancel() stops it between rows.
#pragma once

#include "engine/command.h"
#include "engine/schemaresult.h"

#include <QtCore/QList>
#include <QtCore/QMutex>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <atomic>

namespace ui::cmd {

class ReadAllSchema : public Command
{
    Q_OBJECT

public:
    // retrieveFlags: which parts of the schema to read (1 feature types, 2 attributes, 4 geometry, 8 the
    // schema a feature store keeps for its features).
    explicit ReadAllSchema(int retrieveFlags = 7, QObject* parent = nullptr);

    void setFormatName(const QString& format) { format_ = format; }
    void setDatasetName(const QString& dataset) { dataset_ = dataset; }
    // Directives of the format dialog: RUNTIME_MACROS (format settings, "NAME,value,..."; "_EXTRA_DATASETS"
    // and "_MERGE_SCHEMAS" among them), META_MACROS, METAFILE, COORDSYS, IDLIST.
    void setDirectives(const QStringList& directives) { directives_ = directives; }
    // Parameters of the read ("ZYV_DIRECTION", "SOURCE" or "DESTINATION", ...).
    void setParameters(const QStringList& parameters) { parameters_ = parameters; }
    void setOpenDataset(bool open) { openDataset_ = open; }
    void setKeepReaderAlive(bool keep) { keepReaderAlive_ = keep; }
    // The reader's switches as the cached-schema read sets them. Reads in this process never keep a
    // dataset or reader open past the command, so only the recorded values change.
    void setOpenDatasetEnabled(bool open) { openDataset_ = open; }
    void setKeepReaderAliveEnabled(bool keep) { keepReaderAlive_ = keep; }
    void setKeepDatasetOpenEnabled(bool keep) { keepDatasetOpen_ = keep; }
    void setCacheFeaturesEnabled(bool cache) { cacheFeatures_ = cache; }
    bool openDatasetEnabled() const { return openDataset_; }
    bool keepReaderAliveEnabled() const { return keepReaderAlive_; }
    bool keepDatasetOpenEnabled() const { return keepDatasetOpen_; }
    bool cacheFeaturesEnabled() const { return cacheFeatures_; }
    // An engine function to read through ("@Transform(...)"): the reading format's schema is carried
    // into the named one.
    void setEngineFunction(const QString& function) { engineFunction_ = function; }
    QString engineFunction() const { return engineFunction_; }
    QString formatName() const { return format_; }
    QString datasetName() const { return dataset_; }

    // From any thread: the read stops at its next check and ends with no results.
    void cancel() { cancel_.store(true); }
    bool wasCancelled() const { return cancel_.load(); }

    // After finished(): the schemas read (empty on failure or cancel) and the failure's reason.
    QList<SchemaResult> results() const;
    QString errorMessage() const;

    // The datasets and format settings the directives and dataset text stand for (also for tests).
    QStringList datasets() const;
    QHash<QString, QString> settings() const;
    bool mergeSchemas() const;

Q_SIGNALS:
    // Emitted on the command thread, before finished(), with the schemas read (none on failure or
    // cancel).
    void resultReady(const QList<ui::cmd::SchemaResult>& results);

protected:
    QString execute(Dispatcher& dispatcher, Target target) override;

private:
    int retrieveFlags_ = 7;
    QString format_;
    QString dataset_;
    QStringList directives_;
    QStringList parameters_;
    QString engineFunction_;
    bool openDataset_ = false;
    bool keepReaderAlive_ = false;
    bool keepDatasetOpen_ = false;
    bool cacheFeatures_ = false;
    std::atomic<bool> cancel_{false};
    mutable QMutex resultMutex_;
    QList<SchemaResult> results_;
    QString error_;
};

} // namespace ui::cmd
