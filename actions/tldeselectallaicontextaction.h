// "Deselect All AI Context Objects": empties the assistant's context of a canvas as one undoable step;
// undoing it gives the canvas back the ids the action was made with.
#pragma once

#include "widgets/qzyvabstracttriggeredaction.h"

#include <QPointer>
#include <QSet>

class TLCanvas;

class TLDeselectAllAIContextAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    TLDeselectAllAIContextAction(const QSet<unsigned long long>& ids, TLCanvas* canvas, QObject* parent);

    void updateState() override;

public Q_SLOTS:
    void onTriggered() override;

private:
    QSet<unsigned long long> ids_;
    QPointer<TLCanvas> canvas_;
};
