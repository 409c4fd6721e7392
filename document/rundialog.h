// A generated parameter dialog: one field per "GUI " line (MESSAGE lines show their text), filled with
// the default values by parameter name, run modally under a title. True when the user accepted; the
// entered value of every parameter is then in values, by name.
#pragma once

#include <QHash>
#include <QList>
#include <QString>

namespace ui::param::def {
class Form;
class IUIContext;
} // namespace ui::param::def

bool RunDialog(const QString& title, const QHash<QString, QString>& defaults, const QList<QString>& guiLines,
               QHash<QString, QString>& values, const QString& helpTopic, ui::param::def::IUIContext* context,
               ui::param::def::Form* form);
