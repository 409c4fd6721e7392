// The query view of a dataset dialog that offers fanout: with the fanout group on, the dataset field
// gives way to the fanout directory, and an empty fanout expression is filled from the dataset's path
// (its folder becomes the directory, its file name the expression).
#pragma once

#include "prompter/qzyvqueryview.h"

class QZYVParameter;

class EditDatasetQueryView : public QZYVQueryView
{
    Q_OBJECT
public:
    // The view shows `form` (and takes it over when it has no parent); `datasetParameter` names the
    // dataset's own field.
    EditDatasetQueryView(ui::param::model::Form& form, const QString& datasetParameter, QWidget* parent);

    // Splits a dataset path into the fanout directory and expression: "/data/out/roads.shp" gives
    // "/data/out" and "roads.shp", "/data/out" gives "/data/out" and nothing, "/roads.shp" gives "/".
    static void splitFanoutPath(const QString& path, QString& directory, QString& expression);

public slots:
    void onFanoutModeChanged(const QString& mode);

private:
    static void showField(QZYVParameter* field, bool shown);

    QZYVParameter* dataset_ = nullptr;
    QZYVParameter* fanoutDir_ = nullptr;
    QZYVParameter* fanoutGroup_ = nullptr;
    QZYVParameter* fanoutExpression_ = nullptr;
};
