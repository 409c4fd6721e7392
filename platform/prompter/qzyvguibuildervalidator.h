// Valid while the GUI builder's form can be committed: every parameter named, with a usable name, each
// name used once.
#pragma once

#include <params/validator.h>

#include <QPointer>

class QZYVGuiBuilderController;

class QZYVGuiBuilderValidator : public ui::param::model::Validator
{
    Q_OBJECT

public:
    explicit QZYVGuiBuilderValidator(QZYVGuiBuilderController& controller);

public slots:
    void validate() override;

private:
    QPointer<QZYVGuiBuilderController> controller_;
};
