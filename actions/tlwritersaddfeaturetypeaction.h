// Writers > Add Writer Feature Type... (and the canvas's Insert Writer Feature Type...): adds a feature
// type to the last writer that takes one, opens its properties dialog and records the addition as one
// step; a cancelled dialog takes the new feature type away again without a step.
#pragma once

#include "commands/iaddtotoolbaraction.h"
#include "widgets/qzyvabstracttriggeredaction.h"

class TLMainDoc;
class TLRecordNode;

class TLWritersAddFeatureTypeAction : public QZYVAbstractTriggeredAction, public IAddToToolBarAction
{
    Q_OBJECT

public:
    TLWritersAddFeatureTypeAction(QObject* parent, const QString& text);

    // Enabled when the workspace has writers, no translation runs and the canvas is not read-only.
    void updateState() override;

    // The new feature type, on the last writer that takes one (from the last writer to the first,
    // skipping writers of a format the catalogue does not know); null when none does. Not recorded.
    static TLRecordNode* addToLastWriter(TLMainDoc& doc);
    // Sets the new feature type up as a writer's first: fan-out and automatic attributes, the constant
    // indicator where the writer writes its feature types as defined, and a dynamic-schema number one
    // past its dynamic neighbours' largest.
    static void prepareNewFeatureType(TLMainDoc& doc, TLRecordNode& node);

public Q_SLOTS:
    void onTriggered() override;
};
