// Writes a super document to a workspace file. The file is replaced atomically: it is written
// beside the target under another name and renamed over it only when complete, so that a failure
// or a killed process leaves the former file whole.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QString>

class TLSuperDoc;

class WorkspaceSaver
{
public:
    // The build of this program, written as the file's last-save build.
    static constexpr int kBuildNumber = 26345;
    static const QString kParmLastSaveBuild; // "LAST_SAVE_BUILD"
    static const QString kParmLastSaveDate; // "LAST_SAVE_DATE"

    // `stampSave`: the written header says this build saved it, now (the document is not changed).
    // `password`: when not empty, the written file is protected by it (only its hash is written).
    WorkspaceSaver(TLSuperDoc* superDoc, const QString& path, bool stampSave = false,
                   const QString& password = QString());

    // Writes the file; false with errorString() on failure, also told to the delegate's log when
    // `reportErrors` is set.
    bool save(bool reportErrors = false);
    // The same for a transformer definition: a workspace holds one version of each definition, so
    // this writes what save() writes.
    bool saveCurrentVersionOnly(bool reportErrors = false);

    QString errorString() const { return error_; }
    QString fileName() const { return path_; }
    // Header tags that replace the document's own of the same names, or follow them.
    void setExtraHeaderTags(const QList<QPair<QString, QString>>& tags) { extraTags_ = tags; }

    // The workspace text of a super document; empty with `error` set when it cannot be made.
    static QByteArray workspaceText(TLSuperDoc* superDoc, QString* error = nullptr,
                                    const QList<QPair<QString, QString>>& extraTags = {});

    // The values of the deployment parameters the documents use, for a run: a document's own value,
    // else the value the connected server offers (the delegate's deploymentParameters()). False
    // when some have no value; `errorText` names them and `serverName` the server asked.
    static bool fetchDeploymentParametersForRun(TLSuperDoc* superDoc, QHash<QString, QString>& values,
                                                QString& serverName, QString& errorText);

private:
    TLSuperDoc* superDoc_;
    QString path_;
    bool stamp_;
    QString password_;
    QString error_;
    QList<QPair<QString, QString>> extraTags_;
};
