// Browses (mode 1) or chooses from the coordinate operations (geographic transformations) of PROJ's
// catalogue; `preselected` codes start chosen and `text` starts in the filter.
#pragma once

#include "prompter/qzyvprojgallerydialog.h"

class QZYVTransformationGallery : public QZYVProjGalleryDialog
{
    Q_OBJECT

public:
    QZYVTransformationGallery(int mode, const QStringList& preselected, const QString& text, QWidget* parent);
    ~QZYVTransformationGallery() override;
};
