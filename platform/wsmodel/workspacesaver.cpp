#include "workspacesaver.h"

#include "globalparametermgr.h"
#include "tldoc.h"
#include "tlsuperdoc.h"
#include "tlsuperdocdelegate.h"
#include "tlsuperdocsaver.h"
#include "workspacepassword.h"
#include "xmlcomponentwriter.h"

#include "toolkit/throwable.h"

#include <QtCore/QBuffer>
#include <QtCore/QDateTime>
#include <QtCore/QSaveFile>

const QString WorkspaceSaver::kParmLastSaveBuild = QStringLiteral("LAST_SAVE_BUILD");
const QString WorkspaceSaver::kParmLastSaveDate = QStringLiteral("LAST_SAVE_DATE");

WorkspaceSaver::WorkspaceSaver(TLSuperDoc* superDoc, const QString& path, bool stampSave, const QString& password)
    : m_superDoc(superDoc), m_path(path), m_stamp(stampSave), m_password(password)
{
}

bool WorkspaceSaver::save(bool reportErrors)
{
    m_error.clear();
    auto finish = [&](bool ok) {
        if (!ok && reportErrors && m_superDoc && m_superDoc->delegate())
            m_superDoc->delegate()->logError(QStringLiteral("Failed to save %1: %2").arg(m_path, m_error));
        return ok;
    };
    if (!m_superDoc) {
        m_error = QStringLiteral("There is no document to save.");
        return finish(false);
    }
    if (m_path.isEmpty()) {
        m_error = QStringLiteral("No file name was given.");
        return finish(false);
    }
    if (TLSuperDocDelegate* delegate = m_superDoc->delegate())
        delegate->prepareToSave(this);
    QList<QPair<QString, QString>> tags = m_extraTags;
    try {
        if (m_stamp) {
            tags.append({kParmLastSaveBuild, QString::number(kBuildNumber)});
            tags.append({kParmLastSaveDate, QDateTime::currentDateTime().toString(Qt::ISODate)});
        }
        if (!m_password.isEmpty())
            tags.append({WorkspacePassword::kParmPassword, WorkspacePassword::hash(m_password)});
    } catch (const vxk::Throwable& e) {
        m_error = e.message();
        return finish(false);
    }
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly)) {
        m_error = file.errorString();
        return finish(false);
    }
    XMLComponentWriter writer(&file, m_superDoc->documentType());
    TLSuperDocSaver saver(m_superDoc, writer);
    saver.setExtraHeaderTags(tags);
    if (!saver.saveAll()) {
        m_error = saver.errorString();
        file.cancelWriting();
        return finish(false);
    }
    if (!file.commit()) {
        m_error = file.errorString();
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
            if (values.contains(name))
                continue;
            QString value = mgr->getParameterValue(name);
            if (value.isEmpty())
                for (const auto& p : offered.parameters)
                    if (p.first == name)
                        value = p.second;
            if (value.isEmpty()) {
                if (!missing.contains(name))
                    missing.append(name);
                continue;
            }
            values.insert(name, value);
        }
    }
    if (missing.isEmpty())
        return true;
    errorText = QStringLiteral("Missing deployment parameters: %1").arg(missing.join(QStringLiteral(", ")));
    return false;
}
