/*
 * Checks a name that is to become a file name: problem() returns the first reason against it, and
 * validate() publishes that as message and valid flag.
 */
#include "dialogs/tltransformerfilenamevalidator.h"

TLTransformerFileNameValidator::TLTransformerFileNameValidator(QObject* parent) : StringValidator(parent)
{
    // Invalid until validate() has run.
    setValid(false);
}

TLTransformerFileNameValidator::~TLTransformerFileNameValidator() = default;

QString TLTransformerFileNameValidator::problem(const QString& name)
{
    // Trimming serves this test alone; the later ones see the name with its outer spaces.
    if (name.trimmed().isEmpty())
        return tr("Required");
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')))
        return tr("The name cannot contain '/' or '\\'.");
    if (name == QLatin1String(".") || name == QLatin1String(".."))
        return tr("The name cannot be '%1'.").arg(name);
    // Format characters, such as the zero-width joiner, are refused along with control characters
    // because they don't show in the name.
    for (const QChar c : name)
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
            return tr("The name cannot contain control characters.");
    return QString();
}

void TLTransformerFileNameValidator::validate()
{
    const QString reason = problem(value());
    setMessage(reason);
    setValid(reason.isEmpty());
}

#include "moc_tltransformerfilenamevalidator.cpp"
