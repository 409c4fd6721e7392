// The document half of the editor window: opening .zqx and .zqxj files, building the definition from
// the editors, saving it as .zqxj, the new-transformer template, showing a version and following a
// rename.
#include "zqxeditorwindow.h"

#include "zqxnewversiondialog.h"

#include "zqxeditorfilesaveaction.h"
#include "zqxeditorversionselector.h"
#include "zqxexecutionparameters.h"
#include "zqxportmgrwidget.h"
#include "zqxtransformerproperties.h"
#include "zqxupgradepropertieswidget.h"
#include "zqxversioninfowidget.h"

#include <params/defparameter.h>
#include <prompter/qzyvguibuildercontroller.h>
#include <toolkit/atomicfile.h>
#include <widgets/qzyvmessagebox.h>
#include <widgets/qzyvselectfile.h>
#include <widgets/qzyvversionnamefrombuild.h>
#include <widgets/runzyvcommand.h>
#include <wsmodel/izqwcomponentreader.h>
#include <xformdef/zqxjreader.h>
#include <xformdef/zqxjwriter.h>
#include <xformdef/zqxtransformer.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

using ui::xform::def::Transformer;
using ui::xform::def::TransformerVersion;

namespace {

// Name by which openTransformer finds a version's transformer group and lifts it out of the form
// into groupParameters_; createNewTransformer gives the group it builds the same name, so
// saveTransformer can treat both alike.
const QString kTokenXformGroupName = QStringLiteral("TRANSFORMER_GROUP");
// onTransformerRenamed rewrites a group's default value only where the group's last member carries
// this name.
const QString kTokenXformName = QStringLiteral("XFORMER_NAME");
const QString kFormattedDash = QStringLiteral(" - ");
// The %0 is filled with QString::replace, which edits in place, so callers work on a copy of this
// shared constant. Version 2 gets the line with "Version 2" in the middle.
const QString kNewVersionComment =
    QStringLiteral("================================ Version %0 ========================================");

// Whether read problems forbid opening: for a .zqx file every problem but a lone change-log remark;
// otherwise a problem naming one of the keys a definition cannot do without, or broken JSON.
bool hasBlockinvIduviformerError(const QList<QString>& errors, bool fromZqx)
{
    // Worked cases for the old form: no problems gives false, one remark containing CHANGE_LOG
    // gives false, and two remarks give true even if both are about CHANGE_LOG.
    if (fromZqx)
        return !errors.isEmpty() && !(errors.size() == 1 && errors.first().contains(QLatin1String("CHANGE_LOG")));
    // The quotes are part of the markers. They keep 'name' from matching inside a longer word, and
    // they are why 'version' and 'versions' both have to be listed: the closing quote stops one
    // from matching the other.
    static const QStringList blocking{QStringLiteral("'info'"), QStringLiteral("'name'"), QStringLiteral("'versions'"),
                                      QStringLiteral("'version'"), QStringLiteral("BADJSONSYNTAX")};
    for (const QString& error : errors) {
        for (const QString& marker : blocking) {
            if (error.contains(marker))
                return true;
        }
    }
    return false;
}

// The last part of the name after ".", lower case, without "-".
QString symbolBase(const QString& name)
{
    // Example: "acme.Line-Merger" splits into "acme" and "Line-Merger", and the result is
    // "linemerger". A name without a dot gives a single part, so the whole name is used.
    const QStringList parts = name.split(QLatin1Char('.'), Qt::KeepEmptyParts);
    QString base = parts.size() >= 2 ? parts.last() : name;
    return base.toLower().remove(QLatin1Char('-'));
}

// A build as the compatibility questions name it: its release, or its number when it belongs to no release
// the suite knows.
QString buildNameText(int build)
{
    const QString name = QZYVVersionNameFromBuild(build);
    return name.isEmpty() ? QString::number(build) : name;
}

} // namespace

// Kept outside the anonymous namespace so that tests can reach the template's pieces by name.
QString zqxSymbolBase(const QString& name)
{
    return symbolBase(name);
}

bool zqxHasBlockingError(const QList<QString>& errors, bool fromZqx)
{
    return hasBlockinvIduviformerError(errors, fromZqx);
}

void ZqxEditorWindow::showFileOpenError(const QString& message)
{
    QZYVMessageBox::showError(this, QObject::tr("Cannot open file"),
                              {.informativeText = message, .title = QObject::tr("Opening Transformer")});
}

