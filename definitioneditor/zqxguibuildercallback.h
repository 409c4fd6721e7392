// What the GUI builder asks of the definition editor: its undo stack, the name of the transformer being
// edited, and recording the defaults taken from a preview as one step.
#pragma once

#include <prompter/qzyvguibuildercallback.h>

class ZqxGuiBuilderCallback : public QZYVGuiBuilderCallback
{
public:
    bool isReferenced(const QString& name) const override;
    QString docName() const override;
    void applyDefaultsFromPreview(std::unique_ptr<ui::param::model::Form>& formHolder,
                                  const ui::param::model::Form& stateForm,
                                  const ui::param::model::Form& valueForm) const override;
    QZYVApplicationOperationStack* operationStack() override;
};
