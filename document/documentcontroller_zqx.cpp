// DocumentController: exporting an embedded custom transformer as a transformer file of its own. The
// editor writes the workspace to a temporary file and hands it to a second editor process, which writes
// the transformer file (convertToZQX, through the command line) and removes the temporary file once it
// has; this process then reads the new definition and, for the linked insert modes, puts it in place of
// the embedded copies.
#include "document/documentcontroller.h"
#include "document/documentcontroller_app.h"

#include "app/tlapp.h"
#include "app/tlcommandlineoptions.h"
#include "app/tlparameternames.h"
#include "catalogue/transformercfg.h"
#include "catalogue/transformermgr.h"
#include "dialogs/tlsaveastransformerdlg.h"
#include "document/tlsuperdocscopedoperation.h"
#include "mainwindow/tlmainwindow.h"
#include "toolkit/tempfiles.h"
#include "toolkit/throwable.h"
#include "uicore/settingsmanager.h"
#include "widgets/qzyveventwait.h"
#include "widgets/qzyvmessagebox.h"
#include "widgets/qzyvprogressdialog.h"
#include "widgets/runzyvcommand.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlsubdoc.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocrecoverymanager.h"
#include "wsmodel/tltransformernode.h"
#include "wsmodel/workspacesaver.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include <csignal>
#include <cerrno>

