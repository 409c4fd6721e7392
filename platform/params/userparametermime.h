// Clipboard form of user parameters: each record holds a parameter's name, definition, value, GUI
// line and group. Records are written in the current format; the previous format is still read.
#pragma once

#include "defparameter.h"

#include <QList>
#include <QString>

class QMimeData;

namespace ui::param::model::userparametermime {

struct ParameterMimeData
{
    QString name;
    ui::param::def::Parameter definition;
    QString value;
    QString guiLine;
    QString group;
    bool operator==(const ParameterMimeData&) const = default;
};

// Writes the records into the MIME data (current format). The values of password parameters are
// left out: a password never travels through the clipboard.
void toMimeData(const QList<ParameterMimeData>& parameters, QMimeData* mime);
// Reads the records of the current format, else of the previous one; records that cannot be read
// are skipped.
QList<ParameterMimeData> fromMimeData(const QMimeData* mime);
// Whether the MIME data holds user parameters in either format.
bool mimeDataContainsParameters(const QMimeData* mime);

} // namespace ui::param::model::userparametermime
