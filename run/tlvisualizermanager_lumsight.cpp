// The data preview's files and its hand-over to the separate viewer zyvlumsight: which feature stores
// ports show, datasets opened embedded or in the separate viewer (a viewspace file and its command
// line), copies of live caches for the separate viewer, and the preview's content opened there.
#include "run/tlvisualizermanager.h"

#include "app/tlapp.h"
#include "canvas/tlcanvas.h"
#include "log/qzyvlogmanager.h"
#include "mainwindow/tlmainwindow.h"
#include "toolkit/tempfiles.h"
#include "uicore/textutil.h"
#include "viewer/qzyvjsonviewspacesaver.h"
#include "viewer/qzyvlqcontroller.h"
#include "viewer/qzyvviewspace.h"
#include "widgets/qzyvinteraction.h"
#include "widgets/qzyvmessagebox.h"
#include "widgets/qzyvappendextradatasetstomacros.h"
#include "widgets/runzyvcommand.h"
#include "wsmodel/tldatacachemanager.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlfeatport.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tltransformernode.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <QUrl>

namespace {

const QString kHelpLink = QStringLiteral("zyvhelp://tl_data_caching_stale_incomplete");

// The folder where the preview's hand-over files go.
QString handOverFolder()
{
    return vxk::zyvTempDir();
}

// Copies `from` to a new file `to` (made exclusively, owner only): false when `to` exists or either
// file cannot be used.
bool copyToNewFile(const QString& from, const QString& to)
{
    QFile in(from);
    QFile out(to);
    if (!in.open(QIODevice::ReadOnly)
        || !out.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFile::ReadOwner | QFile::WriteOwner))
        return false;
    char buffer[1 << 16];
    for (;;) {
        const qint64 n = in.read(buffer, sizeof buffer);
        if (n < 0 || (n > 0 && out.write(buffer, n) != n)) {
            out.remove();
            return false;
        }
        if (n == 0)
            break;
    }
    return true;
}

} // namespace

bool TLVisualizerManager::useEmbeddedViewer() const
{
    return QSettings().value(QStringLiteral("Use Embedded Lumsight"), true).toBool();
}

bool TLVisualizerManager::shouldUseVisualPreview() const
{
    return useEmbeddedViewer() || previewDockOpen();
}

QString TLVisualizerManager::featureStoreFile(const TLFeatPort* port) const
{
    TLDoc* doc = port ? port->document() : nullptr;
    TLSuperDoc* superDoc = doc ? doc->parent() : nullptr;
    TLDataCacheManager* caches = superDoc ? superDoc->dataCacheManager() : nullptr;
    return caches ? port->featureStoreFile(caches->cacheDir()) : QString();
}

TLVisualizerManager::FeatureStoreInfo TLVisualizerManager::featureStoreInfo(const QList<TLFeatPort*>& ports) const
{
    FeatureStoreInfo info;
    info.format = QStringLiteral("KDQ");
    bool destinationToViewer = false;
    bool terminatorsToViewer = false;
    if (auto* main = dynamic_cast<TLMainDoc*>(canvas_ ? canvas_->document() : nullptr)) {
        destinationToViewer = main->getParameterValue(QStringLiteral("DESTINATION"), TLParameterOwner::kUnpackDecoded)
            == QLatin1String("VISUALIZER");
        terminatorsToViewer =
            main->getParameterValue(QStringLiteral("REDIRECT_TERMINATORS"), TLParameterOwner::kUnpackDecoded)
            == QLatin1String("VISUALIZER");
    }
    bool lookForInspection = inspectorResults_ != nullptr;
    for (const TLFeatPort* port : ports) {
        if (!port)
            continue;
        if (port->isOutput()) {
            info.datasets.append(resolveIterationCachePath(port, featureStoreFile(port)));
        } else if (port->isInput() && lookForInspection) {
            const TLNode* node = port->parentNode();
            bool inspection = false;
            if (auto* transformer = dynamic_cast<const TLTransformerNode*>(node)) {
                const QString name = transformer->transformerTypeName();
                inspection = name == QLatin1String("Inspector") || (terminatorsToViewer && name == QLatin1String("Terminator"));
            } else {
                inspection = node && node->objectType() == TLObjProps::RecordNode && destinationToViewer;
            }
            if (inspection) {
                info.datasets.append(inspectorResults_->kdqFilePath());
                info.containsInspectorOutput = true;
                lookForInspection = false;
            }
        }
    }
    return info;
}

