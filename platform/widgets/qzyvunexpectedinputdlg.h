// The report at the end of a run that read features of no reader feature type of the workspace: the
// feature types by name with their feature counts, for the user to see what the readers did not expect.
#pragma once

#include <QDialog>
#include <QHash>
#include <QString>

class QTableWidget;

class QZYVUnexpectedInputDlg : public QDialog
{
    Q_OBJECT

public:
    // report: feature-type name to feature count (decimal text).
    explicit QZYVUnexpectedInputDlg(const QHash<QString, QString>& report, QWidget* parent = nullptr);
    ~QZYVUnexpectedInputDlg() override;

    // Runs the dialog through the interaction layer.
    int exec() override;
    // The rows shown: name and count, by name.
    QList<QPair<QString, QString>> rows() const;

private:
    QTableWidget* table_ = nullptr;
};
