/*
 * Runs the engine as a child process, one run at a time, and reports through signals. A plain run
 * goes from run through startEngine to onFinished and finishRun. A prompted run first has the
 * engine generate a workspace, then afterGeneration either starts a second process to translate
 * with it or writes a batch script. phase_ tells onFinished which step has ended, and the run
 * folder holds the temporary files until the whole run is over.
 */
#include "prompter/qzyvtranslator.h"

#include "log/qzyvlogmanager.h"
#include "prompter/qzyvformatprompt.h"
#include "prompter/translateprompt.h"
#include "toolkit/atomicfile.h"
#include "toolkit/tempfiles.h"
#include "toolkit/zyvhome.h"
#include "toolkit/zyvparameterfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

QZYVTranslator::QZYVTranslator(QObject* parent) : QObject(parent) { }

QZYVTranslator::~QZYVTranslator()
{
    // The signals are cut before the kill, so that the end of the process does not call onFinished
    // on an object being destroyed. The wait is limited to two seconds.
    if (process_) {
        process_->disconnect(this);
        process_->kill();
        process_->waitForFinished(2000);
    }
}

QString QZYVTranslator::program() const
{
    return program_.isEmpty() ? vxk::zyvEngineExecutable() : program_;
}

bool QZYVTranslator::isRunning() const
{
    return phase_ != Phase::Idle;
}

bool QZYVTranslator::makeRunFolder()
{
    const QString base = vxk::zyvTempDir();
    runFolder_ = std::make_unique<QTemporaryDir>(QDir(base).filePath(QStringLiteral("hastrel-XXXXXX")));
    if (!runFolder_->isValid()) {
        runFolder_.reset();
        Q_EMIT fileError(TempFileCreateError, base);
        return false;
    }
    // With saveTempFiles set, the folder stays on disk when runFolder_ is reset; otherwise the
    // reset deletes it with its contents.
    runFolder_->setAutoRemove(!saveTempFiles);
    return true;
}

QString QZYVTranslator::makeParameterFile()
{
    // The exception of tempFile ends here: callers get an fileError signal and an empty string to
    // test for.
    try {
        return vxk::tempFile(runFolder_->path(), QStringLiteral("tl-param_XXXXXX"), QString());
    } catch (...) {
        Q_EMIT fileError(TempFileCreateError, runFolder_->path());
        return QString();
    }
}

bool QZYVTranslator::startEngine(const QStringList& arguments, const QString& givenParameterFile,
                                 const QString& workingDirectory)
{
    // Needs a valid run folder. False means no process was created and an error was already
    // signalled; true means that the start was requested, and a failure to launch still arrives
    // later through onFinished.
    const QString parameterFile = givenParameterFile.isEmpty() ? makeParameterFile() : givenParameterFile;
    if (parameterFile.isEmpty())
        return false;
    // The runner's workspaces are the user's own files: the engine must not delete them after loading.
    if (!ZYVParameterFile::write(parameterFile, arguments, false)) {
        Q_EMIT fileError(TempFileCreateError, runFolder_->path());
        return false;
    }

    process_ = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ZYV_TEMP"), runFolder_->path());
    process_->setProcessEnvironment(env);
    if (!workingDirectory.isEmpty())
        process_->setWorkingDirectory(workingDirectory);
    // With merged channels the error output arrives on standard output too, so forwardOutput sees
    // both in one stream.
    process_->setProcessChannelMode(QProcess::MergedChannels);
    connect(process_.get(), &QProcess::readyReadStandardOutput, this, &QZYVTranslator::forwardOutput);
    connect(process_.get(), &QProcess::finished, this, &QZYVTranslator::onFinished);
    connect(process_.get(), &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        // QProcess sends no finished signal when the program cannot start, so the end is reported
        // by hand. Other errors are left out: a crash is followed by finished and would otherwise
        // end the run twice.
        if (error == QProcess::FailedToStart) {
            QZYVLogManager::instance()->logError(tr("Unable to start ZYV Engine"));
            onFinished(-1, QProcess::CrashExit);
        }
    });
    aborted_ = false;
    process_->start(program(), {QStringLiteral("PARAMETER_FILE"), parameterFile});
    return true;
}

void QZYVTranslator::forwardOutput()
{
    if (!process_)
        return;
    pendingOutput_ += process_->readAllStandardOutput();
    qsizetype end;
    // A read can stop in the middle of a line. After "ab\ncd" the line "ab" is logged and "cd"
    // waits for more. Decoding whole lines also keeps a UTF-8 character that was split between two
    // reads intact.
    while ((end = pendingOutput_.indexOf('\n')) >= 0) {
        QString line = QString::fromUtf8(pendingOutput_.left(end));
        pendingOutput_.remove(0, end + 1);
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (logEngineOutput)
            QZYVLogManager::instance()->logInformation(line);
    }
}

