#include "prompter/browsetransformationsaction.h"

#include "log/zyvnotbuilt.h"
#include "widgets/qzyvmessagebox.h"

#include <QWidget>

BrowseTransformationsAction::BrowseTransformationsAction(QObject* parent) : QAction(tr("Browse &Transformations..."), parent)
{
    connect(this, &QAction::triggered, this, [this] { showBrowser(qobject_cast<QWidget*>(this->parent())); });
}

BrowseTransformationsAction::~BrowseTransformationsAction() = default;

void BrowseTransformationsAction::showBrowser(QWidget* parent)
{
    ZYV_NOT_BUILT("BrowseTransformationsAction: the geographic-transformation catalogue");
    qzyvmessagebox_optargs::ShowInformation options;
    options.title = tr("Transformations");
    QZYVMessageBox::showInformation(parent, tr("No transformations are installed."), options);
}

#include "moc_browsetransformationsaction.cpp"
