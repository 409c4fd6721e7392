/*
 * Keeps one Form per table row, held through unique_ptr so that a form's address survives
 * insertions and removals around it. addNewForm appends an empty form and stores the context;
 * makeForm combines that context with the first form's definitions for later rows. followRows
 * turns a row count into one call to insertForms or removeForms.
 */
#include "modelformlist.h"

#include "defform.h"
#include "defparameter.h"
#include "modelform.h"
#include "modelparameter.h"

#include <algorithm>

namespace ui::param::model {

FormList::FormList() = default;

FormList::~FormList() = default;

Form* FormList::addNewForm(const ui::param::def::IUIContext* context)
{
    context_ = context;
    forms_.push_back(std::make_unique<Form>(ui::param::def::Form(), context_, nullptr));
    return forms_.back().get();
}

Form* FormList::form(int index) const
{
    return index >= 0 && index < count() ? forms_[size_t(index)].get() : nullptr;
}

Parameter* FormList::parameter(int index, const QString& name) const
{
    Form* at = form(index);
    return at ? at->parameterByName(name) : nullptr;
}

std::unique_ptr<Form> FormList::makeForm() const
{
    // The parameters as the first form's definitions give them, not as a row has changed them since.
    ui::param::def::Form definition;
    if (const Form* first = form(0))
        for (const Parameter* parameter : first->parameters())
            definition.append(parameter->definition());
    return std::make_unique<Form>(definition, context_, nullptr);
}

void FormList::insertForms(int at, int count)
{
    at = std::clamp(at, 0, this->count());
    for (int i = 0; i < count; ++i)
        forms_.insert(forms_.begin() + at + i, makeForm());
}

void FormList::removeForms(int at, int count)
{
    at = std::clamp(at, 0, this->count());
    count = std::clamp(count, 0, this->count() - at);
    if (count == this->count()) {
        // The last row gone: one form stays, as the first was made.
        std::unique_ptr<Form> kept = makeForm();
        // makeForm reads the first form, so the replacement must exist before this call destroys
        // it.
        forms_.clear();
        forms_.push_back(std::move(kept));
        return;
    }
    forms_.erase(forms_.begin() + at, forms_.begin() + at + count);
}

void FormList::followRows(int at, int rows)
{
    // Zero rows count as one. Removal starts no later than wanted, so the whole surplus can go:
    // with 5 forms, 3 rows and at 4, it starts at 3 and drops two.
    const int wanted = std::max(1, rows);
    if (count() < wanted)
        insertForms(std::min(at, count()), wanted - count());
    else if (count() > wanted)
        removeForms(std::min(at, wanted), count() - wanted);
}

} // namespace ui::param::model