// Reads the file in one go and reports a failure to the user itself. An empty result therefore
// means "already reported", and openTransformer returns on it without a second message.
QByteArray ZqxEditorWindow::loadJson(const QString& path)
{
    // The size is tested before anything is read, so an oversized file is not pulled into memory.
    // A file that does not exist has size 0, passes this test and is reported by the failed open
    // below with the system's reason.
    QFile file(path);
    // Each reason as it is: a definition too large to read is not "empty".
    if (file.size() > ui::xform::def::kZqxjMaxFileSize) {
        // Both sizes are integer divisions, so they are shown in whole megabytes, rounded down.
        showFileOpenError(QObject::tr("We were unable to open <b>%1</b>.<br>The file is %2 MB; a transformer "
                                      "definition may be at most %3 MB.")
                              .arg(path)
                              .arg(file.size() / (1024 * 1024))
                              .arg(ui::xform::def::kZqxjMaxFileSize / (1024 * 1024)));
        return QByteArray();
    }
    if (!file.open(QIODevice::ReadOnly)) {
        showFileOpenError(QObject::tr("We were unable to open <b>%1</b>.<br>%2").arg(path, file.errorString()));
        return QByteArray();
    }
    const QByteArray contents = file.readAll();
    if (contents.isEmpty())
        showFileOpenError(QObject::tr("We were unable to open <b>%1</b>.<br>The File read no content. The file might "
                                      "not exist, have no read permissions, or is empty")
                              .arg(path));
    return contents;
}

