// Set-up (arguments, the workspace, the services, the checks before anything is read) and the run order
// (documents, custom transformers, loops, nodes); ZYVEngine itself at the end.
#include "engine/zyvengine_run.h"

#include "catalogue/externaltransformernetwork.h"
#include "catalogue/linkedtransformerlookup.h"
#include "engine/zyvcsvsettings.h"
#include "engine/zyvdatasetio.h"
#include "engine/zyvengineerror.h"
#include "engine/zyvoutputfile.h"
#include "engine/zyvpostgresdataset.h"
#include "engine/zyvtransformerrules.h"
#include "engine/zyvwebdataset.h"
#include "engine/zyvworkspacegenerator.h"
#include "params/guitype.h"
#include "toolkit/parsabletext.h"
#include "toolkit/zyvparameterfile.h"
#include "wsmodel/breakpoint.h"
#include "wsmodel/datasetmgr.h"
#include "wsmodel/globalparametermgr.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlfeatlink.h"
#include "wsmodel/tlfeatport.h"
#include "wsmodel/tlfeaturetype.h"
#include "wsmodel/tlloopnode.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlnetworknode.h"
#include "wsmodel/tlrecordnode.h"
#include "wsmodel/tlsubdoc.h"
#include "wsmodel/tltransformernode.h"
#include "wsmodel/workspaceloader.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QScopeGuard>
#include <QtCore/QThread>
#include <QtCore/QXmlStreamReader>

#include <algorithm>
#include <cstdio>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <map>
#include <tuple>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Names that steer the engine itself. exec moves pairs with these names from the user values to
// engineArgs_, so they are not set as workspace parameters. An argument that setUp or exec looks
// up in engineArgs_ has to be listed here, or the lookup finds it empty.
const QStringList& engineArgumentNames()
{
    static const QStringList names{
        QStringLiteral("LogCountServerName"), QStringLiteral("TRELLAN_LOG_SERVER"), QStringLiteral("LOG_STANDARDOUT"),
        QStringLiteral("LOG_TIMINGS"),        QStringLiteral("CONTROL_SERVER"),     QStringLiteral("DATA_CACHE_DIR"),
        QStringLiteral("INSPECTOR_DIR"),      QStringLiteral("DEBUG_PORT"),         QStringLiteral("DEBUG_TOKEN"),         QStringLiteral("XML_PARAMETER"),
        QStringLiteral("LOG_DEBUG"),          QStringLiteral("LOG_FILENAME"),       QStringLiteral("ZYV_LAUNCH_VIEWER_APP"),
    };
    return names;
}

// Appends features; an empty list takes the other's storage instead of copying every feature.
void appendFeatures(ZYVFeatureList& to, ZYVFeatureList from)
{
    if (to.isEmpty())
        to = std::move(from);
    else
        to += from;
}

} // namespace

// Reads a parameter of the main document, so it needs the workspace loaded: superDoc_ is null
// before loadWorkspace.
QString ZYVEngine::Run::param(const QString& name) const
{
    return superDoc_->mainDocument()->getParameterValue(name, TLParameterOwner::kUnpackDecoded);
}

// The place of a custom transformer's definition among the sub-documents, or -1 for a document
// that is not one of them, such as the main document. The keys under which counts are reported
// begin with it.
int ZYVEngine::Run::subDocIndex(TLDoc* doc) const
{
    const QList<TLSubDoc*> subs = superDoc_->subDocuments();
    for (qsizetype i = 0; i < subs.size(); ++i)
        if (subs.at(i) == doc)
            return int(i);
    return -1;
}

// Relative paths count from baseDir_. An empty path stays empty, because joined with the folder it
// would name the folder itself.
QString ZYVEngine::Run::resolvePath(const QString& path) const
{
    if (path.isEmpty() || QFileInfo(path).isAbsolute())
        return path;
    return QDir(baseDir_).filePath(path);
}

bool ZYVEngine::Run::isPostgres(const DatasetMgr* dataset)
{
    return dataset->getFormatName().compare(QLatin1String("POSTGRES"), Qt::CaseInsensitive) == 0;
}

// A web address has to be told apart before the path is resolved, since resolvePath would take it
// for a relative file name and put the base folder in front.
QString ZYVEngine::Run::datasetLocation(DatasetMgr* dataset) const
{
    const QString value = dataset->dataset(TLParameterOwner::kUnpackDecoded);
    return ZYVWebDataset::isWebAddress(value) ? value.trimmed() : resolvePath(value);
}

// Opens the log file and the channels to the editor before the workspace is touched, so that later
// steps can already log. A log file that cannot be opened is just noted in logFileError_; exec
// throws it inside its try block, where it takes the usual way of a failed run. A count or control
// channel that cannot be reached costs a warning and the run goes on.
void ZYVEngine::Run::setUp()
{
    const QString logFile = engineArgs_.value(QStringLiteral("LOG_FILENAME"));
    if (!logFile.isEmpty()) {
        // Written like the other outputs only where a regular file or nothing is: opened without
        // following a link or waiting on a pipe, and refused unless a regular file was opened.
        const QString path = resolvePath(logFile);
        // O_TRUNC is left out on purpose of the order: the file is emptied further down, once
        // fstat has shown that a regular file was opened.
        const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
        struct stat st;
        if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
            // Copied at once, because the calls that follow can overwrite errno.
            const int error = errno;
            if (fd >= 0)
                ::close(fd);
            try {
                // When this throws, its message is used in place of the system's error text.
                ZYVOutputFile::checkReplaceable(path);
                logFileError_ = QStringLiteral("%1: the log file cannot be written: %2").arg(path, QString::fromLocal8Bit(std::strerror(error)));
            } catch (const ZYVEngineError& e) {
                logFileError_ = e.message();
            }
        } else {
            ::ftruncate(fd, 0);
            ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
            logFile_ = std::make_unique<QFile>();
            // With AutoCloseHandle the QFile owns the descriptor once open has succeeded; when it
            // fails, the descriptor is still ours and has to be closed here.
            if (!logFile_->open(fd, QIODevice::WriteOnly | QIODevice::Text, QFileDevice::AutoCloseHandle)) {
                ::close(fd);
                logFile_.reset();
            }
        }
    }
    if (engineArgs_.value(QStringLiteral("LOG_STANDARDOUT")) == QLatin1String("No")
        && !engineArgs_.value(QStringLiteral("TRELLAN_LOG_SERVER")).isEmpty())
        logSocket_.reset(connectTo(engineArgs_.value(QStringLiteral("TRELLAN_LOG_SERVER"))));
    if (!engineArgs_.value(QStringLiteral("LogCountServerName")).isEmpty()) {
        countSocket_.reset(connectTo(engineArgs_.value(QStringLiteral("LogCountServerName"))));
        if (!countSocket_)
            log(6, QStringLiteral("The feature count channel cannot be reached; the run goes on without counts."));
    }
    if (!engineArgs_.value(QStringLiteral("CONTROL_SERVER")).isEmpty()) {
        controlSocket_.reset(connectTo(engineArgs_.value(QStringLiteral("CONTROL_SERVER"))));
        if (!controlSocket_)
            log(6, QStringLiteral("The control channel cannot be reached; the run cannot be stopped from the editor."));
    }
    // Faults for trying out how a run behaves: crash:5 sets crashAfter_ to 5, slow:200 sets
    // slowMs_ to 200 (held between 0 and 60000), and hold: names a file. The values fail and exit:
    // are handled in exec.
    const QString fault = qEnvironmentVariable("ZYV_ENGINE_FAULT");
    if (fault.startsWith(QLatin1String("crash:")))
        crashAfter_ = fault.mid(6).toLongLong();
    else if (fault.startsWith(QLatin1String("slow:")))
        slowMs_ = std::clamp(fault.mid(5).toInt(), 0, 60000);
    else if (fault.startsWith(QLatin1String("hold:")))
        holdFile_ = fault.mid(5);
}

