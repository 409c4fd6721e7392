// A command that asks for a workspace file and hands the chosen path on: the base of Open and Run and of
// Run using ZYV Objects, which differ only in their texts. A cancelled choice emits nothing.
#pragma once

#include "widgets/qzyvcommandbasedaction.h"

class WorkspaceChoiceAction : public QZYVCommandBasedAction
{
    Q_OBJECT

public:
    ~WorkspaceChoiceAction() override;

    bool undoable() const override;
    void execute() override;

Q_SIGNALS:
    // The chosen workspace, in native separators.
    void executed(const QString& file);

protected:
    // The chooser's caption and filter are translated texts of the concrete action.
    WorkspaceChoiceAction(const QIcon& icon, const QString& text, const QString& caption, const QString& filter,
                          QObject* parent);

private:
    QString caption_;
    QString filter_;
};
