#include "localizer.h"

#include <QCoreApplication>

namespace ui::core {

QString Localizer::localize(const QString& text, const QString& context)
{
    if (text.isEmpty())
        return text;
    const QByteArray key = text.toUtf8();
    const QByteArray scope = context.toUtf8();
    return QCoreApplication::translate(scope.constData(), key.constData());
}

} // namespace ui::core