// Reads and checks the file into local variables first and replaces the open document only after
// the last question has been answered, so a refusal or an error leaves the current document as it
// was. It does not ask about unsaved edits and it clears the undo stack, so a caller must have
// dealt with those edits before. When onTransformerRenamed calls it, path refers to filePath_
// itself: do not clear filePath_ before the last use of path.
void ZqxEditorWindow::openTransformer(const QString& path)
{
    // The comparison is case-sensitive, and a ".zqxj" name does not match because it ends in "j".
    // Whatever is not ".zqx" is read as JSON.
    const bool oldFormat = path.endsWith(QLatin1String(".zqx"));
    if (IZQWComponentReader::isValidZQWFile(path)) {
        const bool open = QZYVMessageBox::showWarning(
            this, tr("ZYV Trellan File detected"),
            {.informativeText = tr("The selected file to open was created by ZYV Trellan and is not compatible with ZYV "
                                   "Modrake. ZYV Modrake should be used to create transformers for inclusion in a "
                                   "package."),
             .title = tr("Opening Transformer"),
             .yesNoButtons = true,
             .questionText = tr("Would you like to open this file in ZYV Trellan?")});
        // The workspace editor gets the path as one absolute argument, never through a shell.
        if (open)
            programStarter()(kZYVTrellan, {QFileInfo(path).absoluteFilePath(), QStringLiteral("--FORCE_OPEN")});
        // Whatever the answer, such a file is not opened here, and the current document stays.
        return;
    }

    QList<QString> errors;
    Transformer read;
    if (oldFormat) {
        if (!QZYVMessageBox::showWarning(
                this,
                tr("Saving will convert the zqx and save it in a new file with the extension zqxj. Versions of ZYV "
                   "Trellan prior to 2023.0 will not be able to read the new file."),
                {.title = tr("Opening Transformer"), .yesNoButtons = true}))
            return;
        // The reader returns a list, but the editor holds one definition, so none or several
        // become an error. In the old form such an error blocks opening, since it is not a lone
        // change-log remark.
        const std::vector<ui::xform::def::ZQXTransformer> transformers =
            ui::xform::def::readZQXTransformersFromFile(path, ui::xform::def::OldZqxContext(path), errors, false);
        if (transformers.size() == 1)
            read = transformers.front().transformer;
        else if (transformers.empty())
            errors.append(tr("There should be a Transformer in the ZQX file."));
        else
            errors.append(tr("There should only be one Transformer in the ZQX file."));
    } else {
        const QByteArray contents = loadJson(path);
        if (contents.isEmpty())
            return;
        read = ui::xform::def::toTransformer(contents, errors);
    }
    // A definition without versions cannot be shown: refused like a missing key.
    if (read.versions.isEmpty() && !hasBlockinvIduviformerError(errors, oldFormat))
        errors.append(tr("The definition has no version: key 'versions' holds none."));

    // Two outcomes: a blocking problem ends the opening, a lesser one is shown and the opening
    // goes on. The separate test for empty versions does not rest on the wording of the message
    // added above, which is translated and so may not contain the marker text. It also guarantees
    // that versions.first() further down has an element.
    if (!errors.isEmpty()) {
        const QString joined = errors.join(QStringLiteral("<br>"));
        if (hasBlockinvIduviformerError(errors, oldFormat) || read.versions.isEmpty()) {
            QZYVMessageBox::showWarning(this, tr("There are blocking errors in your JSON file:"),
                                        {.informativeText = joined, .title = tr("Unable to open transformer")});
            return;
        }
        QZYVMessageBox::showWarning(this, tr("There are errors in your JSON file:"),
                                    {.informativeText = joined, .title = tr("Opening Transformer")});
    }

    // With kEditorBuild at 26270, a definition asking for 26300 raises the question, while one
    // asking for 26270 or naming no build passes without it.
    if (read.minimumBuild && *read.minimumBuild > kEditorBuild) {
        const QString informative =
            tr("This transformer was created with a newer version of the ZYV Modrake.<br><table><tr><td>&bull;&nbsp;"
               "Minimum ZYV version required</td><td>: %1 (Build %2)</td></tr><tr><td>&bull;&nbsp;Current version</td>"
               "<td>: %3 (Build %4)</td></tr></table><br><br>We strongly recommend updating to a newer version of ZYV "
               "before opening this transformer. Proceeding may result in unexpected behavior or reduced "
               "functionalities.")
                .arg(buildNameText(*read.minimumBuild))
                .arg(*read.minimumBuild)
                .arg(buildNameText(kEditorBuild))
                .arg(kEditorBuild);
        if (!QZYVMessageBox::showWarning(this, tr("Transformer may not be compatible."),
                                         {.informativeText = informative,
                                          .title = tr("Transformer Compatibility"),
                                          .yesNoButtons = true}))
            return;
    }

    // From here on the old document is being replaced. The transformer groups are taken out of the
    // forms, so the parameter editor does not show them, and are kept with their version number so
    // that saveTransformer can put them back. The list is emptied first because its entries belong
    // to the previous document.
    groupParameters_.clear();
    for (TransformerVersion& version : read.versions) {
        auto& parameters = version.form.parameters();
        for (auto it = parameters.begin(); it != parameters.end();) {
            if ((*it)->name() == kTokenXformGroupName) {
                // The holder is copied before the erase destroys it. erase returns the following
                // element, so the iterator advances by itself only in the other branch; advancing
                // in both would skip a parameter.
                groupParameters_.emplace_back(version.number, *it);
                it = parameters.erase(it);
            } else {
                ++it;
            }
        }
    }
    currentVersion_ = read.versions.first().number;
    filePath_ = path;
    // Moved, not copied: a copy would share the versions until the first change, and then copy them all
    // (a large definition's forms twice in memory).
    stored_ = std::move(read);
    upgradeProperties_->initializeUpgradeProperties(currentVersion_, stored_.versions);

    versionSelector_->updateVersions(stored_.versions, currentVersion_);
    // Fills the editors from stored_, which must therefore be in place already. No question is
    // asked, because edits still on the undo stack belong to the document that was just replaced.
    onVersionSelected(currentVersion_, false);
    stack_->clear();
    saveAction_->setSaveStatus(true);
    clearValidationLog();
    // Must come before the title is set: setFormattedWindowTitle shows the bare application name
    // while the start page is active.
    showMainPage();
    setFormattedWindowTitle();
    const TransformerVersion& first = stored_.versions.first();
    // The upgrade docks matter when there is an older version to upgrade from or when the first
    // version names a replacement; with a single version and no replacement they are not asked
    // for. The false leaves the focus alone, and the port manager takes it at the end.
    raiseVersionUpgradeDocks(stored_.versions.size() > 1 || (first.upgradeProperties && first.upgradeProperties->replacedBy),
                             false);
    recentFiles_->addRecentFile(path);
    updateRecentFileList();
    portManager_->setFocus(Qt::OtherFocusReason);
}

