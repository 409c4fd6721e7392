// DocumentController: exports of the open workspace that leave the editor (a custom transformer as a file
// of its own, a copy by email).
#include "document/documentcontroller.h"
#include "document/documentcontroller_app.h"

#include "log/zyvnotbuilt.h"
#include "widgets/qzyvmessagebox.h"
#include "wsmodel/tlsubdoc.h"

bool DocumentController::saveAsZQX(TLSubDoc* subDoc)
{
    if (!subDoc)
        return false;
    // Writing a transformer file needs the transformer-file writer, which this build does not have yet:
    // say so instead of pretending it was exported.
    ZYV_NOT_BUILT("exporting a custom transformer to a transformer file of its own");
    qzyvmessagebox_optargs::ShowError options;
    options.title = appDisplayName();
    QZYVMessageBox::showError(doccontroller::mainParent(),
                              tr("The custom transformer %1 could not be exported: exporting custom transformers to "
                                 "files of their own is not available yet.")
                                  .arg(subDoc->title()),
                              options);
    return false;
}

bool DocumentController::fileSendTo()
{
    ZYV_NOT_BUILT("sending a copy of the workspace by email");
    qzyvmessagebox_optargs::ShowError options;
    options.title = appDisplayName();
    QZYVMessageBox::showError(doccontroller::mainParent(),
                              tr("The workspace could not be sent: sending by email is not available."), options);
    return false;
}
