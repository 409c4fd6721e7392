#include "zyvtest.h"
#include "zyvtestcatalogue.h"
#include "zyvtesttransformer.h"

#include "editorfixture.h"
#include "mainwindowfixture.h"

#include "canvas/tlcanvas.h"
#include "canvas/tledithistoryview.h"
#include "commands/tlviewdockwidgetaction.h"
#include "compare/tldiffmanager.h"
#include "docking/cdockareawidget.h"
#include "document/documentcontroller.h"
#include "editors/tlnodedetailsdlg.h"
#include "editors/tlschemapreviewdlg.h"
#include "uicore/loglevel.h"
#include "editors/tltransformerdetailsitem.h"
#include "prompter/qzyvparameter.h"
#include "prompter/qzyvqueryview.h"
#include "widgets/qzyvinteraction.h"
#include "wsmodel/tlsuperdocoperationstack.h"
#include "docking/cdockmanager.h"
#include "docking/cdockwidget.h"
#include "mainwindow/tllogview.h"
#include "mainwindow/tlmainview.h"
#include "navigator/tlnavigatorview.h"
#include "navigator/tlsuperdocview.h"
#include "widgets/qzyvaction.h"
#include "widgets/qzyvmnemonic.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tltransformernode.h"

#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QSet>
#include <QStackedWidget>
#include <QSystemTrayIcon>
#include <QUrl>

namespace {

// The entries of the Window Layout menu between its first two separators.
QStringList dockToggleNames(QMenu* menu)
{
    QStringList names;
    int separators = 0;
    for (QAction* action : menu->actions()) {
        if (action->isSeparator()) {
            if (++separators == 2)
                break;
            continue;
        }
        if (separators == 1)
            names.append(action->objectName());
    }
    return names;
}

// The toggles of the docks every window makes, in the order it makes them.
QStringList builtInDockToggles()
{
    QStringList toggles;
    for (const char* name : {"undo view", "navigator", "transformer gallery", "parameter editor",
                             "feature type connections", "attribute connections", "lq display view", "schema preview",
                             "translation log", "feature inspector", "overview"})
        toggles << QStringLiteral("menu_") + QString::fromLatin1(name);
    return toggles;
}

QLabel* panel(const QString& title)
{
    auto* label = new QLabel(title);
    label->setWindowTitle(title);
    return label;
}

// A left "navigator" dock with its Build menu entry, as the window makes it.
// The window's own Navigator dock, made with the window.
ads::CDockWidget* navigatorDock(TLMainWindow& w)
{
    return w.getDockWidget(QStringLiteral("navigator"));
}

// The Build menu's entry that shows the Navigator.
QAction* showNavigatorEntry(TLMainWindow& w)
{
    for (QAction* action : w.buildMenu()->actions()) {
        if (action->objectName() == QStringLiteral("menu_show_menu_navigator"))
            return action;
    }
    return nullptr;
}

} // namespace

class TestTLMainWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void newWindowHasMenusAndLogDock();
    void docksAreRegisteredWithTogglesAndShowEntries();
    void everyDockOfTheWindow_data();
    void everyDockOfTheWindow();
    void showEntryBringsDockToFront();
    void editHistoryFollowsTheSuperDocumentInView();
    void removedDockComesBackAtItsSide();
    void hideDockWidgetsKeepsChatAndFloating();
    void menusRefreshTheirCommands();
    void logLinkParsing_data();
    void logLinkParsing();
    void logLinkActivatesDocument();
    void droppedFilesAreLocalOnly();
    void mainViewStacksCustomView();
    void compareModeEndsWhileTheWindowIsWhole();
    void trayNoticeBringsTheWindowForward();
    void readOnlyToggleSettlesAndLocksTheParameterEditor();
    void datasetRequestBringsTheLogForward();
};

