// DocumentController: Save, Save As, the prompt before a close and the backup of files written by an
// older build.
#include "document/documentcontroller.h"
#include "document/documentcontroller_app.h"
#include "document/rundialog.h"

#include "app/tlapp.h"
#include "app/tlconstants.h"
#include "app/viewcontroller.h"
#include "canvas/tlcanvas.h"
#include "compare/tldiffmanager.h"
#include "document/tlsuperdocstate.h"
#include "mainwindow/tlmainwindow.h"
#include "navigator/tlsuperdocview.h"
#include "toolkit/zyvfile.h"
#include "uicore/settingsmanager.h"
#include "uicore/tempdvdirectory.h"
#include "uicore/textutil.h"
#include "widgets/qzyvinteraction.h"
#include "widgets/qzyvmessagebox.h"
#include "widgets/qzyvpasswordpromptdialog.h"
#include "widgets/qzyvselectfile.h"
#include "wsmodel/datasetmgr.h"
#include "wsmodel/tldatacachemanager.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocoperationstack.h"
#include "wsmodel/tlsuperdocrecoverymanager.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

// Writes the document to its own file or to one the user picks, and asks the questions that come
// before that write. saveDocument() goes to saveDocumentAs() when the current path cannot be used;
// otherwise it passes the changed-on-disk, linked transformer and backup questions in that order
// and then calls save(). saveIfModified() runs ahead of a close and may end in either of them or
// in a publish; its result says whether the close may go on. The methods work on one document's
// path, linked and published flags, last save build number, operation stack and recovery manager,
// so the order in which these are changed around a write matters.
const QString kParmLinkedTransformerVersion = QStringLiteral("ZYV_LINKED_TRANSFORMER_VERSION");
const QString kHelpVersion = QStringLiteral("tl_custom_transformers_versioning");
const QString kIgnoreMinorBuildBackupWarning = QStringLiteral("IgnoreMinorBuildBackupWarning");

// The workspace entry of the Save As filter: description and patterns.
QString saveWorkspaceFilterDescription()
{
    // Used twice: to build the dialog's filter and, in saveDocumentAs(), to recognise that filter
    // in the user's choice. Both must use the same words, or the extension is no longer added.
    return DocumentController::tr("ZYV Trellan Files");
}

// Keeps the comparison from re-comparing while a close asks its questions.
class SaveRecompareBlocker
{
public:
    // Keeps the manager only if a comparison is active now. Otherwise diff_ is null and the
    // destructor leaves recomparing as it found it.
    SaveRecompareBlocker()
    {
        TLMainWindow* window = doccontroller::mainWindow();
        diff_ = window ? window->diffManager() : nullptr;
        if (diff_ && diff_->isActive())
            diff_->disableAutoRecompare();
        else
            diff_ = nullptr;
    }
    ~SaveRecompareBlocker()
    {
        // Tested again because the comparison may have ended while the questions were open. The
        // manager is held by plain pointer and must outlive this object.
        if (diff_ && diff_->isActive())
            diff_->enableAutoRecompare();
    }
    // A copy would turn recomparing back on when the first of the two is destroyed, while the
    // other still expects it to be off.
    SaveRecompareBlocker(const SaveRecompareBlocker&) = delete;
    SaveRecompareBlocker& operator=(const SaveRecompareBlocker&) = delete;

private:
    TLDiffManager* diff_ = nullptr;
};

} // namespace

// Builds the filter text for the file dialog from a list of description and pattern pairs. The
// text is made on the first call and kept, so it stays in the language that was active then.
QString DocumentController::saveAsFilterText()
{
    static const QString text = [] {
        const QString entry = QStringLiteral("%1 %2").arg(saveWorkspaceFilterDescription(), QStringLiteral("(*.zqw)"));
        // The split gives "ZYV Trellan Files (*.zqw)", "*.zqw" and an empty last part. The loop
        // steps by two and needs i + 1 to be in range, so it runs once and the empty part is never
        // read.
        const QStringList parts = (entry + QStringLiteral("|*.zqw|")).split(QLatin1Char('|'));
        QStringList filters;
        static const QRegularExpression parenthesised(QStringLiteral("\\s*\\([^)]*\\)"));
        for (int i = 0; i + 1 < parts.size(); i += 2) {
            QString description = parts.at(i);
            description.replace(QLatin1Char('_'), QLatin1Char(' '));
            // The patterns in the description are dropped because they are added again below; the
            // result reads "ZYV Trellan Files (*.zqw)" and not with the brackets twice.
            description.remove(parenthesised);
            QString patternText = parts.at(i + 1);
            patternText.replace(QLatin1String("*.*"), QLatin1String("*"));
            const QStringList patterns = patternText.split(QLatin1Char(';'));
            if (patterns.isEmpty())
                continue;
            filters.append(QStringLiteral("%1 (%2)").arg(description, patterns.join(QLatin1Char(' ')).toLower()));
        }
        return filters.join(QStringLiteral(";;"));
    }();
    return text;
}

