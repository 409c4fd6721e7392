// TLSuperDoc: opening, saving, recovery and templates; the documents' metadata values.
#include "tlsuperdoc.h"

#include "ctrellantemplate.h"
#include "datasetmgr.h"
#include "templatecreationcontroller.h"
#include "tlmaindoc.h"
#include "tlsuperdocdelegate.h"
#include "tlsuperdocoperationstack.h"
#include "tlsuperdocrecoverymanager.h"
#include "tlsuperdocsaver.h"
#include "workspaceloader.h"
#include "workspacesaver.h"
#include "xmlcomponentwriter.h"
#include "zyvarchive.h"

#include "toolkit/tempfiles.h"
#include "toolkit/temporaryfilestore.h"
#include "toolkit/throwable.h"

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>

namespace {
// Metadata values a template carries besides the workspace's own header.
const QStringList& superDocTemplateMetadataKeys()
{
    static const QStringList keys = {QStringLiteral("DESCRIPTION"),          QStringLiteral("USAGE"),
                                     QStringLiteral("MARKDOWN_DESCRIPTION"), QStringLiteral("MARKDOWN_USAGE"),
                                     QStringLiteral("USE_MARKDOWN"),         QStringLiteral("CATEGORY")};
    return keys;
}

// The slash added to the folder keeps a sibling with a longer name out: with the folder /t/a,
// /t/a/x.csv is inside and /t/ab/x.csv is not. The test compares text only and does not ask
// whether either path exists. An empty path or folder is never inside.
bool superDocPathInside(const QString& path, const QString& folder)
{
    if (path.isEmpty() || folder.isEmpty())
        return false;
    const QString p = QFileInfo(path).absoluteFilePath();
    const QString f = QDir(folder).absolutePath() + QLatin1Char('/');
    return p.startsWith(f);
}
// The file a dataset value names: a relative value is read from the workspace's folder.
QString superDocDatasetFile(const TLSuperDoc& doc, const QString& value)
{
    if (value.isEmpty() || QDir::isAbsolutePath(value) || doc.pathName().isEmpty())
        return value;
    // With the workspace /w/roads.zqw, the value data/a.csv becomes /w/data/a.csv. A document
    // without a path has no folder to start from, so its relative values come back unchanged
    // above.
    return QFileInfo(doc.pathName()).absoluteDir().absoluteFilePath(value);
}
} // namespace

// Made on first use and kept for later calls, so the pending state that openDocument asks about
// belongs to one manager.
TLSuperDocRecoveryManager& TLSuperDoc::recoveryManager()
{
    if (!recovery_)
        recovery_ = std::make_shared<TLSuperDocRecoveryManager>(*this);
    return *recovery_;
}

bool TLSuperDoc::isRunOnlyTemplate() const
{
    return template_ && template_->isRunOnly();
}

