// "Set Annotation Background" of several annotations: one colour for all of them in one step, which
// changes only the notes that do not have that colour yet (none needing it: no step).
#pragma once

#include "uicore/colour.h"
#include "widgets/qzyvabstracttriggeredaction.h"

#include <QList>
#include <QMap>
#include <QPointer>

class QColor;
class TLCanvas;
class TLObjProps;

class MultiCommentColorAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    MultiCommentColorAction(TLCanvas* canvas, const QList<const TLObjProps*>& objects, QObject* parent);

    void updateState() override;
    // The annotations and the colours they have, as this action last set or read them.
    const QMap<unsigned long long, ui::core::Colour<int>>& colours() const { return colours_; }

public Q_SLOTS:
    void onTriggered() override;
    void onApplyColor(const QColor& colour);

private:
    QPointer<TLCanvas> canvas_;
    QMap<unsigned long long, ui::core::Colour<int>> colours_;
};