QString DocumentController::backupPathFor(const QString& path, int documentType)
{
    if (documentType == TLSuperDoc::CustomFormat || documentType == TLSuperDoc::TransformerDefinition)
        return path + QStringLiteral(".backup");
    const QFileInfo info(path);
    return info.dir().filePath(info.completeBaseName() + QStringLiteral(" (backup).") + info.suffix());
}

// True means that the user wants to choose another location; both save methods take false as the
// end of the attempt.
bool DocumentController::showCannotSaveMessageBox()
{
    qzyvmessagebox_optargs::ShowQuestion options;
    options.title = doccontroller::displayName();
    return QZYVMessageBox::showQuestion(doccontroller::mainParent(), tr("Cannot save. Try saving to a new location?"),
                                        options);
}

bool DocumentController::mayReplaceChangedFile(const QString& path)
{
    qzyvmessagebox_optargs::ShowWarning options;
    options.title = doccontroller::displayName();
    options.informativeText = tr("Another session or program saved it after this session opened it or last saved it. "
                                 "Saving replaces what was saved there with this workspace; Save As keeps both.");
    options.yesNoButtons = true;
    // The default is No, so that a hasty Enter does not replace what the other session wrote.
    options.defaultYes = false;
    options.questionText = tr("Replace the file with this workspace?");
    return QZYVMessageBox::showWarning(doccontroller::mainParent(),
                                       tr("%1 has changed on disk.").arg(QDir::toNativeSeparators(path)), options);
}

