/*
 * Checks the menu command that shows and hides a dock from three angles: the texts and icon it
 * takes from the dock, its check mark while the dock opens and closes, and its enabled state as
 * the start page comes and goes. The first needs just a bare dock, the second a dock in a shown
 * manager, and the third a session, a document and a main window.
 */
#include "zyvtest.h"

#include "commands/tlviewdockwidgetaction.h"
#include "docking/cdockmanager.h"
#include "docking/cdockwidget.h"
#include "engine/zyvsessionfactory.h"
#include "mainwindow/tlmainwindow.h"
#include "navigator/tlsuperdocview.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsuperdoc.h"

#include <QLabel>
#include <QSignalSpy>

// A toggle that records its onToggled calls, to show that refreshing never runs it.
class RecordingDockToggle : public TLViewDockWidgetAction
{
public:
    using TLViewDockWidgetAction::TLViewDockWidgetAction;
    // Records before passing on, so the list keeps the order of the calls and the toggle still
    // works as the base class makes it.
    void onToggled(bool checked) override
    {
        toggledCalls.append(checked);
        TLViewDockWidgetAction::onToggled(checked);
    }
    QList<bool> toggledCalls;
};

class TestViewDockWidgetAction : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void identityFollowsDock_data();
    void identityFollowsDock();
    void toggleShowsAndHidesDock();
    void stateFollowsStartPage_data();
    void stateFollowsStartPage();
};

void TestViewDockWidgetAction::identityFollowsDock_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("icon");

    // The icon key comes from the object name, not the title: "lq display view" becomes
    // view_lq_display_view, and the file ending differs by dock.
    QTest::newRow("data preview is an svg") << QStringLiteral("lq display view") << QStringLiteral("Data Preview")
                                            << QStringLiteral(":/images/view_lq_display_view.svg");
    QTest::newRow("ai chat is a png") << QStringLiteral("ai chat") << QStringLiteral("AI Assist")
                                      << QStringLiteral(":/images/view_ai_chat.png");
    QTest::newRow("every blank becomes _") << QStringLiteral("feature type connections")
                                           << QStringLiteral("Feature Type Connections")
                                           << QStringLiteral(":/images/view_feature_type_connections.png");
}

void TestViewDockWidgetAction::identityFollowsDock()
{
    QFETCH(QString, name);
    QFETCH(QString, title);
    QFETCH(QString, icon);

    ads::CDockWidget dock(title);
    dock.setObjectName(name);
    TLViewDockWidgetAction withIconText(&dock, nullptr, QStringLiteral("Short"), false, false);
    QCOMPARE(withIconText.objectName(), QStringLiteral("menu_") + name);
    QCOMPARE(withIconText.iconKey(), icon);
    QCOMPARE(withIconText.text(), title);
    QCOMPARE(withIconText.iconText(), QStringLiteral("Short"));
    QCOMPARE(withIconText.toolTip(), QStringLiteral("Show/hide %1 window").arg(title));
    QCOMPARE(withIconText.statusTip(), withIconText.toolTip());
    QVERIFY(withIconText.isCheckable());
    QVERIFY(withIconText.shortcut().isEmpty());

    // Without an icon text, Qt's own (derived from the text) stays.
    TLViewDockWidgetAction plain(&dock, nullptr, std::nullopt, false, false);
    // Qt takes mnemonic marks and a trailing ellipsis out of the text to form the icon text; these
    // titles have neither, so it equals the title.
    QCOMPARE(plain.iconText(), title);
}

void TestViewDockWidgetAction::toggleShowsAndHidesDock()
{
    ads::CDockManager manager;
    auto* dock = new ads::CDockWidget(QStringLiteral("Navigator"), &manager);
    dock->setObjectName(QStringLiteral("navigator"));
    dock->setWidget(new QLabel(QStringLiteral("content")));
    manager.addDockWidgetTab(ads::LeftDockWidgetArea, dock);
    manager.show();
    QVERIFY(QTest::qWaitForWindowExposed(&manager));
    RecordingDockToggle toggle(dock, nullptr, std::nullopt, true, false);
    dock->setToggleViewAction(&toggle);
    // Start from a closed dock and an unchecked command, so that the trigger below has to change
    // both.
    dock->toggleView(false);
    QVERIFY(dock->isClosed());
    QVERIFY(!toggle.isChecked());

    // Triggering the toggle of a hidden dock shows it and checks the command.
    toggle.trigger();
    QVERIFY(!dock->isClosed());
    QVERIFY(toggle.isChecked());

    // Closing the dock by its own close button unchecks the command, and that runs no onToggled.
    const int calls = int(toggle.toggledCalls.size());
    QVERIFY(dock->close());
    QVERIFY(dock->isClosed());
    QVERIFY(!toggle.isChecked());
    QCOMPARE(toggle.toggledCalls.size(), calls);
}

void TestViewDockWidgetAction::stateFollowsStartPage_data()
{
    // alwaysEnabled goes to the constructor; enabledOnStartPage is the state expected from it
    // while the start page is active.
    QTest::addColumn<bool>("alwaysEnabled");
    QTest::addColumn<bool>("enabledOnStartPage");

    QTest::newRow("plain toggle") << false << false;
    QTest::newRow("always enabled") << true << true;
}

void TestViewDockWidgetAction::stateFollowsStartPage()
{
    QFETCH(bool, alwaysEnabled);
    QFETCH(bool, enabledOnStartPage);

    // The session and the document are declared before the window that works with them, so they
    // are destroyed after it.
    auto session = ui::core::createAndInitializeZYVSession(QStringLiteral("ZYV_TRELLAN"), false, false);
    QVERIFY(session.has_value());
    TLSuperDoc superDoc;
    TLMainWindow window(*session.value());
    TLSuperDocView* view = window.superView();
    view->setActiveDocument(superDoc.mainDocument());

    ads::CDockWidget dock(QStringLiteral("Navigator"));
    dock.setObjectName(QStringLiteral("navigator"));
    auto* toggle = new TLViewDockWidgetAction(&dock, &window, std::nullopt, true, alwaysEnabled);

    view->showStartTab(true);
    QVERIFY(view->isStartPageActive());
    // The test asks for the refresh itself after the change of page, so the state read next does
    // not hang on a signal.
    toggle->updateState();
    QCOMPARE(toggle->isEnabled(), enabledOnStartPage);

    view->setActiveDocument(superDoc.mainDocument());
    QVERIFY(!view->isStartPageActive());
    toggle->updateState();
    // With a document active both rows expect an enabled command, so the flag matters on the start
    // page alone.
    QVERIFY(toggle->isEnabled());
}

ZYV_TEST_MAIN(TestViewDockWidgetAction)
#include "tst_viewdockwidgetaction.moc"