void QZYVTranslator::run(const RunParameters& parameters)
{
    // A call during a run is ignored without a signal. The checks up to the run folder report
    // fileError alone; once translationAboutToStart is out, translationDone follows.
    if (isRunning())
        return;
    if (!QFileInfo(parameters.workspace).isFile()) {
        Q_EMIT fileError(FileOpenError, parameters.workspace);
        return;
    }
    if (!makeRunFolder())
        return;
    // The path is made absolute because the engine may start in another working folder,
    // runDirectory.
    QStringList arguments{QFileInfo(parameters.workspace).absoluteFilePath()};
    arguments += parameters.parameters;
    arguments += parameters.extra;
    arguments << QStringLiteral("LOG_TIMINGS") << QStringLiteral("Yes");
    // The phase is set before the signal, so a slot that asks isRunning gets true.
    phase_ = Phase::Translating;
    Q_EMIT translationAboutToStart();
    if (!startEngine(arguments, QString(), parameters.runDirectory))
        finishRun(Failed);
}

void QZYVTranslator::abort()
{
    if (!process_ || phase_ == Phase::Idle)
        return;
    // The flag makes onFinished report Stopped; the run ends there, not here, when the killed
    // process has finished.
    aborted_ = true;
    process_->kill();
}

void QZYVTranslator::onFinished(int exitCode, QProcess::ExitStatus status)
{
    if (process_) {
        // What is still in the pipe is read while process_ is set, and a last line without a line
        // break is logged from what remains.
        forwardOutput();
        if (!pendingOutput_.isEmpty() && logEngineOutput)
            QZYVLogManager::instance()->logInformation(QString::fromUtf8(pendingOutput_));
        pendingOutput_.clear();
        process_->disconnect(this);
        // This can run inside a signal of the process itself, so the object is deleted later by
        // the event loop. process_ is null from here on, which lets the next step create its own.
        process_.release()->deleteLater();
    }
    // An abort outranks the exit code; success needs both a normal exit and code 0.
    const Result result = aborted_ ? Stopped : (status == QProcess::NormalExit && exitCode == 0 ? Succeeded : Failed);
    aborted_ = false;
    if (phase_ == Phase::Generating)
        afterGeneration(result);
    else
        finishRun(result);
}

void QZYVTranslator::releasePrompt()
{
    if (prompt_)
        prompt_->deleteLater();
    prompt_.clear();
}

void QZYVTranslator::finishRun(Result result)
{
    // State and files are cleared before the signal, so a slot may start the next run at once.
    phase_ = Phase::Idle;
    runFolder_.reset();
    releasePrompt();
    Q_EMIT translationDone(result);
}

QStringList QZYVTranslator::generateArguments(const QString& sourceFormat, const QString& destinationFormat,
                                              const QStringList& datasets, const QString& workspace,
                                              const QString& destination)
{
    // The first dataset appears twice, once in its fixed place and once as "+DATASET": for a and b
    // the list ends in "+DATASET a +DATASET b". An empty list gives an empty string in the fixed
    // place.
    QStringList arguments{QStringLiteral("GENERATE"), sourceFormat, destinationFormat, datasets.value(0), workspace,
                          QStringLiteral("DestDataset"), destination};
    for (const QString& dataset : datasets)
        arguments << QStringLiteral("+DATASET") << dataset;
    return arguments;
}

