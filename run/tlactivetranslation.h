// The translation the editor is running, whichever engine path runs it: it holds the engine command and
// reports the end by exactly one of success, failure or cancelled.
#pragma once

#include "engine/translation.h"

#include <QtCore/QObject>
#include <QtCore/QSharedPointer>

#include <functional>

class TLActiveTranslation : public QObject
{
    Q_OBJECT

public:
    // The kind of a translation: 0 none, 1 workspace run, 2 workspace generation, 3 dataset read.
    enum TranslationType : int { NoTranslation = 0, WorkspaceRun = 1, WorkspaceGeneration = 2, DatasetRead = 3 };
    Q_ENUM(TranslationType)

    TLActiveTranslation(QSharedPointer<ui::cmd::Translation> translation, QObject* parent);
    ~TLActiveTranslation() override;

    QSharedPointer<ui::cmd::Translation> translation() const { return translation_; }
    TranslationType type() const;

    virtual void start() = 0;
    virtual void cancel() = 0;

    // The engine's log lines into the run log. The engine announces its start as the manager has done
    // already ("Starting translation..."): that line is not written twice.
    static void logEngineLines(const QStringList& lines);
    static const QString kEngineStartLine;

Q_SIGNALS:
    void success();
    void failure(const QString& message, bool unexpectedTermination);
    void cancelled();

private:
    QSharedPointer<ui::cmd::Translation> translation_;
};
