/*
 * Decides which ports' cache files the data preview shows and keeps them in step with the canvas,
 * the selection and the running workspace. Requests go through visualizePorts(), which may first
 * have the engine finalise caches still being written, and then visualizePortsImpl(), which opens
 * and closes datasets on the controller. portIds_ holds the ports asked for and portDatasets_
 * those with an open dataset, whose ports carry a viewed mark. A timer compares feature counts to
 * offer more data. Dropped files put the manager into an external-data state that suspends the
 * port messages and refreshes.
 */
#include "run/tlvisualizermanager.h"

#include "canvas/tlcanvas.h"
#include "canvas/tlgraphicsitem.h"
#include "canvas/tlgraphicsscene.h"
#include "docking/cdockwidget.h"
#include "engine/finalizecachescommand.h"
#include "log/zyvnotbuilt.h"
#include "mainwindow/tlmainwindow.h"
#include "navigator/tlsuperdocview.h"
#include "run/tlvisualizerwidget.h"
#include "uicore/naturalsort.h"
#include "uicore/settingsnotifier.h"
#include "viewer/qzyvlqcontroller.h"
#include "viewer/qzyvlqsession.h"
#include "wsmodel/tldatacachemanager.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlfeatport.h"
#include "wsmodel/tlfeaturetype.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlnetworknode.h"
#include "wsmodel/tlobjprops.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tltransformernode.h"

#include <QApplication>
#include <QFileInfo>
#include <QSettings>

#include <algorithm>

namespace {

const QString kPreviewDockName = QStringLiteral("lq display view");
// At most this many ports are added; the one that finds exactly this many still goes in (101 shown).
constexpr int kMaxShownPorts = 100;

// Data caching as the workspace's run mode has it ("ENABLE_DATA_CACHING" of the main document).
bool previewCachingEnabled(const TLDoc* doc)
{
    const TLSuperDoc* superDoc = doc ? doc->parent() : nullptr;
    const TLMainDoc* main = superDoc ? superDoc->mainDocument() : nullptr;
    return superDoc
        && (superDoc->isDataCachingEnabled()
            || (main && main->getParameterValue(QStringLiteral("ENABLE_DATA_CACHING"), TLParameterOwner::kUnpackDecoded)
                    == QLatin1String("Yes")));
}

// What a port's cache is called in the preview: the port and its transformer ("ParkName: Output"); a
// feature type node's port by the feature type's name alone.
QString cacheTitle(const TLFeatPort* port)
{
    const TLNetworkNode* node = port ? port->networkNode() : nullptr;
    const TLFeatureType* type = port ? port->featureType() : nullptr;
    const QString portName = type ? type->name() : QString();
    if (!node || node->name().isEmpty())
        return portName;
    // A missing port name would leave a dangling colon and an equal one would repeat itself, so
    // the node name stands alone: node Roads with port Roads gives "Roads".
    if (node->objectType() == TLObjProps::RecordNode || portName.isEmpty() || portName == node->name())
        return node->name();
    return node->name() + QStringLiteral(": ") + portName;
}

} // namespace

TLVisualizerManager::TLVisualizerManager(TLMainWindow* mainWindow) : QObject(mainWindow), mainWindow_(mainWindow)
{
    setObjectName(QStringLiteral("VisualizerManager"));
    QZYVLQSession::instance().setEmbedMode(true);
    controller_ = new QZYVLQController(this);
    previewWidget_ = new TLVisualizerWidget(controller_, mainWindow);
    // Queued, so the files are opened from the event loop, after the widget's emitting handler has
    // returned.
    connect(previewWidget_, &TLVisualizerWidget::mimeDataDropped, this, &TLVisualizerManager::onMimeDataDropped,
            Qt::QueuedConnection);
    connect(previewWidget_, &TLVisualizerWidget::openLumsightClicked, this,
            &TLVisualizerManager::onOpenLumsightFromVisualPreview);
    connect(previewWidget_, &TLVisualizerWidget::reloadRequested, this, &TLVisualizerManager::reloadSelectedCaches);
    moreDataTimer_.setInterval(1000);
    connect(&moreDataTimer_, &QTimer::timeout, this, &TLVisualizerManager::checkMoreDataAvailable);
    if (mainWindow) {
        connect(mainWindow, &TLMainWindow::currentCanvasChanged, this, &TLVisualizerManager::onCanvasChanged);
        connect(mainWindow, &TLMainWindow::translationStateChanged, this,
                [this](TLMainWindow::TranslationState state) { onTranslationStateChanged(int(state)); });
        if (TLSuperDocView* view = mainWindow->superView())
            onCanvasChanged(view->currentCanvas());
    }
    // Switching the preview to follow the selection shows the selection's caches at once.
    connect(ui::core::SettingsNotifier::instance(), &ui::core::SettingsNotifier::settingChanged, this,
            [this](const QString& key) {
                if (key == QLatin1String("Inspection Trigger") && automaticUpdateAllowed())
                    updateFromSelection(false);
            });
}

