/*
 * Builds load failures and can place one that has no file yet in a file, keeping its reason,
 * position and flags.
 */
#include "workspaceloaderexception.h"

WorkspaceLoaderException::WorkspaceLoaderException(const QString& reason, const QString& file, int line, int column,
                                                   bool reported, bool userChoice)
    : vxk::ParseError(reason, file, line, column),
      reported_(reported),
      userChoice_(userChoice)
{ }

WorkspaceLoaderException WorkspaceLoaderException::inFile(const QString& file) const
{
    // A file set earlier is not overwritten.
    if (!this->file().isEmpty() || file.isEmpty())
        return *this;
    return WorkspaceLoaderException(reason(), file, line(), column(), reported_, userChoice_);
}
