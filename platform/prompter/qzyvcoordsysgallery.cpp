/*
 * Sets up the shared gallery dialog for coordinate systems by handing the base class the
 * catalogue, the mode, the column headings and the empty-list message.
 */
#include "prompter/qzyvcoordsysgallery.h"

QZYVCoordSysGallery::QZYVCoordSysGallery(int mode, QWidget* parent)
    : QZYVProjGalleryDialog(QZYVProjCatalogue::CoordinateSystems, mode, tr("Coordinate Systems"),
                            {tr("Code"), tr("Name"), tr("Type")}, tr("No coordinate systems are installed."), {},
                            QString(), parent)
{
    setObjectName(QStringLiteral("CoordSysGallery"));
}

QZYVCoordSysGallery::~QZYVCoordSysGallery() = default;

#include "moc_qzyvcoordsysgallery.cpp"