// Reads the header first, then the workspace, then the objects of a partial run. The order
// matters: the header gives the name under which load errors are shown, and the ids in RUN_OBJECTS
// can be looked up only in loaded documents.
void ZYVEngine::Run::loadWorkspace()
{
    QFile file(workspacePath_);
    if (!file.exists())
        throw ZYVEngineError(workspacePath_, 0, QStringLiteral("the translation file does not exist"));
    const QByteArray data = WorkspaceLoader::readFile(workspacePath_);
    // No data from a file that has a size means that reading failed; a file that really is empty
    // goes on to the loader.
    if (data.isEmpty() && file.size() != 0)
        throw ZYVEngineError(workspacePath_, 0, QStringLiteral("the translation file cannot be read"));
    superDoc_ = std::make_unique<TLSuperDoc>();
    try {
        header_ = ZQWHeader::read(data, workspacePath_);
    } catch (...) {
        // A header that cannot be read counts as an empty one: the run then shows the file's own
        // name and is not a partial run.
        header_ = ZQWHeader();
    }
    // A run from the editor names the workspace as the user knows it, not the run's translation file.
    if (header_.contains(QStringLiteral("RUN_WORKSPACE")))
        shownWorkspace_ = header_.value(QStringLiteral("RUN_WORKSPACE"));
    WorkspaceLoader loader(superDoc_.get(), workspacePath_);
    loader.setAskForPassword(false);
    // The counts go back under the ids the editor that wrote the file knows.
    loader.setKeepFileIds(true);
    if (!loader.loadFile(true, false, -1)) {
        const WorkspaceLoaderException* e = loader.error();
        // An error in the translation file itself is told under the name the user knows; an error
        // in another file keeps the loader's own message.
        if (e && e->file() == workspacePath_ && shownWorkspace_ != workspacePath_)
            throw ZYVEngineError(shownWorkspace_, 0, QStringLiteral("the workspace cannot be run: %1").arg(e->reason()));
        throw ZYVEngineError(QString(), 0, e ? e->message() : QStringLiteral("%1: the translation file cannot be loaded").arg(workspacePath_));
    }
    // Reached after a successful load, so a file that could not be loaded stays on disk.
    if (deleteAfterLoad_)
        QFile::remove(workspacePath_);

    const QStringList pids = header_.value(QStringLiteral("RUN_OBJECTS")).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString& text : pids) {
        const TLObjProps::PersistentID pid = TLObjProps::PersistentID::fromString(text);
        TLObject* found = nullptr;
        // The documents are searched in turn and the first that holds the id ends the search. An
        // id found nowhere costs a warning and is left out of the set.
        for (TLDoc* doc : superDoc_->documents())
            if ((found = doc->objectWithPersistentID(pid)))
                break;
        if (!found)
            log(6, QStringLiteral("The object '%1' to run is not in the workspace.").arg(text));
        else
            runObjects_.insert(found->topLevelObject());
    }
}

// Sets the values for this run on the main document's parameters. It has to run before
// checkRunnable, whose rules and datasets read them. The XML values are set after the command
// line's, so for a name given in both the XML value is the one set last.
void ZYVEngine::Run::applyUserValues()
{
    GlobalParameterMgr* globals = superDoc_->mainDocument()->globalParameterManager();
    for (const auto& [name, value] : std::as_const(userValues_))
        if (globals)
            globals->setParameterValue(name, value, false);
    // Deployment values come as one XML argument: <parameters><parameter name=".." value=".."/>...
    const QString xml = engineArgs_.value(QStringLiteral("XML_PARAMETER"));
    if (!xml.isEmpty() && globals) {
        QXmlStreamReader reader(xml);
        while (!reader.atEnd()) {
            if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == QLatin1String("parameter"))
                globals->setParameterValue(reader.attributes().value(QLatin1String("name")).toString(),
                                           reader.attributes().value(QLatin1String("value")).toString(), false);
        }
        // The reader also ends its loop on broken XML. Values read before the error have been set
        // by then, but the throw ends the run before they are used.
        if (reader.hasError())
            throw ZYVEngineError(QString(), 0, QStringLiteral("the deployment parameters cannot be read: %1").arg(reader.errorString()));
    }
}

// Gives the document that a custom transformer runs, or null for a transformer that a built-in
// rule carries out; checkDocument and runNode choose their branch by this. The transformer's own
// sub-document comes first, then the one named in SUB_DOC_NAME, then a linked definition, which
// may be loaded from its file here.
TLSubDoc* ZYVEngine::Run::definitionOf(TLTransformerNode* transformer) const
{
    if (TLSubDoc* sub = transformer->subDocument())
        return sub;
    // The general form names the custom transformer it runs.
    if (transformer->transformerTypeName() == QLatin1String("SubDocumentTransformer"))
        return superDoc_->subDocument(
            vxk::decodeParsableText(transformer->getParameterValue(QStringLiteral("SUB_DOC_NAME"), TLParameterOwner::kUnpackExpanded)));
    if (transformer->transformerKind() == TLTransformerNode::LinkedCustomTransformer)
        return linkedDefinition(transformer);
    return nullptr;
}

// Loads the definition of a linked transformer into a sub-document of this workspace, or throws
// with the reason. Definitions are kept by name and version, so two instances of the same version
// share one sub-document and two versions get one each. Because of the sharing, an instance's
// published values have to be bound again before each run of the definition.
TLSubDoc* ZYVEngine::Run::linkedDefinition(TLTransformerNode* transformer) const
{
    const QString name = transformer->transformerTypeName();
    const int version = transformer->version();
    const QPair<QString, int> key{name, version};
    if (TLSubDoc* known = linkedDefinitions_.value(key))
        return known;
    // Throws in every case; the code after its calls relies on that when it uses file and wanted
    // without another test.
    const auto refuse = [&](const QString& reason) {
        throw ZYVEngineError(shownWorkspace_, 0,
                             QStringLiteral("Transformer '%1' (%2) cannot run in this engine: %3").arg(transformer->name(), name, reason));
    };
    const std::optional<ui::xform::def::ZqxFile> file = LinkedTransformerLookup::find(name, baseDir_);
    if (!file) {
        QStringList folders = LinkedTransformerLookup::searchFolders(baseDir_);
        for (QString& folder : folders)
            folder = QDir::toNativeSeparators(folder);
        refuse(QStringLiteral("its definition %1.zqx is in none of the folders %2").arg(name, folders.join(QStringLiteral(", "))));
    }
    const ui::xform::def::ZqxFile::Version* wanted = file->version(version);
    if (!wanted || wanted->body.isEmpty()) {
        // The errors met while reading the definition file may explain why the version is absent,
        // so they are added to the message in brackets, with their line where one is known.
        QStringList problems;
        for (const auto& error : file->errors)
            problems.append(error.line > 0 ? QStringLiteral("line %1: %2").arg(error.line).arg(error.message) : error.message);
        refuse(QStringLiteral("its definition %1 holds no version %2%3")
                   .arg(QDir::toNativeSeparators(file->path))
                   .arg(version)
                   .arg(problems.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(problems.join(QStringLiteral("; ")))));
    }
    TLSubDoc* sub = superDoc_->createSubDocument(name);
    try {
        sub->loadDefinition(ExternalTransformerNetwork(*file, version));
    } catch (const vxk::Exception& error) {
        refuse(error.message());
    }
    // The definition's published parameters, with their defaults, are its user parameters.
    if (GlobalParameterMgr* globals = sub->globalParameterManager())
        for (const QString& line : wanted->definitionLines)
            if (const auto value = ui::param::def::guitype::DefaultLine::fromLine(line); value && !value->macro)
                globals->setParameterValue(value->name, value->value, false);
    // Entered after loading and defaults have succeeded, so the cache holds no half-loaded
    // definition.
    linkedDefinitions_.insert(key, sub);
    return sub;
}

