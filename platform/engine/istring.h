// The engine interface's string: a run of 8-bit bytes that the engine reads and fills.
#pragma once

namespace zyv::v1_1 {

class IString
{
public:
    virtual ~IString() = default;

    // The bytes become s up to its terminating zero.
    virtual IString& operator=(const char* s) = 0;
    // The bytes become exactly length bytes from data, zeros included.
    virtual void set(const char* data, unsigned length) = 0;
    // The bytes, zero-terminated; never null.
    virtual const char* data() const = 0;
    // The number of bytes.
    virtual unsigned length() const = 0;

    // Replace the bytes by their parsable-text form, or by the plain text of a parsable form.
    virtual void encodeToZYVParsableText() = 0;
    virtual void decodeFromZYVParsableText() = 0;
    virtual void encodeUtf8ToZYVParsableText() = 0;
    virtual void decodeUtf8FromZYVParsableText() = 0;

protected:
    IString() = default;
    IString(const IString&) = default;
    IString& operator=(const IString&) = default;
};

} // namespace zyv::v1_1
