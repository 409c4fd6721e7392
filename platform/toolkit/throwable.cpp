/*
 * Keeps each message as text and as UTF-8 bytes, so that the pointer from what() lasts as long as
 * the exception does.
 */
#include "throwable.h"

namespace vxk {

Throwable::Throwable(const QString& message) : message_(message), what_(message.toUtf8()) { }

Throwable::~Throwable() = default;

const char* Throwable::what() const noexcept
{
    return what_.constData();
}

IOError::IOError(const QString& message, const QString& path)
    : Exception(path.isEmpty() ? message : QStringLiteral("%1: %2").arg(message, path)),
      path_(path)
{ }

} // namespace vxk
