// The owner of the data preview: which port caches the data viewer shows, and the inspection output of
// the runs. For now it keeps the run side: the folder each run writes its inspected features to, kept
// after the run while it holds output; the viewer panel itself is not built yet.
#pragma once

#include "run/tlviewerresults.h"

#include <QObject>

#include <memory>

class TLMainWindow;

class TLVisualizerManager : public QObject
{
    Q_OBJECT

public:
    enum RefreshOption : int { NoRefreshOption = 0, AfterSuccessfulRun = 1 };

    explicit TLVisualizerManager(TLMainWindow* mainWindow);
    ~TLVisualizerManager() override;

    // A fresh folder for the inspection output of the run about to start; answers its path.
    QString prepareInspectorDirForRun();
    // After a successful run: keeps the run's inspection output when there is any (true), else false.
    bool visualizeInspectorDataAfterRun();
    // The inspection output of the last run that left some, or null.
    const TLViewerResults* inspectorResults() const { return inspectorResults_.get(); }
    // Re-synchronises the shown ports with their caches.
    void refreshSelection(int options = NoRefreshOption);

private:
    TLMainWindow* mainWindow_;
    std::unique_ptr<TLViewerResults> nextInspectorResults_;
    std::unique_ptr<TLViewerResults> inspectorResults_;
};
