/*
 * Asks Qt's installed translators for a text, handing context and text over as UTF-8.
 */
#include "parameters/tllocalizeguistring.h"

#include <QCoreApplication>

QString TLLocalizeGUIString(const QString& text, const QString& context)
{
    if (text.isEmpty() || context.isEmpty())
        return text;
    return QCoreApplication::translate(context.toUtf8().constData(), text.toUtf8().constData());
}
