#include "stringvalidatefunc.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace ui::param::model {

void StringValidateFunc::appendMessage(QString& message, const QString& reason)
{
    if (!message.isEmpty())
        message += QLatin1Char('\n');
    message += reason;
}

bool MultiStringValidateFunc::operator()(const QString& value, QString& message) const
{
    if (m_functions.empty())
        return finish(true, 0);
    int issues = 0;
    int passed = 0;
    QString reasons;
    for (const auto& function : m_functions) {
        if ((*function)(value, reasons))
            ++passed;
        issues += function->issueCount();
    }
    const bool valid = m_logicalType == 0 ? passed == int(m_functions.size()) : passed > 0;
    if (!valid)
        appendMessage(message, reasons);
    return finish(valid, valid ? 0 : issues);
}

bool PasswordValidateFunc::operator()(const QString& value, QString& message) const
{
    int issues = 0;
    auto refuse = [&](const QString& reason) {
        appendMessage(message, reason);
        ++issues;
    };
    if (value.isEmpty()) {
        if (!m_settings.allowEmpty())
            refuse(QStringLiteral("A password is required."));
        return finish(issues == 0, issues);
    }
    if (value.size() < m_settings.minimumLength())
        refuse(QStringLiteral("The password must be at least %1 characters long.").arg(m_settings.minimumLength()));
    if (m_settings.requireMixedCase()) {
        bool upper = false;
        bool lower = false;
        for (QChar c : value) {
            upper = upper || c.isUpper();
            lower = lower || c.isLower();
        }
        if (!upper || !lower)
            refuse(QStringLiteral("The password must contain both upper and lower case letters."));
    }
    int others = 0;
    for (QChar c : value)
        if (!c.isLetter() && !c.isSpace())
            ++others;
    if (others < m_settings.minimumDigitsOrSymbols())
        refuse(QStringLiteral("The password must contain at least %1 digits or symbols.").arg(m_settings.minimumDigitsOrSymbols()));
    if (m_settings.rejectBlanks() && value.contains(QRegularExpression(QStringLiteral("\\s"))))
        refuse(QStringLiteral("The password must not contain blanks."));
    return finish(issues == 0, issues);
}

bool FileValidateFunc::operator()(const QString& value, QString& message) const
{
    int issues = 0;
    if (value.isEmpty() || value.contains(QLatin1String("$(")))
        return finish(true, 0); // empty values are the required flag's business; references resolve later
    const QStringList paths = m_settings.selectMultiple() ? value.split(QLatin1Char(' '), Qt::SkipEmptyParts) : QStringList{value};
    for (const QString& path : paths) {
        const QFileInfo info(path);
        if (m_settings.validateExistence()) {
            const bool wantsFolder = m_settings.pathItems() == 1;
            if (!info.exists() || (wantsFolder && !info.isDir()) || (m_settings.pathItems() == 0 && !info.isFile())) {
                appendMessage(message, wantsFolder ? QStringLiteral("Folder '%1' does not exist.").arg(path)
                                                   : QStringLiteral("File '%1' does not exist.").arg(path));
                ++issues;
                continue;
            }
        }
        if (m_settings.pathItems() == 0 && !m_settings.filters().isEmpty()) {
            bool matched = false;
            for (const auto& filter : m_settings.filters())
                for (const QString& pattern : filter.patterns)
                    matched = matched || QDir::match(pattern, info.fileName());
            if (!matched) {
                appendMessage(message, QStringLiteral("'%1' is not one of the accepted file types.").arg(path));
                ++issues;
            }
        }
    }
    return finish(issues == 0, issues);
}

} // namespace ui::param::model
