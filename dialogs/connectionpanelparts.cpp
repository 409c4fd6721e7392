/*
 * Builds the shared layout pieces of the connection panels and asks the main window's view whether
 * the canvas in front is open to editing.
 */
#include "dialogs/connectionpanelparts.h"

#include "app/tlapp.h"
#include "mainwindow/tlmainwindow.h"
#include "navigator/tlsuperdocview.h"

#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace connectionpanelparts {

QGroupBox* titledBox(const QString& title, QWidget* widget, QWidget* parent)
{
    auto* box = new QGroupBox(title, parent);
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(widget);
    return box;
}

QVBoxLayout* buttonColumn(QPushButton* connect, QPushButton* disconnect, QPushButton* autoConnect)
{
    auto* buttons = new QVBoxLayout;
    // The stretches at both ends keep the buttons together in the middle.
    buttons->addStretch(1);
    buttons->addWidget(connect);
    buttons->addWidget(disconnect);
    buttons->addSpacing(10);
    buttons->addWidget(autoConnect);
    buttons->addStretch(1);
    return buttons;
}

bool currentCanvasEditable()
{
    TLMainWindow* window = TLApp::instance_ ? TLApp::instance_->mainWindow() : nullptr;
    TLSuperDocView* view = window ? window->superView() : nullptr;
    // Without an application, window or view the answer is yes; only a view reporting a read-only
    // canvas makes it no.
    return !(view && view->currentCanvasReadOnly());
}

} // namespace connectionpanelparts
