#include "workspaceloaderexception.h"

WorkspaceLoaderException::WorkspaceLoaderException(const QString& reason, const QString& file, int line, int column,
                                                   bool reported, bool userChoice)
    : vxk::ParseError(reason, file, line, column), m_reported(reported), m_userChoice(userChoice)
{
}

WorkspaceLoaderException WorkspaceLoaderException::inFile(const QString& file) const
{
    if (!this->file().isEmpty() || file.isEmpty())
        return *this;
    return WorkspaceLoaderException(reason(), file, line(), column(), m_reported, m_userChoice);
}
