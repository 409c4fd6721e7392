// The engine interface's list of strings, filled and read by the engine.
#pragma once

#include "engine/istring.h"

namespace zyv::v1_1 {

class IStringArray
{
public:
    virtual ~IStringArray() = default;

    virtual void append(const char* s) = 0;
    virtual void append(const IString& s) = 0;
    // Copies element i into out; answers 0 (non-zero when there is no element i).
    virtual int getElement(unsigned i, IString& out) = 0;
    // Replaces element i by the bytes of s up to its first zero; answers 0 (non-zero when there is no
    // element i).
    virtual int setElement(unsigned i, const IString& s) = 0;
    virtual unsigned entries() const = 0;
    virtual void clear() = 0;
    // Whether an element has exactly these bytes.
    virtual bool contains(const char* s) const = 0;
    virtual bool contains(const IString& s) const = 0;
    // Splits text at every occurrence of the whole separator and appends the parts.
    virtual void appendCSVString(const char* text, const char* separator) = 0;
    // Splits text at every one of the delimiter characters and appends the parts.
    virtual void appendTokenizeString(const char* text, const char* delimiters) = 0;
    // Removes every element with exactly these bytes; answers how many were removed.
    virtual int removeAll(const char* s) = 0;
    virtual int removeAll(const IString& s) = 0;
    virtual const IString& elementAt(unsigned i) const = 0;

protected:
    IStringArray() = default;
    IStringArray(const IStringArray&) = default;
    IStringArray& operator=(const IStringArray&) = default;
};

} // namespace zyv::v1_1