// Finds the input or output node that a port name stands for. An exact match wins over one that
// differs in case: with nodes named input and Input, the port Input gets the second although the
// first is met earlier. Without an exact match the first match regardless of case is taken. The
// result is a null string when there is none, and the callers test for that with isNull.
QString ZYVEngine::Run::definitionNode(const TLSubDoc* definition, const QString& port, TLSubDocIONode::IOType side)
{
    QString found;
    for (const TLSubDocIONode* io : definition->subDocNodes()) {
        if (io->ioType() != side)
            continue;
        if (io->name() == port)
            return io->name();
        if (found.isNull() && io->name().compare(port, Qt::CaseInsensitive) == 0)
            found = io->name();
    }
    return found;
}

// Writes the instance's values into the definition's parameters. Instances share the definition,
// so this belongs directly before the definition is checked or run; otherwise it would work with
// the values of the instance before. A parameter the instance does not carry is left as it is.
void ZYVEngine::Run::bindPublishedParameters(TLTransformerNode* instance, TLSubDoc* definition)
{
    GlobalParameterMgr* globals = definition->globalParameterManager();
    if (!globals)
        return;
    for (const QString& name : globals->getParameters(kUserParameter))
        if (instance->hasParameter(name))
            globals->setParameterValue(name, instance->getParameterValue(name, TLParameterOwner::kUnpackExpanded), false);
}

// Builds what a rule gets to know about its transformer. The functions in it hold this Run and the
// transformer by pointer, so the context must not outlive either.
ZYVRuleContext ZYVEngine::Run::contextFor(TLTransformerNode* transformer)
{
    ZYVRuleContext context;
    context.transformerName = transformer->name();
    context.transformerType = transformer->transformerTypeName();
    context.workspaceFile = shownWorkspace_;
    const int version = transformer->version();
    // A parameter the transformer has wins even when its value is empty; the default for this type
    // and version is asked for just when the parameter is missing.
    context.value = [this, transformer, version](const QString& name) -> std::optional<QString> {
        if (transformer->hasParameter(name))
            return transformer->getParameterValue(name, TLParameterOwner::kUnpackExpanded);
        return defaults_.defaultValue(transformer->transformerTypeName(), version, name);
    };
    context.log = [this](int level, const QString& text) { log(level, text); };
    context.services = &services_;
    return context;
}

// Fills in what rules may ask of the run. Both baseDir_ and superDoc_ must be set by then, and the
// functions work on this Run's own state.
void ZYVEngine::Run::setUpServices()
{
    services_.workspaceFolder = baseDir_;
    services_.inspected = &inspected_;
    // The depth comes from the parent engine's environment; without the variable it is 0, the
    // outermost run.
    services_.runDepth = qEnvironmentVariableIntValue("ZYV_RUN_DEPTH");
    // Published parameters are looked up before the main document's own ones of the same name; an
    // unknown name gives nothing, which a rule can tell apart from an empty value.
    services_.workspaceParameter = [this](const QString& name) -> std::optional<QString> {
        TLMainDoc* main = superDoc_->mainDocument();
        if (GlobalParameterMgr* globals = main->globalParameterManager(); globals && globals->hasParameter(name))
            return globals->getParameterValue(name, TLParameterOwner::kUnpackDecoded);
        if (main->hasParameter(name))
            return main->getParameterValue(name, TLParameterOwner::kUnpackDecoded);
        return std::nullopt;
    };
    // Writes that rules hand over are gathered here instead of being carried out at once.
    services_.writeLater = [this](ZYVPendingWrite write) { pendingWrites_.append(std::move(write)); };
    services_.runWorkspace = [this](const QString& workspace, const QStringList& arguments, bool waitForIt,
                                    const QString& prefix) { return runChildEngine(workspace, arguments, waitForIt, prefix); };
    // Sleeps in pieces of at most 20 ms with a look at the control channel between them, so that a
    // stop from the editor also ends a long wait. The lower bound of 0 matters: time may run out
    // between the loop's test and the subtraction, and a negative number turned into ulong would
    // be a huge sleep.
    services_.wait = [this](qint64 ms) {
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < ms) {
            pollControl();
            QThread::msleep(ulong(std::clamp<qint64>(ms - waited.elapsed(), 0, 20)));
        }
    };
}

// Runs another workspace in a process of its own. Without waiting, the result says just whether
// the process started. With waiting, the child's lines go into this run's log under the prefix,
// and the result carries the exit code and, for a failed run, the reason.
ZYVChildRun ZYVEngine::Run::runChildEngine(const QString& workspace, const QStringList& arguments, bool waitForIt,
                                           const QString& prefix)
{
    ZYVChildRun result;
    // The child is this engine again, one level deeper, without the faults injected into this run.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("ZYV_RUN_DEPTH"), QString::number(services_.runDepth + 1));
    environment.remove(QStringLiteral("ZYV_ENGINE_FAULT"));
    environment.remove(QStringLiteral("ZYV_ENGINE_NOW"));
    QProcess child;
    child.setProgram(QCoreApplication::applicationFilePath());
    child.setArguments(QStringList{workspace} + arguments);
    child.setProcessEnvironment(environment);
    // The child works in the folder of its own workspace, not in the one this run was given.
    child.setWorkingDirectory(QFileInfo(workspace).absolutePath());
    if (!waitForIt) {
        child.setStandardOutputFile(QProcess::nullDevice());
        child.setStandardErrorFile(QProcess::nullDevice());
        result.started = child.startDetached();
        if (!result.started)
            result.failure = QStringLiteral("the engine for '%1' cannot be started").arg(workspace);
        return result;
    }
    // Standard output and error come as one stream, so lines from both are passed on.
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start();
    if (!child.waitForStarted(10000)) {
        result.failure = QStringLiteral("the engine for '%1' cannot be started: %2").arg(workspace, child.errorString());
        return result;
    }
    result.started = true;
    QByteArray pending;
    QString previous;
    // Logs the complete lines in pending and keeps the rest for the next call: from "abc\nde" it
    // logs abc and keeps de. With all set, the unfinished end counts as a line too. Text is
    // decoded a line at a time, so a UTF-8 character split between two reads is put together
    // first.
    const auto passOn = [&](bool all) {
        qsizetype end;
        while ((end = pending.indexOf('\n')) >= 0 || (all && !pending.isEmpty())) {
            const QString line = QString::fromUtf8(end < 0 ? pending : pending.left(end)).trimmed();
            pending.remove(0, end < 0 ? pending.size() : end + 1);
            if (line.isEmpty())
                continue;
            log(4, prefix + line);
            // The child's reason is the line before its end.
            if (line == QLatin1String("Translation FAILED.") && result.failure.isEmpty())
                result.failure = previous;
            previous = line;
        }
    };
    for (;;) {
        // The order is wait, read, pass on: when the child has finished, the read after it still
        // collects its last output, and passOn(true) logs a last line without a line break. The 50
        // ms also set how soon a stop request is seen.
        const bool finished = child.waitForFinished(50);
        pending += child.readAll();
        passOn(finished);
        if (finished)
            break;
        // A stop request arrives as an exception. The child is ended before it is passed on, so
        // that it does not keep working for a run that has stopped.
        try {
            pollControl();
        } catch (...) {
            child.kill();
            child.waitForFinished(5000);
            throw;
        }
    }
    // After a crash there is no usable exit code, so -1 is given, and the message replaces a
    // reason found in the log.
    if (child.exitStatus() != QProcess::NormalExit) {
        result.exitCode = -1;
        result.failure = QStringLiteral("the engine for '%1' stopped abnormally").arg(workspace);
    } else {
        result.exitCode = child.exitCode();
    }
    return result;
}

// Refuses a workspace this engine cannot run before a feature is read or a destination written:
// first the transformers, then the datasets. Problems come out as exceptions.
void ZYVEngine::Run::checkRunnable()
{
    QSet<TLDoc*> checked;
    checkDocument(superDoc_->primaryDocument(), true, checked);
    checkDatasets();
}

