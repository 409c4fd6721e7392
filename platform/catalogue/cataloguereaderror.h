// A problem met while reading a catalogue file: which file, the name of what it defines (may be
// empty), the line (negative when unknown) and the messages.
#pragma once

#include <QList>
#include <QString>

struct CatalogueReadError
{
    QString file;
    QString name;
    int line = -1;
    QList<QString> messages;

    bool operator==(const CatalogueReadError&) const = default;
};

// The transformer manager's read errors are catalogue read errors.
using TransformerReadError = CatalogueReadError;
