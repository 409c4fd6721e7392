#include "prompter/browsecoordsysaction.h"

#include "log/zyvnotbuilt.h"
#include "widgets/qzyvmessagebox.h"

#include <QWidget>

BrowseCoordSysAction::BrowseCoordSysAction(QObject* parent) : QAction(tr("Browse &Coordinate Systems..."), parent)
{
    connect(this, &QAction::triggered, this, [this] {
        ZYV_NOT_BUILT("BrowseCoordSysAction: the coordinate-system catalogue");
        qzyvmessagebox_optargs::ShowInformation options;
        options.title = tr("Coordinate Systems");
        QZYVMessageBox::showInformation(qobject_cast<QWidget*>(this->parent()), tr("No coordinate systems are installed."), options);
    });
}

BrowseCoordSysAction::~BrowseCoordSysAction() = default;

#include "moc_browsecoordsysaction.cpp"
