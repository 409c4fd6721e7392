// The data preview panel: the embedded data viewer's table and 2D view side by side, a message page
// that tells the user how to get data into the preview while there is none, and two banners (one for
// information with a "Load" link, one for warnings). The data preview manager decides what is shown;
// files dropped on the panel are handed to it.
#pragma once

#include <QList>
#include <QUrl>
#include <QUuid>
#include <QWidget>

class QLabel;
class QSplitter;
class QStackedWidget;
class QZYVBannerNotificationWidget;
class QZYVLQController;
class TLMainWindow;

class TLVisualizerWidget : public QWidget
{
    Q_OBJECT

public:
    enum Message { HowToViewDataMessage = 0, PreviewWhileRunningMessage = 1, WaitForTranslationMessage = 2 };
    enum Banner { CachesUpdatingBanner = 0, DataAvailableBanner = 1, MoreDataAvailableBanner = 2, StaleOrIncompleteBanner = 3 };

    TLVisualizerWidget(QZYVLQController* controller, TLMainWindow* mainWindow);
    ~TLVisualizerWidget() override;

    void showMessageView(Message message);
    QString messageText(Message message) const;
    Message currentMessage() const { return currentMessage_; }
    // True when the banner shows (a dismissed stale warning stays hidden).
    bool showBanner(Banner banner);
    void hideBanner();
    // The page of the dataset shown first.
    void setFocusDataset(const QUuid& dataset);
    // Whether the viewer (not the message page) is showing.
    bool isShowingData() const;
    void resetViewState();

    QLabel* messageLabel() const { return messageLabel_; }
    QZYVBannerNotificationWidget* infoBanner() const { return infoBanner_; }
    QZYVBannerNotificationWidget* warningBanner() const { return warningBanner_; }

    // Whether the automatic preview follows the canvas selection ("Inspection Trigger" reads
    // "Selection", the default) rather than clicks on cache icons.
    static bool triggerInspectionOnSelection();

public Q_SLOTS:
    void onVisualPreviewToggled(bool on);

Q_SIGNALS:
    void mimeDataDropped(const QList<QUrl>& urls);
    void openLumsightClicked(bool visualPreviewHasData);
    void reloadRequested();

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void onDatasetsChanged(bool hasData);

    QZYVLQController* controller_;
    QStackedWidget* pages_ = nullptr;
    QWidget* messagePage_ = nullptr;
    QLabel* messageLabel_ = nullptr;
    QSplitter* graphicsSplitter_ = nullptr;
    QZYVBannerNotificationWidget* infoBanner_ = nullptr;
    QZYVBannerNotificationWidget* warningBanner_ = nullptr;
    Message currentMessage_ = HowToViewDataMessage;
};
