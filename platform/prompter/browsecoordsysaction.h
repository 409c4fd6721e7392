// The Coordinate Systems browser of the Utilities menu. The suite ships no the coordinate-system catalogue yet: the command says so.
#pragma once

#include <QAction>

class BrowseCoordSysAction : public QAction
{
    Q_OBJECT

public:
    explicit BrowseCoordSysAction(QObject* parent);
    ~BrowseCoordSysAction() override;
};
