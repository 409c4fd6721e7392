// Build > Manage User Parameters...: opens the user parameter manager on the user parameters of the
// document shown in the current canvas and turns what was done there (parameters added, renamed,
// redefined, deleted, regrouped and reordered) into one undo step.
#pragma once

#include "commands/iaddtotoolbaraction.h"
#include "params/paramholder.h"
#include "widgets/qzyvabstracttriggeredaction.h"

#include <QPointer>

#include <vector>

class TLDoc;
class TLSuperDocCompoundOperation;
class TLSuperDocView;

class ManageUserParametersAction : public QZYVAbstractTriggeredAction, public IAddToToolBarAction
{
    Q_OBJECT

public:
    ManageUserParametersAction(TLSuperDocView* view, QObject* parent);
    // The manager opens with `name` selected.
    ManageUserParametersAction(TLSuperDocView* view, const QString& name, QObject* parent);

    // The document of the view's current canvas (null without one).
    TLDoc* currentDoc() const;
    void updateState() override;
    // Whether the last trigger's dialog was accepted.
    bool accepted() const { return accepted_; }

public Q_SLOTS:
    void onTriggered() override;

private:
    QPointer<TLSuperDocView> view_;
    QString preselected_;
    bool accepted_ = false;
};

// Adds to `compound` one move per parameter of `parameters` (groups and their members, depth first)
// that puts it into `group` right after its preceding sibling.
void addMoveOperations(TLSuperDocCompoundOperation* compound, TLDoc* doc, const QString& group,
                       const std::vector<ui::param::def::ParamHolder>& parameters);