// Builds the definition as the editors show it: a copy of stored_ in which the current version is
// overwritten with the values of the editors. stored_ itself does not change, so the result can be
// dropped if saving fails. The transformer groups are not in the result; saveTransformer adds them
// when writing.
Transformer ZqxEditorWindow::currentTransformer() const
{
    Transformer result = stored_;
    // Makes sure the lookup below finds a version, as its result is dereferenced without a test.
    // The reference is taken after the append and the sort, since both may move the elements.
    if (!result.version(currentVersion_)) {
        TransformerVersion added;
        added.number = currentVersion_;
        result.versions.append(added);
    }
    result.sortVersions();
    TransformerVersion& target = *result.version(currentVersion_);
    portManager_->propertiesView()->updateProperties(result.info, target);
    target.inputPorts = portManager_->inputPorts();
    target.outputPorts = portManager_->outputPorts();
    const ZqxVersionInfoOperation::Values info = versionInfo_->shownValues();
    target.changeLog = info.changeLog;
    target.upgradeWarning = info.upgradeWarning;
    target.comments = info.comments;
    target.form = guiBuilder_->form();
    executionParameters_->getExecutionParameters(target);
    upgradeProperties_->getCurrentVersionUpgradeProperties(target.upgradeProperties);
    // The upgrade editor also holds values for the version before the current one. Versions are
    // sorted newest first, so the first lower number is the nearest: with 5, 3 and 1 and version 5
    // shown, the values go to 3 and the loop stops before 1.
    for (TransformerVersion& version : result.versions) {
        if (version.number < currentVersion_) {
            upgradeProperties_->getPreviousVersionUpgradeProperties(version.upgradeProperties);
            break;
        }
    }
    return result;
}

// Asks about compatibility where needed, puts the transformer groups back and writes the file. It
// returns false when the user declines or the write fails, and it changes no member, so the caller
// decides what a success means for the document.
bool ZqxEditorWindow::saveTransformer(const Transformer& transformer, const QString& path)
{
    // Asks only when the document's own file is overwritten and its minimum build would rise. A
    // missing build counts as 0 here and so raises the question, but is shown to the user as
    // kAssumedBuild, 25000. After a successful write writeStored sets the build to 26270, so 26270
    // <= 26269 fails and the next save does not ask again.
    if (path == filePath_ && transformer.minimumBuild.value_or(0) <= kEditorBuild - 1) {
        const int current = transformer.minimumBuild.value_or(kAssumedBuild);
        const QString informative =
            tr("This transformer is currently backwards compatible with previous versions of ZYV. Saving it with this "
               "version of the ZYV Modrake will increase the minimum version of ZYV required to edit and use this "
               "transformer.<br><table><tr><td>&bull;&nbsp;Current minimum ZYV version required</td><td>: %1 (Build "
               "%2)</td></tr><tr><td>&bull;&nbsp;New minimum ZYV version required</td><td>: %3 (Build "
               "%4)</td></tr></table>")
                .arg(buildNameText(current))
                .arg(current)
                .arg(buildNameText(kEditorBuild))
                .arg(kEditorBuild);
        if (!QZYVMessageBox::showWarning(this, tr("Transformer may not be backwards compatible."),
                                         {.informativeText = informative,
                                          .title = tr("Transformer Compatibility"),
                                          .yesNoButtons = true}))
            return false;
    }

    // The transformer groups go back in front of their versions' forms, in a copy made only for them.
    std::optional<Transformer> withGroups;
    // The common case without groups writes the caller's definition directly and avoids copying
    // it. A group whose version number is not in the definition is left out.
    if (!groupParameters_.empty()) {
        withGroups = transformer;
        for (const auto& [number, parameter] : groupParameters_) {
            if (TransformerVersion* version = withGroups->version(number))
                version->form.parameters().insert(version->form.parameters().begin(), parameter);
        }
    }
    const QByteArray bytes = ui::xform::def::toStream(withGroups ? *withGroups : transformer, kEditorBuild);

    // Written beside the target and moved over it only when complete: a failed write leaves the old
    // file as it was.
    auto fail = [this, &path](const QString& reason) {
        QZYVMessageBox::showError(this, QObject::tr("Failed to open file for writing"),
                                  {.informativeText = QObject::tr("Cannot save file: %1.").arg(path)
                                                      + (reason.isEmpty() ? QString() : QStringLiteral("<br>") + reason),
                                   .title = QObject::tr("Save Transformer Error")});
        return false;
    };
    if (QString reason; !vxk::AtomicFile::writeFile(path, bytes, &reason))
        return fail(reason);
    return true;
}

