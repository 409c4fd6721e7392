// Base of the suite's main windows: saves and restores the window's geometry and layout (docks, toolbars)
// in the program's settings store, gives the full state as one byte array for temporary arrangements
// (full screen, maximised canvas), and reports the layout to telemetry.
//
// Window state lives in the group "Window States/<object name>" ("MainWindow" when the window has none):
// "Main Window Position" (geometry), "Main Window Layout" (dock and toolbar state), "Main Window Full
// Layout" (the arrangement of docks a window keeps outside QMainWindow, e.g. in a dock manager),
// "Main Window Saved Build" (the program version that saved them) and "_RestoringWindowState_" (set
// while a restore runs: found set at the next restore, the saved state made the last one fail and is
// dropped).
#pragma once

#include <QByteArray>
#include <QMainWindow>

class QToolBar;
class QZYVAccountToolButton;

class QZYVMainWindow : public QMainWindow
{
    Q_OBJECT

public:
    // Perspective names and the settings group of saved layouts.
    static const QString kPerspectiveDefault;
    static const QString kPerspectiveRegular;
    static const QString kPrivateLayouts;

    explicit QZYVMainWindow(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~QZYVMainWindow() override;

    // Geometry and layout in one byte array, and back. restoreFullState answers false (changing
    // nothing) for data that is not such a state.
    QByteArray saveFullState() const;
    bool restoreFullState(const QByteArray& state);

    // Writes the window state to the settings store; reads it back (false when none is saved or it
    // cannot be used; the window then keeps its current state).
    void saveWindowState();
    bool restoreWindowState();
    QString windowStateGroup() const;

    // Geometry, layout and the window's own dock arrangement in one byte array (the saved layouts of
    // QZYVLayoutActionHolder); restoreCompleteState answers false for data that is not such a state,
    // and a refused part changes nothing of its own.
    QByteArray saveCompleteState() const;
    bool restoreCompleteState(const QByteArray& state);

    // The arrangement the window was built with, kept by rememberDefaultLayout() once the window has
    // made its docks and toolbars; resetWindowLayout() puts it back and forgets the saved window state,
    // so that the next start shows it too.
    void rememberDefaultLayout();
    void resetWindowLayout();

    // Records the event "layout" of the telemetry span "application": visible docks and toolbars.
    void sendLayoutStats() const;

    virtual void restoreFocus();
    // The window's main toolbar, when it has one (the first toolbar added).
    virtual void showToolBar(bool show);
    virtual bool toolBarVisible() const;

    // Adds the account toolbar (object name "ZYVAccountToolBar", after the toolbars already there) holding
    // the account button; a second call gives the same button. The window connects the button's requests.
    QZYVAccountToolButton* setupZYVAccountToolbutton();
    QToolBar* accountToolBar() const { return accountToolBar_; }
    // Shows or hides the account toolbar (nothing before it is set up).
    void showZYVAccountToolbar();
    void hideZYVAccountToolbar();
    QZYVAccountToolButton* accountToolButton() const { return accountButton_; }

Q_SIGNALS:
    // A saved layout was chosen: the window's actions follow it.
    void restoreLayoutActions(const QString& name);

public Q_SLOTS:
    // A desktop notification of the program was clicked: the window comes to the front.
    void onSystemNotificationClicked();

protected:
    // The arrangement of docks the window keeps outside QMainWindow's own state (none by default);
    // restoreDockLayout answers false, changing nothing, for data it cannot use.
    virtual QByteArray saveDockLayout() const;
    virtual bool restoreDockLayout(const QByteArray& state);

private:
    QToolBar* mainToolBar() const;

    QByteArray defaultLayout_;
    QToolBar* accountToolBar_ = nullptr;
    QZYVAccountToolButton* accountButton_ = nullptr;
};
