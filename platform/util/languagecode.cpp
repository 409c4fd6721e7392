/*
 * Maps the default locale to its language code, treating an unspecified language like the C
 * locale.
 */
#include "languagecode.h"

#include <QtCore/QLocale>

namespace zyvutil {

QString languageCode()
{
    const QLocale::Language language = QLocale().language();
    if (language == QLocale::C || language == QLocale::AnyLanguage)
        return QStringLiteral("en");
    return QLocale::languageToCode(language).toLower();
}

} // namespace zyvutil