void TestTLMainWindow::newWindowHasMenusAndLogDock()
{
    MainWindowFixture f;
    QVERIFY(f.ok());
    TLMainWindow& w = *f.window;
    QCOMPARE(w.menuBar()->objectName(), QStringLiteral("TrellanMenuBar"));
    QStringList titles;
    for (QAction* action : w.menuBar()->actions())
        titles.append(action->text());
    QCOMPARE(titles,
             (QStringList{QStringLiteral("&File"), QStringLiteral("&Edit"), QStringLiteral("&View"),
                          QStringLiteral("&Build"), QStringLiteral("&Run"), QStringLiteral("&Organize"),
                          QStringLiteral("&Deploy"), QStringLiteral("&Utilities"), QStringLiteral("&Help"),
                          QStringLiteral("E&xit ZYV Trellan")}));

    // The central view sits in the dock manager's "Canvas" dock.
    QVERIFY(w.dockManager()->centralWidget());
    QCOMPARE(w.dockManager()->centralWidget()->objectName(), QStringLiteral("Canvas"));
    QCOMPARE(w.dockManager()->centralWidget()->widget(), static_cast<QWidget*>(w.mainView()));
    QCOMPARE(w.superView(), w.mainView()->superDocView());

    // The log is a bottom dock, closed until asked for, with its toggle and its Run menu entry.
    ads::CDockWidget* log = w.getDockWidget(QStringLiteral("translation log"));
    QVERIFY(log);
    QVERIFY(log->isClosed());
    QCOMPARE(log->widget(), static_cast<QWidget*>(w.getLogDialog()));
    QCOMPARE(w.dockArea(QStringLiteral("translation log")), ads::BottomDockWidgetArea);
    QCOMPARE(dockToggleNames(w.windowLayoutMenu()), builtInDockToggles());

    // The Navigator is a left dock, open, holding the navigator panel.
    ads::CDockWidget* nav = navigatorDock(w);
    QVERIFY(nav);
    QVERIFY(qobject_cast<TLNavigatorView*>(nav->widget()));
    QCOMPARE(w.dockArea(QStringLiteral("navigator")), ads::LeftDockWidgetArea);
    QVERIFY(!nav->isClosed());
    QCOMPARE(log->toggleViewAction()->objectName(), QStringLiteral("menu_translation log"));
    QAction* show = nullptr;
    for (QAction* action : w.runMenu()->actions()) {
        if (action->objectName() == QStringLiteral("menu_show_menu_translation log"))
            show = action;
    }
    QVERIFY(show);
    QVERIFY(!show->isCheckable());
    QCOMPARE(QString(show->text()).remove(QLatin1Char('&')), QStringLiteral("Show Translation Log"));

    w.showLogWindow(true);
    QVERIFY(!log->isClosed());
    QVERIFY(log->toggleViewAction()->isChecked());
    w.showLogWindow(false);
    QVERIFY(log->isClosed());
    QVERIFY(!w.getDockWidget(QStringLiteral("no such dock")));
}

void TestTLMainWindow::everyDockOfTheWindow_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("area");
    QTest::addColumn<QString>("showMenu"); // the menu holding its "Show ..." entry, empty for none
    QTest::addColumn<bool>("open");

    QTest::newRow("edit history") << "undo view" << int(ads::BottomDockWidgetArea) << "" << false;
    QTest::newRow("navigator") << "navigator" << int(ads::LeftDockWidgetArea) << "&Build" << true;
    QTest::newRow("gallery") << "transformer gallery" << int(ads::LeftDockWidgetArea) << "&Build" << true;
    QTest::newRow("parameter editor") << "parameter editor" << int(ads::RightDockWidgetArea) << "&Build" << false;
    QTest::newRow("feature type connections") << "feature type connections" << int(ads::BottomDockWidgetArea)
                                              << "&Build" << false;
    QTest::newRow("attribute connections") << "attribute connections" << int(ads::BottomDockWidgetArea) << "&Build"
                                           << false;
    QTest::newRow("data preview") << "lq display view" << int(ads::BottomDockWidgetArea) << "&Run" << false;
    QTest::newRow("record information") << "visual preview feature info" << int(ads::RightDockWidgetArea) << "" << false;
    QTest::newRow("schema preview") << "schema preview" << int(ads::RightDockWidgetArea) << "&Run" << false;
    QTest::newRow("log") << "translation log" << int(ads::BottomDockWidgetArea) << "&Run" << false;
    QTest::newRow("feature inspector") << "feature inspector" << int(ads::RightDockWidgetArea) << "&Run" << false;
    QTest::newRow("overview") << "overview" << int(ads::BottomDockWidgetArea) << "" << false;
}

