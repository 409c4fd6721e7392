// Writers > Move Feature Types...: moves chosen writer feature types to another writer, in one step.
#pragma once

#include "widgets/qzyvabstracttriggeredaction.h"

#include <QHash>
#include <QList>
#include <QString>

class TLMainDoc;
class TLRecordNode;

class TLWritersMoveFeatureTypesAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    explicit TLWritersMoveFeatureTypesAction(QObject* parent);

    // Enabled with two writers or more and a writer feature type, on a canvas that is not read-only (a
    // running translation does not matter).
    void updateState() override;

    // The answer of the move dialog applied, in one step: the feature types its "featureTypes" value names
    // (by label, in the order named; unknown labels are skipped) go to the writer its "keyword" value
    // describes. Nothing moves without a known target or without a named feature type.
    static void moveAsAnswered(TLMainDoc& doc, const QHash<QString, TLRecordNode*>& nodeOfLabel,
                               const QHash<QString, QString>& keywordOfDescription,
                               const QHash<QString, QString>& answer);

public Q_SLOTS:
    void onTriggered() override;
};
