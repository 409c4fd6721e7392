// The owner of the data preview: which port caches the embedded data viewer shows, kept in step with
// the canvas selection, the run in progress and the ports' cache states, and the inspection output of
// the runs (the folder each run writes its inspected features to, kept after the run while it holds
// output). Up to 101 ports are shown at once.
#pragma once

#include "run/tlviewerresults.h"
#include "wsmodel/tlobject.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QSharedPointer>
#include <QStringList>
#include <QTimer>
#include <QUrl>
#include <QUuid>

#include <memory>

class QZYVLQController;
namespace ads {
class CDockWidget;
}
class QZYVViewspace;
namespace ui::cmd {
class FinalizeCachesCommand;
}
class TLCanvas;
class TLFeatPort;
class TLMainWindow;
class TLVisualizerWidget;

class TLVisualizerManager : public QObject
{
    Q_OBJECT

public:
    enum RefreshOption : int { NoRefreshOption = 0, BringToFrontIfAdded = 1, AfterSuccessfulRun = BringToFrontIfAdded };

    explicit TLVisualizerManager(TLMainWindow* mainWindow);
    ~TLVisualizerManager() override;
    // The main window is being destroyed: nothing more is asked of it (its canvases still tell their
    // selections as they go).
    void forgetMainWindow() { mainWindow_ = nullptr; }

    TLVisualizerWidget* visualPreviewWidget() const { return previewWidget_; }
    QZYVLQController* controller() const { return controller_; }
    void resetVisualPreviewLayout();
    // The panel's record-information dock (null once it is gone), and whether it is open.
    ads::CDockWidget* recordInfoDock() const;
    bool isRecordInfoDockShown() const;
    // Clears the background map under the preview's graphics.
    void clearBackgroundMap();
    bool hasViewableInspectorData() const { return inspectorResults_ != nullptr; }
    // The port the canvas's focus item stands for (a port, or a feature type carrying one), else null.
    TLFeatPort* focusedFeatPort() const;
    // A cache may be shown once written, or while it is being written on the daemon path.
    bool cacheIsViewable(const TLFeatPort* port) const;
    void toggleCacheViewState(TLFeatPort* port, bool viewed);
    bool isCacheViewed(const TLFeatPort* port) const;
    // The cache file of an output port.
    QString featureStoreFile(const TLFeatPort* port) const;
    // The feature stores of ports: output ports' cache files, and the last run's inspection output
    // (once) for the input port of an Inspector, of a Terminator whose features go to the viewer, or of
    // a writer's feature type when the workspace's destination is the viewer.
    struct FeatureStoreInfo
    {
        QString format;
        QStringList datasets;
        QStringList parameters;
        bool containsInspectorOutput = false;
    };
    FeatureStoreInfo featureStoreInfo(const QList<TLFeatPort*>& ports) const;
    // Whether datasets open in the data preview (the embedded viewer chosen, or its dock open) rather
    // than in the separate viewer.
    bool shouldUseVisualPreview() const;
    // A new, owner-only file "tl-viewspace-XXXXXX.qzt" in the product's temporary folder; empty when none
    // can be made.
    static QString getTempFilePath();
    // Writes the viewspace to a new temporary viewspace file; its path.
    QString saveViewspaceFile(const QZYVViewspace& viewspace);
    // Copies of the datasets (each with the files beside it of its family) for the separate viewer, so
    // that it never holds caches the engine rewrites; the copies of the datasets themselves, in order.
    QStringList getCopiedDatasetNames(const QStringList& datasets) const;
    // The arguments the separate viewer was last started with (in test mode it is not started: the
    // command line is logged).
    QStringList lastViewerArguments() const { return lastViewerArguments_; }

    // Shown ports and their viewer datasets (tests, the main window).
    QHash<TLObjectID, QUuid> portDatasets() const { return portDatasets_; }
    QList<TLObjectID> portIds() const { return portIds_; }
    bool isShowingExternalData() const { return showingExternalData_; }
    bool isMoreDataAvailable() const { return moreDataAvailable_; }

