/*
 * Asks for a file or folder through Qt's static dialogs or, in test mode, from a script. The three
 * public functions test the mode first and hand over to one way or the other. The scripted way
 * packs the arguments into a request, makes the answer absolute and works out which filter fits
 * it, so callers get the same kind of result from both.
 */
#include "widgets/qzyvselectfile.h"

#include "widgets/qzyvinteraction.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

// The folder a relative scripted answer is resolved against.
QString baseFolder(const QString& folder)
{
    // An empty base tells resolve() to fall back to the current directory.
    if (folder.isEmpty())
        return QString();
    const QFileInfo info(folder);
    // A trailing slash marks a folder even if it does not exist. Any other path that is not an
    // existing directory counts as a proposed file, so "/data/out.txt" gives "/data".
    if (info.isDir() || folder.endsWith(QLatin1Char('/')))
        return info.absoluteFilePath();
    return info.absolutePath();
}

QString resolve(const QString& answer, const QString& folder)
{
    // An empty answer means cancelled and must stay empty; resolving it would yield the folder
    // itself.
    if (answer.isEmpty() || QDir::isAbsolutePath(answer))
        return answer;
    const QString base = baseFolder(folder);
    return base.isEmpty() ? QDir::current().absoluteFilePath(answer) : QDir(base).absoluteFilePath(answer);
}

// The first filter of "A (*.a);;B (*.b *.c)" whose patterns fit the file, else the first filter.
QString filterFor(const QString& path, const QString& filter)
{
    const QStringList filters = filter.split(QStringLiteral(";;"), Qt::SkipEmptyParts);
    if (filters.isEmpty())
        return QString();
    // Captures what stands between the first pair of parentheses; static, so it is compiled once.
    static const QRegularExpression patternsIn(QStringLiteral("\\(([^)]*)\\)"));
    const QString name = QFileInfo(path).fileName();
    for (const QString& candidate : filters) {
        const QRegularExpressionMatch match = patternsIn.match(candidate);
        // A filter without parentheses is read as a bare pattern list, such as "*.a *.b".
        const QString patterns = match.hasMatch() ? match.captured(1) : candidate;
        for (const QString& pattern : patterns.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            // The converted wildcard is anchored and must fit the whole name: "*.c" takes "x.c"
            // but not "x.cpp".
            const QRegularExpression wildcard(QRegularExpression::wildcardToRegularExpression(pattern),
                                              QRegularExpression::CaseInsensitiveOption);
            if (wildcard.match(name).hasMatch())
                return candidate;
        }
    }
    return filters.first();
}

QString askScript(const char* kind, const QString& caption, const QString& folder, const QString& filter,
                  QString* selectedFilter)
{
    QZYVInteractionRecord request;
    request.kind = QString::fromLatin1(kind);
    request.title = caption;
    request.text = folder;
    request.informative = filter;
    const QString path = resolve(QZYVInteraction::ask(request), folder);
    // After a cancel the caller's filter is left untouched.
    if (selectedFilter && !path.isEmpty())
        *selectedFilter = filterFor(path, filter);
    return path;
}

} // namespace

QString QZYVSelectFileToSave(QWidget* parent, const QString& caption, const QString& folder, const QString& filter,
                             QString* selectedFilter, QFileDialog::Options options)
{
    if (QZYVInteraction::isTestMode())
        return askScript("file-save", caption, folder, filter, selectedFilter);
    return QFileDialog::getSaveFileName(parent, caption, folder, filter, selectedFilter, options);
}

QString QZYVSelectFileToOpen(QWidget* parent, const QString& caption, const QString& folder, const QString& filter,
                             QString* selectedFilter, QFileDialog::Options options)
{
    if (QZYVInteraction::isTestMode())
        return askScript("file-open", caption, folder, filter, selectedFilter);
    return QFileDialog::getOpenFileName(parent, caption, folder, filter, selectedFilter, options);
}

QString QZYVSelectDirectory(QWidget* parent, const QString& caption, const QString& folder,
                            QFileDialog::Options options)
{
    if (QZYVInteraction::isTestMode())
        return askScript("directory", caption, folder, QString(), nullptr);
    return QFileDialog::getExistingDirectory(parent, caption, folder, options);
}
