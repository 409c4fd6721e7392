/*
 * Runs all checks instead of stopping at the first failure, so the user sees every distinct reason
 * at once. The local fail function collects the messages and the count, and the value is valid
 * when that count is zero.
 */
#include "packagenamevalidatefunc.h"

#include <QObject>
#include <QRegularExpression>

bool PackageNameValidateFunc::operator()(const QString& value, QString& message) const
{
    int issues = 0;
    QStringList said;
    // Each reason once, on a line of its own (they end with a "." that a following text would run into).
    auto fail = [&](const QString& text) {
        // For "." both parts are empty, yet the reason is given and counted once.
        if (said.contains(text))
            return;
        said.append(text);
        appendMessage(message, text);
        ++issues;
    };
    const QStringList parts = value.split(QLatin1Char('.'), Qt::KeepEmptyParts, Qt::CaseSensitive);
    if (parts.size() != 2)
        fail(QObject::tr("Package should contain a publisher-uid and package-uid separated by a ."));
    // The pattern accepts the dot and the empty string; the number of parts and empty parts are
    // judged by the other checks.
    static const QRegularExpression allowed(QStringLiteral("^[A-Za-z0-9_.-]*$"));
    if (!allowed.match(value).hasMatch())
        fail(QObject::tr("Package name should only contain underscores, hyphens, ascii characters (A-Za-z) or numbers "
                         "to comply with python naming conventions for modules."));
    for (const QString& part : parts) {
        if (part.isEmpty())
            fail(QObject::tr("Package names must have at least one character before and after a ."));
        if (part == QLatin1String("-") || part == QLatin1String("_"))
            fail(QObject::tr("Package names must have at least one non special character before and after a ."));
    }
    return finish(issues == 0, issues);
}
