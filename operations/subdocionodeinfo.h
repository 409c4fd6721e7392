// What a creation step keeps of a custom transformer's input or output node it made: its id, name,
// kind (0 input, 1 output) and place (a redo re-creates it under the same id).
#pragma once

#include "wsmodel/tlobjprops.h"

#include <QPointF>
#include <QString>

class TLSubDocIONode;

struct SubdocIONodeInfo
{
    TLObjectID id = 0;
    QString name;
    int ioType = 0;
    QPointF location;

    static SubdocIONodeInfo of(const TLSubDocIONode* node);
};
