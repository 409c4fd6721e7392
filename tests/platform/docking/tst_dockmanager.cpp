/*
 * Checks the dock manager through its public calls: a test builds a Window, places docks in it,
 * acts on the manager, a dock or a menu action, then reads back side, area, closed state, check
 * marks and signal counts. Docks are looked up by the name they were constructed with, so the
 * literals in the fixture and in the tests must agree. Tests share no state; where an arrangement
 * passes from one window to another, it travels as a byte array or a settings file. Docks are
 * added before a state is restored, since a restore arranges the docks the manager already knows.
 */
#include "zyvtest.h"

#include "docking/cdockareawidget.h"
#include "docking/cdockmanager.h"
#include "docking/cdockwidget.h"

#include <QAction>
#include <QDockWidget>
#include <QLabel>
#include <QMainWindow>
#include <QScrollArea>
#include <QSettings>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QWidget>

using namespace ads;

namespace {

// A window like the editor's: a banner above the dock manager, a central dock and docks around it.
struct Window
{
    // Parent of the manager and of the docks the fixture makes, so destroying the Window destroys
    // them; `manager` is only a borrowed pointer and must not be deleted.
    QWidget top;
    CDockManager* manager = nullptr;

    Window()
    {
        auto* layout = new QVBoxLayout(&top);
        layout->addWidget(new QLabel(QStringLiteral("banner")));
        manager = new CDockManager(&top);
        layout->addWidget(manager);
        auto* canvas = new CDockWidget(QStringLiteral("Canvas"), &top);
        canvas->setWidget(new QLabel(QStringLiteral("canvas")));
        manager->setCentralWidget(canvas);
        top.resize(1000, 700);
    }

    // Makes a dock with a label as content but does not place it: the caller still has to hand it
    // to one of the manager's add calls.
    CDockWidget* dock(const QString& name)
    {
        auto* d = new CDockWidget(name, &top);
        d->setWidget(new QLabel(name));
        return d;
    }

    // The editor's usual arrangement.
    void addStandardDocks()
    {
        // Docks added to the same side end up as tabs of one area: navigator with transformer
        // gallery on the left, translation log with undo view at the bottom. Several tests compare
        // those shared areas, and closedDockKeepsItsArea() also relies on navigator being added
        // before the gallery.
        manager->addDockWidgetTab(LeftDockWidgetArea, dock(QStringLiteral("navigator")));
        manager->addDockWidgetTab(LeftDockWidgetArea, dock(QStringLiteral("transformer gallery")));
        manager->addDockWidgetTab(BottomDockWidgetArea, dock(QStringLiteral("translation log")));
        manager->addDockWidgetTab(BottomDockWidgetArea, dock(QStringLiteral("undo view")));
        manager->addDockWidgetTab(RightDockWidgetArea, dock(QStringLiteral("parameter editor")));
    }

    // Gives null for a name the manager does not know, which the removal test uses to show that a
    // dock is gone.
    CDockWidget* find(const char* name) const { return manager->findDockWidget(QString::fromLatin1(name)); }

    // Goes by isClosed() and not by visibility, so a dock hidden behind another tab still counts
    // as open. That is why both left docks appear in the lists although they share one area.
    QStringList openDocks() const
    {
        QStringList out;
        for (CDockWidget* d : manager->dockWidgets()) {
            if (!d->isClosed())
                out << d->objectName();
        }
        // Sorting makes the result independent of the manager's own order. The comparison is
        // case-sensitive, so "Canvas" comes before the lower-case names in the expected lists.
        out.sort();
        return out;
    }
};

} // namespace