// Loads one of two sources: the recovery file if one is pending, else the file at the path. It
// then settles whether the document counts as a template. For a template, openTemplate runs first:
// it sets template_ and returns the workspace path to pass in here. False means that nothing was
// opened, and no opened notice is sent.
bool TLSuperDoc::openDocument(const QString& path)
{
    if (isRunOnlyTemplate() && superDocPathInside(path, template_->folder())) {
        // Whatever a loader already read of it goes: the workspace of a run-only template is not edited.
        clear();
        if (delegate_)
            delegate_->logError(
                QStringLiteral("The template is run only: its workspace cannot be opened for editing."));
        return false;
    }
    TLSuperDocRecoveryManager& recovery = recoveryManager();
    if (recovery.isRecoveryPending()) {
        const QString file = recovery.takePendingRecoveryFile();
        WorkspaceLoader loader(this, file);
        if (!loader.loadFile(false, true, -1))
            return false;
        // The content came from the recovery file, but the document takes the path the user asked
        // for. It is marked modified because the file at that path does not hold the recovered
        // content.
        setPathName(path);
        stack_->setModified(true);
    } else if (!path.isEmpty() && QFileInfo(path_).absoluteFilePath() != QFileInfo(path).absoluteFilePath()) {
        // Reached only when the path differs from the document's own. An empty path or the path
        // already held loads nothing, and the steps below still run on the document as it is.
        WorkspaceLoader loader(this, path);
        if (!loader.loadFile(true, true, -1))
            return false;
    }
    if (template_ && superDocPathInside(path, template_->folder())) {
        // A workspace taken out of a template is a new workspace: it has no file of its own yet. The files
        // the template brought along stay where it was unpacked: the datasets that read them by a path
        // relative to its workspace read them there.
        if (TLMainDoc* main = mainDocument())
            for (const QString& k : main->keywords()) {
                // The raw value is used here, since a value that contains a $( reference must keep
                // it and is skipped. With the template unpacked in /tmp/template_ab,
                // resources/a.csv becomes /tmp/template_ab/resources/a.csv. This is needed because
                // the path is cleared below, and a document without a path cannot resolve a
                // relative value.
                DatasetMgr* dataset = main->datasetMgr(k);
                const QString raw = dataset->dataset(TLParameterOwner::kUnpackRaw);
                if (raw.isEmpty() || raw.contains(QLatin1String("$(")) || QDir::isAbsolutePath(raw))
                    continue;
                const QString file = QDir(template_->folder()).absoluteFilePath(raw);
                // Only a file that exists inside the unpacked folder is rewritten, so values that
                // name something else, such as an output not yet written, stay relative.
                if (superDocPathInside(file, template_->folder()) && QFileInfo(file).isFile())
                    dataset->setDataset(QDir::cleanPath(file));
            }
        setPathName(QString());
        isTemplate_ = true;
    } else {
        // A document from elsewhere ends the link to the template. Otherwise saveContent and
        // isRunOnlyTemplate would go on judging by the old template's folder.
        template_.reset();
    }
    if (delegate_)
        delegate_->notifyOfDocOpened(this, path, isTemplate_);
    return true;
}

// Stamps the build and date, writes the file, then updates the document's path and save state.
// That order means that the file carries the new stamps, and that a failed write leaves path_ and
// lastSaveBuild_ as they were, with the reason in lastSaveError_.
bool TLSuperDoc::saveContent(const QString& path, int options)
{
    Q_UNUSED(options);
    TLDoc* primary = primaryDocument();
    if (!primary || path.isEmpty())
        return false;
    {
        // The suspension covers the two stamps only and ends with this block, before the file is
        // written.
        JournalSuspension suspension(*this);
        primary->setParameterValue(WorkspaceSaver::kParmLastSaveBuild, QString::number(WorkspaceSaver::kBuildNumber),
                                   false);
        primary->setParameterValue(WorkspaceSaver::kParmLastSaveDate,
                                   QDateTime::currentDateTime().toString(Qt::ISODate), false);
    }
    // A transformer definition goes back into its own kind of file, never as a workspace.
    if (type_ == TransformerDefinition && QFileInfo(path).suffix().compare(QLatin1String("zqx"), Qt::CaseInsensitive) == 0) {
        // An empty text from saveTransformerDefinition means success, so the assignment also
        // clears the error of an earlier save.
        lastSaveError_ = saveTransformerDefinition(path);
        if (!lastSaveError_.isEmpty())
            return false;
    } else {
        WorkspaceSaver saver(this, path);
        if (!saver.save(true)) {
            lastSaveError_ = saver.errorString();
            return false;
        }
        lastSaveError_.clear();
    }
    setPathName(QFileInfo(path).absoluteFilePath());
    lastSaveBuild_ = WorkspaceSaver::kBuildNumber;
    // Saving to a place of its own makes the document an ordinary workspace. A save inside the
    // unpacked folder leaves the flag alone.
    if (template_ && !superDocPathInside(path, template_->folder())) {
        isTemplate_ = false;
    }
    if (delegate_)
        delegate_->notifyOfDocSaved(this, path_, isTemplate_);
    return true;
}

