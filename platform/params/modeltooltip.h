// What a parameter shows of its value outside its dialog: the value as one short text, and a
// tooltip in HTML. A password never shows its value, nor its length: both read as a fixed mask.
#pragma once

#include <QString>

#include <memory>

namespace ui::param::model {

class Parameter;

class ToolTip
{
public:
    static const QString kPasswordMask; // "********"

    virtual ~ToolTip();

    // The generator for the parameter's current value (the parameter must outlive it).
    static std::unique_ptr<ToolTip> createTooltipGenerator(const Parameter* parameter);

    // The value as shown in a list: the choice's text for a choice, the mask for a password.
    QString valueText() const;
    // The tooltip as HTML: `before` and `after` (plain texts, escaped) around the value.
    QString html(const QString& before, const QString& after) const;
    // Whether the value fits on one line (then callers put the prompt before it).
    bool isSingleLine() const;
    bool isSecret() const { return secret_; }

private:
    explicit ToolTip(const Parameter* parameter);
    const Parameter* parameter_;
    bool secret_ = false;
};

} // namespace ui::param::model