// Returns true only when the document was written, here or through saveDocumentAs(). A cancelled
// question and a failed write both give false, which saveIfModified() relies on to stop a close.
bool DocumentController::saveDocument()
{
    TLSuperDoc* doc = document();
    if (!doc)
        return false;
    const QString path = doc->pathName();
    if (!path.isEmpty()) {
        // A path whose file no longer exists passes this test and is simply written again.
        const QFileInfo file(path);
        // A file marked read-only counts as read-only also for a user whom the system would let write it.
        if (file.exists() && (!file.isWritable() || !(file.permissions() & QFileDevice::WriteOwner))) {
            qzyvmessagebox_optargs::ShowInformation options;
            options.title = doccontroller::displayName();
            QZYVMessageBox::showInformation(doccontroller::mainParent(),
                                            tr("The current file is read-only.  Please select a new file name."),
                                            options);
            return saveDocumentAs();
        }
    }
    if (path.isEmpty())
        return saveDocumentAs();
    // A data virtualization document in the temporary folder has no lasting place of its own yet,
    // so the user has to name one.
    if (doc->documentType() == TLSuperDoc::DataVirtualization && ui::core::isInTempDVDirectory(path))
        return saveDocumentAs();
    // Two editors on one file: the later save replaced the other's newer one without a word.
    if (doc->fileChangedOnDisk() && !mayReplaceChangedFile(path))
        return false;

    // Remembers that the linked flag was taken off for an overwrite, so that each way out without
    // a written file can put it back.
    bool overwroteLinked = false;
    if (TLSuperDocState::linkedTransformer(*doc)) {
        bool checked = false;
        qzyvmessagebox_optargs::ShowMessageBox extra;
        extra.buttonTexts = {{QMessageBox::Yes, tr("New Version")},
                             {QMessageBox::No, tr("Overwrite")},
                             {QMessageBox::Cancel, tr("Cancel")}};
        const QMessageBox::StandardButton answer = QZYVMessageBox::showMessageBox(
            doccontroller::mainParent(), QMessageBox::Question, tr("Save Transformer"),
            tr("Do you want to overwrite the existing transformer or create a new version of the transformer."),
            tr("Overwriting the current transformer will affect all workspaces that currently use this transformer."),
            QString(), QString(), kHelpVersion, QString(), QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
            QMessageBox::Yes, 0, checked, extra);
        if (answer == QMessageBox::Cancel)
            return false;
        if (answer == QMessageBox::Yes) {
            // The old content has to be read before save() runs, while the file still holds it. If
            // the file cannot be opened, the new version goes ahead without it.
            QFile file(path);
            if (file.open(QIODevice::ReadOnly))
                TLSuperDocState::setPriorLinkedContent(*doc, file.readAll());
            TLSuperDocState::setLinkedTransformer(*doc, false);
            if (TLDoc* primary = doc->primaryDocument()) {
                bool ok = false;
                const int version =
                    primary->getParameterValue(kParmLinkedTransformerVersion, TLParameterOwner::kUnpackDecoded)
                        .toInt(&ok, 10);
                // A version of 4 becomes 5; a missing or unreadable number becomes 3. Both GUID
                // parameters are emptied next, so the new version does not keep the identity of
                // the transformer that other workspaces use.
                primary->setParameterValue(kParmLinkedTransformerVersion, QString::number(ok ? version + 1 : 3), true);
                primary->setParameterValue(kParmDocPriorGuid, QString(), true);
                primary->setParameterValue(kParmDocGuid, QString(), true);
            }
            // Set ahead of the backup question below: with the saved build equal to the running
            // one, possiblyShowBackupMessageBox() has nothing to ask for a new version.
            doc->setLastSaveBuildNumber(kZYV_buildNum);
            viewController_->refreshDockWidgets();
        } else {
            TLSuperDocState::setLinkedTransformer(*doc, false);
            overwroteLinked = true;
        }
    }

    // Cancel also comes back when the backup could not be made, so a failed backup stops the save.
    // Yes and No both go on.
    if (possiblyShowBackupMessageBox() == QMessageBox::Cancel) {
        if (overwroteLinked)
            TLSuperDocState::setLinkedTransformer(*doc, true);
        return false;
    }

    if (save()) {
        // These three follow a successful write only. Clearing the recovery data earlier would
        // leave the edits without protection if the write failed.
        doc->operationStack().setModified(false);
        doc->recoveryManager().clear();
        doc->setLastSaveBuildNumber(kZYV_buildNum);
        return true;
    }
    // Nothing was written: the transformer is still the linked one, to be asked about again.
    if (overwroteLinked)
        TLSuperDocState::setLinkedTransformer(*doc, true);
    if (!showCannotSaveMessageBox())
        return false;
    // The flag was put back above for the case that the user gives up; a successful Save As
    // completes the overwrite answer, so it is taken off again.
    const bool saved = saveDocumentAs();
    if (saved && overwroteLinked)
        TLSuperDocState::setLinkedTransformer(*doc, false);
    return saved;
}

// Moves the relative dataset paths from the document's present folder to that of the new path, and
// returns each changed dataset with its old text for the caller to restore. It must run before the
// save, while pathName() still names the old file. A document without a path has no folder to
// start from and gives an empty list.
QList<QPair<DatasetMgr*, QString>> DocumentController::rebaseDatasets(TLSuperDoc& doc, const QString& path)
{
    QList<QPair<DatasetMgr*, QString>> before;
    TLMainDoc* main = doc.mainDocument();
    if (!main || doc.pathName().isEmpty())
        return before;
    const QString from = QFileInfo(doc.pathName()).absolutePath();
    const QString to = QFileInfo(path).absolutePath();
    for (const QString& keyword : main->keywords()) {
        DatasetMgr* dataset = main->datasetMgr(keyword);
        const QString value = dataset ? dataset->dataset() : QString();
        const QString moved = DatasetMgr::rebasedDataset(value, from, to);
        // Texts that do not change are left out of the list. A keyword without a manager has an
        // empty text and depends on this test too, because the pointer is used right below.
        if (moved == value)
            continue;
        before.append({dataset, value});
        dataset->setDataset(moved);
    }
    return before;
}

