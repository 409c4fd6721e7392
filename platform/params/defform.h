// A form definition: an optional title and the parameters in display order, groups holding their
// members.
#pragma once

#include "defparameter.h"
#include "paramholder.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace ui::param::def {

class Form
{
public:
    // Which names parameterNames() lists.
    enum class NameFlag { All = 0, ValueParameters = 1, TopLevel = 2 };

    Form() = default;

    const std::optional<QString>& title() const { return title_; }
    void setTitle(const std::optional<QString>& title) { title_ = title; }

    std::vector<ParamHolder>& parameters() { return parameters_; }
    const std::vector<ParamHolder>& parameters() const { return parameters_; }
    void append(const Parameter& parameter) { parameters_.emplace_back(parameter); }
    bool isEmpty() const { return parameters_.empty(); }

    // The parameter of that name anywhere in the tree (groups and table columns included), or null.
    const Parameter* findParameterDefinition(const QString& name) const;
    Parameter* findParameterDefinition(const QString& name);
    // Names in walk order: every parameter (All), those that hold a value (ValueParameters: no
    // messages, no plain groups), or the top-level ones (TopLevel).
    QStringList parameterNames(NameFlag flag = NameFlag::All) const;
    // The group holding the named parameter (null when at the top level or absent).
    const Parameter* groupContaining(const QString& name) const;
    // Removes the named parameter wherever it is; true when found.
    bool removeParameter(const QString& name);

    bool operator==(const Form& other) const = default;

private:
    std::optional<QString> title_;
    std::vector<ParamHolder> parameters_;
};

} // namespace ui::param::def
