#include "run/tlvisualizerwidget.h"

#include "mainwindow/tlmainwindow.h"
#include "viewer/qzyvlqcontroller.h"
#include "widgets/qzyvbannernotificationwidget.h"

#include <QAction>
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QMimeData>
#include <QSettings>
#include <QSplitter>
#include <QStackedWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

QGroupBox* visualizerBox(const QString& title, QWidget* content, QWidget* parent)
{
    auto* box = new QGroupBox(title, parent);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(5, 5, 5, 5);
    layout->addWidget(content);
    return box;
}

const QString kVisualizerHelpLink = QStringLiteral("zyvhelp://tl_data_caching_stale_incomplete");

} // namespace

TLVisualizerWidget::TLVisualizerWidget(QZYVLQController* controller, TLMainWindow* mainWindow)
    : QWidget(mainWindow),
      controller_(controller)
{
    setObjectName(QStringLiteral("VisualPreview"));
    setWindowTitle(tr("Data Preview"));
    setAcceptDrops(true);

    graphicsSplitter_ = new QSplitter(Qt::Horizontal);
    graphicsSplitter_->setObjectName(QStringLiteral("VisualizerGraphicsSplitter"));
    graphicsSplitter_->addWidget(visualizerBox(tr("Graphics"), controller_->displayWidget(), graphicsSplitter_));
    graphicsSplitter_->addWidget(visualizerBox(tr("Table"), controller_->tableViewWidget(), graphicsSplitter_));
    graphicsSplitter_->addWidget(visualizerBox(tr("Record Information"), controller_->recordInfoWidget(), graphicsSplitter_));

    auto* toolBar = new QToolBar(this);
    toolBar->setOrientation(Qt::Vertical);
    toolBar->setIconSize(QSize(16, 16));
    auto* open = toolBar->addAction(QIcon(QStringLiteral(":/images/lumsight_open.svg")), tr("Open in Lumsight"));
    open->setObjectName(QStringLiteral("OpenInLumsight"));
    open->setShortcut(QKeySequence(tr("Ctrl+Shift+D")));
    connect(open, &QAction::triggered, this, [this] { Q_EMIT openLumsightClicked(isShowingData()); });

    messageLabel_ = new QLabel(QStringLiteral("MsgLabel"));
    messageLabel_->setObjectName(QStringLiteral("VisualizerMessage"));
    messageLabel_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    messageLabel_->setAlignment(Qt::AlignVCenter);
    messageLabel_->setOpenExternalLinks(false);
    messageLabel_->setTextFormat(Qt::RichText);
    messagePage_ = new QWidget;
    auto* messageColumn = new QVBoxLayout(messagePage_);
    messageColumn->addStretch();
    auto* messageRow = new QHBoxLayout;
    messageRow->addStretch();
    messageRow->addWidget(messageLabel_);
    messageRow->addStretch();
    messageColumn->addLayout(messageRow);
    messageColumn->addStretch();

    pages_ = new QStackedWidget(this);
    pages_->addWidget(messagePage_);
    pages_->addWidget(graphicsSplitter_);

    infoBanner_ = new QZYVBannerNotificationWidget(this);
    infoBanner_->setObjectName(QStringLiteral("visualizerInfoBanner"));
    infoBanner_->setCloseButtonVisible(false);
    infoBanner_->hide();
    connect(infoBanner_, &QZYVBannerNotificationWidget::linkActivated, this, [this] { Q_EMIT reloadRequested(); });
    warningBanner_ = new QZYVBannerNotificationWidget(this);
    warningBanner_->setObjectName(QStringLiteral("visualizerWarningBanner"));
    warningBanner_->setContextRememberingEnabled(true);
    warningBanner_->setSaveDuration(3);
    warningBanner_->hide();

    auto* content = new QHBoxLayout;
    content->setContentsMargins(0, 0, 0, 0);
    content->addWidget(toolBar, 0, Qt::AlignLeft | Qt::AlignTop);
    content->addWidget(pages_, 1);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(warningBanner_);
    column->addWidget(infoBanner_);
    column->addLayout(content, 1);

    connect(controller_, &QZYVLQController::datasetsChanged, this, &TLVisualizerWidget::onDatasetsChanged);
    showMessageView(HowToViewDataMessage);
}

TLVisualizerWidget::~TLVisualizerWidget() = default;

bool TLVisualizerWidget::triggerInspectionOnSelection()
{
    return QSettings().value(QStringLiteral("Inspection Trigger"), QStringLiteral("Selection")).toString()
        == QLatin1String("Selection");
}