// Repeats until the file is written or the user gives up. A file open in another session and a
// failed write with a wish to retry both lead back to the top, where the questions are asked
// again.
bool DocumentController::saveDocumentAs()
{
    TLSuperDoc* doc = document();
    if (!doc)
        return false;
    for (;;) {
        if (doc->documentType() == TLSuperDoc::CustomFormat) {
            QString name = doc->zdsFormatName();
            QString description = doc->workspaceTitle();
            // The dialog changes name and description in place, and both go into the document
            // before the file proposal is made, which uses the new format name.
            if (!renameZDSDialog(tr("Copy Custom Format"), name, description, true))
                return false;
            doc->setZDSFormatName(name);
            doc->setTitle(description);
        }

        QString proposal = doc->pathName();
        if (doc->documentType() == TLSuperDoc::CustomFormat && !proposal.isEmpty()) {
            // A copy goes to a file of its own: propose the new name beside the old file instead of
            // writing over it.
            proposal = QFileInfo(proposal).dir().filePath(doc->zdsFormatName() + QLatin1Char('.')
                                                          + QFileInfo(proposal).suffix());
        }
        if (proposal.isEmpty())
            proposal = doc->newPathName();
        // Keeps the file name but takes the folder of newPathName(), so the dialog does not offer
        // the temporary folder again.
        if (doc->documentType() == TLSuperDoc::DataVirtualization && ui::core::isInTempDVDirectory(proposal))
            proposal = QFileInfo(doc->newPathName()).path() + QLatin1Char('/') + QFileInfo(proposal).fileName();

        QString selectedFilter;
        QString path = QZYVSelectFileToSave(doccontroller::mainParent(), tr("Save As"), proposal, saveAsFilterText(),
                                            &selectedFilter, QFileDialog::Options());
        if (path.isEmpty())
            return false;
        // Lower case lets "roads.ZQW" compare like "roads.zqw". With the workspace filter chosen,
        // "roads.v2" has the suffix "v2" and gets the workspace extension added after it, while a
        // custom format may keep its own extension.
        const QString suffix = QFileInfo(path).suffix().toLower();
        const bool keepsFormatSuffix =
            doc->documentType() == TLSuperDoc::CustomFormat && suffix == kDatasourceExtension;
        if (selectedFilter.contains(saveWorkspaceFilterDescription()) && suffix != kWorkspaceExtension
            && !keepsFormatSuffix)
            path += QLatin1Char('.') + kWorkspaceExtension;

        TLSuperDocRecoveryManager& recovery = doc->recoveryManager();
        // Checked before unlink(), so that going back to the dialog leaves the recovery data of
        // the current document as it is.
        if (recovery.checkWorkspaceIsOpenRemote(path)) {
            logWarning(tr("%1 is open in another session; choose another file.").arg(path));
            continue;
        }
        recovery.unlink();
        // Relative dataset paths name files from the workspace's folder: saved into another folder they
        // are rewritten to name the same files from there (put back when the save fails).
        const QList<QPair<DatasetMgr*, QString>> rebased = rebaseDatasets(*doc, path);
        if (save(path)) {
            // Only a file ending in .zqw clears the modified mark. After a save under another
            // extension the document still counts as modified, and a later close asks about it.
            if (path.endsWith(QStringLiteral(".zqw"), Qt::CaseInsensitive))
                doc->operationStack().setModified(false);
            TLSuperDocState::setPublished(*doc, false);
            // unlink() above let go of the recovery data; it is written anew after a success as
            // well as after a failure.
            recovery.save(QString());
            viewController_->updateFrameTitle();
            doc->setLastSaveBuildNumber(kZYV_buildNum);
            // The caches live in a folder named after the workspace's path: read them for the new one.
            doc->dataCacheManager()->updateStateAll();
            return true;
        }
        // Puts the old texts back before the user can try again, because the next round calculates
        // from the document's unchanged folder. Without this, paths already moved once would be
        // moved a second time.
        for (const auto& [dataset, value] : rebased)
            dataset->setDataset(value);
        // The edits stay protected while the user decides.
        recovery.save(QString());
        if (!showCannotSaveMessageBox())
            return false;
    }
}

QString DocumentController::promptForPassword(const QString& prompt, const QString& other)
{
    Q_UNUSED(other);
    return QZYVPasswordPromptDialog::password(prompt, doccontroller::mainWindow());
}