TLVisualizerManager::~TLVisualizerManager()
{
    moreDataTimer_.stop();
    // The pending callbacks capture this, so they are cancelled while the members they would use
    // still exist.
    cancelActiveFinalizeCommands();
}

void TLVisualizerManager::resetVisualPreviewLayout()
{
    previewWidget_->resetViewState();
}

ads::CDockWidget* TLVisualizerManager::recordInfoDock() const
{
    return previewWidget_ ? previewWidget_->recordInfoDock() : nullptr;
}

bool TLVisualizerManager::isRecordInfoDockShown() const
{
    const ads::CDockWidget* dock = recordInfoDock();
    return dock && !dock->isClosed();
}

void TLVisualizerManager::clearBackgroundMap()
{
    controller_->clearBackgroundMap();
}

void TLVisualizerManager::onVisualPreviewVisisbleChanged(bool visible)
{
    // A record information the user closed stays closed: it comes back through its action or a reset.
    if (visible && mainWindow_ && recordInfoDock() && previewWidget_->recordInfoWanted())
        mainWindow_->setDockWidgetVisible(recordInfoDock(), true, true);
}

bool TLVisualizerManager::previewDockOpen() const
{
    return mainWindow_ && mainWindow_->visualPreviewVisible();
}

bool TLVisualizerManager::legacyDataCaching() const
{
    return QSettings().value(QStringLiteral("Legacy Data Caching"), false).toBool();
}

bool TLVisualizerManager::workspaceRunning() const
{
    // Needs both a running translation and type 1, so other kinds of translation lead neither to
    // finalise requests nor to the messages for a running workspace.
    return mainWindow_ && mainWindow_->isTranslating() && mainWindow_->translationType() == 1;
}

bool TLVisualizerManager::automaticUpdateAllowed() const
{
    return canvas_ && canvas_->document() && canvas_->scene() && previewDockOpen()
        && TLVisualizerWidget::triggerInspectionOnSelection();
}

TLFeatPort* TLVisualizerManager::portWithId(TLObjectID id) const
{
    TLDoc* doc = canvas_ ? canvas_->document() : nullptr;
    // Ids are resolved anew on each use instead of keeping port pointers. An id that names no port
    // in the current canvas's document gives null, so callers must check.
    return doc ? dynamic_cast<TLFeatPort*>(doc->objectWithID(id)) : nullptr;
}

bool TLVisualizerManager::cacheIsViewable(const TLFeatPort* port) const
{
    if (!port)
        return false;
    switch (port->recordedCacheState()) {
    case TLObjProps::CacheUpToDate:
    case TLObjProps::CacheStale:
    case TLObjProps::CacheIncomplete: return true;
    // A cache still being written can be shown on the daemon path. With legacy caching it becomes
    // viewable only once its state is one of the three above.
    case TLObjProps::CacheUpdating:
    case TLObjProps::CacheStaleUpdating: return !legacyDataCaching();
    default: return false;
    }
}

void TLVisualizerManager::toggleCacheViewState(TLFeatPort* port, bool viewed)
{
    if (port)
        port->setCacheViewed(viewed);
}

bool TLVisualizerManager::isCacheViewed(const TLFeatPort* port) const
{
    return port && port->isCacheViewed();
}

TLFeatPort* TLVisualizerManager::focusedFeatPort() const
{
    if (!canvas_ || !canvas_->scene())
        return nullptr;
    auto* item = dynamic_cast<TLGraphicsItem*>(canvas_->scene()->focusItem());
    const TLObjProps* info = item ? item->objectInfo() : nullptr;
    TLDoc* doc = canvas_->document();
    if (!info || !doc)
        return nullptr;
    TLObject* object = doc->objectWithID(info->objectID());
    if (auto* port = dynamic_cast<TLFeatPort*>(object))
        return port;
    if (auto* featureType = dynamic_cast<TLFeatureType*>(object))
        return featureType->port();
    return nullptr;
}

