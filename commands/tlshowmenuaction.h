// F10: opens the menu bar's keyboard navigation by sending the main window an Alt press and release;
// while a run is stopped at a breakpoint with the feature inspector open, it steps the inspector instead.
#pragma once

#include "widgets/qzyvabstracttriggeredaction.h"

#include <QPointer>

class TLMainWindow;

class TLShowMenuAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    TLShowMenuAction(TLMainWindow* window, QObject* parent);

public Q_SLOTS:
    void onTriggered() override;

private:
    QPointer<TLMainWindow> window_;
};
