// DocumentController: opening workspaces, templates and custom-format files, and the checks after a
// workspace was read.
#include "document/documentcontroller.h"
#include "document/documentcontroller_app.h"

#include "app/tlapp.h"
#include "app/tlconstants.h"
#include "app/tlfileextensions.h"
#include "app/viewcontroller.h"
#include "app/workspaceincompatiblepackagesdialog.h"
#include "canvas/tlcanvas.h"
#include "catalogue/linkedtransformerlookup.h"
#include "catalogue/zyvformat.h"
#include "document/attributedeleteoperation.h"
#include "document/rundialog.h"
#include "document/tleditorcontext.h"
#include "document/tlsuperdoccompoundoperation.h"
#include "document/tlsuperdocstate.h"
#include "mainwindow/tlmainwindow.h"
#include "navigator/tlsuperdocview.h"
#include "params/qzyvpackagemanager.h"
#include "toolkit/zyvdirectory.h"
#include "uicore/mostrecentpath.h"
#include "widgets/qzyvmessagebox.h"
#include "widgets/qzyvpelloxfetcher.h"
#include "widgets/qzyvscopedcursor.h"
#include "wsmodel/ctrellantemplate.h"
#include "wsmodel/tlattribute.h"
#include "wsmodel/tldatacachemanager.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlnetworknode.h"
#include "wsmodel/tlfeaturetype.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocoperationstack.h"
#include "wsmodel/tlsuperdocrecoverymanager.h"
#include "wsmodel/tltransformernode.h"
#include "wsmodel/workspaceloader.h"
#include "wsmodel/zyvarchive.h"

#include <QDir>
#include <QTimer>
#include <QFileInfo>

#include <algorithm>
#include <optional>