// --- canvas and selection ------------------------------------------------------------------------------

void TLVisualizerManager::onCanvasChanged(TLCanvas* canvas)
{
    if (canvas == canvas_)
        return;
    // The previous canvas's handlers must go, or its selections would keep driving the preview of
    // the new one.
    for (const QMetaObject::Connection& connection : std::as_const(canvasConnections_))
        disconnect(connection);
    canvasConnections_.clear();
    // The old canvas's ports lose their viewed mark here: once the canvas changes they cannot be found.
    for (auto it = portDatasets_.cbegin(); it != portDatasets_.cend(); ++it)
        toggleCacheViewState(portWithId(it.key()), false);
    releaseKeptPortDatasets();
    canvas_ = canvas;
    // Dropped files belong to no canvas, so they stay open across a canvas change.
    if (!showingExternalData_)
        clearVisualizer();
    if (!canvas)
        return;
    canvasConnections_ << connect(canvas, &TLCanvas::selectionDone, this, [this] {
        if (automaticUpdateAllowed())
            updateFromSelection(false);
    });
    canvasConnections_ << connect(canvas, &TLCanvas::nonDistinctSelection, this, [this] {
        // Acts only when a port or feature type holds the focus, because the update can then move
        // the preview's focus to that port's dataset.
        if (automaticUpdateAllowed() && focusedFeatPort())
            updateFromSelection(false);
    });
    canvasConnections_ << connect(canvas, &TLCanvas::cachesViewRequested, this,
                                  &TLVisualizerManager::visualizeAssociatedCaches);
    canvasConnections_ << connect(canvas, &TLCanvas::cachesRemovalRequested, this,
                                  &TLVisualizerManager::removeAssociatedCaches);
    if (!showingExternalData_ && automaticUpdateAllowed())
        updateFromSelection(false);
}

void TLVisualizerManager::selectionChanged(bool ignoreControlModifier)
{
    if (automaticUpdateAllowed())
        updateFromSelection(ignoreControlModifier);
}

void TLVisualizerManager::updateFromSelection(bool ignoreControlModifier)
{
    if (!canvas_ || !canvas_->scene() || !canvas_->document())
        return;
    QList<TLObjectID> selected;
    for (QGraphicsItem* item : canvas_->scene()->selectedItems())
        if (auto* canvasItem = dynamic_cast<TLGraphicsItem*>(item))
            if (const TLObjProps* info = canvasItem->objectInfo())
                selected.append(info->objectID());
    const QList<TLObjectID> portList = canvas_->document()->associatedCachePortIds(selected, TLDoc::SelectionCaches);
    const QSet<TLObjectID> ports(portList.cbegin(), portList.cend());
    // Without Ctrl the selection replaces what is shown; with Ctrl it adds to it.
    // ignoreControlModifier forces the replacement whatever keys are held.
    const bool exclusive = ignoreControlModifier || !(QApplication::keyboardModifiers() & Qt::ControlModifier);
    QList<TLFeatPort*> resolved = canvas_->document()->objectsWithIDs<TLFeatPort>(portList);
    if (exclusive) {
        TLFeatPort* focus = nullptr;
        // A single port leaves nothing to choose between, and among ports of several nodes none is
        // favoured. The size check also makes first() valid.
        if (resolved.size() >= 2) {
            const TLNode* parent = resolved.first()->parentNode();
            const bool sameNode = std::all_of(resolved.cbegin(), resolved.cend(),
                                              [parent](const TLFeatPort* p) { return p->parentNode() == parent; });
            if (sameNode)
                focus = focusedFeatPort();
        }
        visualizePorts(std::move(resolved), true, focus);
    } else {
        // With Ctrl, ports that the last selection brought in but this one lacks are removed,
        // while ports from other requests stay. Last selection {1, 2}, now {2, 3}: 1 goes, 2 stays
        // and 3 is added.
        for (TLObjectID id : std::as_const(selectionPorts_)) {
            if (ports.contains(id))
                continue;
            removePortFromVisualizer(id);
            portIds_.removeAll(id);
        }
        visualizePorts(std::move(resolved), false, nullptr);
    }
    // Nothing is open, for instance because a finalise request is still pending, so the ids are
    // recorded for refreshSelection() and checkMoreDataAvailable() to look at later.
    if (portDatasets_.isEmpty())
        portIds_ = portList;
    selectionPorts_ = ports;
}

