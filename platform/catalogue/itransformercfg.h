// The interface every transformer configuration answers to; it fixes the password-check modes that
// writers of transformer definitions pass when a definition may be password protected.
#pragma once

class ITransformerCfg
{
public:
    // What to do with a password-protected definition when it is written out.
    enum PasswordCheck { CheckPassword = 0, SkipPasswordCheck = 1, WriteProtectedAsIs = 2 };

    virtual ~ITransformerCfg() = default;
};
