#include "prompter/browsecoordsysaction.h"

#include "log/zyvnotbuilt.h"
#include "widgets/qzyvmessagebox.h"

#include <QWidget>

BrowseCoordSysAction::BrowseCoordSysAction(QObject* parent) : QAction(tr("Browse &Coordinate Systems..."), parent)
{
    connect(this, &QAction::triggered, this, [this] { showBrowser(qobject_cast<QWidget*>(this->parent())); });
}

BrowseCoordSysAction::~BrowseCoordSysAction() = default;

void BrowseCoordSysAction::showBrowser(QWidget* parent)
{
    ZYV_NOT_BUILT("BrowseCoordSysAction: the coordinate-system catalogue");
    qzyvmessagebox_optargs::ShowInformation options;
    options.title = tr("Coordinate Systems");
    QZYVMessageBox::showInformation(parent, tr("No coordinate systems are installed."), options);
}

#include "moc_browsecoordsysaction.cpp"