// --- showing ports -------------------------------------------------------------------------------------

void TLVisualizerManager::visualizePorts(QList<TLFeatPort*>&& ports, bool exclusive, TLFeatPort* focusPort)
{
    TLDoc* doc = canvas_ ? canvas_->document() : nullptr;
    if (doc && !previewCachingEnabled(doc))
        return;
    if (ports.size() == 1 && !legacyDataCaching() && !useEmbeddedViewer() && !previewDockOpen())
        warnAboutSeparateViewerCache(ports.first());
    if (workspaceRunning()) {
        if (exclusive) {
            cancelActiveFinalizeCommands();
        } else {
            // Ports already shown join an additive request, so that those still being written are
            // finalised and reloaded along with the new ones.
            for (auto it = portDatasets_.cbegin(); it != portDatasets_.cend(); ++it)
                if (TLFeatPort* shown = portWithId(it.key()); shown && !ports.contains(shown))
                    ports.append(shown);
        }
        // Caches the engine is writing are read once the engine has marked them complete.
        QStringList files;
        // Only output ports whose cache is being written and has a file need finalising; if none
        // qualifies, the ports are shown straight away below.
        for (const TLFeatPort* port : std::as_const(ports))
            if (port->isOutput()
                && (port->recordedCacheState() == TLObjProps::CacheUpdating
                    || port->recordedCacheState() == TLObjProps::CacheStaleUpdating))
                if (const QString file = featureStoreFile(port); !file.isEmpty())
                    files.append(file);
        TLSuperDoc* superDoc = doc ? doc->parent() : nullptr;
        if (!files.isEmpty() && !legacyDataCaching() && superDoc) {
            if (exclusive)
                cancelActiveFinalizeCommands();
            // Ids and a guarded canvas pointer are captured instead of ports, since document
            // objects may be deleted before the engine answers.
            QList<TLObjectID> ids;
            for (const TLFeatPort* port : std::as_const(ports))
                ids.append(port->id());
            const TLObjectID focusId = focusPort ? focusPort->id() : TLObject::INVALID_ID;
            QPointer<TLCanvas> requestCanvas = canvas_;
            auto onDone = [this, ids, exclusive, focusId, requestCanvas](int status) {
                // A cancelled or failed request shows nothing, nor does an answer for a canvas
                // that is gone or no longer current.
                if (status != ui::cmd::FinalizeCachesCommand::Success || !requestCanvas || requestCanvas != canvas_)
                    return;
                TLDoc* now = canvas_->document();
                if (!now)
                    return;
                // The finalised caches now have their feature counts on disk.
                if (TLSuperDoc* owner = now->parent())
                    owner->dataCacheManager()->updateStateAll();
                const QList<TLFeatPort*> resolved = now->objectsWithIDs<TLFeatPort>(ids);
                QList<TLFeatPort*> inOrder;
                for (TLObjectID id : ids)
                    for (TLFeatPort* port : resolved)
                        if (port->id() == id)
                            inOrder.append(port);
                visualizePortsImpl(inOrder, exclusive, dynamic_cast<TLFeatPort*>(now->objectWithID(focusId)));
            };
            QSharedPointer<ui::cmd::FinalizeCachesCommand> command = ui::cmd::FinalizeCachesCommand::start(
                superDoc->runCommandId(), files, this, std::move(onDone), {});
            if (command) {
                cleanupActiveFinalizeCommands();
                finalizeCommands_.append(command);
            }
            // Showing the ports now would read caches before they are finalised; the callback does
            // it after success.
            return;
        }
    }
    visualizePortsImpl(std::move(ports), exclusive, focusPort);
}

void TLVisualizerManager::cancelActiveFinalizeCommands()
{
    // A cancelled request answers at once: take the list first, so that the answers meet no half-made one.
    const QList<QSharedPointer<ui::cmd::FinalizeCachesCommand>> commands = finalizeCommands_;
    for (const auto& command : commands)
        if (!command->isFinished())
            command->cancel();
}

