// What the parameter library knows of a format's named connections: its family and other format
// properties, the form of the parameters a dataset embeds in place of a named connection (the
// format's connectionParameters lines), the name of the format's named-connection setting, whether
// that connection is the dataset parameter itself, and the format of a database family.
#pragma once

#include <QString>

namespace ui::param::def {
class IUIContext;
}

namespace ui::param::model {

class Form;

// A format's information entry (FORMAT_FAMILY, ...); `defaultValue` when the format has none or it is empty.
QString getFormatProperty(const QString& format, const QString& property, const QString& defaultValue);
// A new form (owned by the caller) of the parameters a dataset of the format embeds for its connection;
// the form's name is the format. An empty form for a format without them; null for an unknown format.
Form* getNamedConnectionQuery(const QString& format, bool isReader, const ui::param::def::IUIContext* context);
// Readies a connection form for embedding: a format whose named connection is its dataset parameter
// gets that parameter back as a plain text "DATASET" (the database a dataset of the connection reads),
// first in the form. Other forms stay as they are.
void convertNamedConnectionDataset(Form* form, bool isReader);
// The generic name of the format's named-connection setting: the information entry
// NAMED_CONNECTION_PARAMETER, else "CONNECTION".
QString getNamedConnectionParameterName(const QString& format, bool isReader);
// Whether a dataset of the format keeps its named connection in its own dataset parameter: a
// database format with a family and connection parameters.
bool namedConnectionShouldBeDataset(const QString& format);
// The format of a database family (the first database format of the catalogue with that family,
// letter case ignored); empty when none.
QString getFormatForFamily(const QString& family);

} // namespace ui::param::model