// Returns the new password, or an empty string for each way of declining: a No, the closed dialog
// or a test without a scripted answer. The caller takes empty as leaving the document without a
// password.
QString DocumentController::promptToSetPassword()
{
    TLSuperDoc* doc = document();
    const int type = doc ? doc->documentType() : TLSuperDoc::Workspace;
    const QString kind = type == TLSuperDoc::TransformerDefinition ? tr("Transformer")
                         : type == TLSuperDoc::CustomFormat      ? tr("Format")
                                                                 : tr("Workspace");
    const QString title = tr("Embedded Passwords");
    const QString text = tr("%1 contains passwords.").arg(kind);
    // Tests answer nothing unless their script takes up the offer.
    if (QZYVInteraction::isTestMode() && !QZYVInteraction::hasAnswer(title, text))
        return QString();
    bool checked = false;
    const QMessageBox::StandardButton answer = QZYVMessageBox::showMessageBox(
        doccontroller::mainParent(), QMessageBox::Question, title, text,
        tr("To protect against unauthorized access, set a password on the %1. <br><br><b>Would you like to set "
           "password on the %1 now?</b>")
            .arg(kind.toLower()),
        QString(), tr("Skip this question in the future"), QString(), QString(), QMessageBox::Yes | QMessageBox::No,
        QMessageBox::No, 1, checked);
    if (answer != QMessageBox::Yes)
        return QString();
    QHash<QString, QString> values;
    // The dialog line names its value ws_password, and the result is read from the hash under that
    // same name; change both together.
    const QList<QString> lines{QStringLiteral("GUI OPTIONAL PASSWORD_CONFIRM ws_password not_used ")
                               + tr("New %1 Password").arg(kind)};
    if (!RunDialog(tr("Enter Password"), {}, lines, values, QString(), nullptr, nullptr))
        return QString();
    return values.value(QStringLiteral("ws_password"));
}

// True lets the close go on, with the changes saved, dropped or absent; false keeps the document
// open. Without a document there is nothing to hold the close up.
bool DocumentController::saveIfModified()
{
    TLSuperDoc* doc = document();
    if (!doc)
        return true;
    // Lives to the end of the method, so it covers the questions and also a save or publish
    // started from them.
    SaveRecompareBlocker recompare;

    TLDoc* primary = doc->primaryDocument();
    // Asked only while no workspace password is set. It comes ahead of the modified test, so a
    // password given here is already in the document when the save question appears.
    if (primary && primary->getParameterValue(kParmPassword, TLParameterOwner::kUnpackDecoded).isEmpty()
        && doc->hasEmbeddedPasswords()) {
        const QString password = promptToSetPassword();
        if (!password.isEmpty()) {
            primary->setParameterValue(kParmPassword, password, true);
            setModified(true);
        }
    }

    TLMainWindow* window = doccontroller::mainWindow();
    TLSuperDocView* view = window ? window->superView() : nullptr;
    TLCanvas* canvas = view ? view->currentCanvas() : nullptr;
    // An edit still open on the canvas counts as a change, even if the operation stack does not
    // report one yet.
    const bool editing = canvas && canvas->isEditing();
    if (!editing && !doc->operationStack().isModified())
        return true;

    QString name = TLApp::instance_ ? TLApp::instance_->titleOverride() : QString();
    if (name.isEmpty())
        name = doc->workspaceTitle();
    if (!doc->pathName().isEmpty())
        name += QStringLiteral("\n (") + doc->pathName() + QLatin1Char(')');

    bool checked = false;
    if (doc->documentType() == TLSuperDoc::DataVirtualization && ui::core::isInTempDVDirectory(doc->pathName())) {
        qzyvmessagebox_optargs::ShowMessageBox extra;
        extra.buttonTexts = {{QMessageBox::Yes, TLSuperDocState::published(*doc) ? tr("Republish") : tr("Publish...")},
                             {QMessageBox::No, tr("Save As...")},
                             {QMessageBox::Close, tr("Close Anyway")},
                             {QMessageBox::Cancel, tr("Cancel")}};
        const QMessageBox::StandardButton answer = QZYVMessageBox::showMessageBox(
            doccontroller::mainParent(), QMessageBox::Warning, doccontroller::displayName(),
            tr("The workspace must be published to ZYV Corvix to update end point responses. You can save the "
               "workspace locally if you wish to publish later."),
            QString(), QString(), QString(), QString(), QString(),
            QMessageBox::Yes | QMessageBox::No | QMessageBox::Close | QMessageBox::Cancel, QMessageBox::Yes, 0, checked,
            extra);
        switch (answer) {
        case QMessageBox::Yes:
            if (!window)
                return false;
            // The result of the publish decides: if it returns false, the workspace stays open.
            return TLSuperDocState::published(*doc) ? window->republishToServer() : window->publishToServer();
        case QMessageBox::No: return saveDocumentAs();
        case QMessageBox::Close: return true;
        case QMessageBox::Cancel: return false;
        default: return true;
        }
    }

    const QMessageBox::StandardButton answer = QZYVMessageBox::showMessageBox(
        doccontroller::mainParent(), QMessageBox::Question, doccontroller::displayName(),
        tr("Save changes to %1?").arg(name), QString(), QString(),
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes, 0, checked);
    switch (answer) {
    // The save's own result is passed on, so cancelling a later question or failing to write also
    // cancels the close.
    case QMessageBox::Yes: return saveDocument(doc);
    case QMessageBox::No: return true;
    default: return false;
    }
}