void TestTLMainWindow::everyDockOfTheWindow()
{
    QFETCH(QString, name);
    QFETCH(int, area);
    QFETCH(QString, showMenu);
    QFETCH(bool, open);
    MainWindowFixture f;
    QVERIFY(f.ok());
    TLMainWindow& w = *f.window;
    ads::CDockWidget* dock = w.getDockWidget(name);
    QVERIFY(dock);
    QCOMPARE(int(w.dockArea(name)), area);
    QCOMPARE(!dock->isClosed(), open);
    QCOMPARE(dock->toggleViewAction()->objectName(), QStringLiteral("menu_") + name);
    QCOMPARE(dock->toggleViewAction()->isChecked(), open);

    // The toggle opens and closes the dock.
    dock->toggleViewAction()->trigger();
    QCOMPARE(dock->isClosed(), open);
    dock->toggleViewAction()->trigger();
    QCOMPARE(dock->isClosed(), !open);

    QString foundIn;
    for (QMenu* menu : {w.buildMenu(), w.runMenu(), w.helpMenu()}) {
        for (QAction* action : menu->actions()) {
            if (action->objectName() == QStringLiteral("menu_show_menu_") + name)
                foundIn = menu->title();
        }
    }
    QCOMPARE(foundIn, showMenu);

    // Every dock holds its own panel: none is a labelled stand-in any more.
    QVERIFY(!qobject_cast<QLabel*>(dock->widget()));
    if (name == QLatin1String("schema preview")) {
        QVERIFY(w.schemaPreviewPanel());
        QCOMPARE(dock->widget(), static_cast<QWidget*>(w.schemaPreviewPanel()));
        QCOMPARE(w.schemaPreviewPanel()->windowTitle(), QStringLiteral("Schema Preview"));
    }
    if (name == QLatin1String("parameter editor")) {
        QVERIFY(w.nodeDetailsDlg());
        QCOMPARE(dock->widget(), static_cast<QWidget*>(w.nodeDetailsDlg()));
        QCOMPARE(w.nodeDetailsDlg()->windowTitle(), QStringLiteral("Parameter Editor"));
    }
}

