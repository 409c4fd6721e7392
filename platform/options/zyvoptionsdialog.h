// The options dialog made by ZYVOptions::showOptionsDialog: a tab per offered page, each page a few
// settings of the settings manager (or the toolbar's layout), written when the dialog is accepted or its
// Apply button pressed; each time, settingsApplied() tells the caller so that it can bring the program
// into line with what changed.
#pragma once

#include "widgets/qzyvdialog.h"

#include <QHash>
#include <QVariantMap>

class QCheckBox;
class QDoubleSpinBox;
class QLineEdit;
class QTabWidget;
class ZYVToolBarCustomizePage;
class ZYVWorkspaceOptionsPage;

class ZYVOptionsDialog : public QZYVDialog
{
    Q_OBJECT

public:
    ZYVOptionsDialog(QWidget* parent, int page, int pages);
    ~ZYVOptionsDialog() override;

    // The flag of the page in front.
    int currentPage() const;
    QTabWidget* tabs() const { return tabs_; }
    // The toolbar page, when offered.
    ZYVToolBarCustomizePage* toolBarPage() const { return toolBarPage_; }
    // The background map page's image file and extent (west, south, east, north), when offered.
    QLineEdit* backgroundMapImage() const { return backgroundImage_; }
    QList<QDoubleSpinBox*> backgroundMapExtent() const { return backgroundExtent_; }
    // The workspace page, when offered.
    ZYVWorkspaceOptionsPage* workspacePage() const { return workspacePage_; }
    // The workspace editor's "Quick Actions" setting on the general page.
    QCheckBox* quickActions() const { return quickActions_; }
    // Brings the control labelled so to the front and gives it the focus; nothing when none is.
    void showSetting(const QString& label);

    // Test mode's scripted answers: each value goes to the control of that object name as a user's
    // edit (check boxes take "Yes"/"No", lists and fields the text; "RemoveConnectionStyleOption"
    // takes the name of the connection style to remove). Names no control has are ignored.
    Q_INVOKABLE void applyScriptedValues(const QVariantMap& values);
    // The values of the named controls, in the same form.
    Q_INVOKABLE QVariantMap recordedValues() const;

public Q_SLOTS:
    void accept() override;
    // Writes the settings of every page and reports it; the dialog stays open.
    void apply();

Q_SIGNALS:
    void settingsApplied();

private:
    QTabWidget* tabs_;
    QHash<int, int> tabOfPage_;
    QCheckBox* notifications_ = nullptr;
    QCheckBox* quickActions_ = nullptr;
    ZYVToolBarCustomizePage* toolBarPage_ = nullptr;
    ZYVWorkspaceOptionsPage* workspacePage_ = nullptr;
    QLineEdit* backgroundImage_ = nullptr;
    QList<QDoubleSpinBox*> backgroundExtent_;
};