// Yes means go on, either because no backup is needed or because one was made; No means go on
// without one; Cancel means do not save. It has to run before the write, since it copies the file
// as it stands on disk.
QMessageBox::StandardButton DocumentController::possiblyShowBackupMessageBox()
{
    TLSuperDoc* doc = document();
    if (!doc)
        return QMessageBox::Yes;
    const int saved = doc->lastSaveBuildNumber();
    // A negative number means that there is no saved build to compare with, so no question is
    // asked.
    if (saved < 0)
        return QMessageBox::Yes;
    int running = kZYV_buildNum;
    int compared = saved;
    if (ui::core::stringToBoolean(ui::core::SettingsManager::getInternalVornixDeveloperModeParam(
            kIgnoreMinorBuildBackupWarning, QStringLiteral("false")))) {
        // With the setting on, only the thousands count: builds 23619 and 23283 both give 23 and
        // no question follows, while without it the newer running build would ask.
        running /= 1000;
        compared /= 1000;
    }
    if (running <= compared)
        return QMessageBox::Yes;

    const QString kind = doc->documentTypeName();
    bool checked = false;
    qzyvmessagebox_optargs::ShowMessageBox extra;
    extra.buttonTexts = {{QMessageBox::Yes, tr("Backup and Save")}, {QMessageBox::No, tr("Save without Backup")}};
    const QMessageBox::StandardButton answer = QZYVMessageBox::showMessageBox(
        doccontroller::mainParent(), QMessageBox::Warning, doccontroller::displayName(),
        tr("Saved %1 may not open in older version of ZYV Trellan.").arg(kind),
        tr("This %1 was created with an older version of ZYV Trellan. Saving it in this version may include updates "
           "not compatible with the older version. If you still wish to use the %1 with an older version of ZYV "
           "Trellan then we strongly recommend you backup this %1.")
            .arg(kind),
        QString(), QString(), QString(), QString(), QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
        QMessageBox::Yes, 0, checked, extra);
    if (answer != QMessageBox::Yes)
        return answer;

    const QString backup = backupPathFor(doc->pathName(), doc->documentType());
    // An earlier backup under the same name is replaced, so one backup is kept for each file.
    if (QFileInfo::exists(backup))
        QFile::remove(backup);
    if (vxk::ZYVFile::copy(doc->pathName(), backup, true)) {
        logMessage(tr("Backup %2: %1").arg(backup, kind), ui::core::LogLevel::kInformation);
        return QMessageBox::Yes;
    }
    qzyvmessagebox_optargs::ShowError options;
    options.informativeText = tr("Please backup before continuing.");
    options.title = doccontroller::displayName();
    QZYVMessageBox::showError(doccontroller::mainParent(), tr("Failed to create backup for the %1.").arg(kind),
                              options);
    // Turns the Yes into a Cancel, so the old file is not overwritten after the user asked for a
    // copy and none could be made.
    return QMessageBox::Cancel;
}
