// The options dialog made by ZYVOptions::showOptionsDialog: a tab per offered page, each page a few
// settings of the settings manager, written when the dialog is accepted.
#pragma once

#include "widgets/qzyvdialog.h"

#include <QHash>

class QCheckBox;
class QTabWidget;

class ZYVOptionsDialog : public QZYVDialog
{
    Q_OBJECT

public:
    ZYVOptionsDialog(QWidget* parent, int page, int pages);
    ~ZYVOptionsDialog() override;

    // The flag of the page in front.
    int currentPage() const;
    QTabWidget* tabs() const { return tabs_; }

public Q_SLOTS:
    void accept() override;

private:
    QTabWidget* tabs_;
    QHash<int, int> tabOfPage_;
    QCheckBox* notifications_ = nullptr;
};
