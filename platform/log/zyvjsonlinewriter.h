// Appends JSON objects, one per line, to a file in the folder named by ZYV_TEST_RECORD, so that a whole
// program can be checked from outside. Safe to call from any thread; every line is written with a single
// unbuffered write, so lines from several threads (or processes) never interleave.
#pragma once

#include <QJsonObject>
#include <QMutex>
#include <QString>

#include <memory>

class QFile;

class ZYVJsonLineWriter
{
public:
    // fileName is relative to the record folder, for example "log.jsonl".
    explicit ZYVJsonLineWriter(const QString& fileName);
    ~ZYVJsonLineWriter();

    ZYVJsonLineWriter(const ZYVJsonLineWriter&) = delete;
    ZYVJsonLineWriter& operator=(const ZYVJsonLineWriter&) = delete;

    // The record folder (ZYV_TEST_RECORD), empty when recording is off.
    static QString recordDirectory();

    // Whether lines are written at all (the record folder is set).
    static bool isRecording();

    // Writes the object as one line. Returns false when recording is off or the file cannot be written.
    bool append(const QJsonObject& object);

    // Path of the file that lines currently go to; empty when recording is off.
    QString filePath() const;

private:
    bool openFor(const QString& directory);

    QString fileName_;
    mutable QMutex mutex_;
    QString openDirectory_;
    std::unique_ptr<QFile> file_;
};