// The common step of save and saveAs. stored_ takes over the editors' state only after the file is
// written, so after a failed or declined save it still holds what it held before. filePath_ is
// left to the caller.
bool ZqxEditorWindow::writeStored(const QString& path)
{
    Transformer built = currentTransformer();
    if (!saveTransformer(built, path))
        return false;
    // built does not contain the transformer groups, as saveTransformer inserted them into its own
    // copy. They stay in groupParameters_ alone and are not written twice by the next save.
    stored_.info = std::move(built.info);
    stored_.versions = std::move(built.versions);
    stored_.minimumBuild = kEditorBuild;
    recentFiles_->addRecentFile(path);
    return true;
}

bool ZqxEditorWindow::save()
{
    // What is still being edited in a dock is part of what is saved.
    if (!endPendingEdits())
        return false;
    // A new document, or one read from a ".zqx" file, has no ".zqxj" file to overwrite, so a name
    // is asked for first.
    if (isUnsaved())
        return saveAs(QString());
    if (!writeStored(filePath_))
        return false;
    updateRecentFileList();
    setFormattedWindowTitle();
    saveAction_->setSaveStatus(true);
    return true;
}

// Asks for a file name and writes there. The document moves to the new path only after the write
// succeeds; cancelling or failing leaves path, title and save status as they were.
bool ZqxEditorWindow::saveAs(const QString& suggestion)
{
    // save has done this already when it comes through here, but the method is also called
    // directly, for example by onTransformerRenamed.
    if (!endPendingEdits())
        return false;
    static const QString filter =
        tr("ZYV Transformer Files") + QStringLiteral(" (*.zqxj);;") + tr("All Files") + QStringLiteral(" (*)");
    // The proposal is the caller's suggestion, else the current path, else a name made from the
    // transformer. An old "a.zqx" is offered as "a.zqxj" in the same folder.
    QString proposal = suggestion.isEmpty() ? filePath_ : suggestion;
    if (proposal.endsWith(QLatin1String(".zqx")))
        proposal.append(QLatin1Char('j'));
    // A transformer never saved yet: its file is named after it (without its package), as the
    // definition's name rule wants it.
    if (proposal.isEmpty()) {
        // Section -1 is the part after the last dot: "acme.tools.Clipper" proposes "Clipper.zqxj".
        // With an empty name the dialog opens without a proposal.
        const QString name = currentTransformer().info.name.section(QLatin1Char('.'), -1);
        if (!name.isEmpty())
            proposal = name + QStringLiteral(".zqxj");
    }
    QString chosen = QZYVSelectFileToSave(this, tr("Save Transformer as"), proposal, filter);
    if (chosen.isEmpty())
        return false;
    // The old text form is never written: a ".zqx" name is saved as ".zqxj", asking before replacing.
    if (chosen.endsWith(QLatin1String(".zqx"))) {
        chosen.append(QLatin1Char('j'));
        if (QFileInfo::exists(chosen)
            && !QZYVMessageBox::showQuestion(this, tr("%1 already exists.").arg(chosen),
                                             {.informativeText = tr("Do you want to replace it?"),
                                              .title = tr("Save Transformer as")}))
            return false;
    }
    // filePath_ still holds the old path during the write. saveTransformer compares against it, so
    // its compatibility question comes up when the user picks the document's own file, but not for
    // a different one.
    if (!writeStored(chosen))
        return false;
    filePath_ = chosen;
    updateRecentFileList();
    setFormattedWindowTitle();
    saveAction_->setSaveStatus(true);
    return true;
}

// Tells whether the document still lacks a ".zqxj" file of its own, not whether it has edits;
// hasUserMadeChanges answers that. A document opened from "a.zqx" counts as unsaved even right
// after opening.
bool ZqxEditorWindow::isUnsaved() const
{
    return filePath_.isEmpty() || filePath_.endsWith(QLatin1String(".zqx"));
}

// The undo stack is the record of changes, so the places that load new content into the editors
// clear it afterwards; otherwise loading could count as an edit.
bool ZqxEditorWindow::hasUserMadeChanges() const
{
    return stack_->canUndo();
}

void ZqxEditorWindow::setFormattedWindowTitle()
{
    // A document without a file is shown by its transformer name; the path takes over once there
    // is one.
    const QString name = filePath_.isEmpty() ? stored_.info.name : filePath_;
    if (isStartPageActive() || name.isEmpty())
        setWindowTitle(QGuiApplication::applicationDisplayName());
    else
        setWindowTitle(QGuiApplication::applicationDisplayName() + kFormattedDash + name);
}

