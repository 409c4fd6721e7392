// TLSuperDoc and TLSubDoc: writing an embedded custom transformer as a transformer definition file of
// its own (.zqx, docs/formats/zqx.md), and what the export needs of the definition around that.
#include "tlsuperdoc.h"

#include "catalogue/transformerdefinitionreader.h"
#include "catalogue/transformermgr.h"
#include "globalparametermgr.h"
#include "tlsubdoc.h"
#include "tlsubdocionode.h"
#include "tlsuperdocsaver.h"
#include "workspacepassword.h"
#include "workspacesaver.h"
#include "xmlcomponentwriter.h"

#include "toolkit/throwable.h"
#include "xformdef/zqxreader.h"
#include "xformdef/zqxwriter.h"

#include <QtCore/QBuffer>
#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QSet>
#include <QtCore/QUuid>

using ui::xform::def::ZqxFile;
using ui::xform::def::ZqxReader;
using ui::xform::def::ZqxWriter;

namespace {

const QString kParmGuid = QStringLiteral("ZYV_DOCUMENT_GUID");
const QString kParmBlockedLooping = QStringLiteral("BLOCKED_LOOPING");

// The definition's descriptive settings the file's header carries under the same names.
const QStringList& zqxDescriptiveTags()
{
    static const QStringList tags{QStringLiteral("KEYWORDS"), QStringLiteral("ALIASES"), QStringLiteral("DESCRIPTION"),
                                  QStringLiteral("USAGE"), QStringLiteral("HISTORY")};
    return tags;
}

QString zqxValue(const TLSubDoc* sub, const QString& name)
{
    return sub->getParameterValue(name, TLParameterOwner::kUnpackDecoded);
}

// The objects of the definition as a workspace clip, one line of XML a line.
QStringList zqxBody(TLSuperDoc* superDoc, TLSubDoc* sub, QString& error)
{
    QByteArray clip;
    QBuffer buffer(&clip);
    buffer.open(QIODevice::WriteOnly);
    XMLComponentWriter writer(&buffer, superDoc->documentType());
    TLSuperDocSaver saver(superDoc, writer, false);
    const QList<TLObject*> objects = sub->topLevelObjects();
    if (!saver.saveClip(QSet<TLObject*>(objects.cbegin(), objects.cend()), sub)) {
        error = saver.errorString();
        return {};
    }
    QStringList lines = QString::fromUtf8(clip).split(QLatin1Char('\n'));
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
        lines.removeLast();
    return lines;
}

// The version the sub-document is written as, its number still to be given.
ZqxFile::Version zqxVersionOf(TLSuperDoc* superDoc, TLSubDoc* sub, const QString& name, QString& error)
{
    ZqxFile::Version version;
    version.name = name;
    for (const TLSubDocIONode* io : sub->subDocNodes()) {
        if (io->ioType() == TLSubDocIONode::Input)
            version.inputPorts.append(io->name());
        else if (io->ioType() == TLSubDocIONode::Output)
            version.outputPorts.append(io->name());
    }
    version.dataProcessingType = QStringLiteral("neither");
    // The marker the installer rewrites when it installs the file under another name.
    const QString workspaceName = sub->macroDictionary().value(0).second;
    version.definitionLines.append(
        QStringLiteral("DEFAULT_MACRO %1_WORKSPACE_NAME %2").arg(name, workspaceName).trimmed());
    // The definition's user parameters are the transformer's published parameters.
    if (const GlobalParameterMgr* globals = sub->globalParameterManager())
        for (const QString& parameter : globals->getParameters(kUserParameter)) {
            version.definitionLines.append(globals->getParameterGuiType(parameter).getAsString());
            version.definitionLines.append(
                QStringLiteral("DEFAULT_VALUE %1 %2").arg(parameter, globals->getParameterValue(parameter)).trimmed());
        }
    version.body = zqxBody(superDoc, sub, error);
    return version;
}

} // namespace

// --- TLSubDoc ----------------------------------------------------------------------------------------

QString TLSubDoc::guid() const
{
    return getParameterValue(kParmGuid, kUnpackDecoded);
}

void TLSubDoc::setGUID(const QString& guid)
{
    setParameterValue(kParmGuid, guid, true);
}

bool TLSubDoc::needsBlockedLooping() const
{
    if (numLoopNodes() == 0 && getLoopIONodeList().isEmpty())
        return false;
    return getParameterValue(kParmBlockedLooping, kUnpackDecoded).trimmed().toLower() == QLatin1String("yes");
}

void TLSubDoc::prepareForExport()
{
    if (guid().isEmpty())
        setGUID(QUuid::createUuid().toString(QUuid::WithoutBraces));
    stampsBeforeExport_.clear();
    const QList<QPair<QString, QString>> stamps{
        {WorkspaceSaver::kParmLastSaveBuild, QString::number(WorkspaceSaver::kBuildNumber)},
        {WorkspaceSaver::kParmLastSaveDate, QDateTime::currentDateTime().toString(Qt::ISODate)}};
    for (const auto& [name, value] : stamps) {
        stampsBeforeExport_.append({name, hasParameter(name) ? std::optional<QString>(getParameterValue(name))
                                                             : std::nullopt});
        setParameterValue(name, value, false);
    }
}

void TLSubDoc::doneExport()
{
    for (const auto& [name, value] : std::as_const(stampsBeforeExport_)) {
        if (value)
            setParameterValue(name, *value, false);
        else
            removeParameter(name);
    }
    stampsBeforeExport_.clear();
}

// --- TLSuperDoc --------------------------------------------------------------------------------------

