// What every subsystem asks of the application object: documents, parents, logging, the link
// connection style, markdown, temporary folders and the engine's worker processes.
#include "app/tlapp.h"

#include "app/tlconstants.h"
#include "app/tlsuperdocmanager.h"
#include "canvas/tlcanvas.h"
#include "canvas/tlgraphicsscene.h"
#include "catalogue/transformermgr.h"
#include "catalogue/zyvformat.h"
#include "engine/isession.h"
#include "engine/quarniscompat.h"
#include "engine/zyvobjectsdispatcher.h"
#include "log/qzyvlogmanager.h"
#include "mainwindow/tlmainwindow.h"
#include "navigator/tlsuperdocview.h"
#include "toolkit/abort.h"
#include "uicore/settingsmanager.h"
#include "widgets/qzyvprogressdialog.h"
#include "widgets/tlsettingsmgr.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlsuperdoc.h"

#include <QGraphicsScene>
#include <QGuiApplication>
#include <QTextDocument>

namespace {

void reportRenames(const TLApp& app, const ZYVFormat::RenameMap& renames, const QString& kind)
{
    // QMap keeps its keys in case-sensitive order.
    for (auto format = renames.cbegin(); format != renames.cend(); ++format) {
        app.logWarning(TLApp::tr("%0 Writer: Following %1 name(s) were renamed based on format constraints for "
                                 "invalid characters, length and case")
                           .replace(QLatin1String("%0"), format.key())
                           .replace(QLatin1String("%1"), kind));
        for (auto name = format.value().cbegin(); name != format.value().cend(); ++name) {
            app.logWarning(TLApp::tr("- Renamed '%2' to '%3'")
                               .replace(QLatin1String("%2"), name.key())
                               .replace(QLatin1String("%3"), name.value()));
        }
    }
}

} // namespace

// --- Documents ---------------------------------------------------------------------------------------

bool TLApp::isDocumentReady() const
{
    return superDocManager_ != nullptr;
}

TLSuperDoc* TLApp::activeDocument()
{
    VXK_ASSERT(isDocumentReady());
    return superDocManager_->activeDoc();
}

TLSuperDoc* TLApp::coreDoc()
{
    VXK_ASSERT(isDocumentReady());
    return superDocManager_->coreDoc();
}

DocumentController* TLApp::activeController()
{
    VXK_ASSERT(isDocumentReady());
    return superDocManager_->activeController();
}

// --- Application objects -------------------------------------------------------------------------------

QWidget* TLApp::getMainParent() const
{
    if (installProgress_)
        return installProgress_;
    return mainWindow_;
}

QString TLApp::appDisplayName() const
{
    return QGuiApplication::applicationDisplayName();
}

// --- Editing modes ----------------------------------------------------------------------------------

bool TLApp::isETLToolEditMode() const
{
    return commandLine_.isParameterSpecified(kNewETLToolArg) || commandLine_.isParameterSpecified(kEditingETLToolArg);
}

bool TLApp::canShowFullMenus() const
{
    return !commandLine_.isParameterSpecified(kEditingETLToolArg);
}

// --- Logging -------------------------------------------------------------------------------------------

void TLApp::logMessage(const QString& text, const ui::core::LogLevel& level) const
{
    if (QZYVLogManager* manager = QZYVLogManager::instance())
        manager->logMessage(text, level.level(), QStringLiteral("tl"));
}

void TLApp::logError(const QString& text) const
{
    logMessage(text, ui::core::LogLevel::kError);
}

void TLApp::logWarning(const QString& text) const
{
    logMessage(text, ui::core::LogLevel::kWarning);
}

void TLApp::logInfo(const QString& text) const
{
    logMessage(text, ui::core::LogLevel::kInformation);
}

void TLApp::logRenamedItems() const
{
    const std::optional<ZYVFormat::RenameMap> attributes = ZYVFormat::renamedAttributes();
    if (attributes && !attributes->isEmpty())
        reportRenames(*this, *attributes, tr("Attribute"));
    const std::optional<ZYVFormat::RenameMap> featureTypes = ZYVFormat::renamedFeatureTypes();
    if (featureTypes && !featureTypes->isEmpty())
        reportRenames(*this, *featureTypes, tr("Feature Type"));
    ZYVFormat::endItemRenameTracking();
}

// --- Link connection style ------------------------------------------------------------------------------

int TLApp::objectConnectionStyle() const
{
    if (connectionStyle_ == 3)
        connectionStyle_ = TLSettingsMgr::getConnectionStyle();
    return connectionStyle_;
}

void TLApp::setObjectConnectionStyle(int style)
{
    if (style != connectionStyle_) {
        ui::core::SettingsManager::instance()->setValue(ui::core::kStatValNumber, TLSettingsMgr::kConnectionStyleKey,
                                                        QVariant(style));
        if (mainWindow_) {
            if (TLSuperDocView* view = mainWindow_->superView()) {
                if (TLCanvas* canvas = view->currentCanvas())
                    canvas->scene()->invalidate(QRectF(), QGraphicsScene::AllLayers);
            }
        }
    }
    connectionStyle_ = style;
}

// --- Other services -------------------------------------------------------------------------------

QString TLApp::markdownToHtml(const QString& markdown) const
{
    QTextDocument document;
    document.setMarkdown(markdown);
    return document.toHtml();
}

void TLApp::addTempDirsToRemove(const QSet<QString>& dirs)
{
    tempDirsToRemove_.unite(dirs);
}

void TLApp::initializeQuarnkit()
{
    if (!instance_ || !instance_->session_)
        return;
    if (zyv::v1_1::IQuarnkit* quarnkit = instance_->session_->quarnkit())
        quarnkit->initialize();
}

void TLApp::resolveWorkerProcessQuarnisCompat()
{
    TLSuperDoc* doc = activeDocument();
    TLDoc* primary = doc ? doc->primaryDocument() : nullptr;
    const QString value =
        primary ? primary->getParameterValue(kQuarnisCompatibility, TLParameterOwner::kUnpackDecoded) : QString();

    ui::cmd::ZYVObjectsDispatcher* dispatcher = ui::cmd::ZYVObjectsDispatcher::instance();
    if (!dispatcher || !mainWindow_)
        return;
    auto command = std::make_shared<ui::cmd::QuarnisCompat>();
    ui::cmd::QuarnisCompat* raw = command.get();
    // One-shot: the handler holds the command and lets it go once it has run.
    QObject::connect(
        raw, &ui::cmd::Command::finished, mainWindow_,
        [command, value]() {
            if (command->result() != value)
                ui::cmd::notifyWorkerProcessesGlobalStateChanged();
        },
        Qt::SingleShotConnection);
    dispatcher->dispatch(command, ui::cmd::OTHER_PROCESS);
}