void ZYVEngine::Run::checkDocument(TLDoc* doc, bool topLevel, QSet<TLDoc*>& checked)
{
    // Entered before the nodes are looked at, so a definition that is met again further down is
    // not descended into a second time.
    checked.insert(doc);
    for (TLNetworkNode* node : doc->getAllNetworkNodes()) {
        auto* transformer = dynamic_cast<TLTransformerNode*>(node);
        // Disabled nodes are not checked, nor are nodes outside a partial run. The second test
        // applies to the top level; inside a definition the enabled transformers are checked.
        if (!transformer || !node->isEnabled() || (topLevel && !inRun(node)))
            continue;
        if (TLSubDoc* sub = definitionOf(transformer)) {
            // A custom transformer runs its definition inline: what it holds is checked once, with the
            // published values of the first instance.
            if (!checked.contains(sub)) {
                bindPublishedParameters(transformer, sub);
                checkDocument(sub, false, checked);
            }
            continue;
        }
        ZYVRuleContext context = contextFor(transformer);
        // A transformer of this type gets here when definitionOf found nothing for it. Asked
        // before hasRule, so that the message speaks of the missing definition and not of the
        // rule.
        if (context.transformerType == QLatin1String("SubDocumentTransformer"))
            context.refuse(QStringLiteral("it names no custom transformer of the workspace"));
        if (!ZYVTransformerRules::hasRule(context.transformerType))
            context.refuse();
        // The rule reads its parameters with no features: values it cannot use fail the run now.
        context.dryRun = true;
        QStringList inputNames;
        for (TLFeatPort* p : node->inputs())
            inputNames.append(p->featureType() ? p->featureType()->name() : QString());
        QStringList outputNames;
        for (TLFeatPort* p : node->outputs())
            outputNames.append(p->featureType() ? p->featureType()->name() : QString());
        // The port names are the real ones although the input list is empty, so a rule can look up
        // its ports as in a run.
        ZYVRuleIO io({}, inputNames, outputNames);
        ZYVTransformerRules::run(context.transformerType, io, context);
    }
}

// Checks the datasets of the readers and writers that take part in the run. A web address, a
// PostgreSQL database and a file have different checks, so the first two leave the loop's turn
// early.
void ZYVEngine::Run::checkDatasets()
{
    TLMainDoc* main = superDoc_->mainDocument();
    // When all reading or writing is redirected, the datasets named in the workspace are not used
    // on that side, and problems with them must not stop the run.
    const bool sourceRedirected = param(QStringLiteral("SOURCE")) == QLatin1String("KDQ");
    const QString destination = param(QStringLiteral("DESTINATION"));
    const bool destinationRedirected = destination == QLatin1String("KDQ") || destination == QLatin1String("NULL")
                                       || destination == QLatin1String("VISUALIZER");
    for (TLRecordNode* record : main->recordNodes()) {
        if (!record->isEnabled() || !inRun(record))
            continue;
        const bool reader = record->isSourceNode();
        if (reader ? sourceRedirected : destinationRedirected)
            continue;
        DatasetMgr* dataset = main->datasetMgr(record->keyword());
        if (!dataset || !dataset->isEnabled())
            continue;
        const QString path = datasetLocation(dataset);
        if (ZYVWebDataset::isWebAddress(path)) {
            // Read from the web with the dataset's web connection: a writer, another format, or a
            // connection that gives no usable token stops the run before it starts.
            const QString what = QStringLiteral("%1 '%2' (%3)").arg(reader ? QStringLiteral("Reader") : QStringLiteral("Writer"),
                                                                   record->keyword(), dataset->getFormatName());
            // Asked with an empty path, so that the format name decides and not the ending of the
            // address.
            const QString web = ZYVDatasetIO::formatFor(dataset->getFormatName(), QString());
            if (!reader || (web != QLatin1String("GEOJSON") && web != QLatin1String("JSON")))
                throw ZYVEngineError(shownWorkspace_, 0,
                                     QStringLiteral("%1 cannot run in this engine with a web address: it reads GeoJSON and JSON from the web")
                                         .arg(what));
            if (!ZYVWebDataset::isAllowedAddress(QUrl(path)))
                throw ZYVEngineError(shownWorkspace_, 0,
                                     QStringLiteral("%1 cannot read %2: only https addresses, or http on this computer, are read")
                                         .arg(what, ZYVWebDataset::displayAddress(QUrl(path))));
            try {
                // Called for what it throws; the token itself is not kept. The error is thrown
                // again with the reader's name and the shown workspace, without which the user
                // could not tell which reader is meant.
                ZYVWebDataset::tokenOf(*dataset);
            } catch (const ZYVEngineError& e) {
                throw ZYVEngineError(shownWorkspace_, 0, QStringLiteral("%1: %2").arg(what, e.message()));
            }
            continue;
        }
        if (isPostgres(dataset)) {
            // A database the connection leads to: a connection that is not stored, or whose password
            // does not open, stops the run before it starts.
            try {
                ZYVPostgresDataset::connectionOf(*dataset);
            } catch (const ZYVEngineError& e) {
                throw ZYVEngineError(shownWorkspace_, 0,
                                     QStringLiteral("%1 '%2' (%3): %4")
                                         .arg(reader ? QStringLiteral("Reader") : QStringLiteral("Writer"), record->keyword(),
                                              dataset->getFormatName(), e.message()));
            }
            continue;
        }
        // Unlike the web case, the path is given too and can take part in finding the format.
        const QString format = ZYVDatasetIO::formatFor(dataset->getFormatName(), path);
        if (format.isEmpty())
            throw ZYVEngineError(shownWorkspace_, 0,
                                 QStringLiteral("%1 '%2' (%3) cannot run in this engine")
                                     .arg(reader ? QStringLiteral("Reader") : QStringLiteral("Writer"), record->keyword(),
                                          dataset->getFormatName()));
        // Settings the reading or writing cannot use (an encoding it does not know) refuse the run too.
        const QHash<QString, QString> settings = datasetSettings(dataset);
        // The parsed settings are dropped here; the calls are made for the error they raise.
        if (format == QLatin1String("CSV"))
            ZYVCsvSettings::from(settings, reader, path);
        else if (format == QLatin1String("GEOJSON") && reader)
            ZYVCsvSettings::encodingFrom(settings.value(QStringLiteral("ENCODING")), path);
    }
}

// Tells whether features pass along a link in the normal order: the link and both its nodes are
// enabled. Links into a loopback port are left out, because they lead backwards and would make
// runOrder see a cycle; iterateLoop reads them itself.
bool ZYVEngine::Run::isRunLink(TLFeatLink* link) const
{
    if (!link || !link->isEnabled() || !link->fromPort() || !link->toPort() || link->toPort()->isLoopbackPort())
        return false;
    TLNode* from = link->fromPort()->parentNode();
    TLNode* to = link->toPort()->parentNode();
    return from && to && from->isEnabled() && to->isEnabled();
}

// Without chosen objects the whole workspace runs. The choice concerns nodes of the primary
// document, so a node inside a definition counts as in the run whenever its instance runs.
bool ZYVEngine::Run::inRun(TLNetworkNode* node) const
{
    return runObjects_.isEmpty() || node->document() != superDoc_->primaryDocument() || runObjects_.contains(node);
}

