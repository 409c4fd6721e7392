// Browses (mode 1) or chooses from the coordinate reference systems of PROJ's catalogue.
#pragma once

#include "prompter/qzyvprojgallerydialog.h"

class QZYVCoordSysGallery : public QZYVProjGalleryDialog
{
    Q_OBJECT

public:
    QZYVCoordSysGallery(int mode, QWidget* parent);
    ~QZYVCoordSysGallery() override;
};
