/*
 * Opens a modal gallery of coordinate operations in browse mode, with no preset values, when the
 * action is triggered. The dialog's parent is the action's parent if that is a widget, else null.
 */
#include "prompter/browsetransformationsaction.h"

#include "prompter/qzyvtransformationgallery.h"

#include <QWidget>

BrowseTransformationsAction::BrowseTransformationsAction(QObject* parent) : QAction(tr("Browse &Transformations..."), parent)
{
    connect(this, &QAction::triggered, this, [this] { showBrowser(qobject_cast<QWidget*>(this->parent())); });
}

BrowseTransformationsAction::~BrowseTransformationsAction() = default;

void BrowseTransformationsAction::showBrowser(QWidget* parent)
{
    QZYVTransformationGallery gallery(QZYVProjGalleryDialog::kBrowseMode, {}, QString(), parent);
    gallery.exec();
}

#include "moc_browsetransformationsaction.cpp"