void TLVisualizerManager::cleanupActiveFinalizeCommands()
{
    finalizeCommands_.removeIf([](const QSharedPointer<ui::cmd::FinalizeCachesCommand>& c) { return c->isFinished(); });
}

void TLVisualizerManager::visualizePortsImpl(QList<TLFeatPort*> ports, bool exclusive, TLFeatPort* focusPort)
{
    if (ports.size() >= 2)
        std::sort(ports.begin(), ports.end(), [](const TLFeatPort* a, const TLFeatPort* b) {
            // Natural ordering puts Output2 before Output10, which a plain text comparison would
            // reverse.
            return ui::core::naturalStringCompare(a->name(), b->name());
        });
    if (!shouldUseVisualPreview()) {
        if (!ports.isEmpty())
            handPortsToSeparateViewer(ports);
        return;
    }
    // Closing all datasets also closes the port datasets left open beside the dropped files, so
    // the viewed marks of their ports are released with them.
    if (showingExternalData_) {
        controller_->closeAllDatasets();
        releaseKeptPortDatasets();
    }
    showingExternalData_ = false;
    // Starts as everything asked for before and loses each port that is shown again; an exclusive
    // request then removes the rest. Earlier {A, B}, now {B, C} with both viewable: only A is left
    // to remove.
    QList<TLObjectID> stale = portIds_;
    QList<TLFeatPort*> order;
    // The focus port is opened first, which gives it the first chance at a free place under the
    // limit on shown ports. The others follow from the last name to the first.
    if (focusPort && ports.contains(focusPort))
        order.append(focusPort);
    for (auto it = ports.crbegin(); it != ports.crend(); ++it)
        if (*it != focusPort)
            order.append(*it);
    for (TLFeatPort* port : std::as_const(order)) {
        if (cacheIsViewable(port) && addPortToVisualizer(port))
            stale.removeAll(port->id());
        portIds_.append(port->id());
    }
    if (exclusive) {
        for (TLObjectID id : std::as_const(stale)) {
            removePortFromVisualizer(id);
            portIds_.removeAll(id);
        }
    }
    if (!portDatasets_.isEmpty()) {
        QList<QUuid> datasetOrder;
        // Datasets were opened in another order than the names, so the controller is told the
        // order by name. A port without an open dataset contributes a null id.
        for (const TLFeatPort* port : std::as_const(ports))
            datasetOrder.append(portDatasets_.value(port->id()));
        controller_->updateDatasetRelativeOrder(datasetOrder);
    }
    if (focusPort && portDatasets_.contains(focusPort->id()))
        previewWidget_->setFocusDataset(portDatasets_.value(focusPort->id()));
    // Restarted after each change to what is shown, so an earlier offer of more data does not
    // linger. Legacy caches are not viewable while being written and are not watched for growth.
    if (!legacyDataCaching())
        setupCheckMoreDataTimer();
    updateMessageForSelection();
    if (!portDatasets_.isEmpty() && mainWindow_)
        mainWindow_->bringVisualPreviewToFront();
}

bool TLVisualizerManager::addPortToVisualizer(TLFeatPort* port)
{
    const FeatureStoreInfo info = featureStoreInfo({port});
    const QString path = info.datasets.value(0);
    const QFileInfo file(path);
    // QFileInfo gives a missing file the size 0, so one check turns away both missing and empty
    // caches. Only .kdq files pass, in any letter case.
    if (path.isEmpty() || file.size() < 1 || !path.endsWith(QLatin1String(".kdq"), Qt::CaseInsensitive))
        return false;
    // A cache still being written is reopened to pick up features added since it was loaded.
    // take() drops the entry, or the next check would return before the file is opened again.
    if (port->runCacheState() == TLObjProps::CacheUpdating && portDatasets_.contains(port->id()))
        controller_->removeDataset(portDatasets_.take(port->id()), false);
    if (portDatasets_.contains(port->id()))
        return true;
    if (portDatasets_.size() > kMaxShownPorts)
        return false;
    const bool inspection = info.containsInspectorOutput;
    QUuid dataset;
    // Ports whose data lie in the inspector output share one dataset, opened for the first of them
    // and reused by the rest, so it gets no single port's title.
    if (inspection) {
        if (inspectorDataset_.isNull())
            inspectorDataset_ = controller_->addDataset(QStringLiteral("KDQ"), path);
        dataset = inspectorDataset_;
    } else {
        dataset = controller_->addDataset(QStringLiteral("KDQ"), path);
        controller_->setDatasetTitle(dataset, cacheTitle(port));
    }
    if (dataset.isNull())
        return false;
    portDatasets_.insert(port->id(), dataset);
    toggleCacheViewState(port, true);
    // The count at load time is the baseline for checkMoreDataAvailable(): with 500 recorded here,
    // a later count of 800 means there is more to show.
    loadedFeatureCounts_.insert(port->id(), port->cachedFeatureCount());
    return true;
}

