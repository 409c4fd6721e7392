// The failure of reading a workspace, a clip or a template: why, and where (file, line and column,
// 1-based; 0 when unknown). The two flags tell the caller how to report it: whether the user has
// already been told (no further message), and whether the failure is the user's own choice (a
// refused password, a cancelled question) rather than a damaged file.
#pragma once

#include "toolkit/parseerror.h"

class WorkspaceLoaderException : public vxk::ParseError
{
public:
    explicit WorkspaceLoaderException(const QString& reason, const QString& file = QString(), int line = 0,
                                      int column = 0, bool reported = false, bool userChoice = false);

    bool alreadyReported() const noexcept { return reported_; }
    bool isUserChoice() const noexcept { return userChoice_; }

    // The same failure placed in a file (when it has none yet).
    WorkspaceLoaderException inFile(const QString& file) const;

private:
    bool reported_;
    bool userChoice_;
};
