// A validator whose check is a function answering the first problem (empty when valid). Details items
// wrap an editor's own check in it for the dock's Apply button.
#pragma once

#include "params/validator.h"

#include <QString>

#include <functional>

class TLFunctionValidator : public ui::param::model::Validator
{
    Q_OBJECT

public:
    TLFunctionValidator(std::function<QString()> problem, QObject* parent);
    ~TLFunctionValidator() override;

public Q_SLOTS:
    void validate() override;

private:
    std::function<QString()> problem_;
};
