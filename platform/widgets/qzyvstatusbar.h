// The status bar of the suite's windows; the log manager shows the messages of the source it is
// attached to in it (QZYVLogManager::attachStatusBar).
#pragma once

#include <QStatusBar>

class QZYVStatusBar : public QStatusBar
{
    Q_OBJECT

public:
    explicit QZYVStatusBar(QWidget* parent = nullptr);
    ~QZYVStatusBar() override;
};
