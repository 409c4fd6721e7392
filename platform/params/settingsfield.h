// Field declarations shared by the settings records of parameter definitions: a value with its
// accessor and set_ function, or an optional key with <name>Optional(), <name>() (the value or a
// default) and clear_<name>().
#pragma once

#include <optional>

// For use inside a class body. ZYV_PARAM_FIELD(int, width, 10) declares width_ starting at 10,
// width() and set_width(). The macro opens no access section, so the data member gets the same
// access as its functions. The accessor returns a reference to the member: it shows later changes
// and must not outlive the record. The setter stores the value without a range check or
// notification. A type or initial value with a comma outside parentheses, such as QHash<int, int>,
// would be split into extra macro arguments, so give such a type an alias first.
#define ZYV_PARAM_FIELD(Type, name, initial)                                                                           \
    Type name##_ = initial;                                                                                            \
    const Type& name() const                                                                                           \
    {                                                                                                                  \
        return name##_;                                                                                                \
    }                                                                                                                  \
    void set_##name(const Type& value)                                                                                 \
    {                                                                                                                  \
        name##_ = value;                                                                                               \
    }

// Keeps "not set" apart from "set to the default". With ZYV_PARAM_OPTIONAL(int, limit, 5), limit()
// starts at 5 and has_limit() is false; after set_limit(5) the value is still 5 but has_limit() is
// true, and clear_limit() makes it false again. Code that must tell the two apart therefore needs
// has_limit() or limitOptional(). The value accessor returns a copy, because the fallback may be a
// temporary that a reference would outlive. The fallback expression is evaluated on each call,
// even when a value is set, and must convert to Type.
#define ZYV_PARAM_OPTIONAL(Type, name, fallback)                                                                       \
    std::optional<Type> name##_;                                                                                       \
    const std::optional<Type>& name##Optional() const                                                                  \
    {                                                                                                                  \
        return name##_;                                                                                                \
    }                                                                                                                  \
    Type name() const                                                                                                  \
    {                                                                                                                  \
        return name##_.value_or(fallback);                                                                             \
    }                                                                                                                  \
    bool has_##name() const                                                                                            \
    {                                                                                                                  \
        return name##_.has_value();                                                                                    \
    }                                                                                                                  \
    void set_##name(const Type& value)                                                                                 \
    {                                                                                                                  \
        name##_ = value;                                                                                               \
    }                                                                                                                  \
    void clear_##name()                                                                                                \
    {                                                                                                                  \
        name##_.reset();                                                                                               \
    }
