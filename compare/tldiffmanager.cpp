#include "compare/tldiffmanager.h"

#include "app/tlapp.h"
#include "log/zyvnotbuilt.h"
#include "mainwindow/tlmainwindow.h"
#include "navigator/tlsuperdocview.h"
#include "widgets/qzyvmessagebox.h"

TLDiffManager::TLDiffManager(TLMainWindow& mainWindow) : QObject(&mainWindow), mainWindow_(mainWindow) { }

TLDiffManager::~TLDiffManager() = default;

void TLDiffManager::openDiff(std::optional<QString> firstPath, std::optional<QString> secondPath,
                             std::optional<QString> firstTitle, std::optional<QString> secondTitle)
{
    Request request;
    request.firstPath = firstPath.value_or(QString());
    request.secondPath = secondPath.value_or(QString());
    request.firstTitle = firstTitle;
    request.secondTitle = secondTitle;
    request.viaSelection = true;
    lastRequest_ = request;
    if (TLApp::instance_)
        TLApp::instance_->logWarning(tr("Workspace comparison is not available in this build."));
    if (TLSuperDocView* view = mainWindow_.superView())
        view->showStartTab(true);
}

void TLDiffManager::compareDocuments(const QString& firstPath, const QString& secondPath,
                                     std::optional<QString> firstTitle, std::optional<QString> secondTitle,
                                     std::optional<QString> basePath, std::optional<QString> baseTitle,
                                     std::optional<QString> mergeTarget)
{
    lastRequest_ = Request{firstPath, secondPath, firstTitle, secondTitle, basePath, baseTitle, mergeTarget, false};
    if (TLApp::instance_) {
        TLApp::instance_->logWarning(
            tr("Workspace comparison is not available in this build: '%1' and '%2' were not compared.")
                .arg(firstPath, secondPath));
    }
}

bool TLDiffManager::isActive() const
{
    ZYV_NOT_BUILT("TLDiffManager: showing a comparison (no comparison is ever active)");
    return false;
}

bool TLDiffManager::isThreeWayMerge() const
{
    return isActive() && lastRequest_ && lastRequest_->basePath.has_value();
}

bool TLDiffManager::showExitDiffWarning(const QString& text) const
{
    if (!isActive())
        return true;
    qzyvmessagebox_optargs::ShowQuestion options;
    options.title = TLApp::instance_ ? TLApp::instance_->appDisplayName() : QString();
    return QZYVMessageBox::showQuestion(TLApp::instance_ ? TLApp::instance_->getMainParent() : nullptr, text, options);
}

TLSuperDoc* TLDiffManager::currentSuperDoc() const
{
    return nullptr;
}

TLSuperDocView* TLDiffManager::currentView() const
{
    return nullptr;
}

void TLDiffManager::disableAutoRecompare()
{
    ++autoRecompareBlocks_;
}

void TLDiffManager::enableAutoRecompare()
{
    if (autoRecompareBlocks_ > 0)
        --autoRecompareBlocks_;
}

#include "moc_tldiffmanager.cpp"
