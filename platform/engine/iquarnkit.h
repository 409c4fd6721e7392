// The engine session's Quarnkit interface: the scripting toolkit that must be initialised once before
// the engine hands scripts to it.
#pragma once

namespace zyv::v1_1 {

class IQuarnkit
{
public:
    virtual ~IQuarnkit() = default;

    // Initialises the toolkit; further calls do nothing. Answers whether it is initialised.
    virtual bool initialize() = 0;
    virtual bool isInitialized() const = 0;
};

} // namespace zyv::v1_1
