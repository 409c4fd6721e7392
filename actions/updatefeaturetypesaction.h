// "&Update Feature Types...": reads a dataset's schema again and brings feature types of the workspace
// to it (their own attributes and definition line), one SchemaUpdateOperation each, as one undoable
// step "Update Feature Types". The menu form updates feature types of one side chosen from a list; the
// identifiers form updates the given feature types.
#pragma once

#include "widgets/qzyvabstracttriggeredaction.h"

#include <QList>

class UpdateFeatureTypesAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    // The feature types to update (empty: all of the reader side, chosen in a list).
    explicit UpdateFeatureTypesAction(const QList<unsigned long long>& featureTypes = {}, QObject* parent = nullptr);
    // The menu form: the feature types of readers (readerSide) or writers, chosen in a list.
    UpdateFeatureTypesAction(bool readerSide, QObject* parent);

    // Enabled when the side has a feature type, no translation runs and the canvas is editable.
    void updateState() override;

public Q_SLOTS:
    void onTriggered() override;

private:
    QList<unsigned long long> featureTypes_;
    bool readerSide_ = true;
};
