// Window and file services that only macOS has, with their Linux equivalents.
#pragma once

#include <QString>

class QZYVMacUtils
{
public:
    // On macOS this turns off the system's automatic window tabbing. Linux window managers have no such
    // option, so nothing needs doing here; programs still call it at the same point of start-up.
    static void initializeWindowOptions();

    // Resolves a desktop alias to the file it stands for. On Linux the alias is a symbolic link: its
    // final target is answered (when it exists); any other path is answered as given.
    static QString dereferenceFilename(const QString& path);
};