// Leaves portIds_ to the callers: refreshSelection() keeps the id so that the cache can be shown
// again later, while others remove it to forget the port.
void TLVisualizerManager::removePortFromVisualizer(TLObjectID portId)
{
    const QUuid dataset = portDatasets_.take(portId);
    if (!dataset.isNull()) {
        // The shared inspector dataset closes only when its last port goes. take() has already
        // removed this port, so the lookup sees just the others.
        if (dataset == inspectorDataset_) {
            if (!portDatasets_.values().contains(inspectorDataset_)) {
                controller_->removeDataset(inspectorDataset_, false);
                inspectorDataset_ = QUuid();
            }
        } else {
            controller_->removeDataset(dataset, false);
        }
    }
    if (TLFeatPort* port = portWithId(portId)) {
        toggleCacheViewState(port, false);
        loadedFeatureCounts_.remove(portId);
    }
}

void TLVisualizerManager::visualizeAssociatedCaches(const QList<TLObjectID>& ids, bool exclusive)
{
    if (!canvas_ || !canvas_->document())
        return;
    TLDoc* doc = canvas_->document();
    visualizePorts(doc->objectsWithIDs<TLFeatPort>(doc->associatedCachePortIds(ids, TLDoc::AssociatedCaches)), exclusive,
                   nullptr);
}

void TLVisualizerManager::removeAssociatedCaches(const QList<TLObjectID>& ids)
{
    if (!canvas_ || !canvas_->document())
        return;
    for (TLObjectID id : canvas_->document()->associatedCachePortIds(ids, TLDoc::AssociatedCaches)) {
        removePortFromVisualizer(id);
        portIds_.removeAll(id);
    }
    updateMessageForSelection();
}

void TLVisualizerManager::reloadSelectedCaches()
{
    // Copied first, because the removal takes ids out of portIds_. Closing the datasets makes the
    // second call open the files afresh instead of finding them already shown.
    const QList<TLObjectID> ids = portIds_;
    removeAssociatedCaches(ids);
    visualizeAssociatedCaches(ids, true);
}

void TLVisualizerManager::refreshSelection(int options)
{
    if (!canvas_) {
        resetVisualizer();
        return;
    }
    if (!previewDockOpen() || showingExternalData_)
        return;
    bool added = false;
    const QList<TLObjectID> ids = portIds_;
    // Brings each requested port in line with its cache: one that became viewable is opened and
    // one that stopped being so is closed. The id stays in portIds_ either way, so the next
    // refresh looks at it again.
    for (TLObjectID id : ids) {
        TLFeatPort* port = portWithId(id);
        const bool shown = portDatasets_.contains(id);
        if (!port) {
            if (shown)
                removePortFromVisualizer(id);
        } else if (!shown && cacheIsViewable(port)) {
            addPortToVisualizer(port);
            added = true;
        } else if (shown && !cacheIsViewable(port)) {
            removePortFromVisualizer(id);
        }
    }
    checkMoreDataAvailable();
    updateMessageForSelection();
    if ((options & BringToFrontIfAdded) && added && mainWindow_)
        mainWindow_->bringVisualPreviewToFront();
}

void TLVisualizerManager::clearVisualizer()
{
    // Works on a copy of the keys, because each removal takes an entry out of portDatasets_. Going
    // port by port also clears the viewed marks, which closing all datasets on the controller
    // would leave to nobody.
    const QList<TLObjectID> shown = portDatasets_.keys();
    for (TLObjectID id : shown)
        removePortFromVisualizer(id);
    portIds_.clear();
    controller_->closeAllDatasets();
    releaseKeptPortDatasets();
    controller_->closeCurrentView();
    portDatasets_.clear();
    inspectorDataset_ = QUuid();
    showingExternalData_ = false;
}

