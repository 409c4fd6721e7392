// The definition-line parameter part of a feature-type property edit: sets each parameter's new value
// (undo: its old value), in the order given. A part of FeatTypeEditPropsOperation.
#pragma once

#include <QList>
#include <QString>

struct FeatureTypeDeflineParmValue;
class TLZYVSchema;

class FeatTypeEditPropsParmsOperation
{
public:
    // Takes the list and its records over.
    explicit FeatTypeEditPropsParmsOperation(QList<FeatureTypeDeflineParmValue*>* values);
    virtual ~FeatTypeEditPropsParmsOperation();
    FeatTypeEditPropsParmsOperation(const FeatTypeEditPropsParmsOperation&) = delete;
    FeatTypeEditPropsParmsOperation& operator=(const FeatTypeEditPropsParmsOperation&) = delete;

    virtual void doOperation(TLZYVSchema& schema);
    virtual void undoOperation(TLZYVSchema& schema);

private:
    QList<FeatureTypeDeflineParmValue*>* values_ = nullptr;
    // Parameters the feature type did not have before the last do: undo removes them again.
    QList<QString> added_;
};
