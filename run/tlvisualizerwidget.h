// The data preview panel: the embedded data viewer's display control, table and graphics view in two
// splitters, a vertical tool bar of view toggles, a message page that tells the user how to get data into
// the preview while there is none, and two banners (one for information with a "Load" link, one for
// warnings). The selected feature's record information is a dock of the main window of its own. The data
// preview manager decides what is shown; files dropped on the panel are handed to it.
//
// The panel remembers its splitter sizes and which views are shown (keys "VisualizerDisplayControllerSplitter",
// "VisualizerGraphicsSplitter" and "VisualizerViewToggles" in the group "GUI" of the suite's settings):
// written when it is destroyed, read when it is made and when the windows are reset.
#pragma once

#include "run/tltoggleviewaction.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QUrl>
#include <QUuid>
#include <QWidget>

#include <memory>

class QBoxLayout;
class QLabel;
class QMenu;
class QSplitter;
class QStackedWidget;
class QToolBar;
class QZYVBannerNotificationWidget;
class QZYVLQController;
class TLGraphicsViewDisplayModeAction;
class TLMainWindow;
class TLToggleInspectOnSelection;
class TLToolsZYVOptionsAction;
class TLViewDockWidgetAction;

namespace ads {
class CDockWidget;
}

class TLVisualizerWidget : public QWidget
{
    Q_OBJECT

public:
    enum Message { HowToViewDataMessage = 0, PreviewWhileRunningMessage = 1, WaitForTranslationMessage = 2 };
    enum Banner { CachesUpdatingBanner = 0, DataAvailableBanner = 1, MoreDataAvailableBanner = 2, StaleOrIncompleteBanner = 3 };
    enum View { DisplayControlView = 0, TableView = 1, GraphicsView = 2 };

    TLVisualizerWidget(QZYVLQController* controller, TLMainWindow* mainWindow);
    ~TLVisualizerWidget() override;

    void showMessageView(Message message);
    QString messageText(Message message) const;
    Message currentMessage() const { return currentMessage_; }
    // True when the banner shows (a dismissed stale warning stays hidden).
    bool showBanner(Banner banner);
    void hideBanner();
    // The dataset shown first, with its first feature selected; one the viewer does not know yet is
    // selected at the next table change.
    void setFocusDataset(const QUuid& dataset);
    void selectFirstFeatureFromTable();
    // Whether the viewer (not the message page) is showing.
    bool isShowingData() const;
    // The view state in the settings: saved, read back (the defaults for what is missing), and forgotten.
    void saveViewState();
    void restoreViewState();
    void resetViewState();
    // The inspect-on-selection toggle follows its setting again.
    void updateActions();

    TLToggleViewAction* viewAction(View view) const { return viewActions_.value(view); }
    QList<TLGraphicsViewDisplayModeAction*> displayModeActions() const { return displayModeActions_; }
    TLToggleInspectOnSelection* inspectOnSelectionAction() const { return inspectOnSelectionAction_; }
    TLViewDockWidgetAction* recordInfoAction() const { return recordInfoAction_; }
    ads::CDockWidget* recordInfoDock() const { return recordInfoDock_; }
    bool recordInfoWanted() const { return recordInfoWanted_; }
    QToolBar* toolBar() const { return toolBar_; }
    // The graphics box (the viewer's tool bar, graphics view, slide show and status bar).
    QWidget* graphicsBox() const { return graphicsBox_; }
    // The graphics box's right-click menu: "Context Menu" with the viewer tool bar's show action, made
    // only while that tool bar is hidden (else null).
    std::unique_ptr<QMenu> graphicsContextMenu() const;
    // Opens the options on the background map's page; the viewer's tool bar asks for it.
    TLToolsZYVOptionsAction* backgroundMapOptionsAction() const { return backgroundMapOptionsAction_; }
    QSplitter* controlSplitter() const { return controlSplitter_; }
    QSplitter* graphicsSplitter() const { return graphicsSplitter_; }

    QLabel* messageLabel() const { return messageLabel_; }
    // The animated cache image beside the message, shown with the message for a run in progress.
    QWidget* updatingIcon() const { return updatingIcon_; }
    QZYVBannerNotificationWidget* infoBanner() const { return infoBanner_; }
    QZYVBannerNotificationWidget* warningBanner() const { return warningBanner_; }

    // Whether the automatic preview follows the canvas selection ("Inspection Trigger" reads
    // "Selection", the default) rather than clicks on cache icons.
    static bool triggerInspectionOnSelection();

public Q_SLOTS:
    void onVisualPreviewToggled(bool on);
    // Lays the panel out top to bottom when it is tall, else left to right.
    void relayout();

Q_SIGNALS:
    void mimeDataDropped(const QList<QUrl>& urls);
    void openLumsightClicked(bool visualPreviewHasData);
    void reloadRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void onDatasetsChanged(bool hasData);
    void onTableChanged();
    void setupUi(TLMainWindow* mainWindow);
    void setupRecordInfo(TLMainWindow* mainWindow);

    QZYVLQController* controller_;
    QPointer<TLMainWindow> mainWindow_;
    QToolBar* toolBar_ = nullptr;
    QBoxLayout* contentLayout_ = nullptr;
    QSplitter* controlSplitter_ = nullptr;
    QWidget* graphicsBox_ = nullptr;
    TLToolsZYVOptionsAction* backgroundMapOptionsAction_ = nullptr;
    QPointer<ads::CDockWidget> recordInfoDock_;
    QPointer<TLViewDockWidgetAction> recordInfoAction_;
    QWidget* recordInfoHolder_ = nullptr; // the record information when there is no main window to dock it in
    bool recordInfoWanted_ = true;
    TLToggleInspectOnSelection* inspectOnSelectionAction_ = nullptr;
    QHash<View, QPointer<TLToggleViewAction>> viewActions_;
    QList<TLGraphicsViewDisplayModeAction*> displayModeActions_;
    bool selectFirstFeaturePending_ = false;
    QUuid pendingFocusDataset_;
    QStackedWidget* pages_ = nullptr;
    QWidget* messagePage_ = nullptr;
    QLabel* messageLabel_ = nullptr;
    QWidget* updatingIcon_ = nullptr;
    QSplitter* graphicsSplitter_ = nullptr;
    QZYVBannerNotificationWidget* infoBanner_ = nullptr;
    QZYVBannerNotificationWidget* warningBanner_ = nullptr;
    Message currentMessage_ = HowToViewDataMessage;
};
