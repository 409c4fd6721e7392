/*
 * Installs the file given on the command line according to its extension and ends the application
 * with an exit code. An event of type kInstallEventType starts doInstall, which tries the
 * transformer, format and list checks and then the package installer. Each check returns true when
 * the file was its to handle, even if the installation failed or the user declined, and false to
 * pass it on. Failures travel through exitCode_, which showError sets to 1. Transformers and
 * formats are first compared with what is installed, and a clash is either refused or put to the
 * user in a dialog.
 */
#include "app/commandlineinstaller.h"

#include "app/tlapp.h"
#include "app/tlfileextensions.h"
#include "catalogue/externaltransformernetwork.h"
#include "catalogue/itransformermgr.h"
#include "catalogue/resourcedirectories.h"
#include "catalogue/transformercfg.h"
#include "catalogue/transformermgr.h"
#include "dialogs/qzyvresourceconflictdlg.h"
#include "document/qzyvstringarray.h"
#include "engine/isession.h"
#include "server/cache.h"
#include "toolkit/atomicfile.h"
#include "toolkit/zyvdirectory.h"
#include "uicore/displaytext.h"
#include "uicore/filenames.h"
#include "widgets/qzyvmessagebox.h"
#include "widgets/qzyvpelloxfetcher.h"
#include "wsmodel/izqwcomponentreader.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QTextStream>

#include <algorithm>

// Whoever posts the install event must use this registered number; event() hands other types to
// QObject.
const int CommandLineInstaller::kInstallEventType = QEvent::registerEventType();

namespace {

QWidget* mainParent()
{
    return TLApp::instance_ ? TLApp::instance_->getMainParent() : nullptr;
}

// "1, 2, 3": the version numbers ascending, as the conflict question reads them out.
QString versionText(const QSet<int>& versions)
{
    // Sorted as numbers, since a QSet has no fixed order and sorting text would put 10 before 2:
    // {10, 2, 1} reads "1, 2, 10".
    QList<int> sorted(versions.begin(), versions.end());
    std::sort(sorted.begin(), sorted.end());
    QStringList numbers;
    for (int version : sorted)
        numbers.append(QString::number(version));
    return numbers.join(QStringLiteral(", "));
}

// A name typed for the renamed copy: a plain file name that keeps the copy inside the user's folder.
bool isPlainFileName(const QString& name)
{
    // Separators and the two dot names are refused because the name is pasted into a path: ../x
    // would leave the folder.
    return !name.trimmed().isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
        && name != QLatin1String(".") && name != QLatin1String("..");
}

// Copies the file to a destination that is a regular file or nothing (never what a link points at),
// replacing it only when asked. The copy is atomic: a failure leaves the destination as it was and says
// why in reason.
bool copyInto(const QString& source, const QString& destination, bool overwrite, QString* reason)
{
    // reason must point to a string, as it is written without a null check.
    if (QFileInfo::exists(destination) && !overwrite) {
        *reason = QCoreApplication::translate("CommandLineInstaller", "%1 already exists").arg(destination);
        return false;
    }
    return vxk::AtomicFile::copyFile(source, destination, reason);
}

// The failure of an installation, with the system's reason when there is one.
QString failedText(const QString& text, const QString& reason)
{
    // The text comes without its full stop: "X failed" gives "X failed." with no reason and "X
    // failed: disk full." with one.
    return reason.isEmpty() ? text + QLatin1Char('.') : QStringLiteral("%1: %2.").arg(text, reason);
}

QString elementText(const zyv::v1_1::IStringArray& values, unsigned i)
{
    const zyv::v1_1::IString& element = values.elementAt(i);
    return QString::fromUtf8(element.data(), int(element.length()));
}

} // namespace

CommandLineInstaller::CommandLineInstaller(zyv::v1_1::ISession* session, const QString& path, bool queryOnInstall,
                                           bool forceOpen)
    : session_(session),
      path_(path),
      queryOnInstall_(queryOnInstall),
      forceOpen_(forceOpen)
{ }

