// "Edit Parameter Value...": the default entry of a parameter item's menu (and its double click). It
// opens the dialog that fits the parameter: the owning node's own dialog when the owner does not edit
// the parameter on its own, a dataset's parameter dialog for its dataset parameters, the code dialog
// "Workspace Header" for the main document's header, else the owner's dialog for that one parameter.
#pragma once

#include "widgets/qzyvabstracttriggeredaction.h"

class TLDoc;
class TLParameterOwner;

class EditParameterAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    EditParameterAction(TLDoc* doc, TLParameterOwner* owner, const QString& name, QObject* parent);

    void updateState() override;
    void onTriggered() override;

    // The parameter prefixes whose values the dataset parameter dialog edits.
    static bool isDatasetParameterName(const QString& name);

private:
    void editHeader();

    TLParameterOwner* owner_;
    QString name_;
    TLDoc* doc_;
};
