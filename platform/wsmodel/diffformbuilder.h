// Builds the comparison form of a parameter owner: a parameter form (of the params library) that
// holds the owner's parameters with their definitions and current values as stored (level 0), so
// that two owners of two documents can be compared parameter by parameter. Safe on any thread;
// the form is made without a parent, and a caller on a worker thread moves it to the thread that
// reads it.
#pragma once

#include "tlparameterdef.h"

#include <functional>
#include <memory>

class TLParameterOwner;

namespace ui::param::model {
class Form;
}

class DiffFormBuilder
{
public:
    using Filter = std::function<bool(const TLParameterDef&)>;

    // The owner's parameters that pass the filter (all without one), in the owner's order, named
    // after the owner's label.
    static std::unique_ptr<ui::param::model::Form> build(const TLParameterOwner& owner, const Filter& keep = {});
};