CommandLineInstaller::~CommandLineInstaller() = default;

bool CommandLineInstaller::event(QEvent* event)
{
    if (event->type() == QEvent::Type(kInstallEventType)) {
        doInstall();
        return true;
    }
    return QObject::event(event);
}

void CommandLineInstaller::doInstall()
{
    // The && chain stops at the first check that returns true, so at most one installer acts on
    // the file. The package installer runs when all three decline, and it is the one whose false
    // result sets the exit code here.
    if (!checkForTransformerInstall() && !checkForZDSInstall() && !checkForZqxlistInstall()) {
        if (!checkForPackageInstall())
            exitCode_ = 1;
    }
    // exit() has an effect only while the event loop runs, which is the case when that loop
    // delivers the install event.
    QCoreApplication::exit(exitCode_);
}

void CommandLineInstaller::showError(const QString& text, bool withTitle)
{
    // Set here so that callers reporting an error need not touch exitCode_. showInformation leaves
    // it alone.
    exitCode_ = 1;
    qzyvmessagebox_optargs::ShowError options;
    if (withTitle && TLApp::instance_)
        options.title = TLApp::instance_->appDisplayName();
    QZYVMessageBox::showError(mainParent(), text, options);
}

void CommandLineInstaller::showInformation(const QString& text)
{
    qzyvmessagebox_optargs::ShowInformation options;
    if (TLApp::instance_)
        options.title = TLApp::instance_->appDisplayName();
    QZYVMessageBox::showInformation(mainParent(), text, options);
}

