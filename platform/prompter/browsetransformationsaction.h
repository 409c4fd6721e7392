// The Transformations browser of the Utilities menu: the coordinate operations of PROJ's catalogue.
#pragma once

#include <QAction>

class QWidget;

class BrowseTransformationsAction : public QAction
{
    Q_OBJECT

public:
    explicit BrowseTransformationsAction(QObject* parent);
    ~BrowseTransformationsAction() override;

    // Shows the browser over `parent` (the editor's Utilities command uses it too).
    static void showBrowser(QWidget* parent);
};
