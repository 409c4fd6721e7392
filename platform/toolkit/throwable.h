// Exceptions thrown by the toolkit and the platform libraries built on it.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <exception>

namespace vxk {

// Root of every exception of the platform libraries: a message as text, and what() as its UTF-8 bytes.
class Throwable : public std::exception
{
public:
    explicit Throwable(const QString& message);
    ~Throwable() override;

    const QString& message() const noexcept { return message_; }
    const char* what() const noexcept override;

private:
    QString message_;
    QByteArray what_;
};

// The ordinary failures of library calls; programming errors stop the process instead (see abort.h).
class Exception : public Throwable
{
public:
    using Throwable::Throwable;
};

// An argument outside what the call accepts (an unknown encoding name, an index out of range).
class InvalidArgument : public Exception
{
public:
    using Exception::Exception;
};

// Something looked up by name or path does not exist.
class NotFound : public Exception
{
public:
    using Exception::Exception;
};

// A file or folder could not be created, read or written.
class IOError : public Exception
{
public:
    IOError(const QString& message, const QString& path = QString());
    const QString& path() const noexcept { return path_; }

private:
    QString path_;
};

} // namespace vxk
