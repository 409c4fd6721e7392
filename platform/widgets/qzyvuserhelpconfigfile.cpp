/*
 * Appends the configuration file's name to the help engine's current folder on each call, without
 * checking that the file exists.
 */
#include "qzyvuserhelpconfigfile.h"

#include "qzyvhelpengine.h"

QString QZYVUserHelpConfigFile()
{
    return QZYVHelpEngine::instance().helpDirectory() + QStringLiteral("/zyvhelp.cfg");
}
