// The Transformations browser of the Utilities menu. The suite ships no the geographic-transformation catalogue yet: the command says so.
#pragma once

#include <QAction>

class BrowseTransformationsAction : public QAction
{
    Q_OBJECT

public:
    explicit BrowseTransformationsAction(QObject* parent);
    ~BrowseTransformationsAction() override;
};