namespace {

// The build assumed for a workspace that does not say which build saved it.
constexpr int kOpenUnknownSaveBuild = 12000;

// The attributes an attribute parameter of the node names that do not arrive at its inputs. The answer
// is conclusive only when every input has a linked feature type, so that what arrives is known.
QStringList openMissingAttributeReferences(const TLTransformerNode& node, const QString& parameter, bool& conclusive)
{
    // Set before the early returns, so that a parameter that is not of the attribute kind, or is
    // empty, yields no names and no verdict.
    conclusive = false;
    const TransformerCfg* cfg = node.transformerCfg();
    const auto type = cfg ? cfg->parameterType(parameter) : std::nullopt;
    if (!type || type->info().kind != ui::param::def::guitype::Kind::Attribute)
        return {};
    const QString value = node.getParameterValue(parameter, TLParameterOwner::kUnpackDecoded).trimmed();
    if (value.isEmpty())
        return {};
    QSet<QString> arriving;
    conclusive = true;
    for (const auto& [port, attributes] : node.getInputAttributes()) {
        // One input without attributes is enough to leave the answer open, since what would arrive
        // there is unknown.
        if (attributes.isEmpty())
            conclusive = false;
        // The inputs are pooled, so a name counts as arriving when just one of them brings it.
        // With id on one input and name on another, the value "id name" misses nothing, while "id
        // size" misses size.
        for (const zqw::AttributeDef& attribute : attributes)
            arriving.insert(attribute.name);
    }
    QStringList missing;
    for (const QString& name : value.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        if (!arriving.contains(name))
            missing.append(name);
    return missing;
}

const QString kPythonVersionSupportLink = QStringLiteral("https://docs.zyv.invalid/python-version-support");

// Whether the workspace carries Python of the user's: start-up or shutdown scripts, or Python
// transformers.
bool openContainsUserDefinedPython(const TLSuperDoc& doc)
{
    // Covers all documents of the workspace, so Python inside an embedded transformer counts like
    // that in the main one.
    for (TLDoc* d : doc.documents()) {
        if (!d->getParameterValue(kParmBeginPython).trimmed().isEmpty()
            || !d->getParameterValue(kParmEndPython).trimmed().isEmpty())
            return true;
        for (TLTransformerNode* node : d->transformerNodes()) {
            // Goes by the start of the type name, so all transformer types beginning with Python
            // are caught.
            if (node->transformerTypeName().startsWith(QLatin1String("Python")))
                return true;
        }
    }
    return false;
}

// Collects the renames of format upgrades for as long as it lives, then writes them to the log.
class OpenRenameTracking
{
public:
    explicit OpenRenameTracking(DocumentController& controller) : controller_(controller)
    {
        ZYVFormat::beginItemRenameTracking();
    }
    // Runs on every way out of the scope, so renames are logged even when opening stops halfway.
    ~OpenRenameTracking() { controller_.logRenamedItems(); }
    // A copy would write the log a second time when destroyed.
    OpenRenameTracking(const OpenRenameTracking&) = delete;
    OpenRenameTracking& operator=(const OpenRenameTracking&) = delete;

private:
    DocumentController& controller_;
};

} // namespace

// Sends the path to one of three ways of opening by its suffix and, only when that succeeded,
// settles disabled attributes and refreshes the window. The load option is passed on for
// workspaces and definitions, but not for templates.
bool DocumentController::openFile(const QString& path, int loadOption)
{
    // Remembered before anything is opened, so the folder is offered again even after a failure.
    if (!path.isEmpty())
        ui::core::setMostRecentPath(QDir::toNativeSeparators(path), 0);
    // Compared in lower case, so that the case of the suffix does not change how a file is opened.
    const QString suffix = QFileInfo(path).suffix().toLower();
    bool opened = false;
    if (suffix == kMappingFileExtension) {
        qzyvmessagebox_optargs::ShowError options;
        options.title = doccontroller::displayName();
        QZYVMessageBox::showError(doccontroller::mainParent(),
                                  tr("Error: ZYV Trellan does not work with existing .zyv mapping files.\n"
                                     "Start a new workspace using File->New"),
                                  options);
        return false;
    }
    if (suffix == kTrellanTemplateExtension)
        opened = openTemplate(path);
    else if (suffix == kTransformerExtension && !LinkedTransformerLookup::definitionName(path).isEmpty())
        opened = openTransformerDefinition(path, loadOption);
    else
        opened = openDocument(path, loadOption);
    if (opened) {
        // By now openDocument has reset the history, so deleting the attributes comes after it as
        // a step of its own.
        processDisabledAttributes();
        viewController_->refreshDockWidgetsAfterOpening();
        viewController_->updateFrameTitle();
    }
    return opened;
}

namespace {

// Two or more nodes of the feature network, every one at the origin.
bool openNodesUnplaced(const TLMainDoc& doc)
{
    // A single node may well stand at the origin on purpose, so at least two are needed before the
    // places count as missing.
    const QList<TLNetworkNode*> nodes = doc.getAllNetworkNodes();
    return nodes.size() >= 2
        && std::all_of(nodes.cbegin(), nodes.cend(), [](const TLNetworkNode* node) { return node->location().isNull(); });
}

} // namespace

void DocumentController::showReadDocument(TLSuperDoc* doc)
{
    // The canvas that already shows the main document builds every item from the document as read,
    // before any batch, selection, scroll or zoom is handled, and the batch telling of the read is
    // dropped (the run commands forgot what they knew when the read cleared the document).
    TLMainWindow* window = doccontroller::mainWindow();
    TLSuperDocView* view = window ? window->superView() : nullptr;
    TLMainDoc* main = doc ? doc->mainDocument() : nullptr;
    // Without a window, a view or a canvas for the main document there is nothing to rebuild. A
    // canvas that shows another document is left alone.
    if (TLCanvas* canvas = view && main ? view->canvasForDocument(main) : nullptr; canvas && canvas->document() == main)
        canvas->attachDocument(main);
}

// Runs in a fixed order: recovery check, reading, the checks that may still turn the workspace
// down, delegate and views, fresh history, recovery data and layout. The early returns give false,
// and all of them lie before the delegate is set.
bool DocumentController::openDocument(const QString& path, int loadOption)
{
    TLSuperDoc* doc = document();
    if (!doc)
        return false;
    // Drops the file paths and settings that an earlier generation may have left.
    doc->userInteractionState().clear();
    // Lives until the method returns, so its lines are written after the log was cleared further
    // down and are not wiped with it.
    OpenRenameTracking renames(*this);

    TLSuperDocRecoveryManager& recovery = doc->recoveryManager();
    QString recoveryPath;
    const int outcome = recovery.checkRecoveryFile(path, recoveryPath);
    // Stops before the document is read, so the workspace that was open is not replaced.
    if (outcome == TLSuperDocRecoveryManager::Refused || outcome == TLSuperDocRecoveryManager::Unreadable)
        return false;

    // Stays at this value when no loader runs. setStrictParameterValidationFlag then returns at
    // once, because it asks only for builds below it.
    int lastSaveBuild = kOpenUnknownSaveBuild;
    bool needsLayout = false;
    // Optional because recovery goes without a loader. It is declared out here since its chosen
    // versions and upgrade offers are needed after the history was reset.
    std::optional<WorkspaceLoader> loader;
    if (outcome != TLSuperDocRecoveryManager::Recover) {
        loader.emplace(doc, path);
        if (!loader->loadFile(true, true, loadOption))
            return false;
        lastSaveBuild = loader->lastSaveBuild();
        needsLayout = loader->needsLayout();
        showReadDocument(doc);
    }

    // When the outcome is OpenElsewhere, the log is left as it is and the package and Python
    // checks are skipped.
    if (outcome != TLSuperDocRecoveryManager::OpenElsewhere) {
        if (TLEditorContext* editor = TLEditorContext::main()) {
            // Cleared before doc->openDocument, so that what this call logs stays to be read.
            clearLog();
            editor->showLog(false);
        }
        if (!doc->openDocument(path))
            return false;
        // The workspace has already been read here, so turning it down has to empty the document
        // and its recovery data again.
        if (!checkIncompatibleWorkspacePackages()) {
            recovery.clear();
            doc->clear();
            return false;
        }
        TLDoc* primary = doc->primaryDocument();
        // Without a primary document the setting is empty and matches no version, so the warning
        // is skipped.
        const QString python =
            primary ? primary->getParameterValue(kPythonCompatibility, TLParameterOwner::kUnpackDecoded) : QString();
        // The two arg calls fill the pattern one after the other: %1%2 becomes 2%2 and then 27.
        // Without Python of the user's the setting has no effect worth a warning.
        if (python == QStringLiteral("%1%2").arg(2).arg(7) && openContainsUserDefinedPython(*doc)) {
            // Without a main document a transformer is open, and the texts speak of that instead.
            const bool workspace = doc->mainDocument() != nullptr;
            qzyvmessagebox_optargs::ShowWarning options;
            // The two marks stand for the opening and closing of the link, so a translation can
            // place the linked words freely without containing markup.
            options.informativeText =
                (workspace
                     ? tr("Please follow these instructions to update your workspace: %0Python Version Support%1.")
                     : tr("Please follow these instructions to update your transformer: %0Python Version Support%1."))
                    .replace(QLatin1String("%0"), QStringLiteral("<a href=\"%1\">").arg(kPythonVersionSupportLink))
                    .replace(QLatin1String("%1"), QStringLiteral("</a>"));
            options.heading = tr("Python 2.7 Deprecation Warning");
            options.yesNoButtons = false;
            options.defaultYes = true;
            QZYVMessageBox::showWarning(
                doccontroller::mainParent(),
                (workspace ? tr("The Python Compatibility setting for this workspace is Python 2.7. ")
                           : tr("The Python Compatibility setting for this transformer is Python 2.7. "))
                    + tr(" Vornix Software recommends being Python 3 compatible. ")
                    + tr("Support for Python 2.7 is no longer available on this platform."),
                options);
        }
    }

    doc->setDelegate(this);
    // The caches an earlier session left for this workspace show from the start, in the states they
    // have against the workspace as opened (the folder is named by the workspace's path).
    doc->dataCacheManager()->updateStateAll();
    notifyOfUpdateProperties(doc);
    notifyOfChangeActiveDoc(doc->primaryDocument());
    if (TLApp::instance_ && TLApp::instance_->isDocumentReady())
        TLApp::instance_->resolveWorkerProcessQuarnisCompat();
    // Asked before the history is reset, so that a changed validation setting does not stay behind
    // as an undo step.
    setStrictParameterValidationFlag(lastSaveBuild);
    doc->operationStack().reset();
    // Versions the user chose for transformers the catalogue lacks at the file's version: the workspace
    // is no longer what its file holds until it is saved.
    if (loader && loader->chosenVersions() > 0)
        doc->operationStack().setModified(true);
    // Newer installed definitions of embedded custom transformers are offered once the history is
    // fresh: an upgrade is then the workspace's first undo step.
    if (loader)
        loader->offerDefinitionUpgrades();
    // Saved at the end, so the recovery data starts from the workspace as it stands after the
    // questions and upgrades above.
    if (outcome != TLSuperDocRecoveryManager::OpenElsewhere)
        recovery.save(recoveryPath);
    // A workspace whose nodes all stand at the origin came without places (generated or converted):
    // it is laid out once its canvas shows it.
    if (TLMainDoc* main = doc->mainDocument(); main && (needsLayout || openNodesUnplaced(*main)))
        QTimer::singleShot(0, this, [this] {
            // Looked up again when the timer fires: the workspace may have been closed or replaced
            // since, and a pointer captured now could be stale.
            if (TLSuperDoc* opened = document(); opened && opened->mainDocument())
                layoutCanvasNodes(opened->mainDocument());
        });
    return true;
}

// The short counterpart of openDocument: it has no recovery data, package check or Python check,
// since the document reads the definition itself and reports failure as a text. An empty text
// means success.
bool DocumentController::openTransformerDefinition(const QString& path, int version)
{
    TLSuperDoc* doc = document();
    if (!doc)
        return false;
    doc->userInteractionState().clear();
    const QString error = doc->openTransformerDefinition(path, version);
    if (!error.isEmpty()) {
        qzyvmessagebox_optargs::ShowError options;
        options.informativeText = error;
        options.title = doccontroller::displayName();
        QZYVMessageBox::showError(doccontroller::mainParent(), tr("The transformer definition could not be opened."),
                                  options);
        return false;
    }
    if (TLEditorContext* editor = TLEditorContext::main()) {
        clearLog();
        editor->showLog(false);
    }
    doc->setDelegate(this);
    notifyOfUpdateProperties(doc);
    notifyOfChangeActiveDoc(doc->primaryDocument());
    // Reset after the views were told, so a freshly opened definition starts with nothing to undo.
    doc->operationStack().reset();
    // The first save asks whether to write a new version of the definition or over the one opened.
    TLSuperDocState::setLinkedTransformer(*doc, true);
    return true;
}

// Has the template unpacked and then opens the resulting workspace like any other. A run-only
// template, which cannot be opened that way, is handed to openRunOnlyTemplate for unpacking alone.
bool DocumentController::openTemplate(const QString& path)
{
    TLSuperDoc* doc = document();
    if (!doc)
        return false;
    QString message;
    const QString workspace = doc->openTemplate(path, message);
    // The workspace path, not the message, tells whether unpacking worked. A message that comes
    // together with a path is only a warning and is shown at the end.
    if (workspace.isEmpty()) {
        qzyvmessagebox_optargs::ShowError options;
        options.title = doccontroller::displayName();
        QZYVMessageBox::showError(doccontroller::mainParent(), message, options);
        return false;
    }
    QStringList issues;
    // Escaped because the issues are joined with line break tags and shown as rich text.
    if (!message.isEmpty())
        issues.append(message.toHtmlEscaped());
    if (openDocument(workspace, -1)) {
        if (CTrellanTemplate* record = doc->templateDoc())
            record->setUnreferencedResources(doc);
        // openDocument reset the history just before, so the mark has to be set after it. The
        // unpacked workspace is thus treated as not yet saved.
        doc->operationStack().setModified(true);
        TLDataCacheManager* caches = doc->dataCacheManager();
        // A template without cache information simply has no caches to bring over.
        if (const std::optional<TLDataCacheInfo> info = caches->loadCacheInfo()) {
            if (info->kdqVersion > TLDataCacheInfo::latestKdqVersion()) {
                issues.append(QStringLiteral("%1<br/>%2")
                                  .arg(tr("Failed to restore data caches."),
                                       tr("The data caches stored in the template were generated with a newer version "
                                          "of ZYV in a format not supported by this version of ZYV.")));
                // Data in a newer format cannot be read, so the caches start empty, and the user
                // is told why.
                caches->resetCache();
            } else {
                caches->updateCacheFilesFromTemplate(*info);
            }
        }
        // Issues do not undo the opening: the warning is shown and the result is still true.
        if (!issues.isEmpty()) {
            qzyvmessagebox_optargs::ShowWarning options;
            options.informativeText = issues.join(QStringLiteral("<br><br>"));
            options.title = doccontroller::displayName();
            QZYVMessageBox::showWarning(doccontroller::mainParent(),
                                        tr("The following issues occurred while loading the template."), options);
        }
        return true;
    }
    // Asked only after the ordinary opening failed. Any other failure falls through to false.
    if (TLSuperDocState::runOnlyTemplate(*doc))
        return openRunOnlyTemplate(path);
    return false;
}

// Proposes a folder that does not exist yet, without creating it. For a template roads the name is
// roads; if that exists it tries roads1, and if that is taken too, roads2.
QString DocumentController::runOnlyTemplateFolder(const QString& templatePath)
{
    const QString base = QDir::toNativeSeparators(QDir::homePath() + QStringLiteral("/ZYV/Workspaces"));
    const QString name = QFileInfo(templatePath).completeBaseName();
    QString candidate = base + QDir::separator() + name;
    for (int n = 1; QFileInfo::exists(candidate); ++n)
        candidate = base + QDir::separator() + name + QString::number(n);
    return candidate;
}

// The result is false on every path, even after the contents were saved, because no workspace is
// open afterwards and openFile must not refresh the window for one.
bool DocumentController::openRunOnlyTemplate(const QString& path)
{
    const QString folderParameter = QStringLiteral("__ProtectedTemplateSelectedFolder__");
    const QList<QString> lines{
        QStringLiteral("GUI MESSAGE ")
            + tr("Selected Template is 'Run Only'.   Please specify where workspace and other template contents are "
                 "to be stored.<br>"),
        QStringLiteral("GUI DIRNAME ") + folderParameter + QLatin1Char(' ') + tr("Template Folder:")};
    QHash<QString, QString> values;
    // The proposed folder is only the starting value; what the user settles on comes back in
    // values under the same parameter name.
    if (!RunDialog(tr("Select Folder"), {{folderParameter, runOnlyTemplateFolder(path)}}, lines, values, QString(),
                   nullptr, nullptr))
        return false;
    const QString folder = values.value(folderParameter);
    QStringList written;
    if (!folder.isEmpty()) {
        ZYVArchive archive(path);
        // Files of the same names already in the folder are replaced only when the user agrees.
        QStringList existing;
        const vxk::ZYVDirectory directory(folder);
        for (const QString& entry : archive.entries()) {
            const QString target = directory.filePathInside(entry);
            const QFileInfo info(target);
            // A link whose target is gone does not count as existing, so links are tested
            // separately. Folder entries, which end in a slash, and entries without a path inside
            // the folder are not reported.
            if (!target.isEmpty() && !entry.endsWith(QLatin1Char('/')) && (info.exists() || info.isSymLink()))
                existing.append(QDir::toNativeSeparators(target));
        }
        if (!existing.isEmpty()) {
            const QMessageBox::StandardButton answer = QZYVMessageBox::question(
                doccontroller::mainParent(), tr("Replace Files"),
                tr("The folder %1 already holds files of this template:\n%2\n\nReplace them?")
                    .arg(QDir::toNativeSeparators(folder), existing.mid(0, 10).join(QLatin1Char('\n'))),
                QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
            // Any answer but Yes ends here, before a single file is extracted.
            if (answer != QMessageBox::Yes)
                return false;
            // Left unset when there were no clashes, so replacing is allowed only with the user's
            // consent.
            archive.setReplaceExisting(true);
        }
        written = archive.extractAll(directory);
        if (written.isEmpty() && !archive.errorString().isEmpty())
            logMessage(archive.errorString(), ui::core::LogLevel::kWarning);
    }
    // Also reached with an empty folder name, where nothing was extracted, so the failure is
    // logged for that case too.
    if (written.isEmpty())
        logMessage(tr("Failed to uncompress the template file"), ui::core::LogLevel::kInformation);
    else
        logMessage(tr("Template contents saved in: %1").arg(folder), ui::core::LogLevel::kInformation);
    return false;
}

void DocumentController::generateDocument(const QString& path)
{
    // The result is not needed, as the window is refreshed either way. The generation itself may
    // still be running, and endGenerate refreshes the dock widgets again when it ends.
    generateFile(path);
    viewController_->refreshDockWidgets();
    viewController_->updateFrameTitle();
}

// --- Checks after loading ----------------------------------------------------------------------------

QString DocumentController::disabledAttributesReport(const QList<TLAttribute*>& attributes)
{
    // These limits keep the message box readable: five owners with three names each, and dots
    // wherever more were left out.
    constexpr int kMaxOwners = 5;
    constexpr int kMaxNames = 3;
    const QString more = QStringLiteral("...");
    QStringList owners;
    QHash<QString, QStringList> names;
    bool ownersCut = false;
    for (const TLAttribute* attribute : attributes) {
        const TLObject* featureType = attribute->parentObject();
        const TLObject* node = featureType ? featureType->parentObject() : nullptr;
        const QString owner =
            (node ? node->name() : QString()) + QLatin1Char('_') + (featureType ? featureType->name() : QString());
        // An owner that is already listed goes on collecting names after the limit is reached;
        // only new owners are turned away. With seven owners the list holds five and one entry of
        // dots, which ownersCut keeps from being repeated.
        if (!names.contains(owner)) {
            if (owners.size() >= kMaxOwners) {
                if (!ownersCut)
                    owners.append(more);
                ownersCut = true;
                continue;
            }
            owners.append(owner);
            names.insert(owner, {});
        }
        QStringList& list = names[owner];
        // Five attributes a to e give a, b, c and dots: the fourth finds three names and adds the
        // dots, and the fifth finds four entries and adds nothing.
        if (list.size() < kMaxNames)
            list.append(attribute->name());
        else if (list.size() == kMaxNames)
            list.append(more);
    }
    QStringList lines;
    for (const QString& owner : std::as_const(owners)) {
        // The dots standing for further owners have no names of their own, so they take the form
        // without a colon.
        const QStringList list = names.value(owner);
        // Names are the workspace's, shown in rich text: written as they are, never read as markup.
        lines.append(list.isEmpty() ? owner.toHtmlEscaped()
                                    : owner.toHtmlEscaped() + QStringLiteral(": ")
                                        + list.join(QStringLiteral(", ")).toHtmlEscaped());
    }
    return lines.join(QStringLiteral("<br>"));
}

void DocumentController::processDisabledAttributes()
{
    TLSuperDoc* doc = document();
    if (disabledAttributes_.isEmpty() || !doc) {
        // The list holds pointers into a workspace, so it is emptied on this way out as well and
        // never reaches the next opening.
        disabledAttributes_.clear();
        return;
    }
    static const QString title = tr("Disabled Attributes Unsupported");
    static const QString text =
        tr("This workspace contains disabled attributes, which are no longer supported. These have been enabled.");
    const QString informative = disabledAttributesReport(disabledAttributes_) + QStringLiteral("<br><br>")
        + tr("Delete attributes or leave enabled?");
    // The attributes have already been enabled, so the workspace differs from its file whatever
    // the user answers.
    setModified(true);
    bool checked = false;
    qzyvmessagebox_optargs::ShowMessageBox extra;
    extra.buttonTexts = {{QMessageBox::Yes, tr("Delete")}, {QMessageBox::No, tr("Leave Enabled")}};
    const QMessageBox::StandardButton answer = QZYVMessageBox::showMessageBox(
        doccontroller::mainParent(), QMessageBox::Warning, title, text, informative, QString(), QString(), QString(),
        QString(), QMessageBox::Yes | QMessageBox::No, QMessageBox::No, 0, checked, extra);
    // Leaving them enabled is the default answer, and deleting takes an explicit choice.
    if (answer == QMessageBox::Yes) {
        // Collected in one compound, so a single undo brings all the deleted attributes back.
        auto compound = std::make_unique<TLSuperDocCompoundOperation>(*doc);
        for (auto it = disabledAttributes_.crbegin(); it != disabledAttributes_.crend(); ++it) {
            // An attribute whose parent is not a feature type is passed over.
            if (auto* featureType = dynamic_cast<TLFeatureType*>((*it)->parentObject()))
                compound->addOperation(new AttributeDeleteOperation(featureType, (*it)->id()));
        }
        compound->setDescription(tr("Delete Formerly Disabled Attributes"));
        executeOperation(std::move(compound));
    }
    disabledAttributes_.clear();
}

// True means that opening may go on, which is also the answer when there is nothing to check.
// After false, openDocument empties the document.
bool DocumentController::checkIncompatibleWorkspacePackages()
{
    TLSuperDoc* doc = document();
    if (!doc)
        return true;
    QZYVPackageManager* packages = QZYVPackageManager::instance();
    // Without a fetcher no update can be installed, so all incompatible packages go into the
    // second list.
    const bool canUpdate = RemotePackageFetcher::instance() != nullptr;
    QList<QString> updatable;
    QList<QString> withoutUpdate;
    for (const zyv::internal::_v0::pkg::PackageInfo& package : doc->referencedPackages()) {
        const QString name = package.packageName();
        if (!packages->incompatibleInstalled(name))
            continue;
        if (canUpdate && packages->updateAvailable(name))
            updatable.append(name);
        else
            withoutUpdate.append(name);
    }
    if (updatable.isEmpty() && withoutUpdate.isEmpty())
        return true;
    // Shows the normal cursor over the dialog, and the earlier one returns when this goes out of
    // scope.
    QZYVScopedDefaultCursor cursor;
    WorkspaceIncompatiblePackagesDialog dialog(updatable, withoutUpdate, doccontroller::mainParent());
    // Only Cancel stops the opening; any other way of closing the dialog carries on with the
    // packages as they are.
    return dialog.exec() != QMessageBox::Cancel;
}

void DocumentController::setStrictParameterValidationFlag(int lastSaveBuild)
{
    TLSuperDoc* doc = document();
    // A workspace last saved by build 11999 is looked at, one from 12000 is not. One with strict
    // validation already turned off is not asked about again.
    if (lastSaveBuild >= kOpenUnknownSaveBuild || !doc || !doc->getDoStrictValidation())
        return;
    bool hit = false;
    for (TLDoc* each : doc->documents()) {
        for (TLTransformerNode* node : each->sortedTransformerNodes()) {
            // Only incomplete transformers can have a reference that validation objects to, so the
            // costlier look at parameters is kept to them.
            if (!node || node->validityState() != TLTransformerNode::Incomplete || !node->transformerCfg())
                continue;
            for (const QString& parameter : node->transformerCfg()->getParameterNames()) {
                bool conclusive = false;
                // The call fills conclusive before the right side of the condition reads it, so
                // the two must stay in this order. One certain case is enough, and hit then ends
                // all three loops.
                if (!openMissingAttributeReferences(*node, parameter, conclusive).isEmpty() && conclusive) {
                    hit = true;
                    break;
                }
            }
            if (hit)
                break;
        }
        if (hit)
            break;
    }
    if (!hit)
        return;
    bool checked = false;
    const QMessageBox::StandardButton answer = QZYVMessageBox::showMessageBox(
        doccontroller::mainWindow(), QMessageBox::Question, tr("Missing Attribute References Detected"),
        tr("Missing attribute references detected in pre-2012 workspace"),
        tr("ZYV 2012 and later has improved transformer parameter validation and will detect attribute references "
           "that were missed in prior releases.<br/><br/>This workspace contains transformer parameters that refer "
           "to missing attributes.  These transformers will be shown as 'invalid' unless attribute reference "
           "detection is turned off.<br/><br/>Do you wish to have ZYV continue to check this workspace for missing "
           "attributes?"),
        QString(), QString(), kHelpWarnIncompleteTransformers, QString(), QMessageBox::Yes | QMessageBox::No,
        QMessageBox::Yes, 0, checked);
    // Only an explicit No turns the checking off.
    doc->setDoStrictValidation(answer != QMessageBox::No);
}
