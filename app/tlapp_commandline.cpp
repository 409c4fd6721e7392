// The application object's work on the command line's file and actions at the end of start-up.
#include "app/tlapp.h"

#include "app/tlconstants.h"
#include "app/tlsuperdocmanager.h"
#include "compare/tldiffmanager.h"
#include "document/documentcontroller.h"
#include "document/tlissupportedfile.h"
#include "mainwindow/tlmainwindow.h"
#include "navigator/tlsuperdocview.h"
#include "toolkit/tempfiles.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocoperationstack.h"
#include "wsmodel/tlsuperdocrecoverymanager.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

QString absoluteNative(const QString& path)
{
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

std::optional<QString> optionalValue(const QZYVCommandLineInfo& commandLine, const QString& word)
{
    if (!commandLine.isParameterSpecified(word))
        return std::nullopt;
    return commandLine.values.value(word);
}

} // namespace

bool TLApp::isInTemporaryFolder(const QString& path)
{
    // The folder is resolved, the file itself is not: a link in a temporary folder is the link.
    const QFileInfo file(path);
    const QString folder = QFileInfo(file.absolutePath()).canonicalFilePath();
    if (folder.isEmpty())
        return false;
    for (const QString& temporary : {QDir::tempPath(), vxk::zyvTempDir()}) {
        const QString root = QFileInfo(temporary).canonicalFilePath();
        if (!root.isEmpty() && (folder == root || folder.startsWith(root + QLatin1Char('/'))))
            return true;
    }
    return false;
}

bool TLApp::mayWriteNewETLTool(const QString& target, const QString& loadedPath)
{
    // A new path, or the workspace that was just opened from it; never some other file.
    const QFileInfo file(target);
    if (!file.exists() && !file.isSymLink())
        return true;
    return !loadedPath.isEmpty() && file.isFile() && !file.isSymLink() && QFileInfo(loadedPath) == file;
}

int TLApp::versionLoadOption(const QZYVCommandLineInfo& commandLine)
{
    if (!commandLine.isParameterSpecified(kVersionFlag))
        return -1;
    bool ok = false;
    const int version = commandLine.values.value(kVersionFlag).toInt(&ok, 10);
    return ok ? version : -1;
}

void TLApp::openCommandLineFile()
{
    mainWindow_->show();
    const QString& file = commandLine_.file;
    if (TLIsSupportedFile(QFileInfo(file), {TLFileType::Document, TLFileType::Package}))
        superDocManager_->openFile(file, versionLoadOption(commandLine_));
    else
        superDocManager_->generateDocument(file);
}

bool TLApp::runCommandLineActions()
{
    TLSuperDoc* doc = superDocManager_->coreDoc();
    const auto has = [this](const QString& word) { return commandLine_.isParameterSpecified(word); };
    const auto value = [this](const QString& word) { return commandLine_.values.value(word); };

    if (has(kNewETLToolArg) && !mayWriteNewETLTool(commandLine_.file, doc->pathName())) {
        logError(tr("'%1' exists and was not opened as a workspace: it is left as it is and the new tool is not "
                    "saved over it.")
                     .arg(commandLine_.file));
    } else if (has(kNewETLToolArg)) {
        step(QStringLiteral("new ETL tool"));
        doc->setPathName(commandLine_.file, false);
        QCoreApplication::processEvents();
        doc->operationStack().reset();
        controller_->saveDocument(doc);
        doc->recoveryManager().save(QString());
        mainWindow_->refreshDockWidgets();
    }
    if (has(kOpenTempFlag)) {
        step(QStringLiteral("open temporary copy"));
        const QString path = doc->pathName();
        if (!path.isEmpty() && !isInTemporaryFolder(path)) {
            // Only a temporary copy is consumed; any other file stays open as itself.
            logWarning(tr("'%1' is not in a temporary folder: it was opened and kept.").arg(path));
        } else {
            if (!path.isEmpty())
                QFile::remove(path);
            doc->setPathName(QString(), false);
            doc->operationStack().reset();
            doc->operationStack().setModified(true);
        }
    }
    if (has(kOpenAsZDSFlag)) {
        step(QStringLiteral("open as custom format"));
        openAsCustomFormat(doc, value(kOpenAsZDSFlag));
    }
    if (has(kConvertToZDSFlag)) {
        step(QStringLiteral("convert to custom format"));
        controller_->convertToZDS(value(kZDSFormatNameFlag), value(kZDSDescriptionFlag));
    }
    if (has(kConvertToZQXFlag)) {
        step(QStringLiteral("convert to transformer definition"));
        QString name = value(kZQXTransformerNameFlag);
        if (name.isEmpty())
            name = value(kZQXSubDocFlag);
        convertToTransformerDefinition(doc, value(kZQXSubDocFlag), name, value(kZQXTransformerCategory),
                                       value(kZQXTransformerInsertMode), value(kZQXTransformerLocation),
                                       has(kZQXEnableBlockedLooping), has(kZQXTransformerOpenExported));
        if (!has(kZQXTransformerOpenExported))
            return false;
    }
    if (has(kGUIPassThruFlag)) {
        step(QStringLiteral("generate"));
        superDocManager_->generateDocument(value(kGUIPassThruFlag));
    }
    return true;
}

void TLApp::openComparison()
{
    // An empty path stays empty.
    const QString firstPath = absoluteNative(commandLine_.values.value(kCompareArg));
    const QString secondPath = absoluteNative(commandLine_.file);
    const std::optional<QString> title1 = optionalValue(commandLine_, kCompareTitle1Arg);
    const std::optional<QString> title2 = optionalValue(commandLine_, kCompareTitle2Arg);
    TLDiffManager* diff = mainWindow_->diffManager();

    if (firstPath.isEmpty() || secondPath.isEmpty()) {
        diff->openDiff(firstPath, secondPath, title1, title2);
        return;
    }

    if (TLSuperDocView* view = mainWindow_->superView())
        view->setActiveDocument(superDocManager_->coreDoc()->primaryDocument());
    std::optional<QString> base;
    std::optional<QString> baseTitle;
    std::optional<QString> mergeTarget;
    if (commandLine_.isParameterSpecified(kCompareBaseArg)) {
        base = absoluteNative(commandLine_.values.value(kCompareBaseArg));
        baseTitle = optionalValue(commandLine_, kCompareBaseTitleArg);
        mergeTarget = optionalValue(commandLine_, kMergeTargetArg);
    }
    diff->compareDocuments(firstPath, secondPath, title1, title2, base, baseTitle, mergeTarget);
}
