// DocumentController: saving the workspace as a custom format, through a second editor process that converts
// it with the engine's help (convertToZDS).
#include "document/documentcontroller.h"
#include "document/documentcontroller_app.h"

#include "app/tlapp.h"
#include "app/tlcommandlineoptions.h"
#include "app/tlfileextensions.h"
#include "catalogue/formatutil.h"
#include "catalogue/resourcedirectories.h"
#include "document/rundialog.h"
#include "document/tleditorcontext.h"
#include "toolkit/tempfiles.h"
#include "toolkit/throwable.h"
#include "toolkit/zyvhome.h"
#include "toolkit/zyvparameterfile.h"
#include "widgets/qzyveventwait.h"
#include "widgets/qzyvinteraction.h"
#include "widgets/qzyvmessagebox.h"
#include "widgets/runzyvcommand.h"
#include "wsmodel/recordnodemgr.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlrecordnode.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocoperationstack.h"
#include "wsmodel/tlsuperdocrecoverymanager.h"
#include "wsmodel/workspacesaver.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QTimer>

namespace {

// These two keys link a prompt line to its default on the way into RunDialog and to the typed
// value on the way back, so the same constant has to be used in all three places.
const QString kFormatMacro = QStringLiteral("FORMAT");
const QString kTitleMacro = QStringLiteral("TITLE");

// The title falls back to an empty string while there is no application instance, so an error can
// still be shown then.
void zdsShowError(const QString& text)
{
    qzyvmessagebox_optargs::ShowError options;
    options.title = TLApp::instance_ ? TLApp::instance_->appDisplayName() : QString();
    QZYVMessageBox::showError(doccontroller::mainParent(), text, options);
}

// Whether a custom-format definition of that name is installed in the user's format folders.
bool zdsDefinitionExists(const QString& name)
{
    // Only a plain file counts, so a folder with the same name does not block it. The name goes
    // into the path as given, so it must have been through cleanZDSName, which takes out the path
    // separators.
    for (const QString& folder : ZYV_resourceDirectories(ResourceType::Format)) {
        if (QFileInfo(QDir(folder).filePath(name + QLatin1Char('.') + kDatasourceExtension)).isFile())
            return true;
    }
    return false;
}

} // namespace

// Each of the nine characters becomes one underscore and the result is put in upper case:
// "my/fmt:1" gives "MY_FMT_1". Spaces stay, and an empty name stays empty, so callers have to test
// for that. Cleaning a clean name changes nothing, which lets convertToZDS repeat what the dialog
// has already done.
QString DocumentController::cleanZDSName(const QString& name)
{
    QString clean = name;
    for (const QChar c : {u'<', u'>', u':', u'"', u'/', u'\\', u'|', u'?', u'*'})
        clean.replace(c, QLatin1Char('_'));
    return clean.toUpper();
}

// On entry name and description hold the proposals, on return the accepted values. They are
// written only just before the return of true, so a cancelled dialog leaves the caller's strings
// as they were.
bool DocumentController::renameZDSDialog(const QString& title, QString& name, QString& description,
                                         bool requireNewDescription)
{
    // Both prompt lines are static, so their translated text is fixed at the first call. The macro
    // name inside each line is the key under which its value comes back.
    static const QString kFormatNameGuiLine =
        QStringLiteral("GUI TEXT ") + kFormatMacro + QLatin1Char(' ') + tr("New Custom Format Name:");
    static const QString kZDSNameGuiLine =
        QStringLiteral("GUI OPTIONAL TEXT ") + kTitleMacro + QLatin1Char(' ') + tr("New Custom Format Description:");
    // The proposals are copied before the loop. After a refused entry the dialog opens again with
    // these, not with what was typed, and the description check below compares against the same
    // copy.
    const QString proposedName = name;
    const QString proposedDescription = description;
    for (;;) {
        QHash<QString, QString> values;
        if (!RunDialog(title, {{kFormatMacro, proposedName}, {kTitleMacro, proposedDescription}},
                       {kFormatNameGuiLine, kZDSNameGuiLine}, values, QString(), nullptr, nullptr))
            return false;
        const QString enteredName = cleanZDSName(values.value(kFormatMacro));
        const QString enteredDescription = values.value(kTitleMacro);
        // Both places are asked because they can differ: a definition written by another editor
        // process is on disk before this process has called loadFormats again.
        if (ui::param::model::FormatUtil::instance().formatExists(enteredName) || zdsDefinitionExists(enteredName)) {
            zdsShowError(tr("A format with the given name already exists.  Please pick another name for the Custom "
                            "Format."));
            continue;
        }
        // The comparison is exact, so a change of case or one added space counts as a new
        // description. It uses the text as typed, before bars are replaced.
        if (requireNewDescription && enteredDescription == proposedDescription) {
            zdsShowError(tr("The Custom Format description must be changed."));
            continue;
        }
        name = enteredName;
        description = enteredDescription;
        // The name lost its bars in cleanZDSName; the description gets only this one replacement,
        // so "a|b" becomes "a_b" and its case is kept.
        description.replace(QLatin1Char('|'), QLatin1Char('_'));
        return true;
    }
}

