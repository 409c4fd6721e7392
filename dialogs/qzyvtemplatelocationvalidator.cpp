/*
 * Decides whether a typed path can take a template, and says why when it can't. problem() goes
 * from the text itself to the folder and then to whatever already sits at the path, stopping at
 * the first failure. validate() turns its answer into the validator's message and valid flag, an
 * empty reason meaning valid.
 */
#include "dialogs/qzyvtemplatelocationvalidator.h"

#include <QDir>
#include <QFileInfo>

QZYVTemplateLocationValidator::QZYVTemplateLocationValidator(QObject* parent) : StringValidator(parent)
{
    // Invalid until validate() has run, so a path nobody has checked doesn't count as usable.
    setValid(false);
}

QZYVTemplateLocationValidator::~QZYVTemplateLocationValidator() = default;

QString QZYVTemplateLocationValidator::problem(const QString& text)
{
    const QString path = QDir::fromNativeSeparators(text.trimmed());
    if (path.isEmpty())
        return tr("Required");
    if (!QDir::isAbsolutePath(path))
        return tr("The location must be a full path.");
    const QFileInfo target(path);
    // The base name ends before the last dot, so '/data/.zqx' has an empty one and is refused.
    if (target.completeBaseName().trimmed().isEmpty() || path.endsWith(QLatin1Char('/')))
        return tr("The location needs a file name.");
    const QFileInfo folder(target.absolutePath());
    if (!folder.isDir())
        return tr("The folder '%1' does not exist.").arg(QDir::toNativeSeparators(folder.filePath()));
    if (!folder.isWritable())
        return tr("The folder '%1' cannot be written to.").arg(QDir::toNativeSeparators(folder.filePath()));
    // isSymLink() is asked separately because exists() follows a link and is false for a dangling
    // one.
    if (target.isSymLink() || (target.exists() && !target.isFile()))
        return tr("'%1' cannot be replaced by a template.").arg(target.fileName());
    if (target.exists() && !target.isWritable())
        return tr("'%1' cannot be written to.").arg(target.fileName());
    return QString();
}

void QZYVTemplateLocationValidator::validate()
{
    const QString reason = problem(value());
    setMessage(reason);
    setValid(reason.isEmpty());
}

#include "moc_qzyvtemplatelocationvalidator.cpp"
