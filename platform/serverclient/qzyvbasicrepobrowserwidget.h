// The repository browser as the developer deletions use it: every kind of item, nothing chosen at first.
#pragma once

#include "serverclient/qzyvrepositorybrowserwidget.h"

class QZYVBasicRepoBrowserWidget : public QZYVRepositoryBrowserWidget
{
    Q_OBJECT

public:
    explicit QZYVBasicRepoBrowserWidget(QWidget* parent = nullptr);
};