class TestDockManager : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void placement_data()
    {
        QTest::addColumn<int>("area");
        QTest::addColumn<int>("expectedSide");
        QTest::addColumn<bool>("floating");
        QTest::addColumn<bool>("tabbedWithNavigator");
        QTest::newRow("left joins the left tabs")
            << int(LeftDockWidgetArea) << int(LeftDockWidgetArea) << false << true;
        QTest::newRow("bottom") << int(BottomDockWidgetArea) << int(BottomDockWidgetArea) << false << false;
        // With two side bits set the dock must land in the navigator's area on the left and report
        // the left side alone, not the combination it was given.
        QTest::newRow("first side bit wins")
            << int(LeftDockWidgetArea | TopDockWidgetArea) << int(LeftDockWidgetArea) << false << true;
        QTest::newRow("no side bit floats") << int(NoDockWidgetArea) << int(NoDockWidgetArea) << true << false;
        // The centre is not a side to dock at: the new dock floats and reports no area, unlike the
        // dock set with setCentralWidget(), which does report the centre.
        QTest::newRow("centre alone floats") << int(CenterDockWidgetArea) << int(NoDockWidgetArea) << true << false;
    }

    void placement()
    {
        QFETCH(int, area);
        QFETCH(int, expectedSide);
        QFETCH(bool, floating);
        QFETCH(bool, tabbedWithNavigator);

        Window w;
        w.manager->addDockWidgetTab(LeftDockWidgetArea, w.dock(QStringLiteral("navigator")));
        // The window is already showing when the second dock arrives, so the test covers placing
        // into a live layout.
        w.top.show();
        CDockWidget* added = w.dock(QStringLiteral("added"));
        // The spy has to exist before the dock is added, because the placement itself must emit
        // viewToggled(true) exactly once.
        QSignalSpy toggled(added, &CDockWidget::viewToggled);
        CDockAreaWidget* areaWidget = w.manager->addDockWidgetTab(DockWidgetArea(area), added);

        // Floating rows need an area too: the manager returns one in each case, and its
        // isFloating() must agree with the dock's.
        QVERIFY(areaWidget);
        QCOMPARE(added->dockAreaWidget(), areaWidget);
        QCOMPARE(int(added->dockWidgetArea()), expectedSide);
        QCOMPARE(added->isFloating(), floating);
        QCOMPARE(areaWidget->isFloating(), floating);
        QCOMPARE(added->dockAreaWidget() == w.find("navigator")->dockAreaWidget(), tabbedWithNavigator);
        QVERIFY(!added->isClosed());
        QCOMPARE(toggled.size(), 1);
        QCOMPARE(toggled.first().first().toBool(), true);
        QVERIFY(added->toggleViewAction()->isChecked());
        QCOMPARE(w.manager->findDockWidget(QStringLiteral("added")), added);
    }

    void centralDockIsFoundAndNotClosable()
    {
        Window w;
        w.top.show();
        CDockWidget* canvas = w.find("Canvas");
        QVERIFY(canvas);
        QCOMPARE(w.manager->centralWidget(), canvas);
        QCOMPARE(int(canvas->dockWidgetArea()), int(CenterDockWidgetArea));
        QVERIFY(!canvas->isClosed());
        QVERIFY(!(canvas->features() & QDockWidget::DockWidgetClosable));
        // A widget is visible only when its ancestors are shown as well, so this also proves that
        // the manager and the central dock appeared with the window.
        QVERIFY(canvas->widget()->isVisible());
    }

    void toggleViewAction()
    {
        Window w;
        w.addStandardDocks();
        w.top.show();
        CDockWidget* log = w.find("translation log");
        QSignalSpy toggled(log, &CDockWidget::viewToggled);

        log->toggleView(false);
        QVERIFY(log->isClosed());
        QVERIFY(!log->isVisible());
        QVERIFY(!log->toggleViewAction()->isChecked());
        log->toggleView(false); // already closed: no second signal

        // Triggering a checkable action flips its check mark, here from unchecked to checked, and
        // the dock must follow.
        log->toggleViewAction()->trigger(); // the user ticks the menu entry
        QVERIFY(!log->isClosed());
        QVERIFY(log->isVisible());
        QVERIFY(log->toggleViewAction()->isChecked());

        log->close(); // the dock's own close button
        QVERIFY(log->isClosed());
        QVERIFY(!log->toggleViewAction()->isChecked());
        // Three signals for four calls: closed, reopened by the action, closed again by close().
        // The repeated toggleView(false) adds none.
        QCOMPARE(toggled.size(), 3);
        QCOMPARE(toggled.at(0).first().toBool(), false);
        QCOMPARE(toggled.at(1).first().toBool(), true);
        QCOMPARE(toggled.at(2).first().toBool(), false);

        // A command of the application takes over: it shows the state and switches the dock; the dock's
        // own action no longer does.
        QAction command(QStringLiteral("Translation Log"));
        // Needed before the hand-over: only a checkable action can show the dock's state or flip
        // when triggered.
        command.setCheckable(true);
        // Fetched now because after the next line toggleViewAction() returns the command instead.
        QAction* own = log->toggleViewAction();
        log->setToggleViewAction(&command);
        QCOMPARE(log->toggleViewAction(), &command);
        // The dock was closed just above, so the command must start out unchecked.
        QVERIFY(!command.isChecked());
        command.trigger();
        QVERIFY(!log->isClosed());
        QVERIFY(command.isChecked());
        own->trigger();
        QVERIFY(!log->isClosed());
        log->toggleView(false);
        QVERIFY(!command.isChecked());
        // Keeping the check mark in step does not run the command.
        QSignalSpy commandToggled(&command, &QAction::toggled);
        log->toggleView(true);
        QVERIFY(command.isChecked());
        // The check mark changed from off to on without a toggled signal, so application code
        // connected to that signal does not run when the dock is switched by other means.
        QCOMPARE(commandToggled.size(), 0);
    }

    void closedDockKeepsItsArea()
    {
        Window w;
        w.addStandardDocks();
        w.top.show();
        CDockWidget* navigator = w.find("navigator");
        CDockWidget* gallery = w.find("transformer gallery");
        CDockAreaWidget* left = gallery->dockAreaWidget();
        QCOMPARE(navigator->dockAreaWidget(), left);
        // Lists the docks in the order they were added. The extra parentheses keep the comma
        // inside the braces from splitting the macro's arguments.
        QCOMPARE(left->dockWidgets(), (QList<CDockWidget*>{navigator, gallery}));

        navigator->toggleView(false);
        // A closed dock stays a member of its area; it only drops out of openedDockWidgets().
        // Reopening therefore returns it to the same area object.
        QCOMPARE(navigator->dockAreaWidget(), left);
        QCOMPARE(left->openedDockWidgets(), (QList<CDockWidget*>{gallery}));
        navigator->toggleView(true);
        QCOMPARE(navigator->dockAreaWidget(), left);
        QCOMPARE(int(navigator->dockWidgetArea()), int(LeftDockWidgetArea));
        QVERIFY(navigator->dockAreaWidget() != w.find("translation log")->dockAreaWidget());
    }

    void removedDockComesBackWhereItWas()
    {
        Window w;
        w.addStandardDocks();
        w.top.show();
        // Taken while the log is still docked, so the later restore meets a state that was saved
        // with a dock the manager no longer has.
        const QByteArray before = w.manager->saveState();
        CDockWidget* log = w.find("translation log");
        QSignalSpy removed(w.manager, &CDockManager::dockWidgetRemoved);
        w.manager->removeDockWidget(log);

        QCOMPARE(removed.size(), 1);
        QVERIFY(log->isClosed());
        QVERIFY(!log->dockAreaWidget());
        QVERIFY(!w.find("translation log"));
        QVERIFY(!w.manager->dockWidgets().contains(log));
        // Removal does not delete the dock: it goes back to the top window as a plain child, which
        // keeps `log` valid for the rest of the test.
        QCOMPARE(log->parentWidget(), &w.top);

        // A saved arrangement does not bring a removed dock back.
        QVERIFY(w.manager->restoreState(before));
        QVERIFY(log->isClosed());
        QVERIFY(!w.find("translation log"));

        // Opening a removed dock registers it with the manager again and puts it back at the
        // bottom, as a tab beside undo view.
        log->toggleView(true);
        QCOMPARE(w.find("translation log"), log);
        QVERIFY(!log->isClosed());
        QCOMPARE(int(log->dockWidgetArea()), int(BottomDockWidgetArea));
        QCOMPARE(log->dockAreaWidget(), w.find("undo view")->dockAreaWidget());
    }

    void perspectives()
    {
        Window w;
        w.addStandardDocks();
        w.top.show();
        const QStringList all{"Canvas",          "navigator", "parameter editor", "transformer gallery",
                              "translation log", "undo view"};
        QCOMPARE(w.openDocks(), all);

        QSignalSpy listChanged(w.manager, &CDockManager::perspectiveListChanged);
        w.manager->addPerspective(QStringLiteral("Regular"));
        w.find("translation log")->toggleView(false);
        w.find("parameter editor")->toggleView(false);
        w.find("navigator")->toggleView(false);
        w.manager->addPerspective(QStringLiteral("Focused"));
        QCOMPARE(listChanged.size(), 2);
        // Names come back sorted, not in the order of adding: "Focused" was stored second but is
        // listed first.
        QCOMPARE(w.manager->perspectiveNames(), (QStringList{"Focused", "Regular"}));

        CDockWidget* log = w.find("translation log");
        // Created after the log was closed, so it counts only what opening the perspective does:
        // one change from closed to open, with no extra toggling on the way.
        QSignalSpy logToggled(log, &CDockWidget::viewToggled);
        QSignalSpy opened(w.manager, &CDockManager::perspectiveOpened);
        QVERIFY(w.manager->openPerspective(QStringLiteral("Regular")));
        QCOMPARE(w.openDocks(), all);
        QVERIFY(log->toggleViewAction()->isChecked());
        QCOMPARE(logToggled.size(), 1);
        QCOMPARE(opened.size(), 1);
        QCOMPARE(opened.first().first().toString(), QStringLiteral("Regular"));
        QCOMPARE(w.find("navigator")->dockAreaWidget(), w.find("transformer gallery")->dockAreaWidget());

        QVERIFY(w.manager->openPerspective(QStringLiteral("Focused")));
        QCOMPARE(w.openDocks(), (QStringList{"Canvas", "transformer gallery", "undo view"}));
        QVERIFY(!log->toggleViewAction()->isChecked());

        QVERIFY(!w.manager->openPerspective(QStringLiteral("regular"))); // names are case-sensitive
        // A refused name leaves the current arrangement as it was.
        QCOMPARE(w.openDocks(), (QStringList{"Canvas", "transformer gallery", "undo view"}));

        w.manager->removePerspective(QStringLiteral("Focused"));
        w.manager->removePerspective(QStringLiteral("unknown")); // nothing to remove: no signal
        QCOMPARE(w.manager->perspectiveNames(), QStringList{"Regular"});
        // Two perspectives added and one removed make three signals.
        QCOMPARE(listChanged.size(), 3);
    }

    void stateCarriesOverToANewWindow()
    {
        QByteArray state;
        {
            // This window is destroyed at the end of the block, so only the bytes in `state` reach
            // the second one.
            Window w;
            w.addStandardDocks();
            w.top.show();
            w.find("parameter editor")->toggleView(false);
            // Floating here but docked on the right in the second window, so the restore has to
            // move the dock and not merely leave it in place.
            w.manager->addDockWidgetFloating(w.dock(QStringLiteral("overview")));
            state = w.manager->saveState(3);
        }
        // A new session builds the docks in their default places, then restores the saved state.
        Window w;
        w.addStandardDocks();
        w.manager->addDockWidgetTab(RightDockWidgetArea, w.dock(QStringLiteral("overview")));
        w.top.show();
        QVERIFY(!w.manager->restoreState(state, 2)); // another version is refused
        // The parameter editor is closed in the saved state; finding it still open shows that the
        // refused restore did not apply that part.
        QVERIFY(!w.find("parameter editor")->isClosed());
        QVERIFY(w.manager->restoreState(state, 3));
        QVERIFY(w.find("parameter editor")->isClosed());
        QVERIFY(!w.find("parameter editor")->toggleViewAction()->isChecked());
        QVERIFY(w.find("overview")->isFloating());
        QVERIFY(w.find("overview")->dockAreaWidget()->isFloating());
        QCOMPARE(int(w.find("overview")->dockWidgetArea()), int(NoDockWidgetArea));
        QCOMPARE(int(w.find("translation log")->dockWidgetArea()), int(BottomDockWidgetArea));
        QCOMPARE(w.find("navigator")->dockAreaWidget(), w.find("transformer gallery")->dockAreaWidget());
    }

    void foreignStatesAreRefused_data()
    {
        QTest::addColumn<QByteArray>("state");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("garbage") << QByteArray("not a dock state at all");
        // A well-formed state from Qt's own main window: being readable to Qt is not enough for
        // the manager to accept it.
        QTest::newRow("plain window state") << QMainWindow().saveState();
    }

    void foreignStatesAreRefused()
    {
        QFETCH(QByteArray, state);
        Window w;
        w.addStandardDocks();
        w.top.show();
        // Moves away from the default arrangement, so a failed restore that reset the docks would
        // show up in the comparison.
        w.find("navigator")->toggleView(false);
        const QStringList before = w.openDocks();
        QVERIFY(!w.manager->restoreState(state));
        QCOMPARE(w.openDocks(), before);

        // A truncated copy of a real state is refused too.
        const QByteArray real = w.manager->saveState();
        // The first half of the bytes has a genuine beginning, yet the refusal must still leave
        // the set of open docks unchanged.
        QVERIFY(!w.manager->restoreState(real.left(real.size() / 2)));
        QCOMPARE(w.openDocks(), before);
    }

    void perspectivesInSettings()
    {
        // Declared first so that it outlives both settings objects; the folder is deleted when it
        // goes out of scope.
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("layouts.ini"));
        {
            Window w;
            w.addStandardDocks();
            w.top.show();
            w.find("undo view")->toggleView(false);
            w.manager->addPerspective(QStringLiteral("Without History"));
            w.manager->addPerspective(QStringLiteral("Second"));
            // Its destructor writes pending changes to the file at the end of the block, before
            // the second QSettings reads it.
            QSettings settings(file, QSettings::IniFormat);
            w.manager->savePerspectives(settings);
        }
        Window w;
        w.addStandardDocks();
        w.top.show();
        QSettings settings(file, QSettings::IniFormat);
        w.manager->loadPerspectives(settings);
        QCOMPARE(w.manager->perspectiveNames(), (QStringList{"Second", "Without History"}));
        // Loading only fills the list of perspectives; the docks do not change until one is
        // opened.
        QVERIFY(!w.find("undo view")->isClosed());
        QVERIFY(w.manager->openPerspective(QStringLiteral("Without History")));
        QVERIFY(w.find("undo view")->isClosed());
    }

    // A dock whose minimum comes from its content opens, and stays, as wide as the content needs, also
    // when the content fills in after the dock was placed (a panel that builds its form when shown).
    void opensAsWideAsItsContentNeeds()
    {
        Window w;
        auto* panel = new QWidget;
        auto* layout = new QVBoxLayout(panel);
        auto* dock = new CDockWidget(QStringLiteral("parameter editor"), &w.top);
        dock->setWidget(panel);
        dock->setMinimumSizeHintMode(CDockWidget::MinimumSizeHintFromContent);
        w.manager->addDockWidgetTab(RightDockWidgetArea, dock);
        w.top.show();
        // The panel is still empty when the dock is placed and shown; the caption is added only
        // after the window is on screen, so the dock has to grow afterwards.
        QVERIFY(QTest::qWaitForWindowExposed(&w.top));
        auto* caption = new QLabel(QStringLiteral("A caption that needs some room to be read whole"));
        layout->addWidget(caption);
        const int needed = caption->minimumSizeHint().width();
        // The new minimum reaches the dock through layout events, so the check is retried while
        // the event loop runs. On failure the message gives the actual width.
        QTRY_VERIFY2(dock->width() >= needed, qPrintable(QString::number(dock->width())));
        QTRY_VERIFY(caption->width() >= needed);
        // The user cannot make it narrower than that either.
        w.manager->resizeDocks({dock}, {needed / 4}, Qt::Horizontal);
        QTRY_VERIFY(caption->width() >= needed);
    }

    void contentWidgetAndScrollArea()
    {
        Window w;
        auto* plain = new QLabel(QStringLiteral("plain"));
        CDockWidget* dock = w.dock(QStringLiteral("panel"));
        dock->setWidget(plain);
        QCOMPARE(dock->widget(), plain);
        // The qualified call reads what the base class really holds, the scroll area, while the
        // dock's own widget() returns the content inside it.
        QVERIFY(qobject_cast<QScrollArea*>(dock->QDockWidget::widget())); // wrapped for scrolling
        auto* view = new QScrollArea;
        dock->setWidget(view);
        QCOMPARE(dock->QDockWidget::widget(), view); // a scroll area is not wrapped again
        QCOMPARE(dock->takeWidget(), view);
        QVERIFY(!dock->widget());
        // takeWidget() hands the view back without a parent, so nothing else would free it and the
        // test deletes it itself.
        QVERIFY(!view->parent());
        delete view;
    }
};

// The moc output included below is needed because the Q_OBJECT class is defined in this source
// file and not in a header; without it the class's meta-object would be undefined at link time.
ZYV_TEST_MAIN(TestDockManager)
#include "tst_dockmanager.moc"