// Sorts the enabled nodes so that a node comes after the nodes feeding it: it starts with the
// nodes nothing feeds and releases a node when its last feeding link is done. Among nodes that are
// ready at the same time the rank and then the id decide, which makes the order the same from run
// to run.
QList<TLNetworkNode*> ZYVEngine::Run::runOrder(TLDoc* doc) const
{
    QList<TLNetworkNode*> nodes;
    for (TLNetworkNode* n : doc->getAllNetworkNodes())
        if (n->isEnabled())
            nodes.append(n);
    QHash<TLNetworkNode*, int> indegree;
    for (TLNetworkNode* n : std::as_const(nodes))
        indegree.insert(n, 0);
    QHash<TLNetworkNode*, QList<TLNetworkNode*>> next;
    for (TLFeatLink* link : doc->featureLinks()) {
        if (!isRunLink(link))
            continue;
        auto* from = dynamic_cast<TLNetworkNode*>(link->fromPort()->parentNode());
        auto* to = dynamic_cast<TLNetworkNode*>(link->toPort()->parentNode());
        if (!from || !to || !indegree.contains(from) || !indegree.contains(to))
            continue;
        // Two links between the same nodes are entered twice here and counted twice in indegree,
        // so the count still comes down to 0 exactly.
        next[from].append(to);
        ++indegree[to];
    }
    // Of the nodes ready to run, the creators that run before the readers and what they feed go first,
    // in the document's creator runtime order; then the others by id; last the creators that run after
    // the readers and what they feed. A node goes with the earliest of the nodes feeding it.
    using Rank = std::pair<int, int>; // group, place in the creator order
    // Creators start with group 0 or, when they run after the readers, 2; a node without an entry
    // counts as group 1, place 0.
    QHash<TLNetworkNode*, Rank> rank;
    int place = 0;
    for (TLTransformerNode* t : doc->orderedTransformerNodes())
        if (t->isCreator())
            rank.insert(t, Rank{t->runsAfterReaders() ? 2 : 0, place++});
    using ReadyKey = std::tuple<int, int, TLObjectID>;
    const auto readyKey = [&rank](TLNetworkNode* n) {
        const Rank r = rank.value(n, Rank{1, 0});
        return ReadyKey{r.first, r.second, n->id()};
    };
    // Sorted by key, so the first entry is the next node to run. The id at the end of the key
    // keeps nodes of equal rank apart.
    std::map<ReadyKey, TLNetworkNode*> ready;
    for (TLNetworkNode* n : std::as_const(nodes))
        if (indegree.value(n) == 0)
            ready.emplace(readyKey(n), n);
    QList<TLNetworkNode*> order;
    while (!ready.empty()) {
        // Copied, not bound by reference, because the entry is erased on the next line.
        const auto [key, n] = *ready.begin();
        ready.erase(ready.begin());
        order.append(n);
        const Rank from{std::get<0>(key), std::get<1>(key)};
        // The rank is handed on before the node can become ready, so its key takes all its feeders
        // into account. A node fed by a reader (1,0) and by a late creator (2,3) ends with (1,0),
        // but still waits for both.
        for (TLNetworkNode* m : next.value(n)) {
            const auto it = rank.find(m);
            if (it == rank.end())
                rank.insert(m, from);
            else if (from < it.value())
                it.value() = from;
            if (--indegree[m] == 0)
                ready.emplace(readyKey(m), m);
        }
    }
    // Nodes on a cycle, and those behind it, never come down to 0 and are missing from the order.
    if (order.size() != nodes.size())
        throw ZYVEngineError(QString(), 0, QStringLiteral("the workspace's links form a cycle in '%1'").arg(doc->title()));
    return order;
}

// Gathers the features waiting for one input port, link by link. Where they come from depends on
// the run: the link's own store while streaming, the cache of a node outside a partial run, or the
// features kept for the port at the other end.
ZYVFeatureList ZYVEngine::Run::inputOf(TLNetworkNode* node, TLFeatPort* port, bool topLevel)
{
    ZYVFeatureList input;
    for (TLFeatLink* link : port->connectedFeatureLinks(true)) {
        if (!isRunLink(link) || link->toPort() != port)
            continue;
        TLFeatPort* from = link->fromPort();
        auto* fromNode = dynamic_cast<TLNetworkNode*>(from->parentNode());
        // While a loop iterates, links from outside the loop give nothing: their features went in
        // with the first iteration and would otherwise go through again. What comes back arrives
        // by the loop's own loopback ports.
        if (iterating_ && !iterating_->members.contains(fromNode)
            && !(from->isLoopbackPort() && from->parentNode() == iterating_->loop))
            continue;
        ZYVFeatureList features;
        if (streaming_ && topLevel)
            features = flows_[node].held.take(link); // what reached it while the run streamed
        else if (topLevel && fromNode && !inRun(fromNode)) {
            // The node at the other end does not run in a partial run, so its features are those
            // an earlier run stored.
            features = cachedFeatures(from);
            // Features taken from a cache pass along the link like any others: the link counts them.
            addCount(QStringLiteral("LINK %1 %2").arg(subDocIndex(node->document())).arg(link->id()).toUtf8(),
                     quint64(features.size()));
        }
        else if (readers_ && readers_->value(from) == 1)
            features = portFeatures_.take(from); // this link is the port's last reader
        else
            features = portFeatures_.value(from);
        // A port with several links gets the features of one link after those of the other.
        appendFeatures(input, std::move(features));
    }
    return input;
}

// Carries out one node and returns one feature list per output port, in the order of
// node->outputs(), which is how storeOutputs matches them. The type of the node decides: readers
// and writers, the input and output nodes of a definition, transformers, and anything else, which
// passes its features through. ioInputs and ioOutputs matter inside a definition.
QList<ZYVFeatureList> ZYVEngine::Run::runNode(TLNetworkNode* node, bool topLevel, QHash<QString, ZYVFeatureList>* ioOutputs,
                                              const QHash<QString, ZYVFeatureList>& ioInputs)
{
    const QList<TLFeatPort*> outs = node->outputs();
    QStringList outNames;
    for (TLFeatPort* p : outs)
        outNames.append(p->featureType() ? p->featureType()->name() : QString());

    if (auto* record = dynamic_cast<TLRecordNode*>(node)) {
        if (record->isSourceNode()) {
            ZYVFeatureList features = readSource(record);
            featureCheckpoint(features.size());
            return {features};
        }
        ZYVFeatureList input;
        for (TLFeatPort* p : node->inputs())
            appendFeatures(input, inputOf(node, p, topLevel));
        featureCheckpoint(input.size());
        // A writer has no outputs to fill; its features are handed over here, and exec writes the
        // destinations after the network has run.
        addToWriter(record, input);
        return {};
    }

    if (auto* io = dynamic_cast<TLSubDocIONode*>(node)) {
        if (io->ioType() == TLSubDocIONode::Input) {
            // A definition's input node gives out what runNode of the instance filed under this
            // node's name; with nothing filed the list is empty.
            const ZYVFeatureList features = ioInputs.value(io->name());
            featureCheckpoint(features.size());
            return {features};
        }
        ZYVFeatureList input;
        for (TLFeatPort* p : node->inputs())
            appendFeatures(input, inputOf(node, p, topLevel));
        featureCheckpoint(input.size());
        // Added to what is there, since an output node inside a loop is run once per iteration.
        if (ioOutputs)
            (*ioOutputs)[io->name()] += input;
        QList<ZYVFeatureList> result;
        if (!outs.isEmpty())
            result.append(input);
        return result;
    }

    if (auto* transformer = dynamic_cast<TLTransformerNode*>(node)) {
        if (TLSubDoc* sub = definitionOf(transformer)) {
            // Ports meet the definition's input and output nodes by name, without regard to case; what
            // reaches a port the definition has no node for is named in a warning, never lost unsaid.
            QHash<QString, ZYVFeatureList> inputs;
            for (TLFeatPort* p : node->inputs()) {
                // Fetched before the name is looked up, so that the warning can tell how many
                // features are affected.
                const ZYVFeatureList in = inputOf(node, p, topLevel);
                featureCheckpoint(in.size());
                const QString port = p->featureType() ? p->featureType()->name() : QString();
                const QString inside = definitionNode(sub, port, TLSubDocIONode::Input);
                if (inside.isNull()) {
                    if (!in.isEmpty())
                        log(6, QStringLiteral("%1: %2 feature(s) reached the input port '%3', which the definition '%4' has no "
                                              "input for; they are not processed")
                                   .arg(transformer->name())
                                   .arg(in.size())
                                   .arg(port, sub->title()));
                    continue;
                }
                // Added, not assigned: two ports whose names differ in case can lead to the same
                // input node.
                inputs[inside] += in;
            }
            // Bound after the inputs are gathered and directly before the run, because the
            // definition may still hold another instance's values.
            bindPublishedParameters(transformer, sub);
            QHash<QString, ZYVFeatureList> produced = runDocument(sub, inputs, false);
            QList<ZYVFeatureList> result;
            for (const QString& name : std::as_const(outNames)) {
                const QString inside = definitionNode(sub, name, TLSubDocIONode::Output);
                // take removes what a port receives, so whatever is left in produced afterwards
                // had no port and is named in the warnings below.
                result.append(inside.isNull() ? ZYVFeatureList() : produced.take(inside));
            }
            for (auto it = produced.cbegin(); it != produced.cend(); ++it)
                if (!it.value().isEmpty())
                    log(6, QStringLiteral("%1: %2 feature(s) reached the output '%3' of the definition '%4', which the "
                                          "transformer has no port for; they are not passed on")
                               .arg(transformer->name())
                               .arg(it.value().size())
                               .arg(it.key(), sub->title()));
            return result;
        }
        QList<ZYVFeatureList> inputs;
        QStringList inputNames;
        for (TLFeatPort* p : node->inputs()) {
            inputs.append(inputOf(node, p, topLevel));
            featureCheckpoint(inputs.last().size());
            inputNames.append(p->featureType() ? p->featureType()->name() : QString());
        }
        // The rule takes its inputs from io and leaves its results in it; ports are known to it by
        // the feature type names, in the same order as the lists.
        ZYVRuleIO io(std::move(inputs), inputNames, outNames);
        const ZYVRuleContext context = contextFor(transformer);
        ZYVTransformerRules::run(transformer->transformerTypeName(), io, context);
        return io.takeOutputs();
    }

    // Any other node (a loop, a container port holder): features pass to its first output.
    ZYVFeatureList input;
    for (TLFeatPort* p : node->inputs())
        appendFeatures(input, inputOf(node, p, topLevel));
    featureCheckpoint(input.size());
    return {input};
}