// Clears the viewed marks of ports whose datasets were left open beside dropped files.
// onCanvasChanged() calls it before replacing canvas_, since portWithId() searches only the
// current canvas's document.
void TLVisualizerManager::releaseKeptPortDatasets()
{
    for (TLObjectID id : std::as_const(keptPortDatasets_))
        toggleCacheViewState(portWithId(id), false);
    keptPortDatasets_.clear();
}

void TLVisualizerManager::resetVisualizer()
{
    // Pending requests go first, so that no finalised cache returns into the emptied preview. The
    // inspector results are dropped only after the datasets are closed, because destroying them
    // can delete their folder.
    cancelActiveFinalizeCommands();
    clearVisualizer();
    inspectorResults_.reset();
    selectionPorts_.clear();
}

// --- more data while running ---------------------------------------------------------------------------

void TLVisualizerManager::setupCheckMoreDataTimer()
{
    moreDataTimer_.stop();
    moreDataAvailable_ = false;
    checkMoreDataAvailable();
    moreDataTimer_.start();
}

void TLVisualizerManager::checkMoreDataAvailable()
{
    if (canvas_ && canvas_->document()) {
        // One port with more features than were loaded is enough to make the offer. A port that
        // was never loaded counts from 0, so a single cached feature suffices for it.
        for (TLObjectID id : std::as_const(portIds_)) {
            const TLFeatPort* port = portWithId(id);
            if (port && port->cachedFeatureCount() > loadedFeatureCounts_.value(id, 0)) {
                moreDataAvailable_ = true;
                updateMessageForSelection();
                moreDataTimer_.stop();
                return;
            }
        }
    }
    moreDataAvailable_ = false;
}

void TLVisualizerManager::onTranslationStateChanged(int state)
{
    // A finalised cache that comes back after the run would show what the run end already refreshed.
    if (state == 0)
        cancelActiveFinalizeCommands();
    if (!canvas_)
        return;
    if (state == 0 && !legacyDataCaching()) {
        // Polling ends with the run, and one last check catches features written since the
        // previous tick.
        moreDataTimer_.stop();
        checkMoreDataAvailable();
    } else if (state == 1 && !legacyDataCaching()) {
        // The baselines restart from the counts at the start of the run, so for ports already
        // loaded only growth from here on is offered as more data.
        for (auto it = loadedFeatureCounts_.begin(); it != loadedFeatureCounts_.end(); ++it)
            if (const TLFeatPort* port = portWithId(it.key()))
                it.value() = port->cachedFeatureCount();
        setupCheckMoreDataTimer();
    }
    updateMessageForSelection();
}

void TLVisualizerManager::updateMessageForSelection()
{
    if (showingExternalData_)
        return;
    TLDoc* doc = canvas_ ? canvas_->document() : nullptr;
    if (!doc || !previewCachingEnabled(doc)) {
        previewWidget_->showMessageView(TLVisualizerWidget::HowToViewDataMessage);
        return;
    }
    const bool legacy = legacyDataCaching();
    // The message view is chosen here only when no port dataset is open; otherwise the data stay
    // visible and mainly the banner changes.
    if (portDatasets_.isEmpty()) {
        if (workspaceRunning())
            previewWidget_->showMessageView(legacy ? TLVisualizerWidget::WaitForTranslationMessage
                                                   : TLVisualizerWidget::PreviewWhileRunningMessage);
        else
            previewWidget_->showMessageView(TLVisualizerWidget::HowToViewDataMessage);
    }
    // The states of all requested ports are gathered first, since they share one banner. The stale
    // banner ranks before more data, and that before updating: one up-to-date port and one stale
    // port set both finished and stale, so the stale banner is tried first.
    bool updating = false;
    bool finished = false;
    bool stale = false;
    for (TLObjectID id : std::as_const(portIds_)) {
        const TLFeatPort* port = portWithId(id);
        if (!port)
            continue;
        switch (port->recordedCacheState()) {
        case TLObjProps::CacheUpdating: updating = true; break;
        case TLObjProps::CacheStaleUpdating:
            updating = updating || !legacy;
            stale = true;
            break;
        case TLObjProps::CacheUpToDate: finished = true; break;
        case TLObjProps::CacheStale:
        case TLObjProps::CacheIncomplete:
            finished = true;
            stale = true;
            break;
        default: break;
        }
    }
    // With legacy caching nothing can be read before the writing ends, so when no port has
    // finished or stale data the user can only wait.
    if (updating && !finished && !stale && legacy) {
        previewWidget_->showMessageView(TLVisualizerWidget::WaitForTranslationMessage);
        previewWidget_->hideBanner();
        return;
    }
    // showBanner() can answer false, and then the banners of lower rank get their turn.
    if (stale && previewWidget_->showBanner(TLVisualizerWidget::StaleOrIncompleteBanner))
        return;
    if (moreDataAvailable_) {
        previewWidget_->showBanner(portDatasets_.isEmpty() ? TLVisualizerWidget::DataAvailableBanner
                                                           : TLVisualizerWidget::MoreDataAvailableBanner);
        return;
    }
    if (workspaceRunning() && updating)
        previewWidget_->showBanner(TLVisualizerWidget::CachesUpdatingBanner);
    else
        previewWidget_->hideBanner();
}

