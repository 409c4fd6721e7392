/*
 * Forwards dock, title, status-bar and edit requests to the one main window that connect()
 * attached. The window is held in a QPointer, not owned: the pointer becomes null when the window
 * is destroyed, so requests before connect() or after that moment do nothing.
 */
#include "app/viewcontroller.h"

#include "canvas/tlcanvas.h"
#include "document/tleditorcontext.h"
#include "mainwindow/tlmainwindow.h"
#include "navigator/tlsuperdocview.h"

#include <QStatusBar>

ViewController::ViewController(QObject* parent) : QObject(parent) { }

ViewController::~ViewController() = default;

TLMainWindow* ViewController::mainWindow() const
{
    return mainWindow_.data();
}

TLEditorContext* ViewController::editorContext() const
{
    // Only while the window is the editor's context: a window on its way out has stopped being one
    // before its QObject part lets go of the pointer.
    TLEditorContext* window = mainWindow_.data();
    return window && window == TLEditorContext::main() ? window : nullptr;
}

// Passing null detaches the window. Inside this class the name hides QObject::connect, so a signal
// connection made here must be written with the QObject qualifier.
void ViewController::connect(TLMainWindow* window)
{
    mainWindow_ = window;
}

void ViewController::refreshDockWidgets()
{
    if (mainWindow_)
        mainWindow_->refreshDockWidgets();
}

void ViewController::refreshDockWidgetsAfterOpening()
{
    if (mainWindow_)
        mainWindow_->refreshDockWidgetsAfterOpening();
}

void ViewController::updateFrameTitle()
{
    if (mainWindow_)
        mainWindow_->updateFrameTitle();
}

void ViewController::updateStatusBar(const QString& text)
{
    if (mainWindow_)
        mainWindow_->statusBar()->showMessage(text, 0);
}

void ViewController::endEdits()
{
    if (!mainWindow_)
        return;
    if (TLSuperDocView* view = mainWindow_->superView()) {
        if (TLCanvas* canvas = view->currentCanvas())
            canvas->endEdits();
    }
}

#include "moc_viewcontroller.cpp"