// Files a node's results under its output ports, where inputOf finds them, and counts them for the
// port and for each link they pass along. With a debugger the features are then shown link by
// link; at the top level they also go into the port's cache.
void ZYVEngine::Run::storeOutputs(TLNetworkNode* node, const QList<ZYVFeatureList>& outputs, bool topLevel)
{
    const QList<TLFeatPort*> outs = node->outputs();
    const int sub = subDocIndex(node->document());
    for (qsizetype i = 0; i < outs.size(); ++i) {
        TLFeatPort* port = outs.at(i);
        // value() gives an empty list when the node returned fewer lists than it has ports, as a
        // writer does.
        const ZYVFeatureList features = outputs.value(i);
        portFeatures_.insert(port, features);
        const quint64 n = quint64(features.size());
        // The key names the kind, the document and the port: port 12 of the main document is PORT
        // -1 12.
        addCount(QStringLiteral("PORT %1 %2").arg(sub).arg(port->id()).toUtf8(), n);
        for (TLFeatLink* link : port->connectedFeatureLinks(true)) {
            if (!isRunLink(link) || link->fromPort() != port)
                continue;
            addCount(QStringLiteral("LINK %1 %2").arg(sub).arg(link->id()).toUtf8(), n);
            if (!debug_)
                continue;
            const Breakpoint* breakpoint = link->breakpoint();
            const QString breakpointId = breakpoint ? link->breakpointId() : QString();
            const QString featureType = port->featureType() ? port->featureType()->name() : QString();
            for (const ZYVFeature& feature : features) {
                // The type name is put on a copy, so that showing a feature does not change the
                // one stored for the next node.
                ZYVFeature shown = feature;
                shown.featureType = featureType;
                // The user stopped the run from the debugger. The false means that the caches are
                // not finalized on the way out.
                if (!debug_->featureAtLink(link->id(), breakpointId, shown))
                    throw ZYVStopRequest{false};
            }
        }
        if (ZYVKdqWriter* cache = topLevel ? portCache(port) : nullptr) {
            for (const ZYVFeature& f : features)
                cache->add(f);
            commitPortCache(node, port, *cache);
        }
    }
}

// Finds the loops of a document and reorders the nodes so that a loop can iterate before the nodes
// it feeds are run. For each loop it records the nodes inside and which of them come first and
// last in the new order; runDocument starts the iterations after the last one.
QList<ZYVEngine::Run::LoopRun> ZYVEngine::Run::prepareLoops(TLDoc* doc, QList<TLNetworkNode*>& order) const
{
    QList<LoopRun> loops;
    const auto successors = [this](TLNetworkNode* node) {
        QList<TLNetworkNode*> next;
        for (TLFeatPort* port : node->outputs())
            for (TLFeatLink* link : port->connectedFeatureLinks(true))
                if (isRunLink(link) && link->fromPort() == port)
                    if (auto* to = dynamic_cast<TLNetworkNode*>(link->toPort()->parentNode()))
                        next.append(to);
        return next;
    };
    for (TLLoopNode* loop : doc->loopNodes()) {
        // Without a loopback port nothing can return, so the nodes of such a loop run once like
        // others.
        if (!loop->isEnabled() || loop->loopbackPorts().isEmpty())
            continue;
        LoopRun run;
        run.loop = loop;
        for (TLObject* object : loop->containedObjects())
            if (auto* node = dynamic_cast<TLNetworkNode*>(object); node && order.contains(node))
                run.members.insert(node);
        // The place of the last member; the nodes behind it need no moving.
        qsizetype last = -1;
        for (qsizetype i = 0; i < order.size(); ++i)
            if (run.members.contains(order.at(i)))
                last = i;
        if (last < 0)
            continue;
        // Nodes fed by the loop run after all its iterations, unless they feed the loop themselves.
        QSet<TLNetworkNode*> needed = run.members;
        // Walks backwards from the last member, so a node's successors are settled before the node
        // itself. What feeds the loop, directly or through others, ends up in needed.
        for (qsizetype i = last; i >= 0; --i) {
            const QList<TLNetworkNode*> next = successors(order.at(i));
            if (std::any_of(next.cbegin(), next.cend(), [&needed](TLNetworkNode* n) { return needed.contains(n); }))
                needed.insert(order.at(i));
        }
        QSet<TLNetworkNode*> fed = run.members;
        QList<TLNetworkNode*> kept;
        QList<TLNetworkNode*> moved;
        // Walks forwards and marks what the loop feeds. In the order A, M1, X, M2 with members M1
        // and M2, an X fed by M1 is moved behind M2; if X also feeds M2 it has to stay where it
        // is.
        for (qsizetype i = 0; i <= last; ++i) {
            TLNetworkNode* node = order.at(i);
            if (fed.contains(node)) {
                for (TLNetworkNode* n : successors(node))
                    fed.insert(n);
            }
            if (fed.contains(node) && !run.members.contains(node) && !needed.contains(node))
                moved.append(node);
            else
                kept.append(node);
        }
        order = kept + moved + order.mid(last + 1);
        // Taken from the new order, since the moves can change which nodes stand between the
        // members.
        for (TLNetworkNode* node : std::as_const(order))
            if (run.members.contains(node)) {
                if (!run.first)
                    run.first = node;
                run.last = node;
            }
        loops.append(run);
    }
    return loops;
}

void ZYVEngine::Run::reportLoopState(const QByteArray& word, TLLoopNode* loop, quint64 value)
{
    if (word == "ITERATION")
        loopIterations_.insert(loop, int(value));
    // A loop's state goes in a report of its own, after the counts before it.
    reportCounts(true);
    // For loop 7 of the main document the key reads ITERATION -1 7, with the iteration number as
    // its value.
    pendingCounts_.insert(word + ' ' + QByteArray::number(subDocIndex(loop->document())) + ' ' + QByteArray::number(loop->id()),
                          value);
    reportCounts(true);
}

