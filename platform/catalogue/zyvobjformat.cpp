/*
 * Takes the base class's format name from the FORMAT_NAME entry.
 */
#include "zyvobjformat.h"

ZYVObjFormat::ZYVObjFormat(const QHash<QString, QString>& information)
    : ZYVFormat(information.value(QStringLiteral("FORMAT_NAME"))),
      information_(information)
{ }