// Replaces the document with a version 1 template that has no file yet. Of formVersion only the
// data processing type and the feature holding are used; the rest is built here. Like
// openTransformer it asks nothing about unsaved edits.
void ZqxEditorWindow::createNewTransformer(const ui::xform::def::TransformerInfo& info,
                                           const TransformerVersion& formVersion, bool backwardsCompatible)
{
    filePath_.clear();
    stored_ = Transformer();
    stored_.info = info;
    groupParameters_.clear();

    TransformerVersion version;
    version.changeLog = {tr("Initial version of transformer")};
    version.number = 1;
    version.comments = {QString(kNewVersionComment).replace(QStringLiteral("%0"), QStringLiteral("1"))};
    version.dataProcessingType = formVersion.dataProcessingType;
    version.featureHolding = formVersion.featureHolding;
    currentVersion_ = 1;

    // The group goes into groupParameters_ and not into the form, the same state openTransformer
    // produces, so saving and renaming handle a new document and an opened one alike. The 1 ties
    // it to the version made here.
    if (backwardsCompatible) {
        ui::param::def::GroupSettings group;
        ui::param::def::Parameter name = ui::xform::def::transformerNameParameterDef();
        name.setDefaultValue(QVariant(info.name));
        group.members.emplace_back(name);
        ui::param::def::Parameter groupParameter(kTokenXformGroupName, group, QString());
        groupParameter.setRequired(false);
        groupParameters_.emplace_back(1, ui::param::def::ParamHolder(groupParameter));
    }

    // For "acme.My-Tool" this is "mytool", and the Python factory below refers to
    // "zyv_mytool.transformer.TransformerImpl".
    const QString s = symbolBase(info.name);
    // The two factories are linked by the feature type ending in _READY: the first emits it and
    // the second takes it as input, so both must be renamed together. The tags in PY_OUTPUT_TAGS,
    // the OUTPUT clauses and the $(OUTPUT_..._FTYPE) and _FUNCS names belong together as well, and
    // have to match the output ports created further down.
    version.executionInstructions = {
        QStringLiteral("# Put config values onto input feature as internal-prefixed attributes."),
        QStringLiteral("FACTORY_DEF {*} TeeFactory"),
        QStringLiteral("   FACTORY_NAME { $(XFORMER_NAME)_CATCHER }"),
        QStringLiteral("   $(INPUT_LINES)"),
        QStringLiteral("   OUTPUT { FEATURE_TYPE $(XFORMER_NAME)_READY"),
        QStringLiteral("      $(ZYV_PARM_VAL_LIST)"),
        QStringLiteral("   }"),
        QString(),
        QStringLiteral("# Pass input feature to Python."),
        QStringLiteral("# Remove all internal-prefixed attributes before emitting feature"),
        QStringLiteral("# through the correct output port."),
        QStringLiteral("FACTORY_DEF {*} PythonFactory"),
        QStringLiteral("    FACTORY_NAME { $(XFORMER_NAME) }"),
        QStringLiteral("    INPUT { FEATURE_TYPE $(XFORMER_NAME)_READY }"),
        QStringLiteral("    SYMBOL_NAME zyv_") + s + QStringLiteral(".transformer.TransformerImpl"),
        QStringLiteral("    PY_OUTPUT_TAGS { Output <Rejected> }"),
        QStringLiteral("    OUTPUT { Output FEATURE_TYPE $(OUTPUT_Output_FTYPE)"),
        QStringLiteral("        @RemoveAttributes(zyv_regexp_match,^___XF_.*$)"),
        QStringLiteral("        $(OUTPUT_Output_FUNCS) }"),
        QStringLiteral("    OUTPUT { <Rejected> FEATURE_TYPE $(OUTPUT_<Rejected>_FTYPE)"),
        QStringLiteral("        @RemoveAttributes(zyv_regexp_match,^___XF_.*$)"),
        QStringLiteral("        $(OUTPUT_<Rejected>_FUNCS) }"),
    };

    version.form.append(ui::param::def::createGroupProcessingGroup());
    ui::param::def::GroupSettings parametersGroup;
    // The name starts with ___XF_, which the pattern ^___XF_.*$ in the instructions above matches,
    // so the attribute carrying this value is removed before a feature leaves the transformer.
    ui::param::def::Parameter firstName(QStringLiteral("___XF_FIRST_NAME"), ui::param::def::TextSettings(),
                                        QStringLiteral("First Name"));
    firstName.setDefaultValue(QVariant(QStringLiteral("World")));
    parametersGroup.members.emplace_back(firstName);
    (*parametersGroup.members.back()).setSupportedValueTypes(3u);
    version.form.append(ui::param::def::Parameter(QStringLiteral("PARAMETERS_GROUP"), parametersGroup,
                                                  QStringLiteral("Parameters")));
    version.form.append(ui::param::def::createOutputAttributeNameGroup());

    version.inputPorts.emplace_back();
    ui::xform::def::OutputPort output(QLatin1String(ui::xform::def::kDefaultOutputName));
    ui::xform::def::OutputPort::Attribute attribute;
    // The attribute name is a reference to a parameter and not fixed text, so the port follows
    // what is entered for OUTPUT_ATTRIBUTE_NAME. Renaming that parameter means changing this
    // reference too.
    attribute.name = ui::param::def::makeParameterReference<QString>(QStringLiteral("OUTPUT_ATTRIBUTE_NAME"));
    attribute.type = ui::xform::def::OutputPort::AttrType::Buffer;
    output.attributesAdded.push_back(attribute);
    version.outputPorts.push_back(output);
    ui::xform::def::OutputPort rejected(QStringLiteral("<Rejected>"));
    rejected.attributesAdded = ui::xform::def::createRejectedAttributesAdded();
    version.outputPorts.push_back(rejected);
    stored_.versions.append(version);

    versionSelector_->updateVersions(stored_.versions, 1);
    // Finds version 1 in stored_, so the version must have been appended before.
    onVersionSelected(1, false);
    upgradeProperties_->initializeUpgradeProperties(stored_.versions.first().number, stored_.versions);
    stack_->clear();
    // Has to come after onVersionSelected, which ends by setting the status to true; the template
    // exists only in memory and still has to be saved.
    saveAction_->setSaveStatus(false);
    showMainPage();
    portManager_->selectHeader();
    portManager_->setFocus(Qt::OtherFocusReason);
    setFormattedWindowTitle();
}

