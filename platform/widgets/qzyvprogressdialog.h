// The suite's progress dialog: a title, a label and a range (0 to 0 for a busy indicator). It reports
// the progress of work the program is doing; it asks nothing, so it is not scripted: exec() waits for the
// work to close it (or for Cancel) in test mode as well. Shown at once, without QProgressDialog's delay.
#pragma once

#include <QProgressDialog>

class QZYVProgressDialog : public QProgressDialog
{
    Q_OBJECT

public:
    explicit QZYVProgressDialog(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    QZYVProgressDialog(const QString& title, const QString& label, int minimum, int maximum, QWidget* parent = nullptr,
                       Qt::WindowFlags flags = Qt::WindowFlags());
    ~QZYVProgressDialog() override;

    // Whether the range is 0 to 0.
    bool isBusyIndicator() const;
};
