/*
 * Writes each object as one compact line to a file opened on demand. The environment variable is
 * read afresh for every line, so the target folder can change while the program runs. One mutex
 * guards the open file and the folder it belongs to.
 */
#include "log/zyvjsonlinewriter.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>

ZYVJsonLineWriter::ZYVJsonLineWriter(const QString& fileName) : fileName_(fileName) { }

ZYVJsonLineWriter::~ZYVJsonLineWriter() = default;

QString ZYVJsonLineWriter::recordDirectory()
{
    return qEnvironmentVariable("ZYV_TEST_RECORD");
}

bool ZYVJsonLineWriter::isRecording()
{
    return !qEnvironmentVariableIsEmpty("ZYV_TEST_RECORD");
}

QString ZYVJsonLineWriter::filePath() const
{
    const QString directory = recordDirectory();
    return directory.isEmpty() ? QString() : QDir(directory).filePath(fileName_);
}

// Call with mutex_ held. openDirectory_ is set only after a successful open, so a failure leaves
// both members empty and the next line tries again.
bool ZYVJsonLineWriter::openFor(const QString& directory)
{
    // The file is looked for on every line: a test may remove it between cases.
    if (file_ && file_->isOpen() && openDirectory_ == directory && QFile::exists(file_->fileName()))
        return true;
    file_.reset();
    openDirectory_.clear();
    if (!QDir().mkpath(directory))
        return false;
    auto file = std::make_unique<QFile>(QDir(directory).filePath(fileName_));
    if (!file->open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        return false;
    file->setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    file_ = std::move(file);
    openDirectory_ = directory;
    return true;
}

bool ZYVJsonLineWriter::append(const QJsonObject& object)
{
    const QString directory = recordDirectory();
    if (directory.isEmpty())
        return false;
    QByteArray line = QJsonDocument(object).toJson(QJsonDocument::Compact);
    line.append('\n');

    QMutexLocker lock(&mutex_);
    if (!openFor(directory))
        return false;
    // A short write counts as a failure too: {"level":2} with its newline must report 12 bytes.
    return file_->write(line) == line.size();
}