bool CommandLineInstaller::checkForTransformerInstall()
{
    // forceOpen_ makes this check and the next two decline, so the file goes to the package
    // installer whatever its extension.
    if (path_.isEmpty() || forceOpen_ || QFileInfo(path_).suffix() != kTransformerExtension)
        return false;

    const QString folder = ZYV_userResourceDirectory(ResourceType::Transformer);
    if (folder.isEmpty()) {
        showError(tr("Could not create custom transformer folder"));
        return true;
    }
    if (!vxk::ZYVDirectory(folder).create() || !QFileInfo(folder).isDir()) {
        showError(tr("Could not create custom transformer folder '%1'").arg(folder));
        return true;
    }
    // The manager must be loaded before the lookups further down, which ask it for built-in names
    // and for the names in use.
    TransformerMgr* transformers = TLApp::instance_ ? TLApp::instance_->getTransformerMgr() : &TransformerMgr::instance();
    transformers->loadTransformers();

    // A pipe or a device is never read: it would wait for a writer that may never come.
    if (QFileInfo::exists(path_) && !QFileInfo(path_).isFile()) {
        showError(tr("The transformer definition '%1' cannot be installed: it is not a regular file.")
                      .arg(QFileInfo(path_).fileName()));
        return true;
    }
    // A file the reader cannot take is said so, with the reader's reasons; nothing is copied.
    const ExternalTransformerNetwork network(path_, ITransformerMgr::NEWEST_VERSION, transformers);
    // network supplies the name and the error texts, getVersions the version numbers with their
    // signatures. nameInFile is kept apart from name because name can fall back to the file's base
    // name, while the renaming has to search for the name the reader reported.
    QString nameInFile;
    const QList<IZQWComponentReader::VersionInfo> fileVersions = IZQWComponentReader::getVersions(path_, nameInFile);
    if (!QFileInfo(path_).isFile() || fileVersions.isEmpty()) {
        const QFileInfo given(path_);
        QString reason;
        if (!given.exists())
            reason = tr("there is no such file");
        else if (!given.isFile() || !given.isReadable())
            reason = tr("the file cannot be read");
        else if (!network.errors().isEmpty())
            reason = network.errors().join(QStringLiteral("; "));
        else
            reason = tr("it holds no transformer definition");
        // The reason follows a colon in the message, so its first letter is put in lower case.
        reason[0] = reason[0].toLower();
        showError(tr("The transformer definition '%1' cannot be installed: %2.").arg(given.fileName(), reason));
        return true;
    }
    QString name = network.getName();
    if (name.isEmpty())
        name = QFileInfo(path_).baseName();

    // A linked transformer of this name may be replaced and goes on to the version comparison; any
    // other type ends here. exitCode_ is set by hand because showInformation does not do it.
    if (const TransformerCfg* builtIn = transformers->getTransformer(name, ITransformerMgr::NEWEST_VERSION)) {
        if (builtIn->transformerType() != TransformerCfg::LinkedTransformer) {
            exitCode_ = 1;
            showInformation(tr("A transformer named '%1' is already installed, and cannot be overwritten.").arg(name));
            return true;
        }
    }

    QSet<int> newSet;
    QHash<int, QString> newSignatures;
    for (const IZQWComponentReader::VersionInfo& version : fileVersions) {
        newSet.insert(version.version);
        newSignatures.insert(version.version, version.signature);
    }

    QSet<QString> namesInUse;
    QStringList existingFiles;
    QSet<int> existingSet;
    QSet<int> identicalSet;
    // Scans every transformer directory, not just the user's folder. A version counts as identical
    // when its number and signature both match the new file. A file that holds another transformer
    // adds to namesInUse and nothing else.
    for (const QString& directory : ZYV_resourceDirectories(ResourceType::Transformer)) {
        const QDir dir(directory);
        for (const QString& entry : dir.entryList(QDir::Files, QDir::Name)) {
            const QString file = dir.filePath(entry);
            QString installedName;
            const QList<IZQWComponentReader::VersionInfo> versions = IZQWComponentReader::getVersions(file, installedName);
            if (!installedName.isEmpty())
                namesInUse.insert(installedName);
            if (installedName != name || versions.isEmpty())
                continue;
            existingFiles.append(file);
            for (const IZQWComponentReader::VersionInfo& version : versions) {
                existingSet.insert(version.version);
                const auto mine = newSignatures.constFind(version.version);
                if (mine != newSignatures.constEnd() && mine.value() == version.signature)
                    identicalSet.insert(version.version);
            }
        }
    }

    // contains() with a set asks whether it is a superset: each version in the new file is already
    // installed with the same signature. Installed {1, 2, 3} and a file with matching {1, 2} ends
    // here.
    if (!newSet.isEmpty() && identicalSet.contains(newSet)) {
        showInformation(tr("The transformer '%1' is already installed.").arg(name));
        return true;
    }

    // Installed {1, 2} and a file with {1, 2, 3} in which 1 and 2 match is no conflict, just an
    // addition. If version 2 has another signature, identicalSet is {1}, which does not cover {1,
    // 2}, so the user is asked.
    const bool conflict = !existingFiles.isEmpty() && !identicalSet.contains(existingSet);
    if (conflict) {
        transformers->restartTransformerIteration();
        while (const TransformerCfg* cfg = transformers->getNextTransformer())
            namesInUse.insert(cfg->getName());
        const QString existingText = versionText(existingSet);
        const QString newText = versionText(newSet);
        // Overwriting is offered when the file holds every installed version number, so that none
        // is lost. Installed {1, 3} against a file with {2, 3} leaves renaming, since version 1
        // would vanish.
        const bool canOverwrite = newSet.contains(existingSet);
        const QString question =
            tr("Version(s) %1 of transformer named '%2' already exist in the system<br>and conflict with version(s) "
               "%3 in the file you are requesting to install.<br><br>")
                .arg(existingText, name, newText);
        QZYVResourceConflictDlg dialog(
            canOverwrite ? tr("Overwrite Custom Transformer") : tr("Rename Custom Transformer"),
            question + (canOverwrite ? tr("Would you like to:") : tr("The existing version(s) cannot be overwritten.")),
            canOverwrite ? tr("Overwrite the existing version(s)") : QStringLiteral(" "),
            ui::core::noPrompt(canOverwrite ? tr("Install the transformer under a new name")
                                            : tr("Would you like to install the transformer under a new name")),
            tr("Don't install the transformer"), name, namesInUse, mainParent(), canOverwrite);
        // Declining still returns true, so the file is not passed on to the package installer, and
        // exitCode_ stays as it was.
        if (dialog.exec() != QDialog::Accepted)
            return true;
        if (!dialog.overwrite()) {
            const QString newName = dialog.name();
            if (!isPlainFileName(newName)) {
                showError(tr("Installation of transformer '%1' failed.").arg(newName));
                return true;
            }
            const QString destination =
                getSafeFileName(folder + QLatin1Char('/') + newName + QLatin1Char('.') + kTransformerExtension);
            QString reason;
            // Renames in three fixed contexts rather than wherever the name occurs, so other text
            // that happens to contain it stays. With Road renamed to Lane, the begin line, the
            // title and Road_WORKSPACE_NAME change to Lane.
            const bool copied = copyFileAndReplaceStrings(
                path_, destination,
                {QStringLiteral("# TRANSFORMER_BEGIN ") + nameInFile, QStringLiteral("# TRANSFORMER_BEGIN ") + newName,
                 QStringLiteral("#! TITLE=\"%1\"").arg(nameInFile), QStringLiteral("#! TITLE=\"%1\"").arg(newName),
                 nameInFile + QStringLiteral("_WORKSPACE_NAME"), newName + QStringLiteral("_WORKSPACE_NAME")},
                &reason);
            if (copied)
                showInformation(tr("Successfully installed '%1'.").arg(newName));
            else
                showError(failedText(tr("Installation of transformer '%1' failed").arg(newName), reason));
            return true;
        }
    } else if (queryOnInstall_) {
        // Reached when there is no conflict; the conflict dialog has its own way to cancel, so the
        // user is not asked twice.
        zyv::pellox_rest_api::Cache::Document document;
        document.name = name;
        if (!QZYVPelloxFetcher::showComponentInstallWarning(document, zyv::pellox_rest_api::Cache::kTransformerDocument,
                                                            mainParent()))
            return true;
    }

    // The new file is in place before the old ones go: a copy that fails leaves what was installed.
    const QString plain = folder + QLatin1Char('/') + QFileInfo(path_).fileName();
    QString destination;
    // If the new file would land on an installed file of this transformer, that path is reused.
    // Without this, getSafeFileName would see the path as taken and pick a _2 name beside it.
    for (const QString& file : existingFiles)
        if (QFileInfo(file) == QFileInfo(ui::core::prettyUpFileName(plain)))
            destination = file;
    if (destination.isEmpty())
        destination = getSafeFileName(plain);
    QString reason;
    // Overwriting is allowed just for a file that holds this same transformer. Where another file
    // has the path, getSafeFileName has already moved on to a free name.
    if (!copyInto(path_, destination, existingFiles.contains(destination), &reason)) {
        showError(failedText(tr("Installation of transformer '%1' failed").arg(name), reason));
        return true;
    }
    // The version numbers in these files are also in the new one: either they all matched it, or
    // overwriting was offered because it covers them. The destination must be skipped, or the file
    // just written would be deleted. If a removal fails, the new file stays in place next to the
    // old one.
    for (const QString& file : existingFiles) {
        if (file != destination && !QFile::remove(file)) {
            showError(failedText(tr("Installation of transformer '%1' failed").arg(name),
                                 tr("the old definition %1 cannot be removed").arg(file)));
            return true;
        }
    }
    showInformation(tr("Successfully installed '%1'.").arg(name));
    return true;
}

