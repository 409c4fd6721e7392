// DocumentController: a copy of the workspace by email.
#include "document/documentcontroller.h"
#include "document/documentcontroller_app.h"

#include "app/tlapp.h"
#include "document/sharedworkspacehelpers.h"
#include "toolkit/tempfiles.h"
#include "toolkit/throwable.h"
#include "widgets/qzyvmessagebox.h"
#include "widgets/qzyvscopedcursor.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/workspacesaver.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtCore5Compat/QTextCodec>

// Writes a copy of the workspace into a new temporary folder and hands it to the mail program as
// an attachment. Each failure after the folder exists goes through fail, which removes it again;
// after success the folder is registered for later removal.
bool DocumentController::fileSendTo()
{
    TLSuperDoc* doc = document();
    if (!doc)
        return false;
    const auto fail = [this](const QString& text, const QString& folder) {
        // The test matters: QDir with an empty path stands for the working directory, which would
        // then be removed. The empty text is passed when the folder could not be created.
        if (!folder.isEmpty())
            QDir(folder).removeRecursively();
        qzyvmessagebox_optargs::ShowError options;
        options.title = appDisplayName();
        QZYVMessageBox::showError(doccontroller::mainParent(), text, options);
        return false;
    };
    const QString name = doc->pathName().isEmpty() ? kDefaultWorkspaceName : doc->pathName();
    // The copy goes by the workspace's file name, in a private folder of the temporary folder.
    QString folder;
    try {
        folder = vxk::tempDir(vxk::zyvTempDir(), QStringLiteral("tl-mailto-XXXXXX"));
    } catch (const vxk::Throwable& error) {
        return fail(tr("The workspace could not be sent: %1").arg(error.message()), QString());
    }
    // Only the last part of the name is kept: /work/roads becomes roads inside the new folder.
    const QString path = QDir(folder).filePath(QFileInfo(name).fileName());
    bool saved = false;
    QString error;
    {
        // The block restores the cursor before a message or the mail program appears. The error
        // text is copied out because the saver ends here too.
        QZYVScopedCursor cursor(Qt::WaitCursor);
        WorkspaceSaver saver(doc, path, false, QString());
        saved = saver.save(true);
        error = saver.errorString();
    }
    if (!saved)
        return fail(tr("The workspace could not be sent: %1").arg(error), folder);
    // Only the owner may read or write the copy while it waits to be sent.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QTextCodec* codec = QTextCodec::codecForLocale();
    if (!SendEmailAttachment(qrw(name, codec), qrw(path, codec), qrw(name, codec), true))
        return fail(tr("The workspace could not be sent: no mail program was found."), folder);
    // The mail program reads the copy when the message is sent: it stays until the editor ends.
    if (TLApp::instance_)
        TLApp::instance_->addTempDirsToRemove({folder});
    else
        doc->tempDirs().insert(folder);
    return true;
}
