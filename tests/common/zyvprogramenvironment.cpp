#include "zyvprogramenvironment.h"
#include <QProcessEnvironment>

namespace zyvtest {

QProcessEnvironment programEnvironment(const QString& recordsDir, const QString& homeDir)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("ZYV_TEST_MODE"), QStringLiteral("1"));
    env.insert(QStringLiteral("ZYV_TEST_RECORD"), recordsDir);
    env.insert(QStringLiteral("HOME"), homeDir);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), homeDir + QStringLiteral("/.config"));
    env.remove(QStringLiteral("ZYV_FAIL_SESSION"));
    env.remove(QStringLiteral("ZYV_TEST_ANSWERS"));
    return env;
}

} // namespace zyvtest
