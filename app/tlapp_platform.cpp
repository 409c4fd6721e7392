// The application object's start-up calls into the platform: telemetry, the transformer catalogue,
// showing the main window, and the document conversions asked for on the command line.
#include "app/tlapp.h"

#include "app/tlsuperdocmanager.h"
#include "canvas/tlcanvas.h"
#include "canvas/tlfirstframehold.h"
#include "canvas/tlgraphicsview.h"
#include "document/documentcontroller.h"
#include "gallery/qzyvquicksearch.h"
#include "log/zyvnotbuilt.h"
#include "mainwindow/tlmainwindow.h"
#include "telemetry/izyvusagestatssession.h"
#include "telemetry/qzyvtelemetrysession.h"
#include "telemetry/tracer.h"
#include "toolkit/encoding.h"
#include "uicore/settingsmanager.h"
#include "util/cpuinfo.h"
#include "util/languagecode.h"
#include "util/memorylimit.h"
#include "widgets/qzyvapplication.h"
#include "widgets/qzyvmonitors.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocrecoverymanager.h"

#include <QTimer>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

// Memory the process may use, in GiB, worked out once.
double memoryLimitGiB()
{
    static const double gib = double(VXG_currentProcessMemoryLimit()) / 1073741824.0;
    return gib;
}

} // namespace

void TLApp::startTelemetry()
{
    using namespace zyv::internal::_v0::telemetry;
    QZYVStartUsageStatsSession(nullptr);
    QZYVStartTelemetrySession();
    if (std::shared_ptr<Span> span = getTracer()->startSpan(QStringLiteral("application"))) {
        span->addEvent(QStringLiteral("started"),
                       {{QStringLiteral("machine_id"), IZYVUsageStatsSession::machineUuid()},
                        {QStringLiteral("code_page"), vxk::locale::osEncoding()},
                        {QStringLiteral("cpu"), ZYV_getCPUInfo()},
                        {QStringLiteral("ram"), memoryLimitGiB()},
                        {QStringLiteral("device_pixel_ratio"), int(getDevicePixelRatio())},
                        {QStringLiteral("monitor.count"), getNumMonitors()},
                        {QStringLiteral("monitor.specs"), getMonitorSpecs()},
                        {QStringLiteral("dark_mode"), ui::core::SettingsManager::darkMode_},
                        {QStringLiteral("language"), zyvutil::languageCode()}});
    }
}

void TLApp::showMainWindow(qint64 startTime)
{
    mainWindow_->updateFrameTitle();
    mainWindow_->refreshDockWidgetsAfterOpening();
    // A recovery question that comes first keeps the window from being raised.
    const bool recoveryPending = superDocManager_->coreDoc()->recoveryManager().isRecoveryPending();
    QZYVShowMainWindow(startTime, recoveryPending, mainWindow_);
    lovIduviformerReadErrors();
    if (!recoveryPending) {
        mainWindow_->raise();
        mainWindow_->activateWindow();
    }
    // The keys typed first go to the canvas shown, as after a click on it (without one, to the window).
    TLCanvas* canvas = mainWindow_->currentCanvas();
    if (canvas && canvas->view() && canvas->view()->isVisible())
        canvas->view()->setFocus(Qt::OtherFocusReason);
    else if (QWidget* central = mainWindow_->centralWidget())
        central->setFocus(Qt::OtherFocusReason);
#ifdef __GLIBC__
    // What the reading of the files left free goes back to the system once the window has its first frame.
    TLFirstFrameHold::defer(mainWindow_, [] { malloc_trim(0); });
#endif
    TLFirstFrameHold::releaseAfterFirstFrame(canvas ? canvas->view() : nullptr);
    prepareQuickAddAtIdle();
}

// Quick add is set up ahead of the first key typed on a canvas, off the path of any input: once the
// canvas shown now has drawn its first frame, when the event loop next comes to it (with no canvas
// shown, after the window's first turn of the event loop).
void TLApp::prepareQuickAddAtIdle()
{
    const auto prepare = [] {
        if (QZYVQuickSearch* search = TLCanvas::quickSearch(); search && !search->isVisible())
            search->prepare();
    };
    TLCanvas* canvas = mainWindow_->currentCanvas();
    if (canvas && canvas->view())
        QObject::connect(canvas->view(), &TLGraphicsView::painted, canvas, prepare,
                         Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));
    else
        QTimer::singleShot(0, mainWindow_, prepare);
}

void TLApp::openAsCustomFormat(TLSuperDoc* doc, const QString& formatName)
{
    doc->setDocumentType(TLSuperDoc::CustomFormat);
    if (!formatName.isEmpty())
        doc->setZDSFormatName(formatName);
    TLMainDoc* main = doc->mainDocument();
    if (main && main->primaryReader().isEmpty() && !main->readers().isEmpty())
        main->setPrimaryReader(main->readers().first());
    doc->autoPublishZDSParameters();
}

void TLApp::convertToTransformerDefinition(TLSuperDoc* doc, const QString& subDoc, const QString& name,
                                           const QString& category, const QString& insertMode, const QString& location,
                                           bool enableBlockedLooping, bool openWritten)
{
    Q_UNUSED(doc);
    controller_->convertToZQX(subDoc, name, category, insertMode, location, enableBlockedLooping, openWritten);
}
