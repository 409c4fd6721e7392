// Applying the values entered in the parameter preview as the parameters' defaults: per parameter the
// default before and after, set in the form the GUI builder edits (and in the form the preview's values
// were applied to), so that undo brings back exactly the defaults before the preview.
#pragma once

#include <uicore/qzyvapplicationoperation.h>

#include <QMap>
#include <QString>

#include <memory>

namespace ui::param::model {
class Form;
}

class QZYVPreviewEditDefaultsOperation : public QZYVApplicationOperation
{
public:
    // formHolder: the form the defaults go to (kept by the GUI builder); stateForm: the parameters as
    // defined (hidden ones are left alone); valueForm: the preview with the values entered.
    QZYVPreviewEditDefaultsOperation(std::unique_ptr<ui::param::model::Form>& formHolder,
                                     const ui::param::model::Form& stateForm,
                                     const ui::param::model::Form& valueForm);
    ~QZYVPreviewEditDefaultsOperation() override;

    void setDefaultValues(const QMap<QString, QString>& defaults);
    void doOperation() override;
    void undoOperation() override;

    const QMap<QString, QString>& oldDefaults() const { return oldDefaults_; }
    const QMap<QString, QString>& newDefaults() const { return newDefaults_; }

private:
    std::unique_ptr<ui::param::model::Form>* formHolder_;
    QMap<QString, QString> oldDefaults_;
    QMap<QString, QString> newDefaults_;
};
