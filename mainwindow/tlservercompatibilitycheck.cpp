/*
 * Sorts the manager's parameters into two lists of names that may cause trouble, once, in the
 * constructor. Everything else reads those lists, so an object describes the parameters as they
 * were when it was made and a later change needs a new one. informativeText() turns the lists into
 * one question in rich text.
 */
#include "mainwindow/tlservercompatibilitycheck.h"

#include "wsmodel/globalparametermgr.h"

#include "params/defparameter.h"

#include <QCoreApplication>

namespace {

// Looks texts up in the context TLMainWindow, so their translations have to be filed under that
// name.
QString tr(const char* text)
{
    return QCoreApplication::translate("TLMainWindow", text);
}

QString escapedList(const QStringList& names)
{
    QStringList escaped;
    escaped.reserve(names.size());
    // The names end up inside rich text, where one such as a<b could be read as markup.
    for (const QString& name : names)
        escaped.append(name.toHtmlEscaped());
    return escaped.join(QStringLiteral(", "));
}

} // namespace

TLServerCompatibilityCheck::TLServerCompatibilityCheck(const GlobalParameterMgr& manager)
{
    for (const QString& name : manager.parameterNames()) {
        const GlobalParameterKind kind = manager.getParameterKind(name);
        if (kind != kUserParameter && kind != kServerParameter)
            continue;
        if (kind == kServerParameter) {
            // A value counts only if the parameter is not set automatically; an empty value is no
            // conflict.
            if (!GlobalParameterMgr::isAutosetParameter(name) && !manager.getParameterValue(name).isEmpty())
                serverParametersWithValues_.append(name);
            // The server's own parameters carry its reserved prefix by name: that is no conflict.
            continue;
        }
        const ui::param::def::Parameter* definition = manager.getParameterDefinition(name);
        // Hidden parameters are left out. One without a definition counts as visible and is still
        // checked.
        if (definition && definition->isHidden())
            continue;
        if (isReservedName(name))
            reservedNames_.append(name);
    }
}

bool TLServerCompatibilityCheck::isReservedName(const QString& name)
{
    // This word must match as a whole, the prefixes below only at the start: "Token" and "OPT_x"
    // are reserved, "tokens" and "my_opt_" are not.
    if (name.compare(QLatin1String("token"), Qt::CaseInsensitive) == 0)
        return true;
    for (const char* prefix : {"opt_", "tm_", "nm_", "zyv_"})
        if (name.startsWith(QLatin1String(prefix), Qt::CaseInsensitive))
            return true;
    return false;
}

QString TLServerCompatibilityCheck::informativeText() const
{
    if (isCompatible())
        return QString();
    QString text;
    // Each section appears only if its list has names; the closing question follows in either
    // case.
    if (!reservedNames_.isEmpty()) {
        text += tr("User Parameters using reserved keywords: <b>%0</b>. Please rename the user parameters to avoid "
                   "conflict.<br>")
                    .replace(QLatin1String("%0"), escapedList(reservedNames_));
        text += tr("<i>ZYV Corvix reserves keywords named 'token' or starting with prefixes: 'opt_', 'nm_', 'zyv_' "
                   "or 'tm_'. </i><br><br>");
    }
    if (!serverParametersWithValues_.isEmpty()) {
        text += tr("ZYV Corvix Parameters with values: <b>%0</b>. Please clear the values.<br>")
                    .replace(QLatin1String("%0"), escapedList(serverParametersWithValues_));
        text += tr("<i>ZYV Corvix will override these values when running the workspace.</i><br>");
    }
    text += tr("<br>Do you still want to publish this workspace?");
    return text;
}
