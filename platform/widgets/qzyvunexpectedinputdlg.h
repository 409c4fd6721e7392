// "Unexpected Input": shown after a run that read features of no reader feature type of the workspace.
// It lists those feature types with their feature counts (in natural order of their names) and offers
// not to be shown again, which OK stores in "Show Unexpected Input Dialog".
#pragma once

#include "widgets/qzyvdialog.h"

#include <QHash>
#include <QString>

class QStandardItemModel;
class QZYVCheckBox;
class QZYVTableView;

class QZYVUnexpectedInputDlg : public QZYVDialog
{
    Q_OBJECT

public:
    static const QString kSettingShowUnexpectedInputDlg; // "Show Unexpected Input Dialog"
    static const QString kUnexpectedInputDialogContext; // "UnexpectedInputDialog"

    // report: feature-type name to feature count (text, shown as given).
    explicit QZYVUnexpectedInputDlg(const QHash<QString, QString>& report, QWidget* parent = nullptr);
    ~QZYVUnexpectedInputDlg() override;

    // The rows as shown: name and count.
    QList<QPair<QString, QString>> rows() const;
    QZYVCheckBox* doNotShowBox() const { return doNotShow_; }
    QZYVTableView* table() const { return table_; }

public Q_SLOTS:
    // Stores whether to show the dialog again (not when the box is ticked) and accepts.
    void setDoNotShowAgain();

protected:
    void loadSettings() override;
    void saveSettings() override;

private:
    QZYVCheckBox* doNotShow_ = nullptr;
    QZYVTableView* table_ = nullptr;
};
