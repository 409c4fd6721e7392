// The parameters of a format's feature-type definition line: for each parameter the format's
// definition lines ask of a reader's or writer's feature type, its name and its value, in order
// ("NAME", value, "NAME", value, …). The value is the runtime macro of that name when the macros
// (name, value, name, value, …) give one, else the parameter's default. The metafile information is
// kept for formats that describe their definition line there (none of the catalogue's do).
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

QStringList QZYVDeflineParmeters(const QString& format, bool isReader, const QStringList& runtimeMacros,
                                 const QHash<QString, QString>& metafileInformation);
