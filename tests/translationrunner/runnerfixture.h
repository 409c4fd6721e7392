// Shared by the runner's window tests: a window on a real engine session, and small datasets and
// workspaces to run through the real engine program.
#pragma once

#include "engine/isession.h"
#include "prompter/qzyvtranslator.h"
#include "translationrunner/mainwindow.h"

#include <QSignalSpy>
#include <QString>

#include <memory>

namespace runnertest {

// The example workspace and its data, copied into `folder` with the workspace named `workspaceName`.
bool copySample(const QString& folder, const QString& workspaceName = QStringLiteral("sample.zqw"));
// A CSV file with a header (id,name) and `rows` rows.
bool writeCsv(const QString& path, int rows);
// Data rows of a CSV file (lines after the header); -1 when it cannot be read.
int csvRows(const QString& path);
// Features of a GeoJSON feature collection; -1 when it cannot be read.
int geoJsonFeatures(const QString& path);
// A workspace converting `csv` to GeoJSON at `destination`, publishing SourceDataset and DestDataset.
bool writeConversionWorkspace(const QString& workspace, const QString& csv, const QString& destination);

// A runner window on its own engine session, built as the program builds it.
struct RunnerWindow
{
    RunnerWindow();
    ~RunnerWindow();

    // Waits for the end of the translation started last; its result, or -1 when none came.
    int waitForTranslation(int timeoutMs = 60000);
    QString log() const;

    std::unique_ptr<zyv::v1_1::ISession> session;
    std::unique_ptr<MainWindow> window;
    std::unique_ptr<QSignalSpy> done;
};

} // namespace runnertest
