// Reads the published user parameters of a workspace file into a parameter form, without opening the
// workspace in an editor: what a program that only runs workspaces shows in its parameter dialog.
#pragma once

#include <QString>

#include <memory>

namespace ui::param::def {
class IUIContext;
}
namespace ui::param::model {
class Form;
}

class QZYVUserParameterExtractor
{
public:
    // The form of the workspace's user parameters with their values as saved, owned by the caller; null
    // when the file cannot be read as a workspace (missing, unreadable, malformed, password protected).
    // `withServerParameters`: include the server parameters too.
    static std::unique_ptr<ui::param::model::Form> getParameterModelFromFile(const QString& file, bool withServerParameters,
                                                                            const ui::param::def::IUIContext* context);
};
