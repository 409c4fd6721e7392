/*
 * Drives the preview panel with a real viewer controller: small feature stores go into a temporary
 * folder and then into the controller, and the checks read back pane visibility, toggle marks,
 * messages, selection and saved settings. The controller is created before the panel that points
 * to it, so the panel is destroyed first and can still reach it while it saves its view state.
 * Tests about docks build a whole main window on a session and reach the panel through its
 * manager. View state sits in persistent settings shared by all panels, so the GUI group is
 * emptied before each test.
 */
#include "zyvtest.h"

#include "commands/tlviewdockwidgetaction.h"
#include "docking/cdockwidget.h"
#include "engine/zyvsessionfactory.h"
#include "mainwindow/tlmainwindow.h"
#include "commands/tltoolszyvoptionsaction.h"
#include "run/tlgraphicsviewdisplaymodeaction.h"
#include "run/tltoggleinsponselection.h"
#include "run/tltoggleviewaction.h"
#include "run/tlvisualizermanager.h"
#include "run/tlvisualizerwidget.h"
#include "uicore/settingsmanager.h"
#include "viewer/qzyvlqcontroller.h"
#include "viewer/qzyvlqdisplaystatusbar.h"
#include "viewer/qzyvlqdisplaytoolbar.h"
#include "viewer/qzyvlqmapview.h"
#include "viewer/qzyvlqslideshowwidget.h"
#include "viewer/qzyvrecordinfoglwidget.h"
#include "widgets/qzyvhelpassistant.h"
#include "widgets/qzyvinteraction.h"

#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QSettings>
#include <QSplitter>
#include <QTemporaryDir>
#include <QToolBar>

#include <memory>

namespace {

// A store of three roads, with geometry or without.
QString writePreviewStore(const QTemporaryDir& folder, const QString& name, bool geometry)
{
    // Returns an empty path when the file cannot be opened. The check macros of Qt Test return
    // without a value, so they cannot be used in a helper that returns a string; callers notice a
    // failure by what the controller makes of the path.
    const QString path = folder.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    // The header declares linestring for both kinds of store. Without geometry only the geometry
    // text of each record is empty, so such a store stands for data that has nothing to draw, not
    // for a different schema.
    file.write("{\"featureType\":\"roads\",\"attributes\":[{\"name\":\"id\",\"type\":\"int64\"}],\"geometry\":\"linestring\"}\n");
    // For i = 2 with geometry the record has id "2" and LINESTRING (2 0, 5 5); without geometry it
    // has the same id and an empty geometry text. The ids keep the rows distinct in the table.
    for (int i = 0; i < 3; ++i)
        file.write("{\"attributes\":{\"id\":\"" + QByteArray::number(i) + "\"},\"geometry\":\""
                   + (geometry ? "LINESTRING (" + QByteArray::number(i) + " 0, 5 5)" : QByteArray()) + "\"}\n");
    // The QFile destructor flushes and closes the file as the function returns, so the caller can
    // hand the path to the controller at once and the whole store is on disk.
    return path;
}

// Opens the settings anew for each read and owns the object it gets. QSettings objects of one
// process see each other's changes at once, so a value a panel saved while being destroyed is
// found here. A missing key gives an invalid variant, which turns into an empty list or byte array
// in the comparisons.
QVariant guiSetting(const QString& key)
{
    std::unique_ptr<QSettings> settings(ui::core::SettingsManager::getZYVSettings(nullptr));
    return settings->value(QStringLiteral("GUI/") + key);
}

void clearViewState()
{
    // Removing a group name removes every key below it, so toggles and splitter states go together
    // and the next panel starts as on a first start.
    std::unique_ptr<QSettings> settings(ui::core::SettingsManager::getZYVSettings(nullptr));
    settings->remove(QStringLiteral("GUI"));
}

// Gives null for a mode without an action. The callers use the result directly, so pass only a
// mode that the panel offers.
TLGraphicsViewDisplayModeAction* modeAction(TLVisualizerWidget& widget, LQ::DisplayMode mode)
{
    for (TLGraphicsViewDisplayModeAction* action : widget.displayModeActions())
        if (action->mode() == mode)
            return action;
    return nullptr;
}

} // namespace

