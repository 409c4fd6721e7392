#include "throwable.h"

namespace vxk {

Throwable::Throwable(const QString& message)
    : m_message(message)
    , m_what(message.toUtf8())
{
}

Throwable::~Throwable() = default;

const char* Throwable::what() const noexcept
{
    return m_what.constData();
}

IOError::IOError(const QString& message, const QString& path)
    : Exception(path.isEmpty() ? message : QStringLiteral("%1: %2").arg(message, path))
    , m_path(path)
{
}

} // namespace vxk