bool CommandLineInstaller::checkForZDSInstall()
{
    if (path_.isEmpty() || forceOpen_ || QFileInfo(path_).suffix() != kDatasourceExtension)
        return false;

    // The formats the engine knows, with the definition file of each that has one.
    QSet<QString> formatNames;
    // A format with no entry here has no definition file to replace, and a clash with it is
    // refused below.
    QHash<QString, QString> definitionFiles;
    if (session_) {
        QZYVStringArray formats;
        session_->getProperties("zyv_session_prop_formats", formats);
        for (unsigned i = 0; i < formats.entries(); ++i) {
            const QString format = elementText(formats, i);
            formatNames.insert(format);
            QZYVStringArray info;
            info.append("FORMAT_NAME");
            info.append(format.toUtf8().constData());
            session_->getProperties("zyv_session_prop_format_info", info);
            // info carries the question in and the answer out, read as name and value pairs.
            // Testing k + 1 < entries() copes with an empty or odd array, whereas entries() - 1
            // would wrap round at zero because it is unsigned.
            for (unsigned k = 0; k + 1 < info.entries(); k += 2)
                if (elementText(info, k) == QLatin1String("ZDS_FILE"))
                    definitionFiles.insert(format, elementText(info, k + 1));
        }
    }

    const QString folder = ZYV_userResourceDirectory(ResourceType::Format);
    if (folder.isEmpty() || !vxk::ZYVDirectory(folder).create() || !QFileInfo(folder).isDir()) {
        showError(tr("Could not create custom format folder '%1'").arg(folder));
        return true;
    }
    if (!QFileInfo(path_).isFile() || !QFileInfo(path_).isReadable()) {
        showError(tr("The custom format definition '%1' cannot be read.").arg(QFileInfo(path_).fileName()));
        return true;
    }
    // baseName stops at the first dot and the result is put in capitals: a file named roads.v2
    // plus the extension gives ROADS.
    const QString name = QFileInfo(path_).baseName().toUpper();
    const auto failed = [this](const QString& format, const QString& reason = QString()) {
        showError(failedText(tr("Installation of custom format '%1' failed").arg(format), reason));
    };

    if (formatNames.contains(name)) {
        const auto file = definitionFiles.constFind(name);
        if (file == definitionFiles.constEnd() || file.value().isEmpty()) {
            showError(tr("A format named '%1' is already installed, and cannot be overwritten.").arg(name));
            return true;
        }
        if (file.value() == path_) {
            // Said as an error, but nothing failed: what was asked for is installed.
            showError(tr("The custom format '%1' is already installed.").arg(name));
            exitCode_ = 0;
            return true;
        }
        QZYVResourceConflictDlg dialog(tr("Overwrite Custom Format"),
                                       tr("A format named <b>%1</b> is already installed.<br><br>Would you like to:")
                                           .arg(name.toHtmlEscaped()),
                                       tr("Overwrite the existing custom format"),
                                       ui::core::noPrompt(tr("Install the custom format under the new name")),
                                       tr("Don't install the custom format"), name, formatNames, mainParent(), true);
        if (dialog.exec() != QDialog::Accepted)
            return true;
        if (dialog.overwrite()) {
            // Writes to the path the engine reported for the format, which need not be in the
            // user's folder, so the old definition is replaced where it lies.
            if (QString reason; copyInto(path_, file.value(), true, &reason))
                showInformation(tr("Successfully installed '%1'.").arg(name));
            else
                failed(name, reason);
            return true;
        }
        const QString newName = dialog.name();
        if (!isPlainFileName(newName)) {
            failed(newName);
            return true;
        }
        const QString destination =
            getSafeFileName(folder + QLatin1Char('/') + newName + QLatin1Char('.') + kDatasourceExtension);
        if (QString reason; copyFileAndReplaceStrings(path_, destination,
                                                      {QStringLiteral("# FORMAT 1 ") + name, QStringLiteral("# FORMAT 1 ") + newName,
                                                       QStringLiteral("MACRO WORKSPACE_NAME ") + name,
                                                       QStringLiteral("MACRO WORKSPACE_NAME ") + newName},
                                                      &reason))
            showInformation(tr("Successfully installed '%1'.").arg(newName));
        else
            failed(newName, reason);
        return true;
    }

    // A new format: installed after the warning, or without asking when the command line says so.
    if (queryOnInstall_) {
        zyv::pellox_rest_api::Cache::Document document;
        document.name = name;
        if (!QZYVPelloxFetcher::showComponentInstallWarning(document, zyv::pellox_rest_api::Cache::kFormatDocument,
                                                            mainParent()))
            return true;
    }
    // A file that already has this name is kept: getSafeFileName returns a free path, and copyInto
    // is told not to overwrite.
    const QString destination = getSafeFileName(folder + QLatin1Char('/') + QFileInfo(path_).fileName());
    if (QString reason; copyInto(path_, destination, false, &reason))
        showInformation(tr("Successfully installed '%1'.").arg(name));
    else
        failed(name, reason);
    return true;
}