// Repeats a loop's nodes for as long as features come back to its loopback ports. The first
// iteration has already run as part of runDocument. In the end the ports leading out of the loop
// hold the features of all iterations together, so that the nodes behind the loop read them in one
// go.
void ZYVEngine::Run::iterateLoop(const LoopRun& run, const QList<TLNetworkNode*>& order, bool topLevel,
                                 QHash<QString, ZYVFeatureList>* ioOutputs, const QHash<QString, ZYVFeatureList>& ioInputs)
{
    constexpr int kMaxIterations = 100000;
    bool limitOk = false;
    const int limitValue = run.loop->iterationLimit().trimmed().toInt(&limitOk);
    // A limit of 5 is used as it is; an empty, zero, negative or unreadable one gives 100000, and
    // so does a larger one.
    const int limit = limitOk && limitValue > 0 ? std::min(limitValue, kMaxIterations) : kMaxIterations;
    // Features leaving the loop gather over the iterations.
    QHash<TLFeatPort*, ZYVFeatureList> exits;
    // Adds what lies at the exit ports now to what was gathered before. It must run after each
    // iteration, because the next one replaces the features at these ports. The break keeps a port
    // with several links out of the loop from being gathered twice.
    const auto collectExits = [&] {
        for (TLNetworkNode* node : run.members)
            for (TLFeatPort* port : node->outputs())
                for (TLFeatLink* link : port->connectedFeatureLinks(true))
                    if (isRunLink(link) && link->fromPort() == port
                        && !run.members.contains(dynamic_cast<TLNetworkNode*>(link->toPort()->parentNode()))) {
                        appendFeatures(exits[port], portFeatures_.value(port));
                        break;
                    }
    };
    // The exits of the first iteration, before the second overwrites them.
    collectExits();
    for (int iteration = 2;; ++iteration) {
        // Collected in full before a node runs again, since running the nodes replaces the very
        // port features read here. The links are tested by hand because isRunLink turns down those
        // into loopback ports.
        QHash<TLFeatPort*, ZYVFeatureList> returning;
        bool any = false;
        for (TLFeatPort* back : run.loop->loopbackPorts())
            for (TLFeatLink* link : back->connectedFeatureLinks(true))
                if (link->toPort() == back && link->fromPort() && link->isEnabled() && link->fromPort()->parentNode()
                    && link->fromPort()->parentNode()->isEnabled()) {
                    const ZYVFeatureList features = portFeatures_.value(link->fromPort());
                    any = any || !features.isEmpty();
                    appendFeatures(returning[back], features);
                }
        // The normal end of a loop: nothing returned.
        if (!any)
            break;
        // Iteration 2 is the first one run here, so with a limit of 1 the loop stops before
        // repeating a node.
        if (iteration > limit) {
            log(6, QStringLiteral("Loop '%1' stopped at its limit of %2 iteration(s); the features still returning are dropped.")
                       .arg(run.loop->name())
                       .arg(limit));
            break;
        }
        // Replaces the features of the iteration before; a port that got nothing back this time is
        // emptied.
        for (TLFeatPort* back : run.loop->loopbackPorts())
            portFeatures_.insert(back, returning.value(back));
        reportLoopState("ITERATION", run.loop, quint64(iteration));
        // Tells inputOf to leave out links from outside the loop. The guard resets it even when a
        // stop request or an error leaves the iteration.
        iterating_ = &run;
        const auto done = qScopeGuard([this] { iterating_ = nullptr; });
        for (TLNetworkNode* node : order) {
            if (!run.members.contains(node))
                continue;
            pollControl();
            const QList<ZYVFeatureList> outputs = runNode(node, topLevel, ioOutputs, ioInputs);
            storeOutputs(node, outputs, topLevel);
        }
        collectExits();
    }
    // Puts the gathered features in place of those of the last iteration, for the nodes that run
    // after the loop.
    for (auto it = exits.begin(); it != exits.end(); ++it)
        portFeatures_.insert(it.key(), it.value());
    for (TLFeatPort* back : run.loop->loopbackPorts())
        portFeatures_.remove(back);
}

// Runs one document and returns what reached its output nodes, by node name. The top level streams
// when nothing stands against it; otherwise, and in each definition, the nodes run one after the
// other with their features held in portFeatures_. Definitions come back here through runNode, so
// state set for one call has to be restored at its end.
QHash<QString, ZYVFeatureList> ZYVEngine::Run::runDocument(TLDoc* doc, const QHash<QString, ZYVFeatureList>& ioInputs,
                                                           bool topLevel)
{
    QHash<QString, ZYVFeatureList> ioOutputs;
    QList<TLNetworkNode*> order = runOrder(doc);
    const QList<LoopRun> loops = prepareLoops(doc, order);
    if (topLevel && !writersPrepared_)
        prepareWriters(order);
    // Breakpoints pause at each feature in the order the nodes run, loops' iterations read ports again,
    // and with data caching each port's store is to be complete as soon as its node has run (the data
    // preview reads them while the run goes on): such runs go node after node.
    if (topLevel && loops.isEmpty() && !debug_ && !(caching_ && !cacheDir_.isEmpty())) {
        runStreaming(order);
        return ioOutputs;
    }
    // A port's features are let go once the last node reading them has run (not where loops run: their
    // iterations read ports again).
    QHash<TLFeatPort*, int> readers;
    const auto runLinksInto = [this](TLNetworkNode* node) {
        QList<TLFeatLink*> links;
        for (TLFeatPort* in : node->inputs())
            for (TLFeatLink* link : in->connectedFeatureLinks(true))
                if (isRunLink(link) && link->toPort() == in)
                    links.append(link);
        return links;
    };
    if (loops.isEmpty())
        for (TLNetworkNode* node : std::as_const(order))
            for (TLFeatLink* link : runLinksInto(node))
                ++readers[link->fromPort()];
    // The last reader of a port takes its features instead of a copy (inputOf).
    QHash<TLFeatPort*, int>* outerReaders = readers_;
    readers_ = loops.isEmpty() ? &readers : nullptr;
    const auto restoreReaders = qScopeGuard([this, outerReaders] { readers_ = outerReaders; });
    for (TLNetworkNode* node : std::as_const(order)) {
        // Skipped nodes of a partial run leave no features; inputOf takes theirs from the cache.
        if (topLevel && !inRun(node))
            continue;
        pollControl();
        // The editor is told of the reset and of iteration 1 before the loop's first node runs.
        for (const LoopRun& loop : loops)
            if (loop.first == node) {
                reportLoopState("LOOPRESET", loop.loop, 0);
                reportLoopState("ITERATION", loop.loop, 1);
            }
        const QList<ZYVFeatureList> outputs = runNode(node, topLevel, &ioOutputs, ioInputs);
        storeOutputs(node, outputs, topLevel);
        // The loop's last node has finished the first pass, so the repeats start here, before the
        // next node outside the loop.
        for (const LoopRun& loop : loops)
            if (loop.last == node)
                iterateLoop(loop, order, topLevel, &ioOutputs, ioInputs);
        // Where loops run, features stay until the end, because an iteration may read the ports
        // again.
        if (!loops.isEmpty())
            continue;
        for (TLFeatLink* link : runLinksInto(node))
            if (auto it = readers.find(link->fromPort()); it != readers.end() && --*it <= 0)
                portFeatures_.remove(link->fromPort());
        // An output that no link reads is dropped at once.
        for (TLFeatPort* out : node->outputs())
            if (!readers.contains(out))
                portFeatures_.remove(out);
    }
    // The features of an instance's definition are not kept once the instance has its outputs.
    if (!topLevel)
        for (TLNetworkNode* node : doc->getAllNetworkNodes())
            for (TLFeatPort* p : node->outputs())
                portFeatures_.remove(p);
    return ioOutputs;
}

