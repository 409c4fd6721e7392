/*
 * Implements the combined, password and file checks of a text. Each call adds its reasons to the
 * caller's message and ends in finish, which stores status and issue count in the function object.
 * The combined check reads these from its members right after calling them, so they describe the
 * latest call only.
 */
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
    // With logical type 1 an empty list would otherwise fail, since no check could have passed.
    if (functions_.empty())
        return finish(true, 0);
    int issues = 0;
    int passed = 0;
    int failedStatus = 0;
    QString reasons;
    // Every check runs, even once the outcome is settled, so that a refusal can report all reasons
    // and issues together.
    for (const auto& function : functions_) {
        if ((*function)(value, reasons))
            ++passed;
        else if (failedStatus == 0)
            failedStatus = function->status();
        issues += function->issueCount();
    }
    // With three checks of which one passes, type 0 refuses and type 1 accepts. On acceptance the
    // collected reasons are dropped and the issue count is 0.
    const bool valid = logicalType_ == 0 ? passed == int(functions_.size()) : passed > 0;
    if (!valid)
        appendMessage(message, reasons);
    return finish(valid, valid ? 0 : issues, failedStatus);
}

bool PasswordValidateFunc::operator()(const QString& value, QString& message) const
{
    int issues = 0;
    auto refuse = [&](const QString& reason) {
        appendMessage(message, reason);
        ++issues;
    };
    // An empty password is settled here, so the length and character rules do not add further
    // reasons.
    if (value.isEmpty()) {
        if (!settings_.allowEmpty())
            refuse(QStringLiteral("A password is required."));
        return finish(issues == 0, issues);
    }
    if (value.size() < settings_.minimumLength())
        refuse(QStringLiteral("The password must be at least %1 characters long.").arg(settings_.minimumLength()));
    if (settings_.requireMixedCase()) {
        bool upper = false;
        bool lower = false;
        for (QChar c : value) {
            upper = upper || c.isUpper();
            lower = lower || c.isLower();
        }
        if (!upper || !lower)
            refuse(QStringLiteral("The password must contain both upper and lower case letters."));
    }
    // Everything except letters and white space counts: "ab1 !" has two, the 1 and the exclamation
    // mark.
    int others = 0;
    for (QChar c : value)
        if (!c.isLetter() && !c.isSpace())
            ++others;
    if (others < settings_.minimumDigitsOrSymbols())
        refuse(QStringLiteral("The password must contain at least %1 digits or symbols.")
                   .arg(settings_.minimumDigitsOrSymbols()));
    if (settings_.rejectBlanks() && value.contains(QRegularExpression(QStringLiteral("\\s"))))
        refuse(QStringLiteral("The password must not contain blanks."));
    return finish(issues == 0, issues);
}

bool FileValidateFunc::operator()(const QString& value, QString& message) const
{
    int issues = 0;
    if (value.isEmpty() || value.contains(QLatin1String("$(")))
        return finish(true, 0); // empty values are the required flag's business; references resolve later
    const QStringList paths =
        settings_.selectMultiple() ? value.split(QLatin1Char(' '), Qt::SkipEmptyParts) : QStringList{value};
    for (const QString& path : paths) {
        const QFileInfo info(path);
        if (settings_.validateExistence()) {
            const bool wantsFolder = settings_.pathItems() == 1;
            // pathItems 0 demands a file and 1 a folder; with another value either will do.
            if (!info.exists() || (wantsFolder && !info.isDir()) || (settings_.pathItems() == 0 && !info.isFile())) {
                appendMessage(message,
                              wantsFolder ? QStringLiteral("Folder '%1' does not exist.").arg(path)
                                          : QStringLiteral("File '%1' does not exist.").arg(path));
                ++issues;
                // A missing path counts as one issue and is not tested against the filters as
                // well.
                continue;
            }
        }
        // One matching pattern from any filter is enough, and only the file name is compared, not
        // its folder. This also applies when existence is not checked.
        if (settings_.pathItems() == 0 && !settings_.filters().isEmpty()) {
            bool matched = false;
            for (const auto& filter : settings_.filters())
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
