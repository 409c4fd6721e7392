// The grid-and-guides settings: whether the canvas shows its grid and snaps to it, the grid's spacing,
// and whether guides show and snap. The values are the user's settings, written when the dialog is
// accepted; the canvases follow the change of the settings.
#pragma once

#include "widgets/qzyvdialog.h"

class QCheckBox;
class QSpinBox;

class TLGridGuidesDlg : public QZYVDialog
{
    Q_OBJECT

public:
    explicit TLGridGuidesDlg(QWidget* parent);

    QCheckBox* showGrid() const { return showGrid_; }
    QCheckBox* snapToGrid() const { return snapToGrid_; }
    QSpinBox* gridWidth() const { return gridWidth_; }
    QSpinBox* gridHeight() const { return gridHeight_; }
    QCheckBox* showGuides() const { return showGuides_; }
    QCheckBox* snapToGuides() const { return snapToGuides_; }

public Q_SLOTS:
    void accept() override;

private:
    QCheckBox* showGrid_;
    QCheckBox* snapToGrid_;
    QSpinBox* gridWidth_;
    QSpinBox* gridHeight_;
    QCheckBox* showGuides_;
    QCheckBox* snapToGuides_;
};
