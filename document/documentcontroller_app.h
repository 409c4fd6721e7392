// The parts of the running application the document controller's files reach: each is null (or the
// default name) while there is no application object.
#pragma once

#include <QString>

class QWidget;
class TLMainWindow;

namespace doccontroller {

TLMainWindow* mainWindow();
// The parent of the controller's dialogs.
QWidget* mainParent();
// The application's display name, "ZYV Trellan" without an application.
QString displayName();

} // namespace doccontroller
