/*
 * Opens a modal gallery of coordinate systems in browse mode when the action is triggered. The
 * action's parent becomes the dialog's parent if it is a widget; otherwise the cast gives null.
 */
#include "prompter/browsecoordsysaction.h"

#include "prompter/qzyvcoordsysgallery.h"

#include <QWidget>

BrowseCoordSysAction::BrowseCoordSysAction(QObject* parent) : QAction(tr("Browse &Coordinate Systems..."), parent)
{
    connect(this, &QAction::triggered, this, [this] { showBrowser(qobject_cast<QWidget*>(this->parent())); });
}

BrowseCoordSysAction::~BrowseCoordSysAction() = default;

void BrowseCoordSysAction::showBrowser(QWidget* parent)
{
    QZYVCoordSysGallery gallery(QZYVProjGalleryDialog::kBrowseMode, parent);
    gallery.exec();
}

#include "moc_browsecoordsysaction.cpp"
