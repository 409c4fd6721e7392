/*
 * Builds the data preview panel from the widgets that the viewer controller supplies and keeps it
 * in step with that controller's signals. A change of datasets switches between the message page
 * and the splitters and arms a pending first selection, which the next suitable table change
 * carries out. Pages, toggles and splitters are made in setupUi, whose order matters, because
 * restoring the saved state and laying out by shape both work on finished widgets. User requests
 * such as drops, reloads and opening the external viewer leave as signals, so nothing here loads
 * data itself.
 */
#include "run/tlvisualizerwidget.h"

#include "commands/tltoolszyvoptionsaction.h"
#include "commands/tlviewdockwidgetaction.h"
#include "docking/cdockwidget.h"
#include "mainwindow/tlmainwindow.h"
#include "run/tlgraphicsviewdisplaymodeaction.h"
#include "run/tltoggleinsponselection.h"
#include "run/tltoggleviewaction.h"
#include "uicore/settingsmanager.h"
#include "uicore/settingsnotifier.h"
#include "resources/qzyvthemesettings.h"
#include "uicore/displaytext.h"
#include "viewer/qzyvlqcontroller.h"
#include "viewer/qzyvlqdisplaystatusbar.h"
#include "viewer/qzyvlqdisplaytoolbar.h"
#include "viewer/qzyvlqslideshowwidget.h"
#include "widgets/qzyvaction.h"
#include "widgets/qzyvbannernotificationwidget.h"
#include "widgets/qzyvexternallinkimage.h"
#include "widgets/qzyvhelpassistant.h"
#include "widgets/tlsettingsmgr.h"

#include <QAction>
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QScrollArea>
#include <QSettings>
#include <QSplitter>
#include <QStackedWidget>
#include <QSvgWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include <memory>

