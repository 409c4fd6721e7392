/*
 * Runs a workspace, or a selection of its objects, by writing it to a translation file and handing
 * the translation manager a command that names this file. executeImpl sets the order: statistics
 * are counted, a folder and file are chosen, the file is written and closed, and only then are the
 * command and its arguments built. One shared RunCleanup owns the temporary files; an early return
 * drops it at once, while a started run keeps it alive through the finish callback. A result of 0
 * therefore means that the run was handed over, not that it has ended, and 1 comes with an error
 * text.
 */
#include "document/documentuserexecutor.h"

#include "app/tlapp.h"
#include "engine/translation.h"
#include "run/tltranswndmgr.h"
#include "wsmodel/ctrellantemplate.h"
#include "wsmodel/tldatacachemanager.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlrecordnode.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocdelegate.h"
#include "wsmodel/tltransformernode.h"

#include "catalogue/transformercfg.h"
#include "toolkit/tempfiles.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QPointer>
#include <QtCore/QUuid>

#include <memory>

namespace {

const QString kTranslationPattern = QStringLiteral("tl-xlate-XXXXXX");

// Exceptions end here and in the two similar helpers below, and an empty string stands for
// failure, so callers test for that instead of catching.
QString makeRunTempDir()
{
    try {
        return vxk::tempDir(vxk::zyvTempDir(), kTranslationPattern);
    } catch (...) {
        return QString();
    }
}

QString makeRunTempFile(const QString& directory)
{
    try {
        return vxk::tempFile(directory, kTranslationPattern, QString());
    } catch (...) {
        return QString();
    }
}

// Removes a run's translation file, and its folder when the run made it, when destroyed, and clears the
// super document's run command id (while the super document is still its delegate's).
class RunCleanup
{
public:
    // The super document is held as a raw pointer and may be gone when the run ends. Its delegate
    // is therefore watched through a QPointer, which turns null when the delegate is deleted.
    RunCleanup(TLSuperDoc* superDoc, DocumentUserExecutor::Environment environment)
        : superDoc_(superDoc), delegate_(superDoc ? superDoc->delegate() : nullptr), environment_(std::move(environment))
    { }
    // No copies, because the first copy to be destroyed would delete the files while the run still
    // needs them.
    RunCleanup(const RunCleanup&) = delete;
    RunCleanup& operator=(const RunCleanup&) = delete;
    ~RunCleanup()
    {
        if (!environment_.translationFile.isEmpty())
            QFile::remove(environment_.translationFile);
        // The flag keeps the user's own folder from being deleted: when the run takes place beside
        // the workspace, only the translation file goes.
        if (environment_.ownsDirectory && !environment_.directory.isEmpty())
            QDir(environment_.directory).removeRecursively();
        // The raw pointer is only compared until the living delegate confirms that it still holds
        // this document; only then is it used.
        if (delegate_ && delegate_->document() == superDoc_ && superDoc_)
            superDoc_->setRunCommandId(QUuid());
    }

private:
    TLSuperDoc* superDoc_;
    QPointer<TLSuperDocDelegate> delegate_;
    DocumentUserExecutor::Environment environment_;
};

// A run log in the product's temporary folder named after the workspace: "<base name>-XXXXXX.log".
QString makeRunLogFile(const QString& workspacePath)
{
    try {
        // completeBaseName drops the last suffix only, so a workspace "roads.v2.zqw" gets a log
        // whose name begins with "roads.v2-".
        return vxk::tempFile(vxk::zyvTempDir(), QFileInfo(workspacePath).completeBaseName() + QStringLiteral("-XXXXXX"),
                             QStringLiteral(".log"));
    } catch (...) {
        return QString();
    }
}

} // namespace

DocumentUserExecutor::DocumentUserExecutor(TLSuperDoc* superDoc, Context context, QObject* parent)
    : DocumentExecutor(superDoc, std::move(context), parent)
{ }