void TLVisualizerManager::warnAboutSeparateViewerCache(const TLFeatPort* port)
{
    QString state;
    QString key;
    switch (port ? port->recordedCacheState() : TLObjProps::CacheMissing) {
    case TLObjProps::CacheUpdating:
        state = tr("generating");
        key = QStringLiteral("LUMSIGHT_CACHE_WARNING_UPDATING_COMPLETE");
        break;
    case TLObjProps::CacheStaleUpdating:
        state = tr("generating but data is stale");
        key = QStringLiteral("LUMSIGHT_CACHE_WARNING_STALE");
        break;
    case TLObjProps::CacheUpToDate: return;
    case TLObjProps::CacheStale:
        state = tr("stale");
        key = QStringLiteral("LUMSIGHT_CACHE_WARNING_STALE");
        break;
    case TLObjProps::CacheIncomplete:
        state = tr("incomplete");
        key = QStringLiteral("LUMSIGHT_CACHE_WARNING_INCOMPLETE");
        break;
    default: break;
    }
    const QString informative = tr("Lumsight will not reflect cache updates or state changes in Trellan after this "
                                   "moment. Cache is currently %1. <a href=\"%2\">Learn more</a>")
                                    .arg(state, kHelpLink);
    bool checked = false;
    QZYVMessageBox::showMessageBox(mainWindow_, QMessageBox::Warning, tr("View Cache"), tr("Viewing Cache in Lumsight"),
                                   informative, QString(), tr("Don't show this again"), QString(), key, QMessageBox::Ok,
                                   QMessageBox::Ok, 0, checked);
}

void TLVisualizerManager::handPortsToSeparateViewer(const QList<TLFeatPort*>& ports)
{
    const FeatureStoreInfo info = featureStoreInfo(ports);
    visualizeDataset(info.format, getCopiedDatasetNames(info.datasets), info.parameters, false, false, true);
}

void TLVisualizerManager::visualizeDataset(const QString& format, const QStringList& datasetList,
                                           const QStringList& formatParameters, bool showSourcePrompt,
                                           bool useExtraDatasetsMacro, bool shouldLQCleanupDataset)
{
    clearVisualizer();
    showingExternalData_ = true;
    const QString first = datasetList.value(0);
    QStringList parameters = formatParameters;
    if (useExtraDatasetsMacro && datasetList.size() >= 2) {
        const qsizetype at = parameters.indexOf(QStringLiteral("RUNTIME_MACROS"));
        if (at >= 0 && at % 2 == 0 && at + 1 < parameters.size())
            QZYVAppendExtraDatasetsToMacros(datasetList.mid(1), parameters[at + 1]);
    }
    if (shouldUseVisualPreview()) {
        controller_->addDataset(format, first, parameters);
        if (!useExtraDatasetsMacro)
            for (qsizetype i = 1; i < datasetList.size(); ++i)
                controller_->addDataset(format, datasetList.at(i), parameters);
        if (!first.isEmpty() && mainWindow_)
            mainWindow_->bringVisualPreviewToFront();
        return;
    }

    QStringList arguments{QStringLiteral("--single-application")};
    if (!showSourcePrompt)
        arguments << QStringLiteral("--no-source-prompt");
    arguments << QStringLiteral("--delete-on-close");
    if (!parameters.isEmpty())
        arguments << QStringLiteral("-p") << QStringLiteral("__tl_run_with_full_inspection__=yes");

    QStringList extra;
    if (!parameters.isEmpty()) {
        const bool hasMetafile = parameters.contains(QStringLiteral("METAFILE"));
        const bool hasIdList = parameters.contains(QStringLiteral("IDLIST"));
        const qsizetype macros = parameters.indexOf(QStringLiteral("RUNTIME_MACROS"));
        if (!(hasMetafile && hasIdList) && macros >= 0 && macros + 1 < parameters.size()) {
            const QStringList pairs = ui::core::sdfStringToList(parameters.at(macros + 1), ',');
            for (qsizetype i = 0; i + 1 < pairs.size(); i += 2) {
                const QString& name = pairs.at(i);
                const QString& value = pairs.at(i + 1);
                if (!hasMetafile && name == QLatin1String("METAFILE") && !value.isEmpty())
                    extra << QStringLiteral("METAFILE") << value;
                else if (!hasIdList && name == QLatin1String("TABLELIST") && !value.isEmpty())
                    extra << QStringLiteral("IDLIST")
                          << ui::core::listToSdfString(ui::core::sdfStringToList(value, ' '), ',', 0, nullptr, "\"");
            }
        }
    }
    if (showSourcePrompt)
        extra << QStringLiteral("SKIP_PROMPT_IF_VALID") << QStringLiteral("yes");

    QZYVViewspace viewspace;
    viewspace.setWorkingDirectory(QDir::currentPath());
    const int view = viewspace.addView();
    viewspace.addDataset(view, format, first, parameters + extra);
    if (!useExtraDatasetsMacro)
        for (qsizetype i = 1; i < datasetList.size(); ++i)
            viewspace.addDataset(view, format, datasetList.at(i), parameters + extra);
    viewspace.setCleanupDatasets(shouldLQCleanupDataset);
    const QString file = saveViewspaceFile(viewspace);
    if (file.isEmpty())
        return;
    arguments << file;
    launchSeparateViewer(arguments);
}