void TestTLMainWindow::docksAreRegisteredWithTogglesAndShowEntries()
{
    MainWindowFixture f;
    QVERIFY(f.ok());
    TLMainWindow& w = *f.window;
    const int helpBefore = int(w.helpMenu()->actions().size());
    const qsizetype builtIn = w.dockWidgets().size();
    QAction* firstHelp = helpBefore ? w.helpMenu()->actions().first() : nullptr;

    ads::CDockWidget* nav = navigatorDock(w);
    ads::CDockWidget* notes = w.addDockingWindow(panel(QStringLiteral("Notes")), QStringLiteral("notes"),
                                                 ads::NoDockWidgetArea, true, TLMainWindow::NoDockMenu);
    ads::CDockWidget* chat = w.addDockingWindow(panel(QStringLiteral("AI Assist")), QStringLiteral("ai chat"),
                                                ads::RightDockWidgetArea, true, TLMainWindow::HelpDockMenu);
    ads::CDockWidget* quiet = w.addDockingWindow(panel(QStringLiteral("Quiet")), QStringLiteral("quiet"),
                                                 ads::BottomDockWidgetArea, false, TLMainWindow::RunDockMenu);

    // Registered in creation order (the navigator right after the edit history; the data preview's
    // record information, made with the panel, comes before both), found by name, sides remembered; no
    // side bit floats.
    QCOMPARE(w.dockWidgets().at(w.dockWidgets().indexOf(w.getDockWidget(QStringLiteral("undo view"))) + 1), nav);
    QCOMPARE(w.dockWidgets().mid(builtIn), (QList<ads::CDockWidget*>{notes, chat, quiet}));
    QCOMPARE(w.getDockWidget(QStringLiteral("notes")), notes);
    QCOMPARE(nav->dockWidgetArea(), ads::LeftDockWidgetArea);
    QVERIFY(notes->dockAreaWidget() && notes->dockAreaWidget()->isFloating());
    QCOMPARE(w.dockArea(QStringLiteral("notes")), ads::NoDockWidgetArea);

    // Toggles between the Window Layout separators in creation order; none for a dock made without.
    QCOMPARE(dockToggleNames(w.windowLayoutMenu()),
             (builtInDockToggles() + QStringList{QStringLiteral("menu_notes"), QStringLiteral("menu_ai chat")}));
    QCOMPARE(quiet->toggleViewAction()->objectName().startsWith(QStringLiteral("menu_")), false);

    // Every dock but the log holds its own Select All, so the key works wherever the focus is.
    const auto selectAllOf = [](const ads::CDockWidget* dock) {
        for (QAction* action : dock->actions()) {
            if (action->objectName() == QLatin1String("EditSelectAll"))
                return action;
        }
        return static_cast<QAction*>(nullptr);
    };
    for (const ads::CDockWidget* dock : {nav, notes, quiet})
        QVERIFY2(selectAllOf(dock), qPrintable(dock->objectName()));
    QVERIFY(!selectAllOf(w.getDockWidget(QStringLiteral("translation log"))));

    // Mnemonics stay unique within the Window Layout menu ("Navigator" and "Notes" share N).
    QSet<QChar> letters;
    for (QAction* action : w.windowLayoutMenu()->actions()) {
        const QChar letter = qzyv::mnemonicOf(action->text());
        if (letter.isNull())
            continue;
        QVERIFY2(!letters.contains(letter), qPrintable(action->text()));
        letters.insert(letter);
    }

    // Compare-mode flag for docks that cannot be used in a comparison.
    auto* navToggle = qobject_cast<TLViewDockWidgetAction*>(nav->toggleViewAction());
    QVERIFY(navToggle);
    QVERIFY(navToggle->disabledInCompareMode());
    QVERIFY(!qobject_cast<TLViewDockWidgetAction*>(notes->toggleViewAction())->disabledInCompareMode());

    // Show entries: appended to Build, first in Help with the assistant icon; none for menu 0.
    QAction* buildShow = showNavigatorEntry(w);
    QVERIFY(buildShow);
    QCOMPARE(QString(buildShow->text()).remove(QLatin1Char('&')), QStringLiteral("Show Navigator"));
    QAction* helpShow = w.helpMenu()->actions().first();
    QCOMPARE(helpShow->objectName(), QStringLiteral("menu_show_menu_ai chat"));
    QCOMPARE(qobject_cast<QZYVAction*>(helpShow)->iconKey(), QStringLiteral(":/images/ai_assist.svg"));
    if (firstHelp)
        QCOMPARE(w.helpMenu()->actions().at(1), firstHelp);
    for (QMenu* menu : {w.buildMenu(), w.runMenu(), w.helpMenu()}) {
        for (QAction* action : menu->actions())
            QVERIFY(action->objectName() != QStringLiteral("menu_show_menu_notes"));
    }
}

void TestTLMainWindow::showEntryBringsDockToFront()
{
    MainWindowFixture f;
    QVERIFY(f.ok());
    TLMainWindow& w = *f.window;
    ads::CDockWidget* nav = navigatorDock(w);
    w.setDockWidgetVisible(nav, false, false);
    QVERIFY(nav->isClosed());
    QAction* show = showNavigatorEntry(w);
    QVERIFY(show);
    show->trigger();
    QVERIFY(!nav->isClosed());
    QVERIFY(nav->toggleViewAction()->isChecked());
    QVERIFY(!show->isChecked());
}