// An empty selection stands for the whole workspace. Disabled objects are left out. The counts go
// up for each node while the sets keep distinct names, so three enabled nodes of one transformer
// type give a count of 3 and a single name.
void DocumentUserExecutor::collectStatistics(const QList<TLObject*>& objects)
{
    statistics_ = RunStatistics();
    QList<TLObject*> list = objects;
    if (list.isEmpty() && superDocument())
        for (TLDoc* doc : superDocument()->documents()) {
            for (TLTransformerNode* t : doc->transformerNodes())
                list.append(t);
            for (TLRecordNode* r : doc->recordNodes())
                list.append(r);
        }
    for (TLObject* o : std::as_const(list)) {
        if (!o || !o->isEnabled())
            continue;
        if (auto* t = dynamic_cast<TLTransformerNode*>(o)) {
            ++statistics_.transformerCount;
            statistics_.transformers.insert(t->transformerCfg() ? t->transformerCfg()->getNameForUsageStats()
                                                                 : t->transformerTypeName());
        } else if (auto* r = dynamic_cast<TLRecordNode*>(o)) {
            if (r->isSourceNode()) {
                ++statistics_.readerFeatureTypeCount;
                statistics_.readers.insert(r->format());
            } else {
                ++statistics_.writerFeatureTypeCount;
                statistics_.writers.insert(r->format());
            }
        }
    }
}

// The workspace's folder is the first choice, the template's folder replaces it for a template,
// and a new temporary folder is used when neither gives one. Only a folder made here is marked as
// owned.
DocumentUserExecutor::Environment DocumentUserExecutor::makeEnvironment() const
{
    Environment e;
    TLSuperDoc* sd = superDocument();
    // Absolute: the engine runs in this folder, so a workspace opened by a relative path would name its
    // translation file relative to the folder twice.
    if (sd && !sd->pathName().isEmpty())
        e.directory = QFileInfo(sd->pathName()).absolutePath();
    if (sd && sd->isTemplate() && sd->templateDoc())
        e.directory = sd->templateDoc()->folder();
    if (e.directory.isEmpty()) {
        e.directory = makeRunTempDir();
        e.ownsDirectory = true;
    }
    e.translationFile = makeRunTempFile(e.directory);
    // If the second try fails as well, the file name stays empty and executeImpl reports that it
    // cannot open the file.
    if (e.translationFile.isEmpty() || !QFile::exists(e.translationFile)) {
        // A folder that refuses the file (read-only): the run goes to a folder of its own.
        e.directory = makeRunTempDir();
        e.translationFile = makeRunTempFile(e.directory);
        e.ownsDirectory = true;
    }
    return e;
}

// The arguments are built as pairs of keyword and value, so add or leave out both together.
QList<QString> DocumentUserExecutor::makeArguments(const QString& translationFile) const
{
    QList<QString> args;
    if (!context().deploymentParameters.isEmpty())
        args << QStringLiteral("-XML_PARAMETER") << getDeploymentParametersXML(context().deploymentParameters);
    args << QStringLiteral("--ZYV_LAUNCH_VIEWER_APP") << QStringLiteral("TRELLAN");
    args << QStringLiteral("LOG_STANDARDOUT") << QStringLiteral("YES");
    args << QStringLiteral("LOG_TIMINGS") << QStringLiteral("YES");
    TLSuperDoc* sd = superDocument();
    TLMainDoc* main = sd ? sd->mainDocument() : nullptr;
    const QString logFile = main ? main->getParameterValue(QStringLiteral("LOG_FILE"), TLParameterOwner::kUnpackRaw) : QString();
    // A moved run does not fall back to LOG_FILE: if its own log cannot be made, no LOG_FILENAME
    // is passed at all. Otherwise the workspace's setting is used when it has one.
    if (sd && sd->isZyvMfDirMoved(translationFile)) {
        // The workspace runs from another folder: its own log name could lead anywhere, the run logs to
        // a file of its own that goes with the workspace.
        const QString runLog = makeRunLogFile(sd->pathName());
        if (!runLog.isEmpty()) {
            args << QStringLiteral("LOG_FILENAME") << runLog;
            sd->addTempFileToRemove(runLog);
        }
    } else if (!logFile.isEmpty()) {
        args << QStringLiteral("LOG_FILENAME") << logFile;
    }
    if (!context().logCountServerName.isEmpty())
        args << QStringLiteral("LogCountServerName") << context().logCountServerName;
    // This tests whether a port was given, not its value, so port 0 is passed on too. A token
    // without a port is ignored.
    if (context().debugPort) {
        args << QStringLiteral("DEBUG_PORT") << QString::number(*context().debugPort);
        if (!context().debugToken.isEmpty())
            args << QStringLiteral("DEBUG_TOKEN") << QString::fromLatin1(context().debugToken);
    }
    return args;
}