QString TLVisualizerWidget::messageText(Message message) const
{
    const bool inspect = triggerInspectionOnSelection();
    const QString learnMore = QStringLiteral("<a href='null' style='font-size:large;'>%1</a>").arg(tr("Learn more"));
    const QString heading = QStringLiteral("<h3>%1</h3>").arg(tr("To view data:"));
    const QString row = QStringLiteral("<tr><td><big>&nbsp;&nbsp;&nbsp;&nbsp;&bull;&nbsp;&nbsp;%1</big></tr></td>");
    switch (message) {
    case HowToViewDataMessage:
        return heading + QStringLiteral("<table>")
            + row.arg(inspect ? tr("Run with caching enabled and select a canvas object with a cache icon")
                              : tr("Run with caching enabled and click a cache icon"))
            + row.arg(tr("Click 'View Source Data'")) + row.arg(tr("Drop files here")) + QStringLiteral("</table>")
            + learnMore;
    case PreviewWhileRunningMessage:
        return QStringLiteral("<div style='font-size:large;'><p style='font-weight:bold;'>%1</p><p>%2</p></div>")
                   .arg(tr("Preview Data Early and Iterate Faster"),
                        inspect ? tr("Select a canvas object with an animated cache icon to preview data <br> while "
                                     "translation is running. ")
                                : tr("Click the animated cache icon on an object's output port to preview data <br> "
                                     "while translation is running. "))
            + learnMore;
    case WaitForTranslationMessage:
        return heading
            + QStringLiteral("<table><tr><td><big>%0</tr></td></big></table>")
                  .arg(inspect ? tr("Wait for the translation to complete. Then select a canvas object.")
                               : tr("Wait for the translation to complete. Then click on a cache icon %0.")
                                     .arg(QStringLiteral("<img src=':/images/cache_inspecting.svg' width='16' height='16'>")));
    }
    return QString();
}

void TLVisualizerWidget::showMessageView(Message message)
{
    messageLabel_->setText(messageText(message));
    messageLabel_->adjustSize();
    pages_->setCurrentWidget(messagePage_);
    currentMessage_ = message;
}

bool TLVisualizerWidget::showBanner(Banner banner)
{
    const bool legacy = QSettings().value(QStringLiteral("Legacy Data Caching"), false).toBool();
    const QZYVBannerNotificationWidget::Links load{{QStringLiteral("zyv://reloadcaches"), tr("Load")}};
    switch (banner) {
    case CachesUpdatingBanner:
    case DataAvailableBanner:
    case MoreDataAvailableBanner: {
        if (legacy) {
            hideBanner();
            return false;
        }
        warningBanner_->hide();
        const QString text = banner == CachesUpdatingBanner
            ? tr("Caches are updating... More data may become available.")
            : (banner == DataAvailableBanner ? tr("Data available for preview.&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;%1")
                                             : tr("More data available for preview.&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;%1"));
        return infoBanner_->showNotification(text, banner == CachesUpdatingBanner ? QZYVBannerNotificationWidget::Links() : load);
    }
    case StaleOrIncompleteBanner: {
        infoBanner_->hide();
        const QString message = tr("Some caches are stale or incomplete.");
        return warningBanner_->showNotification(QStringLiteral("%1&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;%2").arg(message, QStringLiteral("%1")),
                                                {{kVisualizerHelpLink, tr("Learn more")}}, std::nullopt, message);
    }
    }
    return false;
}

void TLVisualizerWidget::hideBanner()
{
    infoBanner_->hide();
    warningBanner_->hide();
}

void TLVisualizerWidget::setFocusDataset(const QUuid& dataset)
{
    controller_->setCurrentDataset(dataset);
}

bool TLVisualizerWidget::isShowingData() const
{
    return pages_->currentWidget() == graphicsSplitter_;
}

void TLVisualizerWidget::resetViewState()
{
    const int width = std::max(1, graphicsSplitter_->width());
    graphicsSplitter_->setSizes({width / 2, width / 3, width - width / 2 - width / 3});
}

void TLVisualizerWidget::onVisualPreviewToggled(bool on)
{
    if (!on)
        hideBanner();
}

void TLVisualizerWidget::onDatasetsChanged(bool hasData)
{
    pages_->setCurrentWidget(hasData ? static_cast<QWidget*>(graphicsSplitter_) : messagePage_);
}

void TLVisualizerWidget::dragEnterEvent(QDragEnterEvent* event)
{
    if (!QApplication::activeModalWidget() && event->mimeData()->hasFormat(QStringLiteral("text/uri-list")))
        event->acceptProposedAction();
}

void TLVisualizerWidget::dropEvent(QDropEvent* event)
{
    if (acceptDrops())
        Q_EMIT mimeDataDropped(event->mimeData()->urls());
}

#include "moc_tlvisualizerwidget.cpp"