void TestTLMainWindow::removedDockComesBackAtItsSide()
{
    MainWindowFixture f;
    QVERIFY(f.ok());
    TLMainWindow& w = *f.window;
    ads::CDockWidget* schema = w.addDockingWindow(panel(QStringLiteral("Schema")), QStringLiteral("schema preview"),
                                                  ads::RightDockWidgetArea, true, TLMainWindow::RunDockMenu);
    w.dockManager()->removeDockWidget(schema);
    QVERIFY(!schema->dockAreaWidget());
    w.setDockWidgetVisible(schema, true, true);
    QVERIFY(schema->dockAreaWidget());
    QCOMPARE(schema->dockWidgetArea(), ads::RightDockWidgetArea);
    QVERIFY(!schema->isClosed());
}

void TestTLMainWindow::hideDockWidgetsKeepsChatAndFloating()
{
    MainWindowFixture f;
    QVERIFY(f.ok());
    TLMainWindow& w = *f.window;
    ads::CDockWidget* nav = navigatorDock(w);
    ads::CDockWidget* floating = w.addDockingWindow(panel(QStringLiteral("Float")), QStringLiteral("float"),
                                                    ads::NoDockWidgetArea, true, TLMainWindow::NoDockMenu);
    ads::CDockWidget* chat = w.addDockingWindow(panel(QStringLiteral("AI Assist")), QStringLiteral("ai chat"),
                                                ads::RightDockWidgetArea, true, TLMainWindow::HelpDockMenu);

    // Before the first show nothing is hidden.
    w.hideDockWidgets(true, true);
    QVERIFY(!nav->isClosed());
    QVERIFY(w.hiddenDocksState().isEmpty());

    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QVERIFY(!nav->isClosed() && !floating->isClosed() && !chat->isClosed());

    w.hideDockWidgets(false, true);
    QVERIFY(nav->isClosed());
    QVERIFY(!floating->isClosed()); // floating docks stay unless asked
    QVERIFY(!chat->isClosed()); // the chat stays while remembered open
    QVERIFY(!w.hiddenDocksState().isEmpty());

    w.hideDockWidgets(true, false);
    QVERIFY(floating->isClosed());
    QVERIFY(!chat->isClosed());

    // A chat the user closed is no longer remembered open and is hidden like the others.
    chat->toggleView(false);
    chat->toggleView(true);
    chat->close();
    w.setDockWidgetVisible(nav, true, false);
    const QByteArray before = w.hiddenDocksState();
    w.hideDockWidgets(true, false);
    QVERIFY(nav->isClosed());
    QCOMPARE(w.hiddenDocksState(), before); // saveState false keeps the earlier state
}

void TestTLMainWindow::menusRefreshTheirCommands()
{
    MainWindowFixture f;
    QVERIFY(f.ok());
    TLMainWindow& w = *f.window;
    ads::CDockWidget* nav = navigatorDock(w);
    QAction* toggle = nav->toggleViewAction();
    QAction* show = showNavigatorEntry(w);
    QVERIFY(show);

    // On the start page a plain toggle and its show entry turn disabled when their menu is about to show.
    w.superView()->showStartTab(true);
    Q_EMIT w.buildMenu()->aboutToShow();
    QVERIFY(!toggle->isEnabled());
    QVERIFY(!show->isEnabled());
    w.superView()->setActiveDocument(f.superDoc->mainDocument());
    Q_EMIT w.windowLayoutMenu()->aboutToShow();
    QVERIFY(toggle->isEnabled());

    // A command placed in a menu later is refreshed once connectUpdateStateSlots has run on it.
    auto* extra = new TLViewDockWidgetAction(nav, &w, std::nullopt, false, false);
    QMenu* sub = w.editMenu()->addMenu(QStringLiteral("Sub"));
    sub->addAction(extra);
    w.connectUpdateStateSlots(w.editMenu());
    w.superView()->showStartTab(true);
    Q_EMIT sub->aboutToShow();
    QVERIFY(!extra->isEnabled());
}

