// Bring to Front / Send to Back: moves nodes (the given ones, else the canvas's selection) to the
// front or the back of the drawing order as one undoable step. The main window's form follows the
// current canvas; the node context menu's form works on the nodes it was made for.
#pragma once

#include "commands/iaddtotoolbaraction.h"
#include "widgets/qzyvabstracttriggeredaction.h"

#include <QList>
#include <QPointer>

class TLCanvas;
class TLMainWindow;

class ChangeZOrderAction : public QZYVAbstractTriggeredAction, public IAddToToolBarAction
{
    Q_OBJECT

public:
    ChangeZOrderAction(bool toFront, TLMainWindow* mainWindow);
    ChangeZOrderAction(bool toFront, TLCanvas* canvas, const QList<unsigned long long>& ids, QObject* parent);

    // Enabled when the canvas has a selection and is not read-only.
    void updateState() override;

public Q_SLOTS:
    void onTriggered() override;
    void changeCanvas(TLCanvas* canvas);

private:
    void initialize();

    QPointer<TLCanvas> canvas_;
    QList<unsigned long long> ids_;
    bool toFront_;
};
