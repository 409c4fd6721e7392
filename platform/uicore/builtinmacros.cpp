#include "builtinmacros.h"

namespace ui::core {

const BuiltInMacros& BuiltInMacros::instance()
{
    static const BuiltInMacros macros;
    return macros;
}

BuiltInMacros::BuiltInMacros()
{
    for (const char* name : {"ZYV_HOME", "ZYV_BUILD_NUM", "ZYV_BUILD_STRING", "ZYV_PRODUCT_NAME", "ZYV_MF_DIR",
                             "ZYV_MF_NAME", "ZYV_MF_DIR_UNIX", "ZYV_MF_DIR_DOS", "ZYV_MF_NAME_MASTER",
                             "ZYV_MF_DIR_MASTER", "ZYV_HOME_UNIX", "ZYV_HOME_DOS", "ZYV_DATASET",
                             "ZYV_RUN_TIMESTAMP"})
        desktop_.insert(QString::fromLatin1(name));
    for (const char* name :
         {"ZYV_DATA_REPOSITORY", "ZYV_SECURITY_ROLES", "ZYV_SECURITY_USER", "ZYV_ENGINE", "ZYV_JOB_ID", "ZYV_TOPIC",
          "ZYV_TOPIC_MESSAGE", "ZYV_SERVER_HOST", "ZYV_SERVER_PORT", "ZYV_SERVER_WEB_URL",
          "ZYV_SERVER_REQUEST_HEADERS", "ZYV_SERVER_REQUEST_URI", "ZYV_SERVER_REQUEST_METHOD",
          "ZYV_SHAREDRESOURCE_BACKUP", "ZYV_SHAREDRESOURCE_DASHBOARD", "ZYV_SHAREDRESOURCE_DATA",
          "ZYV_SHAREDRESOURCE_ENGINE", "ZYV_SHAREDRESOURCE_LOG", "ZYV_SHAREDRESOURCE_SYSTEM",
          "ZYV_SHAREDRESOURCE_TEMP", "ZYV_SERVER_DEST_DIR", "ZYV_SERVER_REQUEST_PARAMETERS",
          "ZYV_SERVER_RUNTIME_USER_ID", "ZYV_SERVER_RUNTIME_USER"})
        server_.insert(QString::fromLatin1(name));
}

bool BuiltInMacros::isServerMacro(const QString& name) const
{
    QString base = name;
    if (base.endsWith(QLatin1String("_ENCODED")))
        base.chop(8);
    if (base.endsWith(QLatin1String("_USERTYPED")))
        base.chop(10);
    return server_.contains(base);
}

} // namespace ui::core
