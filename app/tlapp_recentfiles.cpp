// The application object's recent-file list: which paths may be remembered, adding and removing them,
// and reading the list. Workspaces and templates share one list.
#include "app/tlapp.h"

#include "app/tlconstants.h"
#include "mainwindow/tlmainwindow.h"
#include "navigator/tlsuperdocview.h"
#include "uicore/tempdvdirectory.h"
#include "widgets/qzyvrecentfilemanager.h"

#include <QFileInfo>

namespace {

void refreshRecentFilesStartView(TLMainWindow* window)
{
    if (!window)
        return;
    if (TLSuperDocView* view = window->superView())
        view->refreshStartView();
}

} // namespace

bool TLApp::canAddToRecentFileList(const QString& path) const
{
    if (commandLine_.isParameterSpecified(kEditingETLToolArg))
        return false;
    if ((commandLine_.isParameterSpecified(kConvertToZDSFlag) || commandLine_.isParameterSpecified(kConvertToZQXFlag)
         || commandLine_.isParameterSpecified(kNewETLToolArg))
        && path == commandLine_.file)
        return false;
    return !ui::core::isInTempDVDirectory(path);
}

void TLApp::addToRecentFileList(const QString& path)
{
    if (!canAddToRecentFileList(path))
        return;
    recentFileManager_->addRecentFile(path);
    refreshRecentFilesStartView(mainWindow_);
}

void TLApp::addToRecentTemplateList(const QString& path)
{
    if (QFileInfo(path).suffix().toLower() != kTrellanTemplateExtension)
        return;
    addToRecentFileList(path);
}

void TLApp::removeFromRecentFileList(const QString& path)
{
    recentFileManager_->removeRecentFile(path);
    refreshRecentFilesStartView(mainWindow_);
}

void TLApp::getRecentFileList(QList<QString>& paths) const
{
    const int count = recentFileManager_->size();
    for (int n = 1; n <= count; ++n) {
        const QString entry = recentFileManager_->getRecentFile(n);
        if (!entry.isEmpty())
            paths.append(entry);
    }
}
