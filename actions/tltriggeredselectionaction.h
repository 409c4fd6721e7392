// Base of the commands that arrange the selected nodes of the current canvas (align, spread, size): it
// follows the current canvas of its tracker source (a canvas, a tab view or the main window), is enabled
// while at least `minimumCount` node objects are selected there, and hands the objects it was made for,
// else the canvas's selection, to onTriggered(objects).
#pragma once

#include "widgets/qzyvabstracttriggeredaction.h"
#include "wsmodel/tlobjprops.h"

#include <QHash>
#include <QList>
#include <QVariant>

class TLCanvas;
class TLDocTracker;
class TLSuperDocOperation;
class TLTopLevelGraphicsItem;

class TLTriggeredSelectionAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    TLTriggeredSelectionAction(const QString& text, QObject* trackerSource, int minimumCount, QObject* parent,
                               const QList<TLObjProps*>& objects);
    ~TLTriggeredSelectionAction() override;

    void updateState() override;
    TLDocTracker* tracker() const { return tracker_; }
    // Node objects are those of types 1 to 127 (bookmarks, loops, annotations, transformer inputs and
    // outputs, feature types, transformers).
    static bool isNodeObject(const TLObjProps* object);
    // The canvas item of a node object (its top level), or null when the canvas shows none.
    static TLTopLevelGraphicsItem* topLevelItem(TLCanvas* canvas, const TLObjProps* object);

public Q_SLOTS:
    void onTriggered() override;

protected:
    virtual void onTriggered(const QList<TLObjProps*>& objects) = 0;
    // Moves or resizes the objects of the table (id to QPointF location or QSizeF size, document
    // coordinates) in the tracker's current document as one step described by the tool tip.
    void executeBoundingBoxes(const QHash<unsigned long long, QVariant>& boxes);

private:
    TLDocTracker* tracker_;
    QList<TLObjProps*> objects_;
    int minimumCount_;
};
