// "Add as AI Context" and "Remove from AI Context" of the node menu: adds the chosen objects to the
// assistant's context of the canvas, or takes them out, as one undoable step. Each is offered only when
// it would change something, and only while the context is available.
#pragma once

#include "widgets/qzyvabstracttriggeredaction.h"

#include <QPointer>
#include <QSet>

#include <optional>

class TLCanvas;

class TLAddRemoveAIContextAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    enum Action { Add = 0, Remove = 1 };

    TLAddRemoveAIContextAction(const QSet<unsigned long long>& ids, TLCanvas* canvas, Action action, QObject* parent);

    const QSet<unsigned long long>& ids() const { return ids_; }
    // Whether the entry is offered for these valid objects with the canvas's context as it is: with a
    // context, adding when one object is outside it, removing when one is inside; without one (or an
    // empty one), adding only.
    static bool offered(const QSet<unsigned long long>& ids, const std::optional<QSet<qulonglong>>& context,
                        Action action);

public Q_SLOTS:
    void onTriggered() override;

private:
    QSet<unsigned long long> ids_;
    QPointer<TLCanvas> canvas_;
    Action action_;
};