namespace {

// Lets the progress dialog repaint between the export steps. User input is held back, so a click
// or key press cannot start another command in the middle of an export.
void zqxProcessEvents()
{
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// Whether a process of that id still runs (a detached process is not ours to wait for).
bool zqxProcessRuns(qint64 pid)
{
    // Ids of 0 and below must not reach kill, which would take them as process groups. Signal 0
    // only tests for existence, and EPERM means that the process exists but belongs to someone
    // else, so it counts as running.
    if (pid <= 0)
        return false;
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
}

// The TITLE parameter wins over the title of the document itself, which serves only when the
// parameter is empty.
QString zqxSubDocTitle(const TLSubDoc* sub)
{
    const QString title = sub->getParameterValue(QStringLiteral("TITLE"), TLParameterOwner::kUnpackDecoded);
    return title.isEmpty() ? sub->title() : title;
}

} // namespace

// These four strings are the stored values and stay untranslated. saveAsZQX compares the dialog's
// answer with them, and they go to the second editor as they are, so neither depends on the
// language of the user interface.
const QString DocumentController::kEmbeddedByDefault = QString::fromLocal8Bit("Embedded by Default");
const QString DocumentController::kLinkedByDefault = QString::fromLocal8Bit("Linked by Default");
const QString DocumentController::kEmbeddedAlways = QString::fromLocal8Bit("Embedded Always");
const QString DocumentController::kLinkedAlways = QString::fromLocal8Bit("Linked Always");

// A flat list of pairs, the translated label first and the stored value after it: four modes make
// eight entries. An entry added without its partner would shift the pairs behind it.
QList<QString> DocumentController::transformerInsertModes()
{
    return {tr("Embedded by Default"), kEmbeddedByDefault, tr("Linked by Default"), kLinkedByDefault,
            tr("Embedded Always"),     kEmbeddedAlways,    tr("Linked Always"),     kLinkedAlways};
}

// The plain title is tried first, then numbers from 2 upwards: with "Clip" and "Clip_2" in the
// catalogue the proposal is "Clip_3". It is only a proposal, as the user can change it in the
// dialog.
QString DocumentController::proposedTransformerName(const QString& title)
{
    const TransformerMgr& catalogue = TransformerMgr::instance();
    QString name = title;
    for (int counter = 2; catalogue.getTransformer(name, ITransformerMgr::NEWEST_VERSION); ++counter)
        name = title + QLatin1Char('_') + QString::number(counter);
    return name;
}

// Each value is a separate argument right after its flag, so titles with spaces need no quoting.
// The last two options take no value: their presence means true, and they are left out for false.
QStringList DocumentController::zqxConversionArguments(const ZQXExportRequest& request)
{
    const auto option = [](const QString& word) { return QLatin1Char('-') + word; };
    QStringList arguments{QFileInfo(request.path).absoluteFilePath(),
                          option(kConvertToZQXFlag),
                          option(kZQXSubDocFlag),
                          request.title,
                          option(kZQXTransformerNameFlag),
                          request.name,
                          option(kZQXTransformerCategory),
                          request.category,
                          option(kZQXTransformerInsertMode),
                          request.insertMode,
                          option(kZQXTransformerLocation),
                          request.location,
                          option(kForceOpenFlag)};
    if (request.openExported)
        arguments.append(option(kZQXTransformerOpenExported));
    if (request.blockedLooping)
        arguments.append(option(kZQXEnableBlockedLooping));
    return arguments;
}

// Returns how many nodes were switched to the linked definition. A node counts as a user of the
// embedded copy when it points to the sub-document or when its raw sub-document name equals the
// title, so nodes tied to it by name alone are found too.
int DocumentController::replaceEmbeddedWithLinked(TLSuperDoc* superDoc, TLSubDoc* subDoc, const QString& name)
{
    if (!superDoc || !subDoc)
        return 0;
    const QString title = subDoc->title();
    QList<TLTransformerNode*> nodes;
    for (TLDoc* doc : superDoc->documents())
        for (TLTransformerNode* node : doc->transformerNodes())
            if (node->subDocument() == subDoc
                || node->getParameterValue(kSubDocNameParm, TLParameterOwner::kUnpackRaw) == title)
                nodes.append(node);
    // Leaving before the scoped operation is opened keeps an empty step out of the undo history.
    if (nodes.isEmpty())
        return 0;
    int replaced = 0;
    {
        TLSuperDocScopedOperation scope(tr("Replace embedded transformer with its linked version"),
                                        superDoc->primaryDocument(), superDoc);
        for (TLTransformerNode* node : std::as_const(nodes)) {
            const TransformerCfg* cfg = node->transformerCfg();
            // The replacement is derived from the node's present configuration, so it has to be
            // made before setTransformerCfg swaps that out. A node that yields none is skipped and
            // not counted: with three users and two replaced, the embedded copy stays for the
            // third.
            std::unique_ptr<TransformerCfg> linked = cfg ? cfg->linkedReplacement(name) : nullptr;
            if (!linked)
                continue;
            node->setTransformerTypeName(name);
            node->setTransformerKind(TLTransformerNode::LinkedCustomTransformer);
            node->setTransformerCfg(std::move(linked), true, true);
            ++replaced;
        }
        // The embedded copy goes with the same step, so that an undo brings back the copy and its users
        // together; the step keeps it alive until the step itself is gone.
        if (replaced == nodes.size())
            superDoc->removeSubDocument(subDoc);
    }
    return replaced;
}

// Returns true only once the new definition is found in the catalogue as a linked one. A cancelled
// dialog, a sub-document that is not part of the open workspace and a failed step all give false.
bool DocumentController::saveAsZQX(TLSubDoc* subDoc)
{
    TLSuperDoc* superDoc = document();
    if (!subDoc || !superDoc || !superDoc->subDocuments().contains(subDoc))
        return false;
    QWidget* parent = doccontroller::mainParent();

    // 1. What the dialog proposes.
    const bool blockedLooping = subDoc->needsBlockedLooping();
    const QString title = zqxSubDocTitle(subDoc);
    QString name = proposedTransformerName(title);
    QString category = subDoc->getParameterValue(QStringLiteral("CATEGORY"), TLParameterOwner::kUnpackDecoded);
    QString insertMode = blockedLooping ? kLinkedAlways : kEmbeddedAlways;
    QString location;
    TLSuperDoc::CustomTransformerExportCache& cache = TLSuperDoc::gCustomTransformerExportCache;
    // Exporting the same transformer again brings back the earlier answers, including the name.
    // Without this, proposedTransformerName would find the name taken by the first export and
    // offer "Clip_2" instead of "Clip". An empty title never matches.
    if (!cache.title.isEmpty() && cache.title == title) {
        name = cache.name;
        category = cache.category;
        insertMode = cache.insertMode;
        location = cache.location;
    }

    // 2. The dialog. It offers the user's transformer folder only when it exists: a first export makes it.
    if (const QString folder = TransformerMgr::instance().userTransformerFolder(); !folder.isEmpty())
        QDir().mkpath(folder);
    TLSaveAsTransformerDlg dialog(parent);
    dialog.setTransformerName(name);
    dialog.setCategory(category);
    dialog.setTransformerInsertMode(transformerInsertModes(), insertMode);
    dialog.setLocation(location);
    if (dialog.exec() != QDialog::Accepted)
        return false;

    // 3. The export.
    ++zqxExporting_;
    // The counter goes down on each return below, failures included. As a count rather than a flag
    // it stays above zero until the outermost export has ended.
    const auto exporting = qScopeGuard([] { --zqxExporting_; });
    // The range from 0 to 0 shows a busy bar without a percentage. The cancel button is taken away
    // because no step below looks for a cancel.
    QZYVProgressDialog progress(appDisplayName(), tr("Exporting..."), 0, 0, parent);
    progress.setCancelButton(nullptr);
    progress.show();
    zqxProcessEvents();

    name = dialog.transformerName().trimmed();
    category = dialog.category();
    location = dialog.location();
    insertMode = dialog.transformerInsertMode();
    // Stored before the export is tried, so a failed attempt also offers these answers next time.
    // The last field is the title of the embedded transformer, not the name typed, because the
    // lookup above goes by that title.
    cache = {name, category, insertMode, location, title};

    if (TLDoc* primary = superDoc->primaryDocument()) {
        // The exported definition stands apart from this workspace, so it takes the two
        // compatibility settings of the primary document with it.
        for (const QString& setting : {QStringLiteral("PYTHON_COMPATIBILITY"), QStringLiteral("QUARNIS_COMPATIBILITY")})
            subDoc->setParameterValue(setting, primary->getParameterValue(setting, TLParameterOwner::kUnpackDecoded),
                                      true);
    }
    // The dialog answers the password as its hash only.
    subDoc->setParameterValue(QStringLiteral("PASSWORD"), dialog.password(), true);
    // From here on doneExport has to be called on each way out. It is called once when no
    // temporary file can be made and once after the save, before the result is tested; a new
    // return in between needs its own call.
    subDoc->prepareForExport();

    const auto showError = [parent, this](const QString& text, const QString& detail) {
        qzyvmessagebox_optargs::ShowError options;
        options.title = appDisplayName();
        options.informativeText = detail;
        QZYVMessageBox::showError(parent, text, options);
    };
    QString path;
    try {
        path = vxk::tempFile(vxk::zyvTempDir(), QString(), QStringLiteral(".zqx"));
    } catch (const vxk::Throwable& error) {
        subDoc->doneExport();
        showError(tr("The custom transformer %1 could not be exported: no temporary file could be made.").arg(name),
                  error.message());
        return false;
    }
    // The file is registered before it is written, so it is already on the super document's list
    // if a later step fails.
    superDoc->addTempFileToRemove(path);
    superDoc->refreshMacroDicts(QString(), path);
    WorkspaceSaver saver(superDoc, path, false, QString());
    const bool saved = saver.saveCurrentVersionOnly(true);
    zqxProcessEvents();
    subDoc->doneExport();
    if (!saved) {
        qzyvmessagebox_optargs::ShowError options;
        options.title = tr("ZQX File Creation Error");
        options.informativeText =
            tr("Error: %0. <br><br>Failure to save the zqx file indicates saving the workspace will also fail.  To "
               "avoid data loss, please check disk space and network connectivity.")
                .replace(QLatin1String("%0"), saver.errorString());
        QZYVMessageBox::showError(parent,
                                  tr("Failed to create zqx file %0.  Please undo the operation to recover and try "
                                     "create the custom transformer again")
                                      .replace(QLatin1String("%0"), path),
                                  options);
        // Nothing is handed on: a second editor would convert a file that is not whole.
        QFile::remove(path);
        return false;
    }

    ZQXExportRequest request;
    request.path = path;
    request.title = title;
    // The title tells the second editor which embedded transformer to take, while the name is what
    // the new definition will be called. The two differ as soon as the user edits the proposal.
    request.name = name;
    request.category = category;
    request.insertMode = insertMode;
    request.location = location;
    request.openExported = !ui::core::SettingsManager::instance()->nonInteractive();
    request.blockedLooping = blockedLooping;
    zqxProcessEvents();
    // If the start succeeds but no id is filled in, the 0 makes zqxProcessRuns answer false, and
    // the wait below ends at once instead of using up its time.
    qint64 pid = 0;
    if (!RunZYVCommand(kZYVTrellan, zqxConversionArguments(request), &pid)) {
        QFile::remove(path);
        showError(tr("The custom transformer %1 could not be exported: the converting editor could not be started.")
                      .arg(name),
                  QString());
        return false;
    }
    zqxProcessEvents();

    // The second editor takes the file once the transformer file is written; the wait ends then, when
    // that editor has ended, or after the time allowed, and events flow all the while.
    QZYVWaitUntil([&path, pid] { return !QFileInfo::exists(path) || !zqxProcessRuns(pid); }, zqxWaitMilliseconds);
    // This must be sampled before the remove, after which the file is gone either way. It only
    // selects the detail of the error message; success is decided by the catalogue lookup.
    const bool taken = !QFileInfo::exists(path);
    QFile::remove(path);

    zqxProcessEvents();
    // Both branches are there to bring the new definition into the catalogue before getTransformer
    // asks for it; without a main window the catalogue is reloaded directly.
    if (TLMainWindow* window = doccontroller::mainWindow())
        window->refreshXformListing();
    else
        TransformerMgr::instance().reloadTransformers();
    zqxProcessEvents();

    const TransformerCfg* definition = TransformerMgr::instance().getTransformer(name, ITransformerMgr::NEWEST_VERSION);
    if (!definition || !definition->isLinked()) {
        showError(tr("The custom transformer %1 could not be exported.").arg(name),
                  taken ? tr("The transformer file was not found in the transformer folder.")
                        : tr("The converting editor ended, or did not finish in time, without writing the "
                             "transformer file."));
        return false;
    }
    // The embedded copy takes over the identifier of the exported definition. A definition without
    // one leaves the copy's own in place.
    if (!definition->getGUID().isEmpty())
        subDoc->setGUID(definition->getGUID());
    // The two embedded modes leave the copies as they are unless blocked looping is needed. The
    // number of nodes replaced is not looked at, so the export still counts as done when it is 0.
    if (blockedLooping || insertMode == kLinkedByDefault || insertMode == kLinkedAlways)
        replaceEmbeddedWithLinked(superDoc, subDoc, name);
    return true;
}

// The second editor's half of the export. The result says whether the transformer file was
// written; a file that was written but could not be opened afterwards still gives true.
bool DocumentController::convertToZQX(const QString& subDocName, const QString& name, const QString& category,
                                      const QString& insertMode, const QString& location, bool blockedLooping,
                                      bool openWritten)
{
    TLSuperDoc* doc = document();
    if (!doc)
        return false;
    doc->recoveryManager().unlink();
    // Remembered before the conversion, because it is compared with the result path afterwards and
    // the document's own path may be cleared below.
    const QString input = doc->pathName();
    const TLSuperDoc::ZQXConversion result =
        doc->convertToZQX(subDocName, name, category, insertMode, location, blockedLooping);
    if (!result.written) {
        logError(result.error);
    } else {
        // The exporter's temporary copy has been taken; the file of a user's own is never removed.
        if (!input.isEmpty() && TLApp::isInTemporaryFolder(input)
            && QFileInfo(input).absoluteFilePath() != QFileInfo(result.path).absoluteFilePath()) {
            // Removing the file is the signal that saveAsZQX waits for in the first editor, so it
            // may happen only after the transformer file has been written. The path is cleared
            // with it, as it would otherwise name a file that no longer exists.
            QFile::remove(input);
            doc->setPathName(QString(), false);
        }
    }
    bool opened = false;
    if (result.written && openWritten) {
        // The workspace was only the carrier of the custom transformer: it goes without a question, and
        // the definition written is what the editor shows and saves from now on.
        doc->operationStack().reset();
        doc->operationStack().setModified(false);
        // The new file is opened only if the workspace did close. The code after this point uses
        // result and the main window but no longer doc, which the close may have ended.
        opened = closeDocument(false) && openFile(result.path, -1);
    } else {
        // The workspace stays open on this way, so the recovery data detached at the start is set
        // up again.
        doc->recoveryManager().save(QString());
    }
    if (result.written)
        logMessage(tr("Custom transformer '%1' written to %2").arg(name, QDir::toNativeSeparators(result.path)),
                   ui::core::LogLevel::kInformation);
    if (TLMainWindow* window = doccontroller::mainWindow()) {
        if (!opened)
            window->refreshDockWidgets();
        window->refreshXformListing();
    }
    return result.written;
}