// Loads a version from stored_ into the editors. Edits that have not been saved into stored_ are
// lost, which is what the question is about; callers that have just replaced or extended the
// document pass false for ask.
void ZqxEditorWindow::onVersionSelected(int number, bool ask)
{
    // currentVersion_ must not change before the answer. currentTransformer writes the editors'
    // contents into that version, so a save made meanwhile has to find the old number, and on a
    // refusal the selector is set back to it.
    if (ask && showUnsavedChangesDialog(tr("Your changes will be lost when changing versions.")) == 0) {
        versionSelector_->setVersion(currentVersion_);
        return;
    }
    currentVersion_ = number;
    // as_const picks the const lookup, so that merely reading does not make the implicitly shared
    // version list copy itself. With an unknown number the editors keep their contents.
    if (const TransformerVersion* version = std::as_const(stored_).version(number)) {
        guiBuilder_->setTransformerName(stored_.info.name);
        // The form comes first: the port manager and the parameter names below are taken from
        // guiBuilder_->form() and would otherwise describe the version shown before.
        guiBuilder_->setForm(version->form, QString());
        portManager_->setTransformer(stored_, guiBuilder_->form(), number);
        const QStringList names = guiBuilder_->form().parameterNames(ui::param::def::Form::NameFlag::ValueParameters);
        portManager_->updateParameterNames(names);
        portManager_->updateInputPortNames();
        executionParameters_->setAccordianParameters(names);
        executionParameters_->setExecutionParameters(*version);
        versionInfo_->initializeChangeLog(number, version->changeLog, version->upgradeWarning, version->comments);
        upgradeProperties_->initializeUpgradeProperties(number, stored_.versions);
    }
    portManager_->selectHeader();
    // Cleared after the editors are filled, so nothing that filling them may have put on the stack
    // can be undone into the wrong version.
    stack_->clear();
    saveAction_->setSaveStatus(true);
}

