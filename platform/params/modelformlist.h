// One model form per row of a table that edits a parameter in each row (the value mappings of an upgrade's
// parameter mapping table): each row's form holds that row's own copy of the parameter, with the definition
// (the choices) of that row. The list follows the rows as they come and go, so that a row keeps its form
// when rows before it are removed; there is always at least the first form, which also stands for a table
// without rows.
#pragma once

#include <QString>

#include <memory>
#include <vector>

namespace ui::param::def {
class IUIContext;
class Parameter;
}

namespace ui::param::model {

class Form;
class Parameter;

class FormList
{
public:
    FormList();
    ~FormList();
    FormList(const FormList&) = delete;
    FormList& operator=(const FormList&) = delete;

    // Appends an empty form made with the context; the list keeps the context for the forms it makes later.
    Form* addNewForm(const ui::param::def::IUIContext* context);
    // The form at that position, null when there is none.
    Form* form(int index) const;
    int count() const { return int(forms_.size()); }
    // The parameter `name` of the form at that position, null when there is none.
    Parameter* parameter(int index, const QString& name) const;

    // Forms for `count` rows inserted at `at`, each holding the first form's parameters as first defined.
    void insertForms(int at, int count);
    // The forms of `count` rows removed at `at`; the first form stays when the last row goes.
    void removeForms(int at, int count);
    // As many forms as a table of `rows` rows needs (at least one), rows inserted at `at` or removed there.
    void followRows(int at, int rows);

private:
    std::unique_ptr<Form> makeForm() const;

    std::vector<std::unique_ptr<Form>> forms_;
    const ui::param::def::IUIContext* context_ = nullptr;
};

} // namespace ui::param::model
