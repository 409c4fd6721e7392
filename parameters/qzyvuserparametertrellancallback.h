// What the user parameter manager's builder asks of the workspace: whether a parameter is in use, the
// document's title, the defaults a preview gives, and the manager's own undo stack.
#pragma once

#include "prompter/qzyvguibuildercallback.h"

class QZYVUserParameterMgr;

class QZYVUserParameterTrellanCallback : public QZYVGuiBuilderCallback
{
public:
    explicit QZYVUserParameterTrellanCallback(QZYVUserParameterMgr& dialog);

    bool isReferenced(const QString& name) const override;
    QString docName() const override;
    void applyDefaultsFromPreview(std::unique_ptr<ui::param::model::Form>& target,
                                  const ui::param::model::Form& reference,
                                  const ui::param::model::Form& preview) const override;
    QZYVApplicationOperationStack* operationStack() override;

private:
    QZYVUserParameterMgr* dialog_;
};