bool CommandLineInstaller::checkForZqxlistInstall()
{
    if (path_.isEmpty() || forceOpen_ || QFileInfo(path_).suffix() != kTransformerListExtension)
        return false;
    // Returns true although nothing is installed, so the list is not offered to the package
    // installer.
    showError(tr("ZQX list is no longer supported."), false);
    return true;
}

bool CommandLineInstaller::checkForPackageInstall()
{
    zyv::pellox_rest_api::Cache::enable();
    // Without an application object the result is false, which doInstall turns into exit code 1.
    return TLApp::instance_ && TLApp::instance_->installPackage(path_);
}

QString CommandLineInstaller::getSafeFileName(const QString& path)
{
    const QFileInfo info(path);
    const QString folder = info.absolutePath();
    const QString base = info.baseName();
    const QString suffix = info.suffix();
    QString candidate = ui::core::prettyUpFileName(path);
    // exists() follows links and is false for a broken one, so isSymLink is tested too. Counting
    // starts at 2: if roads is taken, roads_2 is tried, then roads_3, with the same extension.
    for (int n = 2; QFileInfo::exists(candidate) || QFileInfo(candidate).isSymLink(); ++n)
        candidate = ui::core::prettyUpFileName(folder + QLatin1Char('/') + base + QLatin1Char('_') + QString::number(n)
                                               + QLatin1Char('.') + suffix);
    return candidate;
}