// Takes a run from its arguments to its exit code. Set-up and injected faults come first; the run
// proper stands in one try block, whose handlers turn an error into Failure and a stop request
// into Stopped. The debugger is told goodbye and the log is flushed on each way out of that block.
int ZYVEngine::Run::exec(const QStringList& arguments)
{
    runTime_.start();
    QString error;
    if (!ZYVEngine::parseArguments(arguments, &workspacePath_, &userValues_, &fromParameterFile_, &deleteAfterLoad_, &error)) {
        std::fprintf(stderr, "zyv: %s\n", qPrintable(error));
        return Failure;
    }
    shownWorkspace_ = workspacePath_;
    // Separates the engine's own arguments from the workspace's parameters. When a name is given
    // twice, the later value replaces the earlier one in engineArgs_.
    for (auto it = userValues_.begin(); it != userValues_.end();) {
        if (engineArgumentNames().contains(it->first)) {
            engineArgs_.insert(it->first, it->second);
            it = userValues_.erase(it);
        } else {
            ++it;
        }
    }
    // A translation file from the editor is read in the working directory the editor gives the run; a
    // workspace named on the command line reads its datasets beside itself.
    baseDir_ = fromParameterFile_ ? QDir::currentPath() : QFileInfo(workspacePath_).absolutePath();

    // Called before the injected faults, so that their messages already reach the log.
    setUp();
    const QString fault = qEnvironmentVariable("ZYV_ENGINE_FAULT");
    if (fault == QLatin1String("fail")) {
        log(7, QStringLiteral("ZYV session could not be started (injected fault)"));
        log(7, QStringLiteral("Translation FAILED."));
        flushLog();
        return Failure;
    }
    if (fault.startsWith(QLatin1String("exit:"))) {
        log(7, QStringLiteral("ZYV engine exits with code %1 (injected fault)").arg(fault.mid(5)));
        flushLog();
        return fault.mid(5).toInt();
    }

    log(4, QStringLiteral("Starting translation..."));
    int code = Success;
    try {
        if (!logFileError_.isEmpty())
            throw ZYVEngineError(QString(), 0, logFileError_);
        // The order is fixed: values need the loaded workspace, and the checks need both the
        // values and the services, since rules read their parameters during the check.
        loadWorkspace();
        applyUserValues();
        setUpServices();
        checkRunnable();
        startDebugging();
        // Either the parameter or the workspace's own switch turns caching on.
        caching_ = param(QStringLiteral("ENABLE_DATA_CACHING")) == QLatin1String("Yes") || superDoc_->isDataCachingEnabled();
        cacheDir_ = engineArgs_.value(QStringLiteral("DATA_CACHE_DIR"));
        if (!cacheDir_.isEmpty())
            cacheDir_ = resolvePath(cacheDir_);
        if (caching_ && cacheDir_.isEmpty())
            log(6, QStringLiteral("Data caching is on, but the run names no cache folder: no caches are written."));
        if (!runObjects_.isEmpty())
            log(4, QStringLiteral("Partial run of %1 object(s)").arg(runObjects_.size()));
        runDocument(superDoc_->primaryDocument(), {}, true);
        holdUntilReleased();
        // The last look for a stop request before destinations are written.
        pollControl();
        writeDestinations();
        writeInspection();
        if (caching_)
            finalizeCaches();
        reportCounts(true);
        log(9, QStringLiteral("Features written: %1").arg(featuresWritten_));
        if (engineArgs_.value(QStringLiteral("LOG_TIMINGS")) == QLatin1String("Yes"))
            log(9, QStringLiteral("Translation time: %1 seconds").arg(double(runTime_.elapsed()) / 1000.0, 0, 'f', 1));
        log(4, QStringLiteral("Translation was SUCCESSFUL with %1 warning(s) (%2 feature(s) output)")
                   .arg(warnings_)
                   .arg(featuresWritten_));
    } catch (const ZYVEngineError& e) {
        // Counts gathered so far are sent even for a failed run, so that the editor shows how far
        // it came.
        reportCounts(true);
        log(7, e.message());
        log(7, QStringLiteral("Translation FAILED."));
        code = Failure;
    } catch (const ZYVStopRequest& stop) {
        // A stop can ask for the caches to be made usable. The editor is then told of each
        // finished file with a FINALIZED line and of the end with DONE; the wait of up to 2
        // seconds lets these lines leave before the process ends.
        if (stop.finalize) {
            const QStringList done = finalizeCaches();
            if (controlSocket_ && controlSocket_->state() == QLocalSocket::ConnectedState) {
                for (const QString& file : done)
                    controlSocket_->write("FINALIZED " + file.toUtf8() + '\n');
                controlSocket_->write("DONE\n");
                controlSocket_->flush();
                controlSocket_->waitForBytesWritten(2000);
            }
        }
        reportCounts(true);
        log(6, QStringLiteral("Translation stopped by the user."));
        code = Stopped;
    } catch (const std::exception& e) {
        log(7, QString::fromLocal8Bit(e.what()));
        log(7, QStringLiteral("Translation FAILED."));
        code = Failure;
    }
    if (debug_)
        debug_->finish();
    flushLog();
    // Lines still on their way to the log channel get up to 2 seconds to be sent before it is
    // closed.
    if (logSocket_ && logSocket_->state() == QLocalSocket::ConnectedState) {
        logSocket_->waitForBytesWritten(2000);
        logSocket_->disconnectFromServer();
    }
    return code;
}

ZYVEngine::ZYVEngine(QStringList arguments) : arguments_(std::move(arguments)) { }

ZYVEngine::~ZYVEngine() = default;

int ZYVEngine::exec()
{
    // A generation comes on the command line or in a parameter file; everything else is a run.
    QStringList arguments = arguments_;
    // A look into the parameter file, to see whether it asks for a generation. A file that cannot
    // be read is passed over here, because parseArguments reads it again and reports the error.
    if (arguments.size() == 2 && arguments.first() == QLatin1String("PARAMETER_FILE")) {
        QStringList fromFile;
        bool deleteAfterLoad = false;
        if (ZYVParameterFile::read(arguments.at(1), &fromFile, &deleteAfterLoad) && fromFile.value(0) == QLatin1String("GENERATE"))
            arguments = fromFile;
    }
    if (arguments.value(0) == QLatin1String("GENERATE"))
        return ZYVWorkspaceGenerator::exec(arguments.mid(1));
    Run run;
    // The run gets the arguments as they came, not the content of the file: it has to see for
    // itself that a parameter file was used, since its base folder depends on that.
    return run.exec(arguments_);
}

// Splits the arguments into the workspace and its name and value pairs. For run.zqw --SCALE 5 the
// workspace is run.zqw and the pair is SCALE and 5. On false, error holds the reason. Pairs are
// appended in the order given, and duplicates are kept.
bool ZYVEngine::parseArguments(const QStringList& arguments, QString* workspace, QList<QPair<QString, QString>>* pairs,
                               bool* fromParameterFile, bool* deleteAfterLoad, QString* error)
{
    QStringList args = arguments;
    *fromParameterFile = false;
    *deleteAfterLoad = false;
    if (args.size() >= 1 && args.first() == QLatin1String("PARAMETER_FILE")) {
        if (args.size() != 2) {
            *error = QStringLiteral("PARAMETER_FILE takes exactly one file");
            return false;
        }
        QStringList fromFile;
        QString readError;
        if (!ZYVParameterFile::read(args.at(1), &fromFile, deleteAfterLoad, &readError)) {
            *error = QStringLiteral("%1: %2").arg(args.at(1), readError);
            return false;
        }
        // From here on the file's content is treated like a command line, so the checks below hold
        // for both.
        args = fromFile;
        *fromParameterFile = true;
    }
    if (args.isEmpty() || args.first().isEmpty()) {
        *error = QStringLiteral("no translation file given");
        return false;
    }
    if (args.first() == QLatin1String("GENERATE")) {
        *error = QStringLiteral("GENERATE writes a workspace; it does not run one");
        return false;
    }
    *workspace = args.takeFirst();
    // The workspace is already taken off, so an odd number left means that the last name has no
    // value.
    if (args.size() % 2 != 0) {
        *error = QStringLiteral("the argument '%1' has no value").arg(args.last());
        return false;
    }
    for (qsizetype i = 0; i < args.size(); i += 2) {
        QString name = args.at(i);
        // Leading dashes are dropped in any number, so SCALE, -SCALE and --SCALE are the same
        // name; an argument of dashes alone is left without a name and is refused.
        while (name.startsWith(QLatin1Char('-')))
            name.remove(0, 1);
        if (name.isEmpty()) {
            *error = QStringLiteral("an argument has no name");
            return false;
        }
        pairs->append({name, args.at(i + 1)});
    }
    return true;
}