int DocumentUserExecutor::executeImpl(const QList<TLObject*>& objects)
{
    updateCacheBeforeRun(objects);
    collectStatistics(objects);
    const Environment environment = makeEnvironment();
    // Created before the first return, so that each failure below removes the files. It is also
    // declared before the QFile, which is thus destroyed, and so closed, before the cleanup
    // deletes the file on an early return.
    auto cleanup = std::make_shared<RunCleanup>(superDocument(), environment);
    QFile file(environment.translationFile);
    if (environment.translationFile.isEmpty() || !file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        setErrorText(tr("Failed to open translation file for writing: %1").arg(environment.translationFile));
        return 1;
    }
    QString error;
    if (!serialize(superDocument(), file, objects, &error, context().inspectorDirectory)) {
        setErrorText(error);
        return 1;
    }
    // Closing writes out what is still buffered; a run started before this could read a file that
    // is cut short.
    file.close();
    auto command = QSharedPointer<ui::cmd::RunWorkspace>::create(environment.translationFile,
                                                                 makeArguments(environment.translationFile));
    command->setWorkingDirectory(environment.directory);
    command->setDeployment(!context().deploymentParameters.isEmpty());
    // A cache folder that does not validate sets caches to null, which also skips the marking of
    // ports further down.
    TLDataCacheManager* caches = superDocument() ? superDocument()->dataCacheManager() : nullptr;
    if (caches && caches->validateCacheDir())
        command->setDataCacheDirectory(caches->cacheDir());
    else
        caches = nullptr;
    TLTransWndMgr* manager = TLApp::instance_ ? TLApp::instance_->transWndMgr() : nullptr;
    if (!manager) {
        setErrorText(tr("There is no translation manager to run the workspace."));
        return 1;
    }
    // Set only after the last error return, so the document does not carry the id of a run that
    // never started. RunCleanup clears it again.
    if (superDocument())
        superDocument()->setRunCommandId(command->id());
    // The caches the run writes read as updating until it ends (the end of the run reads them again).
    TLMainDoc* main = superDocument() ? superDocument()->mainDocument() : nullptr;
    // Either the document's own switch or the parameter of the main document is enough; the
    // parameter must read exactly "Yes".
    if (caches && main
        && (superDocument()->isDataCachingEnabled()
            || main->getParameterValue(QStringLiteral("ENABLE_DATA_CACHING"), TLParameterOwner::kUnpackDecoded)
                == QLatin1String("Yes")))
        caches->setWritingPorts(recordedPorts());
    // The cleanup lives in the finish callback: it runs when the manager lets go of the run.
    manager->runTranslation(command, true, false, [cleanup] { });
    return 0;
}

// A QSet has no fixed order, so the names are sorted to give the same text for the same
// statistics. The sort is case-sensitive and puts "Tester" before "aggregator".
QString DocumentUserExecutor::buildRunContentJson(const RunStatistics& statistics)
{
    auto sorted = [](const QSet<QString>& set) {
        QStringList list(set.begin(), set.end());
        list.sort(Qt::CaseSensitive);
        return QJsonArray::fromStringList(list);
    };
    const QJsonObject o{{QStringLiteral("transformers"), sorted(statistics.transformers)},
                        {QStringLiteral("readers"), sorted(statistics.readers)},
                        {QStringLiteral("writers"), sorted(statistics.writers)},
                        {QStringLiteral("transformer_count"), statistics.transformerCount},
                        {QStringLiteral("reader_feature_type_count"), statistics.readerFeatureTypeCount},
                        {QStringLiteral("writer_feature_type_count"), statistics.writerFeatureTypeCount}};
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

#include "moc_documentuserexecutor.cpp"
