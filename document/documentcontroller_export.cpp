// DocumentController: exports of the open workspace that leave the editor (a custom transformer as a file
// of its own, a copy by email).
#include "document/documentcontroller.h"
#include "document/documentcontroller_app.h"

#include "log/zyvnotbuilt.h"
#include "widgets/qzyvmessagebox.h"
#include "wsmodel/tlsubdoc.h"

bool DocumentController::fileSendTo()
{
    ZYV_NOT_BUILT("sending a copy of the workspace by email");
    qzyvmessagebox_optargs::ShowError options;
    options.title = appDisplayName();
    QZYVMessageBox::showError(doccontroller::mainParent(),
                              tr("The workspace could not be sent: sending by email is not available."), options);
    return false;
}