QString QZYVTranslator::shellQuote(const QString& text)
{
    QString quoted = text;
    // Nothing can be escaped inside single quotes in sh, so each quote closes the string, adds an
    // escaped quote and opens it again: it's becomes 'it'\''s'.
    quoted.replace(QLatin1Char('\''), QStringLiteral("'\\''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

QByteArray QZYVTranslator::batchScript(const QString& engine, const QString& workspace, const QStringList& datasets,
                                       const QString& destination)
{
    QString script = QStringLiteral("#!/bin/sh\n# Translations set up in ZYV Hastrel: one run of the workspace per dataset.\nset -e\n");
    for (const QString& dataset : datasets) {
        // A path that begins with "-" would read as an option: it goes over as an absolute path.
        const QString absolute = dataset.startsWith(QLatin1Char('-')) ? QFileInfo(dataset).absoluteFilePath() : dataset;
        // "set -e" above makes the script stop at the first dataset whose run fails.
        script += QStringLiteral("%1 %2 SourceDataset %3 DestDataset %4\n")
                      .arg(shellQuote(engine), shellQuote(workspace), shellQuote(absolute), shellQuote(destination));
    }
    return script.toUtf8();
}

void QZYVTranslator::translateWithPrompt(TranslationPromptMode mode, bool showPrompt, const QString& sourceFormat,
                                         const QString& sourceDatasets, const QStringList& macros, const QString& text1,
                                         const QString& text2, QWidget* parent,
                                         const QHash<QString, QList<QString>>& listMap, const QHash<QString, QString>& map)
{
    Q_UNUSED(showPrompt);
    Q_UNUSED(macros);
    Q_UNUSED(text1);
    Q_UNUSED(text2);
    Q_UNUSED(listMap);
    Q_UNUSED(map);
    if (isRunning())
        return;
    auto* prompt = new TranslatePrompt(mode, this);
    // A cancelled prompt ends here without a signal, and the prompt is deleted.
    if (!prompt->exec(sourceDatasets, sourceFormat, parent)) {
        prompt->deleteLater();
        return;
    }
    // The engine runs elsewhere: relative names are taken from this program's working folder now.
    datasets_.clear();
    for (const QString& dataset : prompt->sourcePrompt()->datasetList())
        datasets_.append(QFileInfo(dataset).absoluteFilePath());
    destination_ = prompt->destinationPrompt()->datasets();
    // An empty destination is left empty, since making it absolute would turn it into the working
    // folder.
    if (!destination_.isEmpty())
        destination_ = QFileInfo(destination_).absoluteFilePath();
    // Mode 2 produces a script instead of a translation, so it needs a file to write and reports
    // through batchFileCreationDone.
    if (mode == 2 && prompt->batchFile().isEmpty()) {
        prompt->deleteLater();
        Q_EMIT batchFileCreationDone(Failed);
        return;
    }
    if (!makeRunFolder()) {
        prompt->deleteLater();
        return;
    }
    prompt_ = prompt;
    if (mode == 2) {
        // The script's workspace lives beside the script, for as long as the script is kept.
        const QFileInfo script(prompt->batchFile());
        // completeBaseName drops the last suffix alone: "load.v2.sh" gives "load.v2.zqw" in the
        // same folder.
        generatedWorkspace_ = script.absolutePath() + QLatin1Char('/') + script.completeBaseName() + QStringLiteral(".zqw");
    } else {
        generatedWorkspace_ = QDir(runFolder_->path()).filePath(QStringLiteral("translation.zqw"));
    }
    // Both files are set on the prompt before promptAccepted, so its slots can read them.
    prompt->setControlFile(generatedWorkspace_);
    const QString parameterFile = makeParameterFile();
    if (parameterFile.isEmpty()) {
        runFolder_.reset();
        prompt->deleteLater();
        return;
    }
    prompt->setParameterFile(parameterFile);
    Q_EMIT promptAccepted(prompt);

    phase_ = Phase::Generating;
    Q_EMIT generationAboutToStart();
    const QStringList arguments = generateArguments(prompt->sourcePrompt()->format(), prompt->destinationPrompt()->format(),
                                                    datasets_, generatedWorkspace_, destination_);
    if (!startEngine(arguments, parameterFile, QString()))
        afterGeneration(Failed);
}

void QZYVTranslator::afterGeneration(Result result)
{
    // Without a prompt the generation is treated as one to be translated, which keeps prompt_ from
    // being used in the script branch.
    const int mode = prompt_ ? prompt_->mode() : 1;
    phase_ = Phase::Idle;
    Q_EMIT generationDone(result);
    if (mode == 2) {
        Result written = result;
        if (result == Succeeded) {
            // The script is written after a successful generation, as it names the generated
            // workspace. Its permissions let the owner read, write and run it and give others
            // nothing.
            const bool saved = vxk::AtomicFile::writeFile(
                prompt_->batchFile(), batchScript(program(), generatedWorkspace_, datasets_, destination_), nullptr,
                QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
            written = saved ? Succeeded : Failed;
        }
        // The prompt is released after its batchFile was read, and before the signal that ends the
        // run.
        runFolder_.reset();
        releasePrompt();
        Q_EMIT batchFileCreationDone(written);
        return;
    }
    if (result != Succeeded) {
        // The translation never starts: it ends with the generation's result.
        phase_ = Phase::Translating;
        Q_EMIT translationAboutToStart();
        finishRun(result);
        return;
    }
    QStringList parameters{QStringLiteral("DestDataset"), destination_};
    // A single dataset is named as the source. With several, none is named here; the generation
    // was given the full list as "+DATASET".
    if (datasets_.size() == 1)
        parameters << QStringLiteral("SourceDataset") << datasets_.first();
    QStringList arguments{generatedWorkspace_};
    arguments += parameters;
    arguments << QStringLiteral("LOG_TIMINGS") << QStringLiteral("Yes");
    phase_ = Phase::Translating;
    Q_EMIT translationAboutToStart();
    // The empty name makes startEngine create a second parameter file in the same run folder,
    // which was kept because the generated workspace lies in it.
    if (!startEngine(arguments, QString(), QDir::currentPath()))
        finishRun(Failed);
}

#include "moc_qzyvtranslator.cpp"
