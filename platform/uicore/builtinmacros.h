// The macros whose values the system supplies rather than the user: the standard ones of the desktop
// (the installation folder, the workspace's folder, the run's timestamp, ...) and those a server run
// adds. A workspace refers to them in the same $(NAME) form as to user parameters; this table tells the
// two apart, describes each macro, gives the GUI line with which some server macros are edited, and
// undoes the user-typed form of a macro in an edited value. Built once on first use, never changed.
#pragma once

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

namespace ui::core {

class BuiltInMacros
{
public:
    // The one shared instance, made on first use (guarded), destroyed at program exit.
    static const BuiltInMacros& instance();

    const QSet<QString>& standardMacros() const { return standard_; }
    const QSet<QString>& serverMacros() const { return server_; }
    // The description of a macro of either set, translated in the context "BuiltInMacros"; empty for
    // other names.
    QString description(const QString& name) const { return descriptions_.value(name); }
    // The GUI line with which a server macro is edited as a parameter; empty when it has none.
    QString guiLine(const QString& name) const { return guiLines_.value(name); }
    // The macros whose user-typed form ("<NAME>_USERTYPED") undoUserTyped turns back into the plain one.
    const QList<QString>& userTypedNames() const { return userTyped_; }

    // Rewrites `text` in place: every "$(<NAME>_USERTYPED)" of a user-typed name becomes "$(<NAME>)";
    // other macros keep their user-typed form.
    void undoUserTyped(QString& text) const;
    // Whether the name, without a trailing "_ENCODED" and then a trailing "_USERTYPED" (each once, in
    // that order), is one of the set's macros. Case-sensitive.
    bool lookupMacro(const QSet<QString>& set, const QString& name) const;
    // lookupMacro over the server macros.
    bool isServerMacro(const QString& name) const { return lookupMacro(server_, name); }

private:
    BuiltInMacros();

    QSet<QString> standard_;
    QSet<QString> server_;
    QHash<QString, QString> descriptions_;
    QList<QString> userTyped_;
    QHash<QString, QString> guiLines_;
};

} // namespace ui::core