// Adds a copy of the newest version under the next number and shows it. The copy is made from
// stored_, not from the editors, hence the question about unsaved changes. Cancelling the dialog
// adds nothing.
void ZqxEditorWindow::newVersion()
{
    if (stored_.versions.isEmpty()
        || showUnsavedChangesDialog(tr("Unsaved changes will be lost when creating a new version.")) == 0)
        return;
    // Puts the newest version first whatever the order was, so with versions 1 and 3 the new one
    // is 4, even while version 1 is shown.
    stored_.sortVersions();
    const TransformerVersion& base = stored_.versions.first();
    const int number = base.number + 1;
    ZqxNewVersionDialog dialog(number, base.number, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    TransformerVersion made = base;
    made.number = number;
    // Comments, change log, upgrade properties and upgrade warning describe one particular
    // version, so they start afresh; ports, form and instructions are carried over from the base.
    made.comments = {QString(kNewVersionComment).replace(QStringLiteral("%0"), QString::number(number))};
    made.changeLog = dialog.changeLog().split(QLatin1Char('\n'));
    made.upgradeProperties = ui::xform::def::UpgradeProperties();
    made.upgradeWarning.reset();
    if (made.internalOnly && made.internalOnly->parameterAliases) {
        QMap<QString, QStringList>& aliases = *made.internalOnly->parameterAliases;
        for (auto it = aliases.begin(); it != aliases.end();) {
            // Keeps only alias texts that contain a space and drops parameters left with none:
            // "A", "A B" becomes "A B", while a lone "A" removes its key. Emptied containers are
            // then reset from the inside out, so the new version carries no empty alias map and no
            // internal block equal to a default one.
            it->erase(std::remove_if(it->begin(), it->end(),
                                     [](const QString& text) { return text.isEmpty() || !text.contains(QLatin1Char(' ')); }),
                      it->end());
            it = it->isEmpty() ? aliases.erase(it) : std::next(it);
        }
        if (aliases.isEmpty())
            made.internalOnly->parameterAliases.reset();
        if (made.internalOnly->isEquivalent(ui::xform::def::InternalOnly()))
            made.internalOnly.reset();
    }
    // The base version's transformer group (kept out of its form) belongs to the copy too.
    for (qsizetype i = 0, n = qsizetype(groupParameters_.size()); i < n; ++i) {
        if (groupParameters_[size_t(i)].first == base.number) {
            ui::param::def::ParamHolder group = groupParameters_[size_t(i)].second;
            groupParameters_.emplace_back(number, std::move(group));
            break;
        }
    }
    // Prepending keeps the newest first and may move the versions, so base must not be used from
    // here on; number is a value of its own.
    stored_.versions.prepend(std::move(made));
    versionSelector_->updateVersions(stored_.versions, number);
    onVersionSelected(number, false);
    // onVersionSelected has just set the status to true, but the new version is not in the file
    // yet, so the order of these calls matters.
    saveAction_->setSaveStatus(false);
    raiseVersionUpgradeDocks(true, true);
}

// Renames the document and saves it at once, over its own file or under a new name. The new name
// must be in stored_ and in the groups before saving, because that is what gets written; copies of
// the old values allow going back if the save does not happen.
void ZqxEditorWindow::onTransformerRenamed(const QString& name, const QList<QString>& historicalNames, bool overwrite)
{
    const QString keptName = stored_.info.name;
    const QStringList keptHistory = stored_.info.historicalNames;
    const auto keptGroups = groupParameters_;
    stored_.info.name = name;
    stored_.info.historicalNames = historicalNames;
    for (auto& [number, group] : groupParameters_) {
        // Only a group with the layout createNewTransformer builds is updated, with the name
        // parameter last; a group without members, or with something else at the end, keeps its
        // values.
        if (auto* members = group->members(); members && !members->empty()
                                               && (*members->back()).name() == kTokenXformName)
            (*members->back()).setDefaultValue(QVariant(name));
    }
    // Decided on what the save did: a document whose file was not written gets its old name back, and
    // keeps every edit not saved yet; only a written file is read again.
    const bool written = overwrite && !isUnsaved()
                             ? save()
                             : saveAs(filePath_.isEmpty() ? name + QStringLiteral(".zqxj")
                                                          : QFileInfo(filePath_).absolutePath() + QLatin1Char('/')
                                                                + name + QStringLiteral(".zqxj"));
    if (!written) {
        stored_.info.name = keptName;
        stored_.info.historicalNames = keptHistory;
        groupParameters_ = keptGroups;
        return;
    }
    // Reading the file again refills the editors with the new name and empties the undo stack, so
    // the rename cannot be undone step by step.
    openTransformer(filePath_);
}
