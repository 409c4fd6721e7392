// Makes the field of one parameter of a generated form: the kind of its definition line decides the
// class (text, number, slider, choice, list box, check box, file, folder, colour, password, date and
// time, coordinate system, attribute pickers, connection, message, group).
#pragma once

class QWidget;
class QZYVParameter;

namespace ui::param::def {
class IUIContext;
}
namespace ui::param::model {
class Parameter;
}

class QZYVParameterFactory
{
public:
    // The field for the parameter, a child of parent. Never null: a type the factory does not know
    // gets a text field.
    static QZYVParameter* create(ui::param::model::Parameter* parameter, const ui::param::def::IUIContext* context,
                                 QWidget* parent);
};
