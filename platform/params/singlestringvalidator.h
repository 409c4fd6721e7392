// A string validator with options and an optional check function: with kNotEmpty an empty (or
// blank) text is invalid; the function, when set, must accept the text too.
#pragma once

#include "stringvalidatefunc.h"
#include "validator.h"

#include <memory>

namespace ui::param::model {

class SingleStringValidator : public StringValidator
{
    Q_OBJECT
public:
    // Options (flags).
    static constexpr int kNotEmpty = 0x1; // a text that is empty or only blanks is invalid
    static constexpr int kTrimmed = 0x2; // the text is checked without surrounding blanks
    static constexpr int kEmptyIsValid = 0x4; // an empty text is valid without the function's check

    explicit SingleStringValidator(QObject* parent = nullptr);

    int options() const { return options_; }
    void setOptions(int options);
    // Takes ownership of the check (null: no check).
    void setFunction(StringValidateFunc* function);
    void setFunction(std::unique_ptr<StringValidateFunc> function);
    const StringValidateFunc* function() const { return function_.get(); }

public slots:
    void validate() override;

private:
    int options_ = kNotEmpty;
    std::unique_ptr<StringValidateFunc> function_;
};

} // namespace ui::param::model
