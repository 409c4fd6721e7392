// The settings box of a format: the form of the settings a reader or writer of that format asks for
// (the format's reader or writer definition lines in the catalogue).
#pragma once

#include <QString>

class QObject;
namespace ui::param::def {
class IUIContext;
}
namespace ui::param::model {
class Form;
}

class ZYVSettingsBoxUtils
{
public:
    // How a coordinate-system setting is spelt: in our own coordinate-system names.
    static constexpr int kCoordinateSystemParameterTypeZyv = 0;

    // A new form (owned by the caller, or by parent when given) with the format's reader (isReader) or
    // writer settings; null for a format the catalogue does not know. A format without settings gives
    // an empty form. The coordinate-system type says how COORDSYS settings are spelt; only our own
    // spelling is known, any other type gives null.
    static ui::param::model::Form* getSettingsBoxQuery(const QString& format, bool isReader, int coordSysType,
                                                       const ui::param::def::IUIContext* context, QObject* parent);
};