QString TLVisualizerManager::getTempFilePath()
{
    // The file is made at once (owner only) and stays: the name cannot be taken by anyone else before
    // the viewspace is written over it.
    try {
        return QDir::toNativeSeparators(
            vxk::tempFile(handOverFolder(), QStringLiteral("tl-viewspace-XXXXXX"), QStringLiteral(".qzt")));
    } catch (...) {
        return QString();
    }
}

QString TLVisualizerManager::saveViewspaceFile(const QZYVViewspace& viewspace)
{
    const QString path = getTempFilePath();
    if (path.isEmpty())
        return QString();
    auto* saver = new QZYVJsonViewspaceSaver(this);
    if (!saver->saveToFile(QUrl::fromLocalFile(path), viewspace))
        QZYVLogManager::instance()->logWarning(
            tr("The viewspace for Lumsight could not be written: %1").arg(saver->error()));
    delete saver;
    return path;
}

QStringList TLVisualizerManager::getCopiedDatasetNames(const QStringList& datasets) const
{
    TLSuperDoc* active = TLApp::instance_ ? TLApp::instance_->activeDocument() : nullptr;
    if (!active && canvas_ && canvas_->document())
        active = canvas_->document()->parent();
    QString prefix = active ? QFileInfo(active->pathName()).completeBaseName() : QString();
    if (prefix.size() >= 5)
        prefix = prefix.left(4);
    static const QRegularExpression numberedPart(QStringLiteral("_[\\d]+$"));
    QStringList copies;
    for (const QString& dataset : datasets) {
        const QFileInfo source(dataset);
        const QString base = source.completeBaseName();
        const QString suffix = source.suffix();
        const QFileInfoList family =
            source.dir().entryInfoList({base + QStringLiteral(".*"), base + QStringLiteral("_*.*")},
                                       QDir::Files | QDir::Hidden, QDir::Unsorted);
        // The stem is reserved by a file of its own (owner only) until the copies beside it are made;
        // each copy is made new, never over an existing file.
        QString stem;
        try {
            stem = vxk::tempFile(handOverFolder(), QStringLiteral("lq-tl-cache-XXXXXX"), QLatin1Char('-') + prefix);
        } catch (...) {
            continue;
        }
        for (const QFileInfo& member : family) {
            const QString copy = stem + QLatin1Char('-') + member.completeBaseName() + QLatin1Char('.') + member.suffix();
            // The dataset's own copy is always listed, also when its name ends like a numbered part
            // (a port's cache is named "<id>_<n>.kdq").
            const bool itself = member.fileName() == source.fileName();
            if (copyToNewFile(member.absoluteFilePath(), copy)
                && (itself || (member.suffix() == suffix && !numberedPart.match(member.completeBaseName()).hasMatch())))
                copies.append(QDir::toNativeSeparators(copy));
        }
        QFile::remove(stem);
    }
    return copies;
}

void TLVisualizerManager::onOpenLumsightFromVisualPreview(bool visualPreviewHasData)
{
    if (!visualPreviewHasData) {
        launchSeparateViewer({});
        return;
    }
    QString file;
    if (showingExternalData_) {
        // What the preview shows, as it was opened; those files are not the separate viewer's to delete.
        file = getTempFilePath();
        if (file.isEmpty())
            return;
        if (!controller_->saveViewspace(file)) {
            QZYVLogManager::instance()->logWarning(tr("The viewspace for Lumsight could not be written: %1").arg(file));
            QFile::remove(file);
            return;
        }
    } else {
        // The shown caches as copies, so that the viewer never holds a cache the engine rewrites.
        QZYVViewspace viewspace;
        viewspace.setWorkingDirectory(QDir::currentPath());
        const int view = viewspace.addView();
        for (const QString& copy : getCopiedDatasetNames(controller_->getDatasetsFromCurrentView(false)))
            viewspace.addDataset(view, QStringLiteral("KDQ"), copy, {});
        viewspace.setCleanupDatasets(true);
        file = saveViewspaceFile(viewspace);
        if (file.isEmpty())
            return;
    }
    launchSeparateViewer({QStringLiteral("--single-application"), file, QStringLiteral("--delete-on-close")});
}

void TLVisualizerManager::launchSeparateViewer(const QStringList& arguments)
{
    lastViewerArguments_ = arguments;
    if (QZYVInteraction::isTestMode()) {
        // Tests read the command line instead of a viewer appearing.
        QStringList shown{ZYVExecutableName(kZYVLumsight)};
        for (const QString& argument : arguments)
            shown.append(argument.contains(QLatin1Char(' ')) ? QLatin1Char('"') + argument + QLatin1Char('"') : argument);
        QZYVLogManager::instance()->logInformation(tr("Separate viewer: %1").arg(shown.join(QLatin1Char(' '))));
        return;
    }
    RunZYVCommand(kZYVLumsight, arguments);
}
