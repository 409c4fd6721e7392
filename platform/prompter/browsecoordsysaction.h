// The Coordinate Systems browser of the Utilities menu: the coordinate reference systems of PROJ's catalogue.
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
