// The grid-and-guides dialog: whether the canvas shows its background grid or its alignment guides
// (one at a time), whether objects snap to them, their colours, the grid spacing, the snapping
// distances and the guide sensitivity. Every change is written to the settings at once (a value equal
// to its default removes its key); "Restore Defaults" removes them all. It is modeless and has no OK.
#pragma once

#include "widgets/qzyvdialog.h"

#include <QList>

class QGroupBox;
class TLGridSettingsValue;

class TLGridGuidesDlg : public QZYVDialog
{
    Q_OBJECT

public:
    explicit TLGridGuidesDlg(QWidget* parent);

    QGroupBox* showGridBox() const { return showGridBox_; }
    QGroupBox* showGuidesBox() const { return showGuidesBox_; }
    const QList<TLGridSettingsValue*>& settingsValues() const { return settingsValues_; }

public Q_SLOTS:
    void enableGrid(bool value);
    void enableGuides(bool value);
    void resetToDefaults();

private:
    void setupUi();
    TLGridSettingsValue* addValue(const QString& key, const QVariant& defaultValue);

    QGroupBox* showGridBox_ = nullptr;
    QGroupBox* showGuidesBox_ = nullptr;
    QList<TLGridSettingsValue*> settingsValues_;
};
