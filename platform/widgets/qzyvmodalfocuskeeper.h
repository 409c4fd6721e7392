// Gives the keyboard back to the program's window when a modal window of it closes. Without a window
// manager nobody else does: the window system leaves the keyboard with the screen's root, and the keys
// typed next reach none of the program's windows. Installed once on the application object; under a
// window manager it only asks again for what the manager gives.
#pragma once

#include <QObject>

class QWidget;

class QZYVModalFocusKeeper : public QObject
{
    Q_OBJECT

public:
    // Installs the keeper on the application object (once; later calls do nothing).
    static void install();

    // The window that takes the keyboard once a modal window that stood over `below` (or over none) has
    // gone: a modal window still open, else `below`, else the first visible main window.
    static QWidget* nextWindow(QWidget* below);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
};
