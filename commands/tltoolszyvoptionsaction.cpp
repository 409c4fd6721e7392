#include "commands/tltoolszyvoptionsaction.h"

#include "app/tlapp.h"
#include "canvas/tlcanvas.h"
#include "canvas/tlcanvasscenecontroller.h"
#include "canvas/tlguitheme.h"
#include "commands/tlcommandcontext.h"
#include "mainwindow/tllogview.h"
#include "mainwindow/tlmainwindow.h"
#include "navigator/tlnavigatorview.h"
#include "navigator/tlsuperdocview.h"
#include "options/zyvoptionsdialog.h"
#include "resources/qzyvresicon.h"
#include "widgets/qzyvinteraction.h"
#include "widgets/tlsettingsmgr.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocrecoverymanager.h"

#include <QDialog>

#include <memory>

TLToolsZYVOptionsAction::TLToolsZYVOptionsAction(QObject* parent, ZYVOptions::OptionPageFlag page)
    : QZYVAbstractTriggeredAction(QString::fromLatin1(qzyvres::Icon::kSettings), tr("ZYV &Options..."),
                                  QStringLiteral("ToolsZYVOptions"), parent),
      page_(page)
{
    setToolTip(tr("ZYV Options"));
    setStatusTip(tr("Edit options for ZYV applications"));
    setMenuRole(QAction::PreferencesRole);
}

void TLToolsZYVOptionsAction::captureCurrentSettings()
{
    embeddedSearch_ = TLSettingsMgr::getEmbeddedWorkspaceSearch();
    truncation_ = int(TLSettingsMgr::getTextTruncationMethod());
    workspaceFont_ = TLSettingsMgr::workspaceFont();
    annotationFont_ = TLSettingsMgr::annotationFont();
    connectionStyle_ = TLSettingsMgr::getConnectionStyle();
}

void TLToolsZYVOptionsAction::onTriggered()
{
    captureCurrentSettings();
    const ZYVOptions::OptionsContext context{setting_};
    std::unique_ptr<QDialog> dialog =
        ZYVOptions::showOptionsDialog(tlcommand::dialogParent(), page_, ZYVOptions::General, &context);
    if (!dialog)
        return;
    if (auto* options = qobject_cast<ZYVOptionsDialog*>(dialog.get()))
        connect(options, &ZYVOptionsDialog::settingsApplied, this, &TLToolsZYVOptionsAction::onApplySettings);
    dialog->exec();
}

void TLToolsZYVOptionsAction::onApplySettings()
{
    TLMainWindow* window = tlcommand::mainWindowFor(this);
    TLSuperDoc* super = tlcommand::activeDocument();
    bool refreshDocks = false;

    if (window && window->getLogDialog())
        window->getLogDialog()->updateFont();

    const bool embedded = TLSettingsMgr::getEmbeddedWorkspaceSearch();
    if (embedded != embeddedSearch_) {
        if (auto* navigator = window ? window->findChild<TLNavigatorView*>() : nullptr)
            navigator->onEmbedSearchChanged(embedded);
        if (TLSuperDocView* view = window ? window->superView() : nullptr; view && view->activeDocument())
            view->activeDocument()->search(QString());
        refreshDocks = true;
    }

    TLCanvas* canvas = window ? window->currentCanvas() : nullptr;
    TLGUITheme* theme = canvas && canvas->sceneController() ? canvas->sceneController()->theme() : nullptr;
    if (theme && (TLSettingsMgr::workspaceFont() != workspaceFont_ || TLSettingsMgr::annotationFont() != annotationFont_))
        theme->updateCanvasFont();
    if (theme && int(TLSettingsMgr::getTextTruncationMethod()) != truncation_)
        theme->updateElideMode();

    const int style = TLSettingsMgr::getConnectionStyle();
    if (style != connectionStyle_ && TLApp::instance_)
        TLApp::instance_->setObjectConnectionStyle(style);

    if (super)
        super->recoveryManager().resetRecoveryTimer(true);
    if (window) {
        window->updateRecentFileList();
        if (TLSuperDocView* view = window->superView())
            view->refreshStartView();
        if (refreshDocks)
            window->refreshDockWidgets();
    }
    captureCurrentSettings();
}

#include "moc_tltoolszyvoptionsaction.cpp"
