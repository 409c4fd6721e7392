// The Coordinate Systems browser of the Utilities menu. The suite ships no the coordinate-system catalogue yet: the command says so.
#pragma once

#include <QAction>

class QWidget;

class BrowseCoordSysAction : public QAction
{
    Q_OBJECT

public:
    explicit BrowseCoordSysAction(QObject* parent);
    ~BrowseCoordSysAction() override;

    // Shows the browser over `parent` (the editor's Utilities command uses it too).
    static void showBrowser(QWidget* parent);
};
