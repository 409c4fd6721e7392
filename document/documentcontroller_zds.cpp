// DocumentController: saving the workspace as a custom format, through a second editor process.
#include "document/documentcontroller.h"
#include "document/documentcontroller_app.h"

#include "app/tlapp.h"
#include "app/tlcommandlineoptions.h"
#include "app/tlfileextensions.h"
#include "catalogue/formatutil.h"
#include "catalogue/resourcedirectories.h"
#include "document/rundialog.h"
#include "toolkit/tempfiles.h"
#include "toolkit/throwable.h"
#include "widgets/qzyvmessagebox.h"
#include "widgets/runzyvcommand.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/workspacesaver.h"

#include <QDir>
#include <QFileInfo>
#include <QTimer>

namespace {

const QString kFormatMacro = QStringLiteral("FORMAT");
const QString kTitleMacro = QStringLiteral("TITLE");

void zdsShowError(const QString& text)
{
    qzyvmessagebox_optargs::ShowError options;
    options.title = TLApp::instance_ ? TLApp::instance_->appDisplayName() : QString();
    QZYVMessageBox::showError(doccontroller::mainParent(), text, options);
}

// Whether a custom-format definition of that name is installed in the user's format folders.
bool zdsDefinitionExists(const QString& name)
{
    for (const QString& folder : ZYV_resourceDirectories(ResourceType::Format)) {
        if (QFileInfo(QDir(folder).filePath(name + QLatin1Char('.') + kDatasourceExtension)).isFile())
            return true;
    }
    return false;
}

} // namespace

QString DocumentController::cleanZDSName(const QString& name)
{
    QString clean = name;
    for (const QChar c : {u'<', u'>', u':', u'"', u'/', u'\\', u'|', u'?', u'*'})
        clean.replace(c, QLatin1Char('_'));
    return clean.toUpper();
}

bool DocumentController::renameZDSDialog(const QString& title, QString& name, QString& description,
                                         bool requireNewDescription)
{
    static const QString kFormatNameGuiLine =
        QStringLiteral("GUI TEXT ") + kFormatMacro + QLatin1Char(' ') + tr("New Custom Format Name:");
    static const QString kZDSNameGuiLine =
        QStringLiteral("GUI OPTIONAL TEXT ") + kTitleMacro + QLatin1Char(' ') + tr("New Custom Format Description:");
    const QString proposedName = name;
    const QString proposedDescription = description;
    for (;;) {
        QHash<QString, QString> values;
        if (!RunDialog(title, {{kFormatMacro, proposedName}, {kTitleMacro, proposedDescription}},
                       {kFormatNameGuiLine, kZDSNameGuiLine}, values, QString(), nullptr, nullptr))
            return false;
        const QString enteredName = cleanZDSName(values.value(kFormatMacro));
        const QString enteredDescription = values.value(kTitleMacro);
        if (ui::param::model::FormatUtil::instance().formatExists(enteredName) || zdsDefinitionExists(enteredName)) {
            zdsShowError(tr("A format with the given name already exists.  Please pick another name for the Custom "
                            "Format."));
            continue;
        }
        if (requireNewDescription && enteredDescription == proposedDescription) {
            zdsShowError(tr("The Custom Format description must be changed."));
            continue;
        }
        name = enteredName;
        description = enteredDescription;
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
    if (arguments.isEmpty() || !RunZYVCommand(kZYVTrellan, arguments)) {
        zdsShowError(tr("The custom format %1 could not be made: the conversion could not be started.").arg(name));
        return;
    }
    QTimer::singleShot(30000, Qt::CoarseTimer, [] { ui::param::model::FormatUtil::instance().loadFormats(); });
}

void DocumentController::convertToZDS(const QString& formatName, const QString& description)
{
    TLSuperDoc* doc = document();
    if (!doc)
        return;
    doc->setDocumentType(TLSuperDoc::CustomFormat);
    if (!formatName.isEmpty())
        doc->setZDSFormatName(cleanZDSName(formatName));
    if (!description.isEmpty())
        doc->setTitle(description);
}