void TestTLMainWindow::logLinkParsing_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("document");

    QTest::newRow("prefix and semicolon") << QStringLiteral("xform;42:Main") << true << 42 << QStringLiteral("Main");
    QTest::newRow("no prefix") << QStringLiteral("42:Main") << true << 42 << QStringLiteral("Main");
    QTest::newRow("colon in the name") << QStringLiteral("7:a:b") << true << 7 << QStringLiteral("a:b");
    QTest::newRow("only the first semicolon cut") << QStringLiteral("a;b;42:doc") << true << 0 << QStringLiteral("doc");
    QTest::newRow("id too large for an int") << QStringLiteral("99999999999:doc") << true << 0 << QStringLiteral("doc");
    QTest::newRow("no colon") << QStringLiteral("42 Main") << false << 0 << QString();
    QTest::newRow("colon only before the semicolon") << QStringLiteral("a:b;42") << false << 0 << QString();
    QTest::newRow("empty") << QString() << false << 0 << QString();
}

void TestTLMainWindow::logLinkParsing()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(int, id);
    QFETCH(QString, document);
    const auto target = TLMainWindow::parseLogLink(text);
    QCOMPARE(target.has_value(), valid);
    if (!valid)
        return;
    QCOMPARE(target->objectId, id);
    QCOMPARE(target->documentName, document);
}

void TestTLMainWindow::logLinkActivatesDocument()
{
    MainWindowFixture f;
    QVERIFY(f.ok());
    TLMainWindow& w = *f.window;
    TLMainDoc* main = f.superDoc->mainDocument();
    TLTransformerNode* a = main->addTransformer(QStringLiteral("Sorter"), QStringLiteral("A"), QPointF(0, 0));
    TLTransformerNode* b = main->addTransformer(QStringLiteral("Sorter"), QStringLiteral("B"), QPointF(600, 0));
    QVERIFY(a && b);
    w.superView()->showStartTab(true);

    // A link naming no document, or without the colon, changes nothing.
    w.onXformerIdRequested(QStringLiteral("x;%1:No such document").arg(b->objectID()));
    QVERIFY(w.superView()->isStartPageActive());
    w.onXformerIdRequested(QStringLiteral("x;%1").arg(b->objectID()));
    QVERIFY(w.superView()->isStartPageActive());

    w.onXformerIdRequested(QStringLiteral("anything;%1:%2").arg(b->objectID()).arg(main->title()));
    QCOMPARE(w.superView()->activeDocument(), static_cast<TLDoc*>(main));
    QVERIFY(!w.superView()->isStartPageActive());
    QVERIFY(w.superView()->currentCanvas());
}

void TestTLMainWindow::droppedFilesAreLocalOnly()
{
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/b.zqw")), QUrl(QStringLiteral("https://example.org/x.zqw")),
                  QUrl::fromLocalFile(QStringLiteral("/tmp/a.csv"))});
    QCOMPARE(droppedFiles(&data), (QList<QString>{QStringLiteral("/tmp/b.zqw"), QStringLiteral("/tmp/a.csv")}));
    QMimeData empty;
    QVERIFY(droppedFiles(&empty).isEmpty());
    QVERIFY(droppedFiles(nullptr).isEmpty());
}

void TestTLMainWindow::mainViewStacksCustomView()
{
    MainWindowFixture f;
    QVERIFY(f.ok());
    TLMainView* view = f.window->mainView();
    QCOMPARE(view->focusProxy(), static_cast<QWidget*>(view->superDocView()));
    QCOMPARE(view->superDoc(), f.superDoc.get());

    auto* custom = new QLabel(QStringLiteral("comparison"));
    view->onShowCustomView(custom);
    QCOMPARE(view->stack()->currentWidget(), static_cast<QWidget*>(custom));
    view->onShowDefaultView();
    QCOMPARE(view->stack()->currentWidget(), static_cast<QWidget*>(view->superDocView()));
    QCOMPARE(view->stack()->count(), 1);
    delete custom;
}