// Reads the manifest before unpacking, so a file that is no template leaves no folder behind. On
// failure the result is empty and the message holds the reason. On success the result is the
// workspace path, which openDocument recognizes through template_.
QString TLSuperDoc::openTemplate(const QString& path, QString& message)
{
    message.clear();
    auto record = std::make_shared<CTrellanTemplate>();
    QString error;
    if (!record->readManifest(path, error)) {
        message = error;
        return QString();
    }
    QString folder;
    try {
        folder = vxk::tempDir(QString(), QStringLiteral("template_XXXXXX"));
    } catch (const vxk::Throwable& e) {
        message = e.message();
        return QString();
    }
    if (!record->extract(folder, error)) {
        // The folder is not in tempDirs_ yet, so a partly unpacked template has to be removed
        // here.
        QDir(folder).removeRecursively();
        message = error;
        return QString();
    }
    // Document state changes only from here on: after a failure above, template_ still holds the
    // earlier template, if there was one.
    tempDirs_.insert(folder);
    template_ = record;
    return record->workspacePath();
}

// Collects what the template could contain, lets the controller choose, then builds the entries
// and writes the archive in one call. False covers a cancelled or refused choice as well as a
// failed write; only the failures are logged.
bool TLSuperDoc::fileSaveAsTemplate(TemplateCreationController& controller)
{
    TLDoc* primary = primaryDocument();
    if (!primary)
        return false;
    QString proposed;
    if (!path_.isEmpty()) {
        const QFileInfo info(path_);
        // The complete base name drops the last suffix only: /w/roads.v2.zqw proposes
        // /w/roads.v2.zqwt.
        proposed = info.absoluteDir().filePath(info.completeBaseName() + QStringLiteral(".zqwt"));
    }
    QList<QString> referenced;
    if (TLMainDoc* main = mainDocument())
        for (const QString& k : main->keywords()) {
            const QFileInfo file(superDocDatasetFile(*this, main->datasetMgr(k)->dataset(TLParameterOwner::kUnpackDecoded)));
            // Several datasets may read the same file, which is offered once. Values that are no
            // existing file, such as folders or web addresses, are not offered.
            if (file.isFile() && !referenced.contains(file.absoluteFilePath()))
                referenced.append(file.absoluteFilePath());
        }
    QHash<QString, QString> metadata;
    for (const QString& key : superDocTemplateMetadataKeys())
        if (primary->hasParameter(key))
            metadata.insert(key, primary->getParameterValue(key));
    if (!controller.prepareCreation(proposed, referenced, metadata, path_.isEmpty()))
        return false;
    QString target = controller.path();
    if (target.isEmpty())
        return false;
    // The suffix is added, not exchanged: roads.zip becomes roads.zip.zqwt.
    if (QFileInfo(target).suffix().toLower() != QLatin1String("zqwt"))
        target += QStringLiteral(".zqwt");
    // Has to come before workspaceText below, which takes the document as it stands at that
    // moment.
    controller.setPrimaryDocumentMetadata(this, controller.metadataValues());

    // The store lives until the function returns, because the preview entry names its file by path
    // and the archive is written near the end.
    vxk::TemporaryFileStore store;
    QString preview;
    try {
        preview = store.makeTempFile(QStringLiteral("preview_XXXXXX"), QStringLiteral(".png"));
    } catch (const vxk::Throwable&) {
        // A preview is optional: without a file for it the template is written with no picture.
        preview.clear();
    }
    if (!preview.isEmpty())
        controller.savePreviewImage(preview);

    QString error;
    QByteArray workspace = WorkspaceSaver::workspaceText(this, &error);
    if (workspace.isEmpty()) {
        if (delegate_)
            delegate_->logError(QStringLiteral("The template %1 could not be written: %2").arg(target, error));
        return false;
    }
    const QString name = QFileInfo(target).completeBaseName();
    const QString workspaceEntry = name + QStringLiteral(".zqw");
    QList<ZYVArchive::Entry> entries;
    QStringList resources;
    QSet<QString> taken;
    QHash<QString, QString> included; // file -> its entry
    for (const QString& file : controller.filesToInclude()) {
        const QFileInfo info(file);
        if (!info.isFile())
            continue;
        // Files from different folders can share a name. Two files called a.csv become
        // resources/a.csv and resources/a_2.csv, a third resources/a_3.csv.
        QString entry = QStringLiteral("resources/") + info.fileName();
        for (int n = 2; taken.contains(entry); ++n)
            entry = QStringLiteral("resources/%1_%2.%3").arg(info.completeBaseName()).arg(n).arg(info.suffix());
        taken.insert(entry);
        resources.append(entry);
        entries.append({entry, QByteArray(), info.absoluteFilePath()});
        included.insert(info.absoluteFilePath(), entry);
    }
    // The datasets that read an included file read the template's copy of it, beside its workspace.
    if (TLMainDoc* main = mainDocument())
        for (const QString& k : main->keywords()) {
            const DatasetMgr* dataset = main->datasetMgr(k);
            const QString raw = dataset->dataset(TLParameterOwner::kUnpackRaw);
            const QString file =
                QFileInfo(superDocDatasetFile(*this, dataset->dataset(TLParameterOwner::kUnpackDecoded))).absoluteFilePath();
            if (raw.contains(QLatin1String("$(")) || !included.contains(file))
                continue;
            // Builds the attribute text of the dataset's parameter twice, with the old and the new
            // value, and swaps one for the other in the workspace text. The name in front spares
            // other parameters with the same value, and the closing quote makes the whole value
            // match. Both are escaped as XML, since the text searched is XML. The open document
            // itself is not changed.
            QByteArray before = "name=\"";
            XMLComponentWriter::appendEscaped(before, dataset->getDatasetParameterName());
            before += "\" value=\"";
            QByteArray after = before;
            XMLComponentWriter::appendEscaped(before, raw);
            XMLComponentWriter::appendEscaped(after, included.value(file));
            workspace.replace(before + '"', after + '"');
        }
    // The temporary file can exist without a picture in it, so its size decides.
    const bool hasPreview = !preview.isEmpty() && QFileInfo(preview).size() > 0;
    entries.prepend({QStringLiteral("preview.png"), QByteArray(), hasPreview ? preview : QString()});
    if (!hasPreview)
        entries.removeFirst();
    // Entries are put in front one after another, which gives the final order: manifest,
    // workspace, preview if there is one, then the resources.
    entries.prepend({workspaceEntry, workspace, QString()});
    entries.prepend(
        {CTrellanTemplate::kManifestName,
         CTrellanTemplate::manifest(name, workspaceEntry, hasPreview ? QStringLiteral("preview.png") : QString(),
                                    resources, controller.metadataValues(), controller.saveDataCachesRequested()),
         QString()});
    if (!ZYVArchive::create(target, entries, &error)) {
        if (delegate_)
            delegate_->logError(QStringLiteral("The template %1 could not be written: %2").arg(target, error));
        return false;
    }
    if (delegate_)
        delegate_->logInfo(QStringLiteral("Template saved: %1").arg(target));
    // Publishing starts only once the archive is written, and its outcome does not change the
    // result.
    if (controller.publishToZYVServerRequested())
        controller.performPublishToZYVServer();
    return true;
}

QHash<QString, QString> TLDoc::metadataValues() const
{
    QHash<QString, QString> values;
    for (const QString& name : parameterNames())
        if (XMLComponentWriter::isHeaderName(name))
            values.insert(name, getParameterValue(name));
    return values;
}

// Compares only the names in the given values. A header value that the document has and the hash
// lacks makes no difference, and an empty hash never differs.
bool TLDoc::metadataValuesDiffer(const QHash<QString, QString>& values) const
{
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        if (getParameterValue(it.key()) != it.value())
            return true;
    return false;
}
