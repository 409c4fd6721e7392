// Records the removal of a whole reader or writer with its feature types. The caller builds the step
// before it removes the dataset, removes it, and pushes the step, which runs nothing when pushed: its
// deletion step was carried out by the caller's own call to it; undo restores the dataset with its
// objects under their former ids, redo removes it again.
// Removing a dataset also removes the user parameters that only it referred to, unless a caller (the
// dataset update) asks to keep them.
#pragma once

#include "operations/objectdeleteoperation.h"

class DatasetDeleteOperation : public ObjectDeleteOperation
{
    Q_OBJECT

public:
    DatasetDeleteOperation(TLMainDoc* doc, const QList<TLObject*>& objects, const QString& keyword);
    ~DatasetDeleteOperation() override;

    bool getAutoExecute() const override { return false; }
    // Whether user parameters that only the removed objects referred to go with them (the default).
    void setRemoveUnreferencedParameters(bool remove) { removeUnreferenced_ = remove; }
    bool removeUnreferencedParameters() const { return removeUnreferenced_; }

protected:
    // The removal, then (with the flag) the user parameters that it left unreferenced; parameters
    // nothing referred to before stay.
    bool record() override;

private:
    bool removeUnreferenced_ = true;
};
