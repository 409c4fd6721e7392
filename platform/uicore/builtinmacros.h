// The names of the macros the product defines itself: those of the desktop (ZYV_HOME, ...) and those
// a server run adds. A user parameter of such a name is not one the user made.
#pragma once

#include <QSet>
#include <QString>

namespace ui::core {

class BuiltInMacros
{
public:
    // The one shared instance, made on first use.
    static const BuiltInMacros& instance();

    const QSet<QString>& desktopMacros() const { return desktop_; }
    const QSet<QString>& serverMacros() const { return server_; }
    // Whether the name, without a trailing "_ENCODED" and then "_USERTYPED", is a server macro.
    bool isServerMacro(const QString& name) const;

private:
    BuiltInMacros();
    QSet<QString> desktop_;
    QSet<QString> server_;
};

} // namespace ui::core