bool CommandLineInstaller::copyFileAndReplaceStrings(const QString& source, const QString& destination,
                                                     const QList<QString>& replacements, QString* reason)
{
    QString ignored;
    // Lets a caller pass null without a test at each assignment below.
    if (!reason)
        reason = &ignored;
    QFile input(source);
    if (!input.open(QIODevice::ReadOnly | QIODevice::Text)) {
        *reason = input.errorString();
        return false;
    }
    vxk::AtomicFile output(destination);
    if (!output.open(QIODevice::WriteOnly | QIODevice::Text)) {
        *reason = output.errorString();
        return false;
    }
    QTextStream in(&input);
    QTextStream out(&output);
    QString line;
    while (in.readLineInto(&line)) {
        // The old text is at i - 1 and the new text at i. Pairs are applied in order, so a later
        // pair sees what an earlier one wrote. A leftover entry at the end of an odd list is
        // ignored.
        for (qsizetype i = 1; i < replacements.size(); i += 2)
            line.replace(replacements[i - 1], replacements[i]);
        // Every line is ended with a newline, even a last line that had none in the source.
        out << line << '\n';
    }
    // QTextStream buffers its output, so a failed write may show in the status only after this
    // flush.
    out.flush();
    // readLineInto returns false at the end of the file and on a read error alike. Without this
    // test a half-read definition would be committed.
    if (input.error() != QFileDevice::NoError) {
        *reason = input.errorString();
        return false;
    }
    // commit comes last, after the read and write checks, so an error on either side returns
    // without it.
    if (out.status() != QTextStream::Ok || !output.commit()) {
        *reason = output.errorString();
        return false;
    }
    return true;
}

#include "moc_commandlineinstaller.cpp"
