#include "zyvtest.h"

#include <QTemporaryDir>

#include <cstdlib>

namespace zyvtest {

QString isolateEnvironment()
{
    static QTemporaryDir home(QDir::tempPath() + QStringLiteral("/zyvtest-XXXXXX"));
    const QByteArray path = home.path().toLocal8Bit();
    qputenv("HOME", path);
    qputenv("XDG_CONFIG_HOME", path + "/.config");
    qputenv("XDG_DATA_HOME", path + "/.local/share");
    qputenv("XDG_CACHE_HOME", path + "/.cache");
    qputenv("XDG_RUNTIME_DIR", path + "/.run");
    QDir(home.path()).mkpath(QStringLiteral(".run"));
    QFile::setPermissions(home.path() + QStringLiteral("/.run"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("ZYV_TEST_MODE"))
        qputenv("ZYV_TEST_MODE", "1");
    return home.path();
}

} // namespace zyvtest