namespace {

// Adding the content to the box's layout reparents it, so a widget supplied by the controller
// belongs to the box from then on. The box's own parent is provisional, since the splitters take
// the boxes over later in setupUi.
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

// The main window may be null: setupRecordInfo then keeps the record information inside the panel
// instead of docking it.
TLVisualizerWidget::TLVisualizerWidget(QZYVLQController* controller, TLMainWindow* mainWindow)
    : QWidget(mainWindow),
      controller_(controller),
      mainWindow_(mainWindow)
{
    setObjectName(QStringLiteral("VisualPreview"));
    // Comes before setupUi, which asks the controller for its display, table, tool bar, slide show
    // and record widgets and places them in the panel.
    controller_->initForEmbedded(this);
    setupUi(mainWindow);
    setAcceptDrops(true);
    // Signal to signal: files dropped on the embedded viewer leave through the same signal as
    // those that dropEvent takes from the panel itself.
    connect(controller_, &QZYVLQController::mimeDataDropped, this, &TLVisualizerWidget::mimeDataDropped);
    // Has to follow setupUi, which creates backgroundMapOptionsAction_ near its end; before that
    // the pointer is still null and there is nothing to connect to.
    connect(controller_, &QZYVLQController::backgroundMapOptionPageRequested, backgroundMapOptionsAction_, &QAction::trigger);
}

// Works from the inside out: boxes, tool bar and toggles, splitters, message page, then banners
// and the outer layout. The saved view state is read only when all of these exist, and the layout
// by shape comes last.
void TLVisualizerWidget::setupUi(TLMainWindow* mainWindow)
{
    QWidget* displayControlBox = visualizerBox(tr("Display Control"), controller_->displayControlWidget(), this);
    // The graphics box: the view's own tool bar, the view, the slide show's controls and the status bar.
    auto* graphicsBox = new QGroupBox(tr("Graphics"), this);
    graphicsBox_ = graphicsBox;
    auto* graphicsLayout = new QVBoxLayout(graphicsBox);
    graphicsLayout->setSpacing(2);
    graphicsLayout->setContentsMargins(5, 5, 5, 5);
    QToolBar* displayToolBar = controller_->displayToolBar();
    displayToolBar->setStyleSheet(QStringLiteral("QToolBar { border: 0px }"));
    displayToolBar->setIconSize(QSize(16, 16));
    graphicsLayout->addWidget(displayToolBar);
    // The stretch of 1 gives spare height to the view alone; the bars and slide show controls
    // around it have no stretch.
    graphicsLayout->addWidget(controller_->displayWidget(), 1);
    graphicsLayout->addWidget(controller_->slideShowWidget());
    graphicsLayout->addWidget(controller_->displayStatusBar());
    // While the view's tool bar is hidden, a right-click offers it again.
    graphicsBox->setContextMenuPolicy(Qt::CustomContextMenu);
    // A null menu means that the tool bar is not hidden, and the click then does nothing. exec
    // blocks until the menu closes, after which the unique_ptr destroys it.
    connect(graphicsBox, &QWidget::customContextMenuRequested, this, [this, graphicsBox](const QPoint& position) {
        if (std::unique_ptr<QMenu> menu = graphicsContextMenu())
            menu->exec(graphicsBox->mapToGlobal(position));
    });
    QWidget* tableBox = visualizerBox(tr("Table"), controller_->tableViewWidget(), this);

    toolBar_ = new QToolBar(this);
    toolBar_->setObjectName(QStringLiteral("VisualizerToolBar"));
    toolBar_->setOrientation(Qt::Vertical);
    toolBar_->setIconSize(QSize(16, 16));
    toolBar_->setToolButtonStyle(Qt::ToolButtonFollowStyle);

    inspectOnSelectionAction_ = new TLToggleInspectOnSelection(this);
    inspectOnSelectionAction_->setShortcut(QKeySequence(tr("Ctrl+Alt+A")));
    inspectOnSelectionAction_->addShortcutToTooltip();
    toolBar_->addAction(inspectOnSelectionAction_);
    toolBar_->addSeparator();

    // Makes the toggle for one pane and files it in viewActions_, through which the state is saved
    // and restored and the toggles are enabled or disabled. An empty shortcut is skipped, as for
    // the graphics view, whose display modes carry the shortcuts instead.
    const auto addToggle = [this](View view, QWidget* pane, const QString& icon, const QString& text, const QString& name,
                                  const QString& shortcut) {
        auto* action = new TLToggleViewAction(pane, icon, text, name, this);
        if (!shortcut.isEmpty()) {
            action->setShortcut(QKeySequence(shortcut));
            action->addShortcutToTooltip();
        }
        toolBar_->addAction(action);
        viewActions_.insert(view, action);
        return action;
    };
    TLToggleViewAction* displayControl = addToggle(DisplayControlView, displayControlBox, QStringLiteral(":/images/display_control_view.svg"),
                                                   tr("Toggle Display Control"), QStringLiteral("ToggleDisplayControl"), tr("Ctrl+Alt+`"));
    // Emitted by hand because setChecked signals only a change of state; this runs the handlers
    // connected to toggled whatever the action's mark is now.
    Q_EMIT displayControl->toggled(false);
    addToggle(TableView, tableBox, QStringLiteral(":/images/table_view.svg"), tr("Toggle Table View"),
              QStringLiteral("ToggleTableView"), tr("Ctrl+Alt+1"));
    TLToggleViewAction* graphics = addToggle(GraphicsView, graphicsBox, QStringLiteral(":/images/geometry.svg"),
                                             tr("Toggle Graphics View"), QStringLiteral("ToggleGraphicsView"), QString());
    // The order here is also the order of the shortcuts in the graphics toggle's tooltip, which
    // reads exactly three entries by index.
    const struct
    {
        LQ::DisplayMode mode;
        const char* name;
        const char* shortcut;
    } modes[] = {{LQ::Display2D, "Toggle2DGraphicsView", "Ctrl+Alt+2"},
                 {LQ::Display3D, "Toggle3DGraphicsView", "Ctrl+Alt+3"},
                 {LQ::DisplaySlideShow, "ToggleSlideShowGraphicsView", "Ctrl+Alt+4"}};
    QStringList modeShortcuts;
    for (const auto& mode : modes) {
        auto* action = new TLGraphicsViewDisplayModeAction(graphics, controller_, mode.mode, QString::fromLatin1(mode.name), this);
        action->setShortcut(QKeySequence(QString::fromLatin1(mode.shortcut)));
        // These actions get no tool bar button here, so adding them to the panel itself is what
        // gives their shortcuts a widget to work from.
        addAction(action);
        displayModeActions_.append(action);
        modeShortcuts.append(action->shortcut().toString(QKeySequence::NativeText));
    }
    // Where the native text equals the portable one, this appends " (Ctrl+Alt+2, Ctrl+Alt+3,
    // Ctrl+Alt+4)". The texts are read back from the actions, so they follow the platform's key
    // names.
    graphics->setToolTip(graphics->toolTip() + QStringLiteral(" (%1, %2, %3)").arg(modeShortcuts.at(0), modeShortcuts.at(1), modeShortcuts.at(2)));

    // The display mode follows what the data has to draw; with nothing to draw the graphics box goes, as
    // long as the user wants it (its toggle then shows the box's state without being toggled).
    connect(controller_, &QZYVLQController::geometryChanged, this, [this, graphicsBox](int mask) {
        if ((mask & LQ::Geometry3D) && controller_->displayMode() != LQ::Display3D)
            controller_->setDisplayMode(LQ::Display3D);
        else if ((mask & LQ::Geometry2D) && controller_->displayMode() != LQ::Display2D)
            controller_->setDisplayMode(LQ::Display2D);
        // lastToggled holds the user's own choice. When it is off, the box stays as it is, even if
        // new geometry could be drawn.
        TLToggleViewAction* graphicsToggle = viewActions_.value(GraphicsView);
        if (graphicsToggle && graphicsToggle->lastToggled()) {
            // True when at least one of the two geometry bits is set; a mask with neither hides
            // the box and clears the toggle's mark.
            const bool drawn = mask & (LQ::Geometry2D | LQ::Geometry3D);
            graphicsBox->setVisible(drawn);
            graphicsToggle->setCheckedSilently(drawn);
        }
    });

    // Called at this point because it adds its action to toolBar_: the button lands after the view
    // toggles and before the separator that follows.
    setupRecordInfo(mainWindow);
    toolBar_->addSeparator();
    auto* open = new QZYVAction(QStringLiteral(":/images/lumsight_open.svg"), tr("Open in Lumsight"), QStringLiteral("OpenInLumsight"), this);
    open->setShortcut(QKeySequence(tr("Ctrl+Shift+D")));
    open->addShortcutToTooltip();
    toolBar_->addAction(open);
    // isShowingData is asked at the moment of the click, so the receiver learns which page is
    // showing then, not which one showed at construction.
    connect(open, &QAction::triggered, this, [this] { Q_EMIT openLumsightClicked(isShowingData()); });

    controlSplitter_ = new QSplitter(Qt::Horizontal);
    controlSplitter_->setObjectName(QStringLiteral("VisualizerDisplayControllerSplitter"));
    controlSplitter_->setContentsMargins(0, 0, 0, 0);
    controlSplitter_->addWidget(displayControlBox);
    controlSplitter_->addWidget(tableBox);
    // With a stretch of 0 against 80, the table takes up the extra width when the panel grows,
    // while the display control tends to keep its size.
    controlSplitter_->setStretchFactor(0, 0);
    controlSplitter_->setStretchFactor(1, 80);
    // Stops a drag of the handle from squeezing a pane to nothing, so that a pane disappears only
    // by being hidden, which the toggles can undo.
    controlSplitter_->setChildrenCollapsible(false);
    graphicsSplitter_ = new QSplitter(Qt::Horizontal);
    graphicsSplitter_->setObjectName(QStringLiteral("VisualizerGraphicsSplitter"));
    graphicsSplitter_->setContentsMargins(0, 0, 0, 0);
    graphicsSplitter_->addWidget(controlSplitter_);
    graphicsSplitter_->addWidget(graphicsBox);
    graphicsSplitter_->setStretchFactor(0, 50);
    graphicsSplitter_->setStretchFactor(1, 50);
    graphicsSplitter_->setChildrenCollapsible(false);
    setWindowTitle(tr("Data Preview"));

    // The text is a placeholder, replaced by the showMessageView call further down before setupUi
    // ends.
    messageLabel_ = new QLabel(QStringLiteral("MsgLabel"));
    messageLabel_->setObjectName(QStringLiteral("VisualizerMessage"));
    messageLabel_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    messageLabel_->setAlignment(Qt::AlignVCenter);
    // With this off, QLabel emits linkActivated instead of opening the address itself. The handler
    // ignores the link's target, so the dummy 'null' in the message's anchor is enough.
    messageLabel_->setOpenExternalLinks(false);
    messageLabel_->setTextFormat(Qt::RichText);
    connect(messageLabel_, &QLabel::linkActivated, this, [] { QZYVHelpAssistant::instance()->showHelp(QStringLiteral("tl_data_caching")); });
    messagePage_ = new QWidget;
    // The animated cache image beside the message while a run goes on (the theme may replace it).
    static const QString updatingImage = [] {
        const QString themed = QZYVThemeSettings::instance()->findImageFile(QStringLiteral("cache_updating"), QZYVThemeSettings::Svg);
        return themed.isEmpty() ? QStringLiteral(":/images/cache_updating.svg") : themed;
    }();
    auto* updating = new QSvgWidget(updatingImage, messagePage_);
    updating->setObjectName(QStringLiteral("VisualizerUpdatingIcon"));
    // The icon is as tall as a line of the label's font but never under 10 pixels: a height of 17
    // gives 17 by 17, a height of 8 gives 10 by 10.
    const int side = std::max(10, QFontMetrics(messageLabel_->font()).height());
    updating->setFixedSize(side, side);
    updating->hide();
    updatingIcon_ = updating;
    auto* messageColumn = new QVBoxLayout(messagePage_);
    messageColumn->addStretch();
    auto* messageRow = new QHBoxLayout;
    messageRow->addStretch();
    messageRow->addWidget(updatingIcon_, 0, Qt::AlignTop | Qt::AlignHCenter);
    messageRow->addWidget(messageLabel_);
    messageRow->addStretch();
    messageColumn->addLayout(messageRow);
    messageColumn->addStretch();

    pages_ = new QStackedWidget(this);
    // The first page added to a stacked widget becomes the current one, so the panel starts on the
    // message. The stack also takes ownership of the page, which was made without a parent.
    pages_->addWidget(messagePage_);
    pages_->addWidget(graphicsSplitter_);

    connect(controller_, &QZYVLQController::datasetsChanged, this, &TLVisualizerWidget::onDatasetsChanged);
    connect(controller_, &QZYVLQController::tableChanged, this, &TLVisualizerWidget::onTableChanged);
    // messageText words its advice by the inspection trigger, so a change of that setting while
    // the message page is visible has the current message built anew.
    connect(ui::core::SettingsNotifier::instance(), &ui::core::SettingsNotifier::settingChanged, this, [this](const QString& key) {
        if (messagePage_->isVisible() && key == TLSettingsMgr::kSettingInspectionTrigger)
            showMessageView(currentMessage_);
    });
    // Needs the label, the icon and the stack, all made above. The onDatasetsChanged(false) call
    // that follows adds what this one does not do: it disables the view toggles and display modes
    // and hides the record information.
    showMessageView(HowToViewDataMessage);
    onDatasetsChanged(false);

    infoBanner_ = new QZYVBannerNotificationWidget(this);
    infoBanner_->setObjectName(QStringLiteral("visualizerInfoBanner"));
    infoBanner_->setCloseButtonVisible(false);
    infoBanner_->hide();
    // The link's address is not looked at: whichever link is activated in this banner asks for a
    // reload.
    connect(infoBanner_, &QZYVBannerNotificationWidget::linkActivated, this, [this] { Q_EMIT reloadRequested(); });
    warningBanner_ = new QZYVBannerNotificationWidget(this);
    warningBanner_->setObjectName(QStringLiteral("visualizerWarningBanner"));
    // Goes together with the plain message that showBanner passes as the last argument for the
    // stale caches warning.
    warningBanner_->setContextRememberingEnabled(true);
    warningBanner_->setSaveDuration(3);
    warningBanner_->hide();

    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    // Lets the content fill the scroll area and follow its size; scroll bars appear only when the
    // content's minimum size no longer fits.
    scroll->setWidgetResizable(true);
    auto* content = new QWidget(scroll);
    // Starts left to right, with the tool bar beside the pages; relayout turns this layout's
    // direction when the panel becomes tall.
    contentLayout_ = new QBoxLayout(QBoxLayout::LeftToRight, content);
    contentLayout_->setContentsMargins(0, 0, 0, 0);
    contentLayout_->addWidget(toolBar_, 0, Qt::AlignLeft | Qt::AlignTop);
    contentLayout_->addWidget(pages_, 1);
    scroll->setWidget(content);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // The banners sit outside the scroll area, so they stay in view when the content is scrolled.
    column->addWidget(warningBanner_);
    column->addWidget(infoBanner_);
    column->addWidget(scroll, 1);

    // Dragging a handle changes the size of the control splitter without resizing the panel, so
    // resizeEvent would not notice it. Relayout is run here to choose that splitter's orientation
    // again.
    connect(controlSplitter_, &QSplitter::splitterMoved, this, &TLVisualizerWidget::relayout);
    connect(graphicsSplitter_, &QSplitter::splitterMoved, this, &TLVisualizerWidget::relayout);
    // A splitter's saved state includes its orientation, so relayout has to run after this to suit
    // the panel's present shape.
    restoreViewState();
    backgroundMapOptionsAction_ = new TLToolsZYVOptionsAction(this, ZYVOptions::BackgroundMap);
    relayout();
}

// The caller owns the menu, and null stands for "nothing to offer".
std::unique_ptr<QMenu> TLVisualizerWidget::graphicsContextMenu() const
{
    QToolBar* displayToolBar = controller_->displayToolBar();
    // isHidden, unlike a negated isVisible, stays false when merely a parent is hidden, so the
    // menu depends on the tool bar's own state.
    if (!displayToolBar->isHidden())
        return nullptr;
    auto menu = std::make_unique<QMenu>(tr("Context Menu"));
    menu->setObjectName(QStringLiteral("VisualizerGraphicsContextMenu"));
    // The action belongs to the tool bar, not the menu, and outlives the menu when that is
    // destroyed.
    menu->addAction(displayToolBar->toggleViewAction());
    return menu;
}

// Puts the controller's record widget into a dock of the main window or, if there is no window or
// it returns no dock, into a hidden child of the panel. In the second case recordInfoDock_ and
// recordInfoAction_ stay null, and the other methods check the dock before using it.
void TLVisualizerWidget::setupRecordInfo(TLMainWindow* mainWindow)
{
    auto* holder = new QWidget;
    holder->setObjectName(QStringLiteral("VisualizerRecordInfo"));
    holder->setWindowTitle(tr("Record Information"));
    holder->setWindowIcon(QIcon(QStringLiteral(":/images/record_information.svg")));
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(controller_->recordInfoWidget());
    recordInfoDock_ = mainWindow ? mainWindow->addDockingWindow(holder, QStringLiteral("visual preview feature info"),
                                                                 ads::RightDockWidgetArea, false, TLMainWindow::NoDockMenu)
                                 : nullptr;
    if (!recordInfoDock_) {
        // Without a main window the record information stays with the panel, out of sight.
        holder->setParent(this);
        holder->hide();
        recordInfoHolder_ = holder;
        return;
    }
    recordInfoDock_->setWindowIcon(holder->windowIcon());
    // The dock starts out hidden; onVisualPreviewToggled brings it up together with the preview.
    mainWindow->setDockWidgetVisible(recordInfoDock_, false, false);
    recordInfoAction_ = new TLViewDockWidgetAction(recordInfoDock_, this, std::nullopt, false, false);
    recordInfoAction_->setIcon(QIcon(QStringLiteral(":/images/feature_information_view.svg")));
    recordInfoAction_->setShortcut(QKeySequence(tr("Ctrl+Alt+F")));
    recordInfoAction_->addShortcutToTooltip();
    toolBar_->addAction(recordInfoAction_);
    recordInfoDock_->setToggleViewAction(recordInfoAction_);
    // triggered, unlike toggled, is not emitted by setChecked, so marking the action from code
    // leaves the user's wish in recordInfoWanted_ untouched.
    connect(recordInfoAction_, &QAction::triggered, this, [this](bool checked) { recordInfoWanted_ = checked; });
    // Closed by the user (its close button): no longer wanted with the preview.
    recordInfoDock_->installEventFilter(this);
}

bool TLVisualizerWidget::eventFilter(QObject* watched, QEvent* event)
{
    // The event's type first: reading the guarded dock casts it, which a dock being destroyed is no longer.
    if (event->type() == QEvent::Close && watched == recordInfoDock_)
        recordInfoWanted_ = false;
    // The filter only takes note of the close; the event goes on, so the dock still closes.
    return QWidget::eventFilter(watched, event);
}

TLVisualizerWidget::~TLVisualizerWidget()
{
    // The splitters and toggles still exist here, because QWidget deletes its children only after
    // this body has run.
    saveViewState();
}

bool TLVisualizerWidget::triggerInspectionOnSelection()
{
    return TLSettingsMgr::getTriggerInspectionOnSelection();
}

// Only builds the text and changes nothing on screen. It does need messageLabel_, whose font goes
// into making the link image.
QString TLVisualizerWidget::messageText(Message message) const
{
    const bool inspect = triggerInspectionOnSelection();
    const QString learnMore = QStringLiteral("<a href='null' style='font-size:large;'>%1</a> %2")
                                  .arg(tr("Learn more"), QZYVGetExternalLinkImageHtml(messageLabel_->font(), QStringLiteral("null")));
    const QString heading = QStringLiteral("<h3>%1</h3>").arg(ui::core::makePrompt(tr("To view data")));
    // A template for one bullet line: arg returns a new string and leaves the template as it is,
    // so it can be filled several times.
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
    // Reached only by a value outside the enumeration, as each of its messages returns from the
    // switch.
    return QString();
}

// Brings the message page to the front, so isShowingData turns false, but leaves the toggles'
// enabled state alone; that changes in onDatasetsChanged.
void TLVisualizerWidget::showMessageView(Message message)
{
    messageLabel_->setText(messageText(message));
    messageLabel_->adjustSize();
    pages_->setCurrentWidget(messagePage_);
    currentMessage_ = message;
    updatingIcon_->setVisible(message == PreviewWhileRunningMessage);
}

// The two banners exclude each other: showing one hides the other first. The result is what
// showNotification reports, or false when the banner is suppressed.
bool TLVisualizerWidget::showBanner(Banner banner)
{
    // Read at each call, so a change takes effect with the next banner. It holds back the three
    // information banners; the stale caches warning is shown regardless.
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
        // The %1 in two of the texts is left unfilled on purpose and handed on with the "Load"
        // link. The updating text has no such mark and goes with an empty list of links.
        const QString text = banner == CachesUpdatingBanner
            ? tr("Caches are updating... More data may become available.")
            : (banner == DataAvailableBanner ? tr("Data available for preview.&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;%1")
                                             : tr("More data available for preview.&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;%1"));
        return infoBanner_->showNotification(text, banner == CachesUpdatingBanner ? QZYVBannerNotificationWidget::Links() : load);
    }
    case StaleOrIncompleteBanner: {
        infoBanner_->hide();
        const QString message = tr("Some caches are stale or incomplete.");
        const QString image = QZYVGetExternalLinkImageHtml(warningBanner_->font(), kVisualizerHelpLink);
        // All three values go into one arg call, which replaces in a single pass, so the literal
        // "%1" put in for %2 survives for the link: the result is the message, "%1", then the
        // image. Chained calls would have filled that inserted "%1" with the image and left %3
        // standing.
        return warningBanner_->showNotification(QStringLiteral("%1&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;%2 %3").arg(message, QStringLiteral("%1"), image),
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

// Selects at once if the controller accepts the dataset, else stores the id for onTableChanged.
// Only one id is kept, so a later request replaces one still waiting.
void TLVisualizerWidget::setFocusDataset(const QUuid& dataset)
{
    if (controller_->selectDataset(dataset)) {
        selectFirstFeatureFromTable();
        return;
    }
    selectFirstFeaturePending_ = true;
    pendingFocusDataset_ = dataset;
}

// The dock is raised only if it is not closed, so a selection does not reopen record information
// that has been put away.
void TLVisualizerWidget::selectFirstFeatureFromTable()
{
    controller_->selectFirstTableViewFeature();
    // The record information comes to the front of its area (the main window leaves it be when it shares
    // the data preview's area).
    if (recordInfoDock_ && mainWindow_ && !recordInfoDock_->isClosed())
        mainWindow_->setDockWidgetVisible(recordInfoDock_, true, true);
}

// Carries out the selection armed by onDatasetsChanged or setFocusDataset, once per arming.
void TLVisualizerWidget::onTableChanged()
{
    // Features already selected are respected unless a particular dataset was asked for. With two
    // features selected and no id waiting, this returns and the flag stays set; with an id
    // waiting, it goes on and replaces the selection.
    if (!selectFirstFeaturePending_ || (controller_->numSelectedFeatures() > 0 && pendingFocusDataset_.isNull()))
        return;
    // Cleared before anything is selected, so that a table change arising from the calls below
    // would stop at the check above instead of starting over.
    selectFirstFeaturePending_ = false;
    if (!pendingFocusDataset_.isNull()) {
        // Tried once: the id is forgotten whatever the controller answers.
        controller_->selectDataset(pendingFocusDataset_);
        pendingFocusDataset_ = QUuid();
    }
    selectFirstFeatureFromTable();
}

bool TLVisualizerWidget::isShowingData() const
{
    return pages_->currentWidget() == graphicsSplitter_;
}

namespace {

// These three keys are shared by saving, restoring and resetting, all within the group "GUI"; a
// key changed in one place only would lose the stored state.
const QString kVisualizerControlSplitterKey = QStringLiteral("VisualizerDisplayControllerSplitter");
const QString kVisualizerGraphicsSplitterKey = QStringLiteral("VisualizerGraphicsSplitter");
const QString kVisualizerViewTogglesKey = QStringLiteral("VisualizerViewToggles");
// The splitters' first sizes: 218 and 579, and 805 and 563, both horizontal.
const QByteArray kVisualizerDefaultControlSplitter = QByteArray::fromHex("000000ff0000000100000002000000da0000024301ffffffff010000000100");
const QByteArray kVisualizerDefaultGraphicsSplitter = QByteArray::fromHex("000000ff0000000100000002000003250000023301ffffffff010000000100");

} // namespace

// The settings object is owned here, and its destruction writes out what is still pending.
void TLVisualizerWidget::saveViewState()
{
    std::unique_ptr<QSettings> settings(ui::core::SettingsManager::getZYVSettings(nullptr));
    settings->beginGroup(QStringLiteral("GUI"));
    settings->setValue(kVisualizerControlSplitterKey, controlSplitter_->saveState());
    settings->setValue(kVisualizerGraphicsSplitterKey, graphicsSplitter_->saveState());
    QVariantList toggles;
    // Stores the user's choice, not the mark on the button: a graphics view hidden because there
    // was nothing to draw is still saved as wanted. The order must match the one in
    // restoreViewState, since the list holds bare booleans; a missing action counts as false.
    for (View view : {DisplayControlView, TableView, GraphicsView})
        toggles.append(viewActions_.value(view) && viewActions_.value(view)->lastToggled());
    settings->setValue(kVisualizerViewTogglesKey, toggles);
    settings->endGroup();
}

void TLVisualizerWidget::restoreViewState()
{
    std::unique_ptr<QSettings> settings(ui::core::SettingsManager::getZYVSettings(nullptr));
    settings->beginGroup(QStringLiteral("GUI"));
    controlSplitter_->restoreState(settings->value(kVisualizerControlSplitterKey, kVisualizerDefaultControlSplitter).toByteArray());
    graphicsSplitter_->restoreState(settings->value(kVisualizerGraphicsSplitterKey, kVisualizerDefaultGraphicsSplitter).toByteArray());
    // Without a stored list, the display control is off and the table and graphics views are on.
    const QVariantList toggles = settings->value(kVisualizerViewTogglesKey, QVariantList{false, true, true}).toList();
    settings->endGroup();
    // A list of another length cannot be matched to the views, so the toggles stay as they are;
    // the splitters have been restored by then.
    if (toggles.size() != 3)
        return;
    // Through the opposite state first, so that each view's handler runs whatever its mark showed.
    const View views[] = {DisplayControlView, TableView, GraphicsView};
    for (int i = 0; i < 3; ++i) {
        TLToggleViewAction* action = viewActions_.value(views[i]);
        if (!action)
            continue;
        const bool on = toggles.at(i).toBool();
        // For a stored true on an action already checked, setChecked(true) alone would emit
        // nothing; going to false and back makes the second call a real change. Both calls work on
        // disabled actions too, which matters at startup, when no data has enabled them yet.
        action->setChecked(!on);
        action->setChecked(on);
    }
}

void TLVisualizerWidget::resetViewState()
{
    {
        // The inner block destroys this settings object, and so writes the removals, before
        // restoreViewState opens its own and finds only defaults.
        std::unique_ptr<QSettings> settings(ui::core::SettingsManager::getZYVSettings(nullptr));
        settings->beginGroup(QStringLiteral("GUI"));
        settings->remove(kVisualizerControlSplitterKey);
        settings->remove(kVisualizerGraphicsSplitterKey);
        settings->remove(kVisualizerViewTogglesKey);
        settings->endGroup();
    }
    // Drops the requested dataset but not the pending flag, so an armed first selection still
    // happens, without a particular dataset.
    pendingFocusDataset_ = QUuid();
    recordInfoWanted_ = true;
    restoreViewState();
}

void TLVisualizerWidget::updateActions()
{
    inspectOnSelectionAction_->updateState();
}

// Uses the widgets without null checks, so setupUi may call it only once the layout, tool bar and
// splitters exist.
void TLVisualizerWidget::relayout()
{
    // At 800 wide the limit is 600: a height of 700 counts as tall, while exactly 600 is still
    // wide.
    const bool tall = height() > 0.75 * width();
    contentLayout_->setDirection(tall ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    toolBar_->setOrientation(tall ? Qt::Horizontal : Qt::Vertical);
    graphicsSplitter_->setOrientation(tall ? Qt::Vertical : Qt::Horizontal);
    // The display control and table are stacked only if their own splitter is tall as well. In a
    // tall panel, a splitter of 800 by 300 stays horizontal, as 300 is not above 600.
    controlSplitter_->setOrientation(tall && controlSplitter_->height() > 0.75 * controlSplitter_->width() ? Qt::Vertical
                                                                                                         : Qt::Horizontal);
}

void TLVisualizerWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    relayout();
}

// Reads recordInfoWanted_ without setting it, so switching the preview on shows the dock only if
// the user has not put it away. Banners are hidden even when there is no dock.
void TLVisualizerWidget::onVisualPreviewToggled(bool on)
{
    if (!on)
        hideBanner();
    if (!recordInfoDock_ || !mainWindow_)
        return;
    if (on && recordInfoWanted_)
        mainWindow_->setDockWidgetVisible(recordInfoDock_, true, true);
    else
        recordInfoDock_->toggleView(false);
}

void TLVisualizerWidget::onDatasetsChanged(bool hasData)
{
    // Arms the first selection for the next table change, or disarms it when the data goes. A
    // waiting pendingFocusDataset_ is kept, so a dataset requested before its data arrived is
    // still picked once data comes.
    selectFirstFeaturePending_ = hasData;
    pages_->setCurrentWidget(hasData ? static_cast<QWidget*>(graphicsSplitter_) : messagePage_);
    // Hides just the content: the dock around it keeps its place and its open or closed state.
    controller_->recordInfoWidget()->setVisible(hasData);
    // Disabling leaves the marks as they are, so the chosen views are unchanged when data returns.
    for (TLToggleViewAction* action : std::as_const(viewActions_))
        if (action)
            action->setEnabled(hasData);
    for (TLGraphicsViewDisplayModeAction* action : std::as_const(displayModeActions_))
        action->setEnabled(hasData);
}

void TLVisualizerWidget::dragEnterEvent(QDragEnterEvent* event)
{
    // Without this acceptance Qt delivers no drop. Anything but a list of URLs is turned away, as
    // is every drag while a modal dialog is open.
    if (!QApplication::activeModalWidget() && event->mimeData()->hasFormat(QStringLiteral("text/uri-list")))
        event->acceptProposedAction();
}

void TLVisualizerWidget::dropEvent(QDropEvent* event)
{
    // Honours a setAcceptDrops(false) made since construction; the URLs are passed on unfiltered,
    // so the receiver decides what it can open.
    if (acceptDrops())
        Q_EMIT mimeDataDropped(event->mimeData()->urls());
}

#include "moc_tlvisualizerwidget.cpp"