    void visualizeAssociatedCaches(const QList<TLObjectID>& ids, bool exclusive);
    void removeAssociatedCaches(const QList<TLObjectID>& ids);
    // Re-synchronises the shown ports with their caches.
    void refreshSelection(int options = NoRefreshOption);
    void resetVisualizer();
    // A fresh folder for the inspection output of the run about to start; answers its path.
    QString prepareInspectorDirForRun();
    // After a successful run: shows the run's inspection output when there is any (true), else false.
    bool visualizeInspectorDataAfterRun();
    // The inspection output of the last run that left some, or null.
    const TLViewerResults* inspectorResults() const { return inspectorResults_.get(); }

    void selectionChanged(bool ignoreControlModifier);
    void updateFromSelection(bool ignoreControlModifier);
    void removePortFromVisualizer(TLObjectID portId);
    bool addPortToVisualizer(TLFeatPort* port);
    void visualizePorts(QList<TLFeatPort*>&& ports, bool exclusive, TLFeatPort* focusPort);
    void visualizePortsImpl(QList<TLFeatPort*> ports, bool exclusive, TLFeatPort* focusPort);
    void clearVisualizer();
    void checkMoreDataAvailable();
    void setupCheckMoreDataTimer();
    // The requests to the running engine to finalise caches before they are shown. Those still in flight
    // are cancelled by another exclusive request, the end of the run, the preview's closing and its reset.
    void cancelActiveFinalizeCommands();
    void cleanupActiveFinalizeCommands();
    const QList<QSharedPointer<ui::cmd::FinalizeCachesCommand>>& finalizeCommands() const { return finalizeCommands_; }
    void updateMessageForSelection();

public Q_SLOTS:
    // Shows datasets: in the data preview, or in the separate viewer through a viewspace file.
    void visualizeDataset(const QString& format, const QStringList& datasetList, const QStringList& formatParameters,
                          bool showSourcePrompt, bool useExtraDatasetsMacro, bool shouldLQCleanupDataset);
    // The preview's "Open in Lumsight": what it shows, in the separate viewer.
    void onOpenLumsightFromVisualPreview(bool visualPreviewHasData);
    void onVisualPreviewToggled(bool on);
    // The preview dock came into view (or went): the record information comes up with it while the user
    // wants it.
    void onVisualPreviewVisisbleChanged(bool visible);
    void onTranslationStateChanged(int state);
    void onCanvasChanged(TLCanvas* canvas);
    void onMimeDataDropped(const QList<QUrl>& urls);
    void reloadSelectedCaches();

private:
    // The automatic preview's guard: a canvas with a document, the preview dock open, and the preview
    // following the selection.
    bool automaticUpdateAllowed() const;
    bool previewDockOpen() const;
    bool legacyDataCaching() const;
    bool workspaceRunning() const;
    TLFeatPort* portWithId(TLObjectID id) const;
    bool useEmbeddedViewer() const;
    // Viewing one port's cache in the separate viewer: a warning when it is not up to date.
    void warnAboutSeparateViewerCache(const TLFeatPort* port);
    void handPortsToSeparateViewer(const QList<TLFeatPort*>& ports);
    void launchSeparateViewer(const QStringList& arguments);
    // The ports whose datasets stayed open under dropped files lose their viewed mark (their datasets
    // were closed).
    void releaseKeptPortDatasets();

    TLMainWindow* mainWindow_;
    QZYVLQController* controller_ = nullptr;
    TLVisualizerWidget* previewWidget_ = nullptr;
    QPointer<TLCanvas> canvas_;
    QList<QMetaObject::Connection> canvasConnections_;
    QList<TLObjectID> portIds_;
    QHash<TLObjectID, QUuid> portDatasets_;
    QSet<TLObjectID> selectionPorts_;
    QUuid inspectorDataset_;
    bool showingExternalData_ = false;
    std::unique_ptr<TLViewerResults> nextInspectorResults_;
    std::unique_ptr<TLViewerResults> inspectorResults_;
    bool moreDataAvailable_ = false;
    QHash<TLObjectID, qint64> loadedFeatureCounts_;
    QTimer moreDataTimer_;
    QList<QSharedPointer<ui::cmd::FinalizeCachesCommand>> finalizeCommands_;
    // Ports whose datasets stay open after files were dropped on the preview.
    QSet<TLObjectID> keptPortDatasets_;
    QStringList lastViewerArguments_;
};
