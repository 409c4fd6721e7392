#include "run/tlvisualizermanager.h"

#include "log/zyvnotbuilt.h"
#include "mainwindow/tlmainwindow.h"

#include <QFileInfo>

TLVisualizerManager::TLVisualizerManager(TLMainWindow* mainWindow) : QObject(mainWindow), mainWindow_(mainWindow)
{
    setObjectName(QStringLiteral("VisualizerManager"));
}

TLVisualizerManager::~TLVisualizerManager() = default;

QString TLVisualizerManager::prepareInspectorDirForRun()
{
    nextInspectorResults_ = std::make_unique<TLViewerResults>();
    return nextInspectorResults_->dirPath;
}

bool TLVisualizerManager::visualizeInspectorDataAfterRun()
{
    if (!nextInspectorResults_)
        return false;
    inspectorResults_ = std::move(nextInspectorResults_);
    const QFileInfo output(inspectorResults_->kdqFilePath());
    if (!output.exists() || output.size() == 0) {
        inspectorResults_.reset();
        return true;
    }
    ZYV_NOT_BUILT("TLVisualizerManager::visualizeInspectorDataAfterRun: showing the inspection output in the data viewer");
    return true;
}

void TLVisualizerManager::refreshSelection(int options)
{
    Q_UNUSED(options);
    // Nothing is shown while the data viewer panel is not built: nothing to re-synchronise.
    Q_UNUSED(mainWindow_);
}

#include "moc_tlvisualizermanager.cpp"
