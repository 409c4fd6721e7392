// View > Window Layout > Status Bar: shows and hides the main window's status bar. The check mark
// follows the bar whoever shows or hides it.
#pragma once

#include "widgets/qzyvaction.h"

#include <QPointer>

class QStatusBar;

class TLViewWindowsStatusBarAction : public QZYVAction
{
    Q_OBJECT

public:
    TLViewWindowsStatusBarAction(QStatusBar* bar, QWidget* window, QObject* parent);
    ~TLViewWindowsStatusBarAction() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QStatusBar> bar_;
};