void TLSuperDoc::refreshMacroDicts(const QString& subDocTitle, const QString& path)
{
    const QString workspaceName = QFileInfo(path.isEmpty() ? path_ : path).completeBaseName();
    for (TLSubDoc* sub : subDocuments())
        if (subDocTitle.isEmpty() || sub->title() == subDocTitle)
            sub->setMacroDictionary({{sub->title() + QStringLiteral("_WORKSPACE_NAME"), workspaceName}});
}

TLSuperDoc::ZQXConversion TLSuperDoc::convertToZQX(const QString& subDocName, const QString& name,
                                                    const QString& category, const QString& insertMode,
                                                    const QString& location, bool blockedLooping)
{
    ZQXConversion result;
    auto fail = [&result](const QString& error) {
        result.error = error;
        return result;
    };
    TLSubDoc* sub = subDocument(subDocName);
    if (!sub || subDocName.isEmpty())
        return fail(QStringLiteral("The workspace has no custom transformer '%1'.").arg(subDocName));
    const QString transformer = name.isEmpty() ? subDocName : name;
    if (!TransformerDefinitionReader::isValidZqxName(transformer))
        return fail(QStringLiteral("'%1' cannot be the name of a transformer file.").arg(transformer));
    const QString folder = location.isEmpty() ? TransformerMgr::instance().userTransformerFolder() : location;
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return fail(QStringLiteral("The folder '%1' cannot be made.").arg(QDir::toNativeSeparators(folder)));
    const QString path = QDir(folder).absoluteFilePath(transformer + QStringLiteral(".zqx"));

    // A file already there: its other versions are kept; a file of another transformer, or one that
    // cannot be read cleanly, is not replaced.
    ZqxFile existing;
    if (QFileInfo(path).isFile() || QFileInfo(path).isSymLink()) {
        existing = ZqxReader().read(path);
        if (!existing.isValid())
            return fail(QStringLiteral("%1 exists and cannot be read: %2")
                            .arg(QDir::toNativeSeparators(path), existing.errors.first().message));
        if (existing.name() != transformer)
            return fail(QStringLiteral("%1 exists and holds the transformer '%2'.")
                            .arg(QDir::toNativeSeparators(path), existing.name()));
    }

    refreshMacroDicts(sub->title(), path);
    QString error;
    ZqxFile::Version version = zqxVersionOf(this, sub, transformer, error);
    if (version.body.isEmpty())
        return fail(QStringLiteral("The custom transformer '%1' cannot be written: %2").arg(subDocName, error));

    ZqxFile file;
    QString guid = sub->guid();
    if (guid.isEmpty())
        guid = existing.headerValue(QStringLiteral("GUID"));
    if (guid.isEmpty())
        guid = QUuid::createUuid().toString(QUuid::WithoutBraces);
    QString password;
    try {
        password = WorkspacePassword::toStoredForm(zqxValue(sub, WorkspacePassword::kParmPassword));
    } catch (const vxk::Throwable& e) {
        return fail(QStringLiteral("The password of '%1' cannot be protected: %2").arg(subDocName, e.message()));
    }
    file.header.append({QStringLiteral("TITLE"), transformer});
    file.header.append({QStringLiteral("GUID"), guid});
    file.header.append({QStringLiteral("CATEGORY"), category});
    for (const QString& tag : zqxDescriptiveTags())
        if (const QString value = zqxValue(sub, tag); !value.isEmpty())
            file.header.append({tag, value});
    file.header.append({QStringLiteral("PYTHON_COMPATIBILITY"), zqxValue(sub, QStringLiteral("PYTHON_COMPATIBILITY"))});
    file.header.append({QStringLiteral("QUARNIS_COMPATIBILITY"), zqxValue(sub, QStringLiteral("QUARNIS_COMPATIBILITY"))});
    if (!insertMode.isEmpty())
        file.header.append({QStringLiteral("INSERT_MODE"), insertMode});
    if (blockedLooping)
        file.header.append({kParmBlockedLooping, QStringLiteral("Yes")});
    if (!password.isEmpty())
        file.header.append({WorkspacePassword::kParmPassword, password});
    const QString build = zqxValue(sub, WorkspaceSaver::kParmLastSaveBuild);
    const QString date = zqxValue(sub, WorkspaceSaver::kParmLastSaveDate);
    file.header.append({WorkspaceSaver::kParmLastSaveBuild, build.isEmpty() ? QString::number(WorkspaceSaver::kBuildNumber) : build});
    file.header.append({WorkspaceSaver::kParmLastSaveDate,
                        date.isEmpty() ? QDateTime::currentDateTime().toString(Qt::ISODate) : date});

    // The definition is the newest version; an unchanged definition stays the version it was.
    int newest = 0;
    for (const ZqxFile::Version& kept : std::as_const(existing.versions))
        newest = std::max(newest, kept.number);
    const ZqxFile::Version* last = existing.newestVersion();
    version.number = newest;
    if (!last || last->signature != ZqxWriter::signature(version))
        version.number = newest == 0 ? std::max(1, sub->version()) : newest + 1;
    file.versions.append(version);
    for (const ZqxFile::Version& kept : std::as_const(existing.versions))
        if (kept.number != version.number)
            file.versions.append(kept);

    if (!ZqxWriter::write(file, path, &error))
        return fail(QStringLiteral("%1 cannot be written: %2").arg(QDir::toNativeSeparators(path), error));
    sub->setGUID(guid);
    result.written = true;
    result.path = path;
    result.version = version.number;
    return result;
}
