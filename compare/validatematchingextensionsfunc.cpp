/*
 * Accepts a path when its extension matches that of at least one other line edit, or when there is
 * nothing to compare.
 */
#include "compare/validatematchingextensionsfunc.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLineEdit>

ValidateMatchingExtensionsFunc::ValidateMatchingExtensionsFunc(const QList<QLineEdit*>& others)
{
    for (QLineEdit* edit : others)
        others_.append(edit);
}

QString ValidateMatchingExtensionsFunc::suffixOf(const QString& path)
{
    QString suffix = QFileInfo(path).suffix();
    // A path typed in quotes keeps the closing one in its suffix: 'a.txt' gives txt' and is cut to
    // txt.
    if (suffix.endsWith(QLatin1Char('\'')) || suffix.endsWith(QLatin1Char('"')))
        suffix.chop(1);
    return suffix;
}

bool ValidateMatchingExtensionsFunc::operator()(const QString& value, QString& message) const
{
    const QString suffix = suffixOf(value);
    if (suffix.isEmpty())
        return finish(true, 0);
    bool allEmpty = true;
    for (const QPointer<QLineEdit>& edit : others_) {
        // An edit destroyed meanwhile counts as an empty one.
        const QString other = edit ? suffixOf(edit->text()) : QString();
        if (other.compare(suffix, Qt::CaseInsensitive) == 0)
            return finish(true, 0);
        allEmpty = allEmpty && other.isEmpty();
    }
    // With b.csv in another edit a.txt fails; with no extension elsewhere it passes.
    if (allEmpty)
        return finish(true, 0);
    appendMessage(message, QCoreApplication::translate("TLDiffDocSelect", "Files must have the same extension"));
    return finish(false, 1, kMismatchStatus);
}
