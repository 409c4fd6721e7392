/*
 * Puts a counter, g_users, beside Xerces-C's own start and stop calls and guards both with
 * g_mutex, so that they change together. A start counts only once Initialize() has returned, and a
 * stop without a counted start does not reach Terminate().
 */
#include "xmlplatform.h"

#include <QtCore/QMutex>

#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/XMLException.hpp>
#include <xercesc/util/XMLString.hpp>

namespace zyvutil {

namespace {

QMutex g_mutex;
int g_users = 0;

QString messageOf(const xercesc::XMLException& exception)
{
    const XMLCh* message = exception.getMessage();
    // Copies the text, since the message belongs to the exception.
    return message ? QString::fromUtf16(message) : QString();
}

} // namespace

bool initializeXmlPlatform(QString* error)
{
    QMutexLocker lock(&g_mutex);
    try {
        xercesc::XMLPlatformUtils::Initialize();
    } catch (const xercesc::XMLException& exception) {
        if (error)
            *error = messageOf(exception);
        return false;
    }
    ++g_users;
    return true;
}

void terminateXmlPlatform()
{
    QMutexLocker lock(&g_mutex);
    if (g_users == 0)
        return;
    --g_users;
    xercesc::XMLPlatformUtils::Terminate();
}

int xmlPlatformUsers()
{
    QMutexLocker lock(&g_mutex);
    return g_users;
}

} // namespace zyvutil
