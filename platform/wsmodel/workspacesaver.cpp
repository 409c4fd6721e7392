/*
 * Writes a super document through XMLComponentWriter and TLSuperDocSaver, to a file or to a byte
 * array. save() keeps a fixed order: the delegate prepares, the header tags are gathered, and only
 * then is the target opened, so a password that cannot be hashed fails before any file is opened.
 * The save stamp and the password hash travel as extra header tags. Gathering deployment
 * parameters for a run is separate and writes nothing.
 */
#include "workspacesaver.h"

#include "globalparametermgr.h"
#include "tldoc.h"
#include "tlsuperdoc.h"
#include "tlsuperdocdelegate.h"
#include "tlsuperdocsaver.h"
#include "workspacepassword.h"
#include "xmlcomponentwriter.h"

#include "toolkit/atomicfile.h"
#include "toolkit/throwable.h"

#include <QtCore/QBuffer>
#include <QtCore/QDateTime>

const QString WorkspaceSaver::kParmLastSaveBuild = QStringLiteral("LAST_SAVE_BUILD");
const QString WorkspaceSaver::kParmLastSaveDate = QStringLiteral("LAST_SAVE_DATE");

WorkspaceSaver::WorkspaceSaver(TLSuperDoc* superDoc, const QString& path, bool stampSave, const QString& password)
    : superDoc_(superDoc),
      path_(path),
      stamp_(stampSave),
      password_(password)
{ }

bool WorkspaceSaver::save(bool reportErrors)
{
    error_.clear();
    // Each return of save() goes through here, so error_ must be set before a call with false.
    // Without a delegate the failure shows only in the result and errorString().
    auto finish = [&](bool ok) {
        if (!ok && reportErrors && superDoc_ && superDoc_->delegate())
            superDoc_->delegate()->logError(QStringLiteral("Failed to save %1: %2").arg(path_, error_));
        return ok;
    };
    if (!superDoc_) {
        error_ = QStringLiteral("There is no document to save.");
        return finish(false);
    }
    if (path_.isEmpty()) {
        error_ = QStringLiteral("No file name was given.");
        return finish(false);
    }
    // Runs before the saver walks the document, so that changes the delegate makes to it here
    // reach the file.
    if (TLSuperDocDelegate* delegate = superDoc_->delegate())
        delegate->prepareToSave(this);
    // A copy, so that repeated saves do not pile up stamps and hashes in extraTags_.
    QList<QPair<QString, QString>> tags = extraTags_;
    try {
        if (stamp_) {
            tags.append({kParmLastSaveBuild, QString::number(kBuildNumber)});
            tags.append({kParmLastSaveDate, QDateTime::currentDateTime().toString(Qt::ISODate)});
        }
        if (!password_.isEmpty())
            tags.append({WorkspacePassword::kParmPassword, WorkspacePassword::hash(password_)});
    } catch (const vxk::Throwable& e) {
        error_ = e.message();
        return finish(false);
    }
    vxk::AtomicFile file(path_);
    if (!file.open()) {
        error_ = file.errorString();
        return finish(false);
    }
    // Declared after file so that it is destroyed first: its destructor may still write to the
    // device.
    XMLComponentWriter writer(&file, superDoc_->documentType());
    TLSuperDocSaver saver(superDoc_, writer);
    saver.setExtraHeaderTags(tags);
    if (!saver.saveAll()) {
        error_ = saver.errorString();
        file.cancelWriting();
        return finish(false);
    }
    if (!file.commit()) {
        error_ = file.errorString();
        return finish(false);
    }
    return finish(true);
}

bool WorkspaceSaver::saveCurrentVersionOnly(bool reportErrors)
{
    return save(reportErrors);
}

QByteArray WorkspaceSaver::workspaceText(TLSuperDoc* superDoc, QString* error,
                                         const QList<QPair<QString, QString>>& extraTags)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    XMLComponentWriter writer(&buffer, superDoc ? superDoc->documentType() : 0);
    TLSuperDocSaver saver(superDoc, writer);
    saver.setExtraHeaderTags(extraTags);
    if (!saver.saveAll()) {
        if (error)
            *error = saver.errorString();
        // The array may hold partial text here; an empty result keeps it from passing for a whole
        // workspace.
        return QByteArray();
    }
    buffer.close();
    return bytes;
}

bool WorkspaceSaver::fetchDeploymentParametersForRun(TLSuperDoc* superDoc, QHash<QString, QString>& values,
                                                     QString& serverName, QString& errorText)
{
    values.clear();
    errorText.clear();
    serverName.clear();
    if (!superDoc)
        return true;
    DeploymentParamInfo offered;
    if (superDoc->delegate())
        offered = superDoc->delegate()->deploymentParameters();
    serverName = offered.server;
    QStringList missing;
    for (TLDoc* doc : superDoc->documents()) {
        GlobalParameterMgr* mgr = doc->globalParameterManager();
        for (const QString& name : mgr->getParameters(kDeploymentParameter)) {
            // The first document to give a name a value decides it; later ones are not asked.
            if (values.contains(name))
                continue;
            QString value = mgr->getParameterValue(name);
            // An empty own value counts as none. The loop has no break, so of several offered
            // pairs with this name the last one counts.
            if (value.isEmpty())
                for (const auto& p : offered.parameters)
                    if (p.first == name)
                        value = p.second;
            if (value.isEmpty()) {
                // A parameter that several documents lack is named once in the message.
                if (!missing.contains(name))
                    missing.append(name);
                continue;
            }
            values.insert(name, value);
        }
    }
    if (missing.isEmpty())
        return true;
    // The values found so far stay in the caller's table although the result is false.
    errorText = QStringLiteral("Missing deployment parameters: %1").arg(missing.join(QStringLiteral(", ")));
    return false;
}