// Compare mode's end writes settings, whose listeners (the run actions) ask the window for its views and
// documents: it ends while the window is still a main window, not among the children a bare widget deletes.
void TestTLMainWindow::compareModeEndsWhileTheWindowIsWhole()
{
    MainWindowFixture f;
    QVERIFY(f.ok());
    QObject* manager = f.window->diffManager();
    QVERIFY(manager);
    const QWidget* window = f.window.get();
    const QMetaObject* kindAtTheEnd = nullptr;
    connect(manager, &QObject::destroyed, [window, &kindAtTheEnd] { kindAtTheEnd = window->metaObject(); });
    f.window.reset();
    QCOMPARE(kindAtTheEnd, &TLMainWindow::staticMetaObject);
}

void TestTLMainWindow::trayNoticeBringsTheWindowForward()
{
    MainWindowFixture f;
    QVERIFY(f.ok());
    TLMainWindow& w = *f.window;
    auto* tray = w.findChild<QSystemTrayIcon*>(QStringLiteral("TrayIcon"));
    QVERIFY(tray);
    QCOMPARE(tray->toolTip(), QCoreApplication::applicationName());
    // Hidden until a notice needs it.
    QVERIFY(!tray->isVisible());
    w.showMinimized();
    zyvtest::drainEvents();
    Q_EMIT tray->messageClicked();
    zyvtest::drainEvents();
    QVERIFY(w.isVisible());
    QVERIFY(!w.isMinimized());
}

// The window's read-only toggle: the shown tab view's canvases, the Parameter Editor and the dataset
// commands follow it, and toggling again makes all of them editable. Edits open in the Parameter
// Editor are settled first: valid ones become their step, invalid ones are reported once and dropped.
void TestTLMainWindow::readOnlyToggleSettlesAndLocksTheParameterEditor()
{
    zyvtest::loadCatalogue();
    QZYVInteraction::clear();
    EditorFixture e;
    QVERIFY(e.ok);
    TLMainWindow* w = e.window();
    TLMainDoc* main = e.doc().mainDocument();
    w->superView()->setActiveDocument(main);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    w->setDockWidgetVisible(w->getDockWidget(QStringLiteral("parameter editor")), true, true);
    TLTransformerNode* node = zyvtest::catalogueTransformer(main, QStringLiteral("Counter"), QStringLiteral("T"));
    zyvtest::drainEvents();
    TLCanvas* canvas = w->superView()->currentCanvas();
    QVERIFY(canvas);
    canvas->selectObjects({node->id()});
    zyvtest::drainEvents();
    TLNodeDetailsDlg* dock = w->nodeDetailsDlg();
    auto type = [&](const QString& value) {
        auto* item = qobject_cast<TLTransformerDetailsItem*>(dock->currentItem());
        QVERIFY(item && item->queryView());
        QZYVParameter* field = item->queryView()->parameterNamed(QStringLiteral("COUNT_ATTR"));
        QVERIFY(field);
        field->setToValue(value);
        Q_EMIT field->valueEdited(QStringLiteral("COUNT_ATTR"), value);
        QVERIFY(dock->isEditing());
    };
    QAction* addReader = refreshedCommand(e, QStringLiteral("ReadersAddReader"));
    QVERIFY(addReader->isEnabled());
    TLSuperDocOperationStack& stack = e.doc().operationStack();
    const int before = stack.count();

    // A valid edit is applied as its step, then everything is read-only.
    type(QStringLiteral("hits"));
    w->toggleReadOnly();
    QCOMPARE(stack.count(), before + 1);
    QCOMPARE(stack.undoText(), QStringLiteral("Update Parameters for 'T'"));
    QCOMPARE(node->getParameterValue(QStringLiteral("COUNT_ATTR")), QStringLiteral("hits"));
    QVERIFY(w->superView()->isReadOnly());
    QVERIFY(canvas->isReadOnly());
    QVERIFY(!dock->isEditing());
    QVERIFY(dock->isReadOnly());
    QVERIFY(dock->applyButton()->isHidden());
    QVERIFY(dock->resetButton()->isHidden());
    QVERIFY(!addReader->isEnabled());
    QVERIFY(QZYVInteraction::records().isEmpty());

    // Toggling again makes all of it editable.
    w->toggleReadOnly();
    QVERIFY(!w->superView()->isReadOnly());
    QVERIFY(!canvas->isReadOnly());
    QVERIFY(!dock->isReadOnly());
    QVERIFY(!dock->applyButton()->isHidden());
    QVERIFY(addReader->isEnabled());

    // An invalid edit is reported once and dropped: no step, the value stays.
    type(QString());
    w->toggleReadOnly();
    QCOMPARE(stack.count(), before + 1);
    QCOMPARE(node->getParameterValue(QStringLiteral("COUNT_ATTR")), QStringLiteral("hits"));
    QVERIFY(!dock->isEditing());
    QVERIFY(dock->isReadOnly());
    QCOMPARE(QZYVInteraction::records().size(), 1);
    QVERIFY(QZYVInteraction::records().first().text.startsWith(
        QStringLiteral("Parameter Editor had modifications for 'T' that were not applied")));
    w->toggleReadOnly();
    QVERIFY(!dock->isReadOnly());
}