QStringList DocumentController::zdsConversionArguments(const QString& workspacePath, const QString& name,
                                                       const QString& description)
{
    // The second editor reads the values of these options whatever they begin with; the path goes as an
    // absolute one, which never reads as an option.
    const QString path = QFileInfo(workspacePath).absoluteFilePath();
    // An empty list is the refusal, and the caller must test for it before starting a process. An
    // empty description is accepted and still sent as an argument of its own, so that its flag
    // does not take the next flag as its value.
    if (workspacePath.isEmpty() || name.isEmpty())
        return {};
    return {path,
            QLatin1Char('-') + kConvertToZDSFlag,
            QLatin1Char('-') + kZDSFormatNameFlag,
            name,
            QLatin1Char('-') + kZDSDescriptionFlag,
            description,
            QLatin1Char('-') + kForceOpenFlag};
}

// Hands a copy of the workspace to a second editor and returns without waiting for the conversion.
// A normal return therefore means only that the process was started; the open document keeps its
// type and its path.
void DocumentController::saveAsZDS()
{
    TLSuperDoc* doc = document();
    if (!doc)
        return;
    QString name;
    QString description;
    if (!renameZDSDialog(tr("Set Custom Format Name and Description"), name, description, false))
        return;
    QString path;
    // A failure here is only logged. The empty path then skips the saver and leaves written false,
    // so the user gets the same message as for a failed save.
    try {
        path = vxk::tempFile(vxk::zyvTempDir(), QString(), QStringLiteral(".zqw"));
    } catch (const vxk::Throwable& error) {
        logError(error.message());
    }
    bool written = false;
    if (!path.isEmpty()) {
        // The workspace as it stands, written beside the document without taking the new path.
        WorkspaceSaver saver(doc, path, true);
        written = saver.save(true);
    }
    if (!written) {
        qzyvmessagebox_optargs::ShowError options;
        options.informativeText = tr("Failure to save the ZDS file indicates saving the workspace will also fail.  To "
                                     "avoid data loss, please check disk space and network connectivity.");
        options.title = tr("Save ZDS Error");
        QZYVMessageBox::showError(doccontroller::mainParent(),
                                  tr("Failed to save file %0.  ").replace(QLatin1String("%0"), path), options);
        return;
    }
    const QStringList arguments = zdsConversionArguments(path, name, description);
    // An empty name from the dialog ends up here too, since it makes the argument list empty, and
    // is reported as a conversion that did not start.
    if (arguments.isEmpty() || !RunZYVCommand(kZYVTrellan, arguments)) {
        zdsShowError(tr("The custom format %1 could not be made: the conversion could not be started.").arg(name));
        return;
    }
    // Nothing here hears when the second editor is done, so the format list is read again once,
    // about 30 seconds later. The lambda captures nothing and the timer has no context object, so
    // it fires even if this controller is gone by then.
    QTimer::singleShot(30000, Qt::CoarseTimer, [] { ui::param::model::FormatUtil::instance().loadFormats(); });
}