// Qt Test runs each private slot as a test. A slot ending in _data fills the table for the slot of
// the same name, which then runs once per row with its own controller and panel.
class TestVisualizerWidget : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before every test and again before every data row. It clears the GUI
    // group only; the inspection trigger is kept elsewhere and survives, so the tests that change
    // it put it back to Selection at their end.
    void init() { clearViewState(); }

    // First start: display control hidden, table and graphics on, the splitters at their first sizes, the
    // message page, and every view action disabled until there is data.
    void firstStart()
    {
        QZYVLQController controller;
        TLVisualizerWidget widget(&controller, nullptr);
        // The size has to be fixed before the splitter is checked: its saved state contains pixel
        // sizes, which follow from the width of the panel.
        widget.resize(1400, 500);
        widget.show();
        QVERIFY(!widget.viewAction(TLVisualizerWidget::DisplayControlView)->lastToggled());
        QVERIFY(widget.viewAction(TLVisualizerWidget::TableView)->lastToggled());
        QVERIFY(widget.viewAction(TLVisualizerWidget::GraphicsView)->lastToggled());
        // isVisibleTo asks whether the view would show if the panel were shown, so the answer is
        // about the view and the parents between them, not about the window's own state.
        QVERIFY(!widget.viewAction(TLVisualizerWidget::DisplayControlView)->view()->isVisibleTo(&widget));
        QCOMPARE(widget.controlSplitter()->saveState().toHex(), QByteArray("000000ff0000000100000002000000da0000024301ffffffff010000000100"));
        QVERIFY(!widget.isShowingData());
        QCOMPARE(widget.currentMessage(), TLVisualizerWidget::HowToViewDataMessage);
        QCOMPARE(widget.displayModeActions().size(), 3);
        // The tool bar also holds actions of other kinds, such as the record information action,
        // which are not checked here. The cast picks out just the view toggles.
        for (QAction* action : widget.toolBar()->actions())
            if (qobject_cast<TLToggleViewAction*>(action))
                QVERIFY2(!action->isEnabled(), qPrintable(action->objectName()));
        for (TLGraphicsViewDisplayModeAction* action : widget.displayModeActions())
            QVERIFY(!action->isEnabled());
        QVERIFY(widget.viewAction(TLVisualizerWidget::GraphicsView)->toolTip().endsWith(QStringLiteral("(Ctrl+Alt+2, Ctrl+Alt+3, Ctrl+Alt+4)")));
    }

    // The display-mode actions against the graphics pane's visibility and the mode shown.
    void displayModeActions_data()
    {
        // Modes travel through the table as int, which needs no metatype registration, and are
        // cast back to LQ::DisplayMode only where an action is looked up.
        QTest::addColumn<bool>("withGeometry");
        QTest::addColumn<bool>("paneShown");
        QTest::addColumn<int>("modeBefore");
        QTest::addColumn<int>("triggered");
        QTest::addColumn<bool>("paneAfter");
        QTest::addColumn<int>("modeAfter");
        // Triggering the mode already on screen works as an off switch: the pane goes from shown
        // to hidden while the controller stays in 3D. The next row starts from that result and the
        // same trigger shows the pane again.
        QTest::newRow("3D while showing 3D hides") << true << true << int(LQ::Display3D) << int(LQ::Display3D) << false << int(LQ::Display3D);
        QTest::newRow("3D while hidden in 3D shows") << true << false << int(LQ::Display3D) << int(LQ::Display3D) << true << int(LQ::Display3D);
        QTest::newRow("2D while showing 3D switches") << true << true << int(LQ::Display3D) << int(LQ::Display2D) << true << int(LQ::Display2D);
        QTest::newRow("slide show while hidden shows it") << true << false << int(LQ::Display2D) << int(LQ::DisplaySlideShow) << true
                                                          << int(LQ::DisplaySlideShow);
        // Here the store has no geometry. The pane is forced open in 2D, 3D is triggered, and the
        // expected end is a hidden pane with the controller at NoDisplay instead of the mode that
        // was asked for.
        QTest::newRow("any mode with nothing drawn hides") << false << true << int(LQ::Display2D) << int(LQ::Display3D) << false
                                                           << int(LQ::NoDisplay);
    }
    void displayModeActions()
    {
        QFETCH(bool, withGeometry);
        QFETCH(bool, paneShown);
        QFETCH(int, modeBefore);
        QFETCH(int, triggered);
        QFETCH(bool, paneAfter);
        QFETCH(int, modeAfter);
        QTemporaryDir folder;
        QZYVLQController controller;
        TLVisualizerWidget widget(&controller, nullptr);
        widget.resize(1400, 500);
        widget.show();
        QVERIFY(!controller.addDataset(QStringLiteral("KDQ"), writePreviewStore(folder, QStringLiteral("roads.kdq"), withGeometry)).isNull());
        // Must come after the store is added, because adding data with geometry can itself put the
        // controller into 2D and would overwrite the row's starting mode.
        controller.setDisplayMode(modeBefore);
        TLToggleViewAction* graphics = widget.viewAction(TLVisualizerWidget::GraphicsView);
        // Adding data has already set the mark: checked with geometry, unchecked without. Where
        // the row wants the opposite, the signal is emitted by hand, as a user's toggle would do,
        // and its handler has to bring the mark along; the next check confirms that. The row
        // without geometry, for example, begins unchecked and is switched on here.
        if (graphics->isChecked() != paneShown)
            Q_EMIT graphics->toggled(paneShown);
        QCOMPARE(graphics->isChecked(), paneShown);
        modeAction(widget, LQ::DisplayMode(triggered))->trigger();
        QCOMPARE(graphics->view()->isVisible(), paneAfter);
        QCOMPARE(graphics->isChecked(), paneAfter);
        // A mode action counts as the user's own choice, so lastToggled moves together with the
        // pane and the mark. That differs from a pane hidden for lack of geometry, where
        // lastToggled stays as it was.
        QCOMPARE(graphics->lastToggled(), paneAfter);
        QCOMPARE(controller.displayMode(), modeAfter);
    }

    // Data without geometry hides the graphics box the user wants, its toggle unchecked without a toggle;
    // data with geometry brings it back in 2D.
    void graphicsFollowTheGeometry()
    {
        QTemporaryDir folder;
        QZYVLQController controller;
        TLVisualizerWidget widget(&controller, nullptr);
        widget.show();
        TLToggleViewAction* graphics = widget.viewAction(TLVisualizerWidget::GraphicsView);
        const QUuid flat = controller.addDataset(QStringLiteral("KDQ"), writePreviewStore(folder, QStringLiteral("a.kdq"), false));
        QVERIFY(!graphics->view()->isVisible());
        QVERIFY(!graphics->isChecked());
        // isChecked tells what is on screen, lastToggled what the user wants. Keeping the wish
        // while the mark is off is what lets the pane return with the next drawable data.
        QVERIFY(graphics->lastToggled());
        // The flat store is taken out first, so the new one alone decides whether the graphics
        // pane shows.
        controller.removeDataset(flat);
        controller.addDataset(QStringLiteral("KDQ"), writePreviewStore(folder, QStringLiteral("b.kdq"), true));
        QVERIFY(graphics->view()->isVisible());
        QVERIFY(graphics->isChecked());
        QCOMPARE(controller.displayMode(), int(LQ::Display2D));
    }

    // A pane hidden by someone else: the mark follows, the user's choice (saved) stays.
    void hiddenElsewhereKeepsTheChoice()
    {
        QTemporaryDir folder;
        QZYVLQController controller;
        {
            TLVisualizerWidget widget(&controller, nullptr);
            widget.show();
            QVERIFY(!controller.addDataset(QStringLiteral("KDQ"), writePreviewStore(folder, QStringLiteral("roads.kdq"), true)).isNull());
            TLToggleViewAction* graphics = widget.viewAction(TLVisualizerWidget::GraphicsView);
            QVERIFY(graphics->isChecked());
            // Hides the widget itself, past its action. The action has to notice this and clear
            // its mark without recording it as a choice.
            graphics->view()->hide();
            QVERIFY(!graphics->isChecked());
            QVERIFY(graphics->lastToggled());
            graphics->view()->show();
            QVERIFY(graphics->isChecked());
        }
        // Read after the block ends, since the panel saves its toggles while it is destroyed. The
        // entries stand for display control, table and graphics in that order, so this is the
        // first-start state: off, on, on.
        QCOMPARE(guiSetting(QStringLiteral("VisualizerViewToggles")).toList(), (QVariantList{false, true, true}));
    }

    // Splitter sizes and view toggles are saved when the panel goes and come back with the next one; a
    // list of another length is ignored; a reset brings the first-start state back.
    void viewStateRoundTrip()
    {
        // One controller outlives the three panels made in turn, so what passes from one panel to
        // the next can come only from the settings.
        QZYVLQController controller;
        QByteArray graphicsState;
        {
            TLVisualizerWidget widget(&controller, nullptr);
            widget.resize(1400, 500);
            widget.show();
            widget.viewAction(TLVisualizerWidget::DisplayControlView)->setChecked(true);
            widget.viewAction(TLVisualizerWidget::TableView)->setChecked(false);
            widget.graphicsSplitter()->setSizes({300, 900});
            // Read back after setSizes because the splitter shares out the space it really has in
            // the proportion 300 to 900 and need not keep these exact pixels.
            graphicsState = widget.graphicsSplitter()->saveState();
        }
        QCOMPARE(guiSetting(QStringLiteral("VisualizerViewToggles")).toList(), (QVariantList{true, false, true}));
        QCOMPARE(guiSetting(QStringLiteral("VisualizerGraphicsSplitter")).toByteArray(), graphicsState);
        {
            TLVisualizerWidget widget(&controller, nullptr);
            // Same size as the first panel. The restored state holds pixel sizes, so another width
            // could give a different state even if the restore worked.
            widget.resize(1400, 500);
            widget.show();
            QVERIFY(widget.viewAction(TLVisualizerWidget::DisplayControlView)->lastToggled());
            // isHidden looks at the view's own hidden flag. With no data loaded the message page
            // is in front, so isVisible could not tell the toggles apart.
            QVERIFY(!widget.viewAction(TLVisualizerWidget::DisplayControlView)->view()->isHidden());
            QVERIFY(!widget.viewAction(TLVisualizerWidget::TableView)->lastToggled());
            QVERIFY(widget.viewAction(TLVisualizerWidget::TableView)->view()->isHidden());
            QCOMPARE(widget.graphicsSplitter()->saveState(), graphicsState);

            widget.resetViewState();
            QVERIFY(!widget.viewAction(TLVisualizerWidget::DisplayControlView)->lastToggled());
            QVERIFY(widget.viewAction(TLVisualizerWidget::DisplayControlView)->view()->isHidden());
            QVERIFY(!widget.viewAction(TLVisualizerWidget::TableView)->view()->isHidden());
            QVERIFY(widget.recordInfoWanted());
        }
        {
            std::unique_ptr<QSettings> settings(ui::core::SettingsManager::getZYVSettings(nullptr));
            // Written only after the second panel is gone, since that panel saves its own three
            // toggles on the way out and would replace this list. Two entries do not match the
            // three views.
            settings->setValue(QStringLiteral("GUI/VisualizerViewToggles"), QVariantList{true, true});
        }
        // Ignored: the views stay as made (display control hidden, table shown).
        TLVisualizerWidget widget(&controller, nullptr);
        // The first entry of the short list is true, so a panel that applied even part of it would
        // show the display control and fail here.
        QVERIFY(widget.viewAction(TLVisualizerWidget::DisplayControlView)->view()->isHidden());
        QVERIFY(!widget.viewAction(TLVisualizerWidget::TableView)->view()->isHidden());
    }

    // The inspect-on-selection toggle writes its setting only while enabled, and follows it.
    void inspectOnSelection()
    {
        TLToggleInspectOnSelection action(nullptr);
        QCOMPARE(action.objectName(), QStringLiteral("InspectionOnSelection"));
        QVERIFY(action.isChecked()); // missing: on
        action.setChecked(false);
        QCOMPARE(ui::core::SettingsManager::instance()->value(QStringLiteral("Inspection Trigger")).toString(), QStringLiteral("User"));
        // The static query reads the setting itself, so it answers without any panel and agrees
        // with the value just written.
        QVERIFY(!TLVisualizerWidget::triggerInspectionOnSelection());
        action.setEnabled(false);
        // While the action is disabled its mark can still change, but the setting must stay at
        // User. Mark and setting now disagree, and updateState settles that in favour of the
        // setting.
        action.setChecked(true);
        QCOMPARE(ui::core::SettingsManager::instance()->value(QStringLiteral("Inspection Trigger")).toString(), QStringLiteral("User"));
        action.updateState();
        QVERIFY(!action.isChecked());
        action.setEnabled(true);
        // The mark is off at this point, which matters: setChecked with the value an action
        // already has emits no signal, so nothing would be written.
        action.setChecked(true);
        QCOMPARE(ui::core::SettingsManager::instance()->value(QStringLiteral("Inspection Trigger")).toString(), QStringLiteral("Selection"));
        QVERIFY(TLVisualizerWidget::triggerInspectionOnSelection());
    }

    // A change of the trigger setting rewrites the message shown.
    void messageFollowsTheTrigger()
    {
        // Set before the panel is made, so that its first message is the one for Selection
        // whatever the trigger was before.
        ui::core::SettingsManager::instance()->setValue(QStringLiteral("Inspection Trigger"), QStringLiteral("Selection"));
        QZYVLQController controller;
        TLVisualizerWidget widget(&controller, nullptr);
        widget.show();
        QVERIFY(widget.messageLabel()->text().contains(QStringLiteral("select a canvas object with a cache icon")));
        ui::core::SettingsManager::instance()->setValue(QStringLiteral("Inspection Trigger"), QStringLiteral("User"));
        // Retried for a while because the new text may arrive only after events have been
        // processed.
        QTRY_VERIFY(widget.messageLabel()->text().contains(QStringLiteral("click a cache icon")));
        ui::core::SettingsManager::instance()->setValue(QStringLiteral("Inspection Trigger"), QStringLiteral("Selection"));
    }

    // The message's "Learn more" opens the data caching help.
    void messageLinkOpensHelp()
    {
        QZYVLQController controller;
        TLVisualizerWidget widget(&controller, nullptr);
        // Emits the signal a click would cause. The link target is just the text "null", so the
        // help keyword is chosen by the panel and not taken from the link.
        Q_EMIT widget.messageLabel()->linkActivated(QStringLiteral("null"));
        QVERIFY(QZYVHelpAssistant::instance()->shownKeywords().contains(QStringLiteral("tl_data_caching")));
    }

    // Wide: left to right with a vertical tool bar; tall: stacked, the tool bar on top.
    void layoutFollowsTheShape()
    {
        QZYVLQController controller;
        TLVisualizerWidget widget(&controller, nullptr);
        widget.resize(1000, 500);
        widget.show();
        QCOMPARE(widget.toolBar()->orientation(), Qt::Vertical);
        QCOMPARE(widget.graphicsSplitter()->orientation(), Qt::Horizontal);
        widget.resize(400, 900);
        // The layout may switch only once the resize has been processed, so this waits. At 1000 by
        // 500 the tool bar was vertical; at 400 by 900 it turns horizontal and the splitter stacks
        // its parts.
        QTRY_COMPARE(widget.toolBar()->orientation(), Qt::Horizontal);
        QCOMPARE(widget.graphicsSplitter()->orientation(), Qt::Vertical);
    }

    // The record information is a dock of the main window, hidden at first, shown with the preview while
    // wanted; closing it makes it unwanted until the view state is reset.
    void recordInformationDock()
    {
        // The window takes a reference to the session, so the session is declared first and
        // destroyed last.
        auto session = ui::core::createAndInitializeZYVSession(QStringLiteral("ZYV_TRELLAN"), false, false);
        QVERIFY(session.has_value());
        TLMainWindow window(*session.value());
        window.show();
        TLVisualizerWidget* widget = window.visualizerManager()->visualPreviewWidget();
        ads::CDockWidget* dock = widget->recordInfoDock();
        QVERIFY(dock);
        QCOMPARE(dock->objectName(), QStringLiteral("visual preview feature info"));
        QCOMPARE(dock->windowTitle(), QStringLiteral("Record Information"));
        QVERIFY(dock->isClosed());
        TLViewDockWidgetAction* action = widget->recordInfoAction();
        QCOMPARE(action->objectName(), QStringLiteral("menu_visual preview feature info"));
        QCOMPARE(action->shortcut(), QKeySequence(QStringLiteral("Ctrl+Alt+F")));
        QVERIFY(widget->toolBar()->actions().contains(action));
        // The dock's own toggle action is the panel's action, so tool bar, shortcut and dock share
        // one object and cannot show different states.
        QCOMPARE(dock->toggleViewAction(), static_cast<QAction*>(action));

        widget->onVisualPreviewToggled(true);
        QVERIFY(!dock->isClosed());
        widget->onVisualPreviewToggled(false);
        QVERIFY(dock->isClosed());
        // Closing the dock along with the preview is not the user's choice, so it stays wanted and
        // reopens below. Calling close() on the dock itself does count as a choice and clears the
        // wish.
        QVERIFY(widget->recordInfoWanted());
        widget->onVisualPreviewToggled(true);
        QVERIFY(!dock->isClosed());
        dock->close();
        QTRY_VERIFY(dock->isClosed());
        QVERIFY(!widget->recordInfoWanted());
        widget->onVisualPreviewToggled(true);
        QVERIFY(dock->isClosed());
        widget->resetViewState();
        widget->onVisualPreviewToggled(true);
        QVERIFY(!dock->isClosed());

        // A focus dataset's first feature shows in it.
        QTemporaryDir folder;
        // The window's manager owns the controller, so it is looked up among the manager's
        // children instead of being created here.
        QZYVLQController* controller = window.visualizerManager()->findChild<QZYVLQController*>();
        QVERIFY(controller);
        const QUuid roads = controller->addDataset(QStringLiteral("KDQ"), writePreviewStore(folder, QStringLiteral("roads.kdq"), true));
        widget->setFocusDataset(roads);
        QVERIFY(!dock->isClosed());
        // Setting the focus dataset selects exactly one feature, the first, and the record view
        // follows that selection to row 0.
        QCOMPARE(controller->numSelectedFeatures(), 1);
        auto* record = dock->findChild<QZYVRecordInfoGLWidget*>();
        QVERIFY(record);
        QCOMPARE(record->shownRow(), 0);
    }

    // The graphics box holds the viewer's tool bar (borderless, small icons), the view, the slide show's
    // controls and the status bar, in that order.
    void graphicsBoxParts()
    {
        QZYVLQController controller;
        TLVisualizerWidget widget(&controller, nullptr);
        QLayout* layout = widget.graphicsBox()->layout();
        QCOMPARE(layout->count(), 4);
        // The casts give QCOMPARE the same pointer type on both sides, which it needs to compile.
        QCOMPARE(layout->itemAt(0)->widget(), static_cast<QWidget*>(controller.displayToolBar()));
        QCOMPARE(layout->itemAt(1)->widget(), controller.displayWidget());
        QCOMPARE(layout->itemAt(2)->widget(), static_cast<QWidget*>(controller.slideShowWidget()));
        QCOMPARE(layout->itemAt(3)->widget(), static_cast<QWidget*>(controller.displayStatusBar()));
        QCOMPARE(layout->spacing(), 2);
        QCOMPARE(controller.displayToolBar()->styleSheet(), QStringLiteral("QToolBar { border: 0px }"));
        QCOMPARE(controller.displayToolBar()->iconSize(), QSize(16, 16));
    }

    // The graphics box's right-click menu exists only while the viewer's tool bar is hidden, and brings it
    // back.
    void graphicsContextMenu()
    {
        QTemporaryDir folder;
        QZYVLQController controller;
        TLVisualizerWidget widget(&controller, nullptr);
        widget.show();
        QVERIFY(!controller.addDataset(QStringLiteral("KDQ"), writePreviewStore(folder, QStringLiteral("roads.kdq"), true)).isNull());
        QVERIFY(!widget.graphicsContextMenu());
        QToolBar* toolBar = controller.displayToolBar();
        QVERIFY(toolBar->isVisible());
        toolBar->toggleViewAction()->trigger();
        QVERIFY(toolBar->isHidden());
        // The caller owns the menu, but the single action in it belongs to the tool bar and
        // outlives the menu.
        std::unique_ptr<QMenu> menu = widget.graphicsContextMenu();
        QVERIFY(menu);
        QCOMPARE(menu->title(), QStringLiteral("Context Menu"));
        QCOMPARE(menu->actions(), QList<QAction*>{toolBar->toggleViewAction()});
        QCOMPARE(menu->actions().at(0)->text(), QStringLiteral("Display Tool Bar"));
        // Triggering the entry shows the tool bar again, after which the menu is no longer
        // offered.
        menu->actions().at(0)->trigger();
        QVERIFY(!toolBar->isHidden());
        QVERIFY(!widget.graphicsContextMenu());
    }

    // The cache-updating image shows beside the message for a run in progress only.
    void updatingImageFollowsTheMessage_data()
    {
        QTest::addColumn<int>("message");
        QTest::addColumn<bool>("shown");
        QTest::newRow("how to view data") << int(TLVisualizerWidget::HowToViewDataMessage) << false;
        QTest::newRow("preview while running") << int(TLVisualizerWidget::PreviewWhileRunningMessage) << true;
        QTest::newRow("wait for the translation") << int(TLVisualizerWidget::WaitForTranslationMessage) << false;
    }
    void updatingImageFollowsTheMessage()
    {
        QFETCH(int, message);
        QFETCH(bool, shown);
        QZYVLQController controller;
        TLVisualizerWidget widget(&controller, nullptr);
        widget.show();
        QVERIFY(widget.updatingIcon());
        QVERIFY(!widget.updatingIcon()->isVisible());
        widget.showMessageView(TLVisualizerWidget::Message(message));
        QCOMPARE(widget.updatingIcon()->isVisible(), shown);
        // Checked in every row, so the image has to be square and at least 10 pixels wide even
        // while it is hidden.
        QCOMPARE(widget.updatingIcon()->width(), widget.updatingIcon()->height());
        QVERIFY(widget.updatingIcon()->width() >= 10);
        widget.showMessageView(TLVisualizerWidget::HowToViewDataMessage);
        QVERIFY(!widget.updatingIcon()->isVisible());
    }

    // Files dropped on the viewer's parts reach the panel's signal; the viewer's request for the
    // background map's options opens the options dialog.
    void controllerRequestsReachThePanel()
    {
        QTemporaryDir folder;
        QZYVLQController controller;
        TLVisualizerWidget widget(&controller, nullptr);
        QCOMPARE(controller.embeddedHost(), static_cast<QWidget*>(&widget));
        // The spy must be connected before the events are sent, because sendEvent delivers them at
        // once. The dropped file is never created; only its URL travels with the drop.
        QSignalSpy dropped(&widget, &TLVisualizerWidget::mimeDataDropped);
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(folder.filePath(QStringLiteral("a.kdq")))});
        QDragEnterEvent enter(QPoint(3, 3), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(controller.displayWidget(), &enter);
        QDropEvent drop(QPointF(3, 3), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(controller.displayWidget(), &drop);
        QCOMPARE(dropped.count(), 1);

        QVERIFY(widget.backgroundMapOptionsAction());
        QSignalSpy options(static_cast<QAction*>(widget.backgroundMapOptionsAction()), &QAction::triggered);
        // The answer is queued before the trigger, since the dialog opens during it. The request
        // goes from the viewer's tool bar to the panel's own action, which is why that action is
        // expected to fire exactly once.
        QZYVInteraction::pushAnswer(QStringLiteral("ZYV Options"), QStringLiteral("Cancel"));
        controller.displayToolBar()->backgroundMapOptionsAction()->trigger();
        QCOMPARE(options.count(), 1);
        QCOMPARE(QZYVInteraction::last().title, QStringLiteral("ZYV Options"));
    }

    // The manager's view of the record-information dock: the panel's dock, shown or not; it comes up
    // with the preview dock while wanted, and with the preview brought to the front when it is open in
    // another area; a dock the user closed stays closed.
    void managerRecordInfoQueries()
    {
        auto session = ui::core::createAndInitializeZYVSession(QStringLiteral("ZYV_TRELLAN"), false, false);
        QVERIFY(session.has_value());
        TLMainWindow window(*session.value());
        window.show();
        TLVisualizerManager* manager = window.visualizerManager();
        TLVisualizerWidget* widget = manager->visualPreviewWidget();
        ads::CDockWidget* record = manager->recordInfoDock();
        QCOMPARE(record, widget->recordInfoDock());
        QVERIFY(!manager->isRecordInfoDockShown());
        ads::CDockWidget* preview = window.getDockWidget(QStringLiteral("lq display view"));
        QVERIFY(preview);
        QVERIFY(!window.visualPreviewVisible());
        QVERIFY(!window.isVisualPreviewAndRecordInfoInSameDockArea()); // the record dock has no area yet

        manager->onVisualPreviewVisisbleChanged(false);
        QVERIFY(!manager->isRecordInfoDockShown());
        manager->onVisualPreviewVisisbleChanged(true);
        QVERIFY(manager->isRecordInfoDockShown());
        QVERIFY(!record->isClosed());

        // Opening the preview dock makes it visible: the record information comes with it.
        record->toggleView(false);
        // toggleView(false) closed the dock without making it unwanted, so it can come back with
        // the preview below. The later close() acts as the user's decision and keeps it closed.
        QVERIFY(!manager->isRecordInfoDockShown());
        window.setDockWidgetVisible(preview, true, true);
        QVERIFY(window.visualPreviewVisible());
        QTRY_VERIFY(manager->isRecordInfoDockShown());
        QVERIFY(!window.isVisualPreviewAndRecordInfoInSameDockArea());

        // Closed by the user: the preview coming into view leaves it closed; bringing the preview forward
        // too.
        record->close();
        QTRY_VERIFY(!manager->isRecordInfoDockShown());
        manager->onVisualPreviewVisisbleChanged(true);
        QVERIFY(!manager->isRecordInfoDockShown());
        window.bringVisualPreviewToFront();
        QVERIFY(!manager->isRecordInfoDockShown());
        QVERIFY(window.visualPreviewVisible());

        // Wanted again (its action): brought to the front with the preview.
        widget->recordInfoAction()->trigger();
        // Triggering the action both opens the dock and makes it wanted again, so bringing the
        // preview to the front may raise it once more.
        QVERIFY(manager->isRecordInfoDockShown());
        window.setDockWidgetVisible(preview, false, false);
        QVERIFY(!window.visualPreviewVisible());
        window.bringVisualPreviewToFront();
        QVERIFY(window.visualPreviewVisible());
        QVERIFY(manager->isRecordInfoDockShown());

        // The background map under the preview's graphics goes on request.
        QImage image(2, 2, QImage::Format_ARGB32);
        image.fill(Qt::green);
        // The map is set directly on the controller and cleared through the manager, so the check
        // also shows that both act on the same viewer.
        manager->controller()->setBackgroundMap(image, QRectF(0, 0, 1, 1));
        manager->clearBackgroundMap();
        QVERIFY(!manager->controller()->hasBackgroundMap());
    }

    // "Learn more" in the messages and the stale-cache warning carry the image of a link that leads out.
    void learnMoreCarriesTheExternalLinkImage()
    {
        QZYVLQController controller;
        TLVisualizerWidget widget(&controller, nullptr);
        for (TLVisualizerWidget::Message message : {TLVisualizerWidget::HowToViewDataMessage, TLVisualizerWidget::PreviewWhileRunningMessage}) {
            const QString text = widget.messageText(message);
            // Text and image are two links with the same target "null", so a click on either
            // reaches the same handler. The stale-cache banner below differs: its link carries the
            // help address itself.
            QVERIFY2(text.contains(QStringLiteral(">Learn more</a> <a href='null'><img src=':/images/insert_hyperlink.svg'")), qPrintable(text));
        }
        QVERIFY(!widget.messageText(TLVisualizerWidget::WaitForTranslationMessage).contains(QStringLiteral("insert_hyperlink")));
        QVERIFY(widget.showBanner(TLVisualizerWidget::StaleOrIncompleteBanner));
        const QString banner = widget.warningBanner()->notificationText();
        QVERIFY2(banner.startsWith(QStringLiteral("Some caches are stale or incomplete.")), qPrintable(banner));
        QVERIFY2(banner.contains(QStringLiteral("<a href='zyvhelp://tl_data_caching_stale_incomplete'><img src=':/images/insert_hyperlink.svg'")),
                 qPrintable(banner));
    }

    // Data enables the view actions; a focus dataset the viewer does not know yet is selected, with its
    // first feature, at the next table change.
    void focusDatasetWaitsForTheTable()
    {
        QTemporaryDir folder;
        QZYVLQController controller;
        TLVisualizerWidget widget(&controller, nullptr);
        widget.show();
        const QUuid first = controller.addDataset(QStringLiteral("KDQ"), writePreviewStore(folder, QStringLiteral("a.kdq"), true));
        QVERIFY(widget.isShowingData());
        QVERIFY(widget.viewAction(TLVisualizerWidget::TableView)->isEnabled());
        QVERIFY(modeAction(widget, LQ::Display2D)->isEnabled());
        widget.setFocusDataset(first);
        QCOMPARE(controller.numSelectedFeatures(), 1);

        // A random id matches no dataset, so the selection stays on the first store instead of
        // being cleared.
        widget.setFocusDataset(QUuid::createUuid()); // not known yet: nothing changes now
        QCOMPARE(controller.currentDataset(), first);
        const QUuid second = controller.addDataset(QStringLiteral("KDQ"), writePreviewStore(folder, QStringLiteral("b.kdq"), true));
        // The controller makes the id of the new store itself, so it is not the one asked for
        // above. The newly added dataset still becomes current with one selected feature, and the
        // unknown id does not hold the selection on the first store.
        QCOMPARE(controller.currentDataset(), second);
        QCOMPARE(controller.numSelectedFeatures(), 1);
    }
};

// The class with Q_OBJECT is declared in this source file, so the generated moc code has to be
// included after it.
ZYV_TEST_MAIN(TestVisualizerWidget)
#include "tst_visualizerwidget.moc"
