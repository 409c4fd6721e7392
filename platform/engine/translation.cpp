/*
 * Turns the way an engine process ended into signals, and builds the argument lists of the two
 * engine commands. Translation::execute() runs the process through runEngine(), which takes its
 * arguments from the subclass. RunWorkspace also tells ZYVTranslationDispatcher which temporary
 * files belong to it.
 */
#include "engine/translation.h"

#include "engine/zyvenginedispatcher.h"

#include "engine/dispatcher.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

namespace ui::cmd {

QString Translation::execute(Dispatcher&, Target)
{
    QString error;
    // Failure is the starting value, so the four cases that emit failure() leave it alone.
    zyv::v1_1::Status status = zyv::v1_1::Status::Failure;
    switch (runEngine(&error)) {
    case End::Success:
        status = zyv::v1_1::Status::Success;
        Q_EMIT success();
        break;
    case End::Failure:
        Q_EMIT failure(QString(), false);
        break;
    case End::Crashed:
        Q_EMIT failure(QString(), true);
        break;
    case End::NotStarted:
        Q_EMIT failure(error, true);
        break;
    case End::NoParameterFile:
        // Nothing ran: a plain failure, so that whoever waits for the command is released.
        Q_EMIT failure(error, false);
        break;
    case End::Stopped:
        status = zyv::v1_1::Status::Cancelled;
        Q_EMIT cancelled();
        break;
    }
    // Comes after the signal for the end, so a listener here already knows the outcome.
    Q_EMIT commandFinished(status, id());
    return QString::number(int(status));
}

RunWorkspace::RunWorkspace(const QString& workspaceFilePath, const QStringList& runArguments, QObject* parent)
    : Translation(parent), workspaceFilePath_(workspaceFilePath), runArguments_(runArguments)
{
    // The translation file, and the folder made for it in the temporary folder, are this run's.
    ZYVTranslationDispatcher::registerTempFile(workspaceFilePath_);
    // For "/tmp/tl-xlate-1/a" both the file and "/tmp/tl-xlate-1" are registered; the prefix test
    // keeps any other folder out.
    const QFileInfo file(workspaceFilePath_);
    if (file.absoluteDir().dirName().startsWith(QStringLiteral("tl-xlate-")))
        ZYVTranslationDispatcher::registerTempFile(file.absolutePath());
    ZYVTranslationDispatcher::markTempFileInUse(workspaceFilePath_);
}

RunWorkspace::~RunWorkspace()
{
    // Pairs with the mark set in the constructor, so the file counts as in use for as long as the
    // command object lives.
    ZYVTranslationDispatcher::unmarkTempFileInUse(workspaceFilePath_);
}

QStringList RunWorkspace::arguments() const
{
    return QStringList{workspaceFilePath_} + runArguments_;
}

GenerateWorkspace::GenerateWorkspace(QObject* parent) : Translation(parent) { }

QStringList GenerateWorkspace::arguments() const
{
    QStringList out{QStringLiteral("GENERATE")};
    out += directives;
    if (datasetRead != 0)
        out << QStringLiteral("+MODE") << QString::number(datasetRead);
    // A key with several values gives one pair for each of them; the order between keys is not
    // defined.
    for (auto it = settings.cbegin(); it != settings.cend(); ++it)
        out << it.key() << it.value();
    for (const QString& id : ids)
        out << QStringLiteral("+ID") << id;
    for (const QString& dataset : datasets)
        out << QStringLiteral("+DATASET") << dataset;
    return out;
}

} // namespace ui::cmd

#include "moc_translation.cpp"