// Turns the open workspace into the definition of a custom format and saves it under the
// definition path. Up to readInDataset a false return leaves the document as it was; after that
// the document has been changed, and a false return does not roll it back.
bool DocumentController::convertToZDS(const QString& formatName, const QString& description)
{
    TLSuperDoc* doc = document();
    TLMainDoc* main = doc ? doc->mainDocument() : nullptr;
    if (!main || doc->documentType() == TLSuperDoc::TransformerDefinition)
        return false;
    // One writer at most, because the feature types of a single writer are moved below. With none,
    // writers.value(0) gives an empty string and the move is skipped.
    const QStringList writers = main->writers();
    if (writers.size() > 1)
        return false;
    const QString name = cleanZDSName(formatName);
    if (name.isEmpty()) {
        zdsShowError(tr("The custom format could not be made: it has no name."));
        return false;
    }
    // These three have to be read now: the steps below replace the writer, the document type and
    // the path.
    const QString oldWriter = writers.value(0);
    const bool wasCustomFormat = doc->documentType() == TLSuperDoc::CustomFormat;
    const QString formerPath = doc->pathName();

    // The engine writes the writer of the custom format into a workspace of its own.
    QString parameterFile;
    QString generated;
    try {
        parameterFile = vxk::tempFile(vxk::zyvTempDir());
        generated = vxk::tempFile(vxk::zyvTempDir(), QString(), QStringLiteral(".zqw"));
    } catch (const vxk::Throwable& error) {
        // If the second tempFile call throws, the first file already exists and the scope guard
        // below is not yet set up, so it is removed by hand.
        QFile::remove(parameterFile);
        zdsShowError(tr("The custom format could not be made: %1").arg(error.message()));
        return false;
    }
    const auto removeTemporaries = qScopeGuard([&] {
        QFile::remove(parameterFile);
        QFile::remove(generated);
    });
    QString error;
    if (!ZYVParameterFile::write(parameterFile,
                                 {QStringLiteral("GENERATE"), QStringLiteral("NULL"), QStringLiteral("ZDS"),
                                  QStringLiteral("nul"), generated, QStringLiteral("LOG_STANDARDOUT"),
                                  QStringLiteral("YES")},
                                 false, &error)) {
        zdsShowError(tr("The custom format could not be made: %1").arg(error));
        return false;
    }
    QProcess engine;
    engine.setProcessChannelMode(QProcess::MergedChannels);
    engine.start(vxk::zyvEngineExecutable(), {QStringLiteral("PARAMETER_FILE"), parameterFile}, QIODevice::ReadWrite);
    // A positive member value wins, so 5000 allows five seconds. Zero or less falls back to 30
    // seconds in test mode and 120 seconds otherwise.
    const int allowed = zdsEngineWaitMilliseconds > 0 ? zdsEngineWaitMilliseconds
                        : QZYVInteraction::isTestMode() ? 30000
                                                        : 120000;
    // A process that failed to start is also NotRunning, so the wait ends at once for it, and
    // engine.error() tells the cases apart further down. After a timeout the killed engine gets up
    // to five seconds to end before the guard deletes its files.
    if (!QZYVWaitUntil([&engine] { return engine.state() == QProcess::NotRunning; }, allowed)) {
        engine.kill();
        engine.waitForFinished(5000);
        zdsShowError(tr("The custom format could not be made: the engine did not finish."));
        return false;
    }
    const QString output = QString::fromLocal8Bit(engine.readAll()).trimmed();
    // An exit code of 0 is not enough. The size test also catches a generated file that is missing
    // or empty, since QFileInfo gives 0 for both.
    if (engine.error() == QProcess::FailedToStart || engine.exitStatus() != QProcess::NormalExit
        || engine.exitCode() != 0 || QFileInfo(generated).size() <= 0) {
        if (!output.isEmpty())
            logError(output);
        zdsShowError(engine.error() == QProcess::FailedToStart
                         ? tr("The custom format could not be made: the engine could not be started.")
                         : tr("The custom format could not be made: the engine did not write its writer."));
        return false;
    }

    // The writer joins the workspace; the workspace's feature types move onto it.
    readInDataset(main, generated, QString(), {}, QString(), false, false);
    // The loop runs on after a match, so the last ZDS writer in the list is taken. A workspace
    // that already was a custom format may have had one before, hence the comparison with
    // oldWriter below.
    QString newWriter;
    for (const QString& keyword : main->writers())
        if (main->keywordFormat(keyword) == QLatin1String("ZDS"))
            newWriter = keyword;
    if (newWriter.isEmpty()) {
        zdsShowError(tr("The custom format could not be made: the engine did not write its writer."));
        return false;
    }
    if (!oldWriter.isEmpty() && oldWriter != newWriter) {
        // The feature types change keyword before the old writer is removed, so they no longer
        // belong to it when it goes. Geometries that name a format keep it; only those without one
        // get zyv_any.
        for (TLRecordNode* featureType : main->recordNodeMgr()->getList(oldWriter)) {
            main->recordNodeMgr()->changeNodeKeyword(featureType, newWriter);
            for (const zqw::GeometryDef& geometry : featureType->geometries())
                if (geometry.formatName.isEmpty())
                    featureType->setGeomString(geometry.name, QStringLiteral("zyv_any"), QString());
        }
        // A custom format keeps its writers.
        if (!wasCustomFormat)
            removeDataset(main, oldWriter, false, true);
    }
    doc->setDocumentType(TLSuperDoc::CustomFormat);
    if (main->primaryReader().isEmpty() && !main->readers().isEmpty())
        main->setPrimaryReader(main->readers().first());

    // Recovery is detached before the path changes and saved again after saveDocument, whether or
    // not that succeeded. Resetting the operation stack means that steps from before the
    // conversion can no longer be undone.
    doc->recoveryManager().unlink();
    doc->setZDSFormatName(name);
    doc->setTitle(description);
    doc->operationStack().reset();
    // Ask for the path only after setZDSFormatName, so that it can follow the new name.
    const QString target = doc->zdsDefinitionPath();
    if (target.isEmpty() || !QDir().mkpath(QFileInfo(target).absolutePath())) {
        zdsShowError(tr("The custom format %1 could not be saved: there is no folder for custom formats.").arg(name));
        return false;
    }
    doc->setPathName(target, false);
    const bool saved = saveDocument();
    // The file it came from goes only when it was a temporary copy; a user's own workspace stays.
    if (saved && !formerPath.isEmpty() && TLApp::isInTemporaryFolder(formerPath)
        && QFileInfo(formerPath).absoluteFilePath() != QFileInfo(target).absoluteFilePath())
        QFile::remove(formerPath);
    doc->recoveryManager().save(QString());
    if (TLEditorContext* editor = TLEditorContext::main())
        editor->refreshPanels();
    if (saved)
        ui::param::model::FormatUtil::instance().loadFormats();
    return saved;
}
