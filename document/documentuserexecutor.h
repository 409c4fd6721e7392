// The editor's document executor: writes the workspace into a translation file (beside the workspace
// when its folder allows, else in a new temporary folder), builds the engine's arguments, collects the
// run's statistics and hands a workspace-run command to the translation manager. The translation file,
// and a folder made for the run, go when the manager lets go of the run.
#pragma once

#include "wsmodel/documentexecutor.h"

#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QString>


class DocumentUserExecutor : public DocumentExecutor
{
    Q_OBJECT

public:
    struct RunStatistics
    {
        QSet<QString> transformers;
        QSet<QString> readers;
        QSet<QString> writers;
        int transformerCount = 0;
        int readerFeatureTypeCount = 0;
        int writerFeatureTypeCount = 0;
    };

    struct Environment
    {
        QString directory;
        QString translationFile;
        bool ownsDirectory = false;
    };

    DocumentUserExecutor(TLSuperDoc* superDoc, Context context, QObject* parent = nullptr);

    bool isExecuting() const override { return false; }
    const RunStatistics& statistics() const { return statistics_; }

    void collectStatistics(const QList<TLObject*>& objects);
    Environment makeEnvironment() const;
    QList<QString> makeArguments(const QString& translationFile) const;
    // The statistics as compact JSON with the members in name order.
    static QString buildRunContentJson(const RunStatistics& statistics);

protected:
    int executeImpl(const QList<TLObject*>& objects) override;

private:
    RunStatistics statistics_;
};