// --- dock and external data ----------------------------------------------------------------------------

void TLVisualizerManager::onVisualPreviewToggled(bool on)
{
    // Put away with the other docks for a while (the maximised canvas), the preview keeps what it
    // shows and comes back with it.
    const bool arranged = mainWindow_ && mainWindow_->arrangingDocks();
    if (!on && !arranged) {
        cancelActiveFinalizeCommands();
        clearVisualizer();
    } else if (on && portDatasets_.isEmpty() && !showingExternalData_ && automaticUpdateAllowed()) {
        // Passes true so that a Ctrl key held while the dock opens cannot turn this into an
        // additive update.
        updateFromSelection(true);
    }
    previewWidget_->onVisualPreviewToggled(on);
}

void TLVisualizerManager::onMimeDataDropped(const QList<QUrl>& urls)
{
    QStringList files;
    // Folders, remote addresses and missing paths are skipped; if nothing remains, the current
    // preview is left as it is.
    for (const QUrl& url : urls)
        if (url.isLocalFile() && QFileInfo(url.toLocalFile()).isFile())
            files.append(url.toLocalFile());
    if (files.isEmpty())
        return;
    // The ports' datasets stay open beside the dropped files until the next port preview closes them
    // all; their ports keep the viewed mark until then.
    showingExternalData_ = true;
    for (auto it = portDatasets_.cbegin(); it != portDatasets_.cend(); ++it)
        keptPortDatasets_.insert(it.key());
    portDatasets_.clear();
    inspectorDataset_ = QUuid();
    for (const QString& file : std::as_const(files))
        controller_->addDataset(QString(), file);
    previewWidget_->hideBanner();
}

QString TLVisualizerManager::prepareInspectorDirForRun()
{
    // Replacing a folder prepared earlier but never used deletes it with its owner. Results
    // already on display stay in inspectorResults_ until the new run's output is taken over. The
    // returned path is empty if the folder could not be made.
    nextInspectorResults_ = std::make_unique<TLViewerResults>();
    return nextInspectorResults_->dirPath;
}

bool TLVisualizerManager::visualizeInspectorDataAfterRun()
{
    if (!nextInspectorResults_)
        return false;
    inspectorResults_ = std::move(nextInspectorResults_);
    const QFileInfo output(inspectorResults_->kdqFilePath());
    // A run that wrote no inspection output still counts as handled: its folder is removed and the
    // answer is true, whereas false means that no folder had been prepared.
    if (!output.exists() || output.size() == 0) {
        inspectorResults_.reset();
        return true;
    }
    const bool embedded = shouldUseVisualPreview();
    visualizeDataset(QStringLiteral("KDQ"), {inspectorResults_->kdqFilePath()}, {}, false, true, !embedded);
    if (!embedded) {
        // The folder now belongs to the separate viewer, which deletes the output when it closes.
        inspectorResults_->removeOnDestroy = false;
        // The flag must be cleared before this, since the destructor would otherwise delete the
        // folder that the viewer reads.
        inspectorResults_.reset();
    }
    return true;
}

#include "moc_tlvisualizermanager.cpp"
