// The Transformations browser of the Utilities menu. The suite ships no the geographic-transformation catalogue yet: the command says so.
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
