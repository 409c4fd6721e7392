// The translation log of the main window: the log-file widget the log manager routes the editor's log
// lines to, named for the window's lookups.
#pragma once

#include "log/qzyvlogfilewidget.h"

class TLLogView : public QZYVLogFileWidget
{
    Q_OBJECT

public:
    explicit TLLogView(QWidget* parent = nullptr);
    ~TLLogView() override;
};