// Asking for a dataset marks the log as lying behind: the next line (the engine's output, or the
// failure) brings the log dock to the front, unless the data preview is in view, and the mark goes
// once the log is in front; without the mark new lines leave the docks as they are.
void TestTLMainWindow::datasetRequestBringsTheLogForward()
{
    QZYVInteraction::clear();
    EditorFixture e;
    QVERIFY(e.ok);
    TLMainWindow* w = e.window();
    w->superView()->setActiveDocument(e.doc().mainDocument());
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    zyvtest::drainEvents();
    ads::CDockWidget* log = w->getDockWidget(QStringLiteral("translation log"));
    ads::CDockWidget* preview = w->getDockWidget(QStringLiteral("lq display view"));
    QVERIFY(log && preview);
    QVERIFY(log->isClosed());
    TLLogView* view = w->getLogDialog();
    view->logMessage(QStringLiteral("before"), ui::core::LogLevel::kInformation);
    QVERIFY(log->isClosed());

    QZYVInteraction::pushAnswer(QStringLiteral("Add Reader"), QStringLiteral("Cancel"));
    QVERIFY(!e.app->documentController()->getDataset(e.doc().mainDocument(), QString(), QStringLiteral("READER"), true));
    QVERIFY(view->behindOtherPage);
    // With the data preview in view the log stays where it is, still marked.
    w->setDockWidgetVisible(preview, true, true);
    view->logMessage(QStringLiteral("while previewing"), ui::core::LogLevel::kInformation);
    QVERIFY(log->isClosed());
    QVERIFY(view->behindOtherPage);
    w->setDockWidgetVisible(preview, false, false);
    view->logMessage(QStringLiteral("Workspace generation failed."), ui::core::LogLevel::kError);
    QVERIFY(!log->isClosed());
    QVERIFY(!view->behindOtherPage);

    w->setDockWidgetVisible(log, false, false);
    view->logMessage(QStringLiteral("after"), ui::core::LogLevel::kInformation);
    QVERIFY(log->isClosed());
}

// The Edit History dock holds the panel, which shows the stack of the super document in view.
void TestTLMainWindow::editHistoryFollowsTheSuperDocumentInView()
{
    MainWindowFixture f;
    QVERIFY(f.ok());
    TLEditHistoryView* history = f.window->editHistoryView();
    QVERIFY(history);
    QCOMPARE(f.window->getDockWidget(QStringLiteral("undo view"))->widget(), history);
    TLSuperDoc other;
    TLSuperDocView view(&other, nullptr);
    Q_EMIT f.window->superDocViewChanged(&view);
    QCOMPARE(history->operationStack(), &other.operationStack());
    QVERIFY(history->operationView());
}

ZYV_TEST_MAIN(TestTLMainWindow)
#include "tst_tlmainwindow.moc"
