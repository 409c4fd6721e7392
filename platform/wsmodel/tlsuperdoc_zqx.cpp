// TLSuperDoc and TLSubDoc: writing an embedded custom transformer as a transformer definition file of
// its own (.zqx, docs/formats/zqx.md), and what the export needs of the definition around that.
#include "tlsuperdoc.h"

#include "catalogue/externaltransformernetwork.h"
#include "catalogue/transformerdefinitionreader.h"
#include "catalogue/transformermgr.h"
#include "globalparametermgr.h"
#include "tlsubdoc.h"
#include "tlsubdocionode.h"
#include "tlsuperdocsaver.h"
#include "workspacepassword.h"
#include "workspacesaver.h"
#include "xmlcomponentwriter.h"

#include "params/guitype.h"
#include "toolkit/throwable.h"
#include "xformdef/zqxreader.h"
#include "xformdef/zqxwriter.h"

#include <QtCore/QBuffer>
#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QHash>
#include <QtCore/QSet>
#include <QtCore/QUuid>

#include <algorithm>

using ui::xform::def::ZqxFile;
using ui::xform::def::ZqxReader;
using ui::xform::def::ZqxWriter;

namespace {

// The parameter that holds the GUID inside the document. In the definition file the same value
// stands under the header tag GUID.
const QString kParmGuid = QStringLiteral("ZYV_DOCUMENT_GUID");
const QString kParmBlockedLooping = QStringLiteral("BLOCKED_LOOPING");
// The change log of a version the export adds, and of one saved without a change log by the editor that
// opened the file.
const QString kZqxExportedChangeLog = QStringLiteral("Exported from ZYV Trellan.");
const QString kZqxSavedChangeLog = QStringLiteral("Saved in ZYV Trellan.");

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
    // Writes the clip into memory, then splits it into lines. An empty result is the sign of
    // failure, and the saver's reason is in the error.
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
    // Blank lines at the end are dropped, so a clip without content also ends as an empty list,
    // which the callers refuse to write.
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
    // A starting value. When saveTransformerDefinition writes over a version that has its own
    // type, it puts that back.
    version.dataProcessingType = QStringLiteral("neither");
    // The marker the installer rewrites when it installs the file under another name.
    const QString workspaceName = sub->macroDictionary().value(0).second;
    // The value comes from the first macro dictionary entry, so refreshMacroDicts has to run
    // before this function. Exporting Buffer to Buffer.zqx gives DEFAULT_MACRO
    // Buffer_WORKSPACE_NAME Buffer. Trimming removes the blank left at the end when the dictionary
    // is empty.
    version.definitionLines.append(
        QStringLiteral("DEFAULT_MACRO %1_WORKSPACE_NAME %2").arg(name, workspaceName).trimmed());
    // The definition's user parameters are the transformer's published parameters.
    if (const GlobalParameterMgr* globals = sub->globalParameterManager())
        for (const QString& parameter : globals->getParameters(kUserParameter)) {
            // Each parameter gives a pair of lines, its GUI line and then its default.
            // zqxAddPublishedParameters reads the same pairs when a file is opened.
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
    // The setting counts only where there is something to loop: without loop nodes the answer is
    // no, even if the parameter says yes.
    if (numLoopNodes() == 0 && getLoopIONodeList().isEmpty())
        return false;
    return getParameterValue(kParmBlockedLooping, kUnpackDecoded).trimmed().toLower() == QLatin1String("yes");
}

void TLSubDoc::prepareForExport()
{
    // A GUID given here stays after the export, unlike the stamps below, so later exports carry
    // the same one.
    if (guid().isEmpty())
        setGUID(QUuid::createUuid().toString(QUuid::WithoutBraces));
    // The stamps are lent for the export and taken back by doneExport, so the two calls must come
    // in pairs. A second prepareForExport in between would record the export's own stamps as the
    // earlier ones.
    stampsBeforeExport_.clear();
    const QList<QPair<QString, QString>> stamps{
        {WorkspaceSaver::kParmLastSaveBuild, QString::number(WorkspaceSaver::kBuildNumber)},
        {WorkspaceSaver::kParmLastSaveDate, QDateTime::currentDateTime().toString(Qt::ISODate)}};
    for (const auto& [name, value] : stamps) {
        // An absent parameter is recorded as no value, which differs from an empty one: doneExport
        // removes the first and restores the second.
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
    // An empty path means the document's own, and an empty title means every sub-document. For the
    // title Buffer and the path /t/Buffer.zqx, the entry is Buffer_WORKSPACE_NAME with the value
    // Buffer.
    const QString workspaceName = QFileInfo(path.isEmpty() ? path_ : path).completeBaseName();
    for (TLSubDoc* sub : subDocuments())
        if (subDocTitle.isEmpty() || sub->title() == subDocTitle)
            sub->setMacroDictionary({{sub->title() + QStringLiteral("_WORKSPACE_NAME"), workspaceName}});
}

// Checks the names, the folder and any file already there before it builds the new version, and
// writes the file as the last step that can fail. The result carries either an error or the path
// and version number; written is set only after the write.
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
    // The link test catches a link whose target is gone. That is not a file, yet the name is
    // taken, so it goes through the same reading and is refused.
    if (QFileInfo(path).isFile() || QFileInfo(path).isSymLink()) {
        existing = ZqxReader().read(path);
        // Stricter than opening for editing: one error is enough to refuse, because the other
        // versions are written back from what was read here.
        if (!existing.isValid())
            return fail(QStringLiteral("%1 exists and cannot be read: %2")
                            .arg(QDir::toNativeSeparators(path), existing.errors.first().message));
        if (existing.name() != transformer)
            return fail(QStringLiteral("%1 exists and holds the transformer '%2'.")
                            .arg(QDir::toNativeSeparators(path), existing.name()));
    }

    // Sets the workspace name that zqxVersionOf puts into the definition lines, so it must come
    // first.
    refreshMacroDicts(sub->title(), path);
    QString error;
    ZqxFile::Version version = zqxVersionOf(this, sub, transformer, error);
    if (version.body.isEmpty())
        return fail(QStringLiteral("The custom transformer '%1' cannot be written: %2").arg(subDocName, error));

    ZqxFile file;
    // The identity is taken from the sub-document first, then from the file being replaced, and
    // only then made new. Exporting again over the same file therefore keeps its GUID.
    QString guid = sub->guid();
    if (guid.isEmpty())
        guid = existing.headerValue(QStringLiteral("GUID"));
    if (guid.isEmpty())
        guid = QUuid::createUuid().toString(QUuid::WithoutBraces);
    QString password;
    // If the password cannot be brought into its stored form, the export ends here and any
    // existing file stays as it was.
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
    // The two compatibility tags are written even when empty, while the descriptive ones above
    // appear only with a value.
    file.header.append({QStringLiteral("PYTHON_COMPATIBILITY"), zqxValue(sub, QStringLiteral("PYTHON_COMPATIBILITY"))});
    file.header.append({QStringLiteral("QUARNIS_COMPATIBILITY"), zqxValue(sub, QStringLiteral("QUARNIS_COMPATIBILITY"))});
    if (!insertMode.isEmpty())
        file.header.append({QStringLiteral("INSERT_MODE"), insertMode});
    if (blockedLooping)
        file.header.append({kParmBlockedLooping, QStringLiteral("Yes")});
    if (!password.isEmpty())
        file.header.append({WorkspacePassword::kParmPassword, password});
    // Stamps set by prepareForExport are used when present; otherwise the current build and time
    // stand in.
    const QString build = zqxValue(sub, WorkspaceSaver::kParmLastSaveBuild);
    const QString date = zqxValue(sub, WorkspaceSaver::kParmLastSaveDate);
    file.header.append({WorkspaceSaver::kParmLastSaveBuild, build.isEmpty() ? QString::number(WorkspaceSaver::kBuildNumber) : build});
    file.header.append({WorkspaceSaver::kParmLastSaveDate,
                        date.isEmpty() ? QDateTime::currentDateTime().toString(Qt::ISODate) : date});

    // The definition is the newest version; an unchanged definition stays the version it was.
    int newest = 0;
    for (const ZqxFile::Version& kept : std::as_const(existing.versions))
        newest = std::max(newest, kept.number);
    // Points into existing, so its versions must stay unchanged while this is in use. It is null
    // when there was no file.
    const ZqxFile::Version* last = existing.newestVersion();
    // The number and change log of the newest version are taken over before the signatures are
    // compared, so that neither of them can make an unchanged definition look new.
    version.number = newest;
    // Every version says what it is: an unchanged definition keeps the change log it had, a new version
    // says where it came from (the definition editor warns of a version without one).
    if (last)
        version.changeLog = last->changeLog;
    if (!last || last->signature != ZqxWriter::signature(version)) {
        // With versions 1 and 3 in the file, a changed definition becomes 4 and an unchanged one
        // stays 3. Without a file, the sub-document's own number is used, but at least 1: 0 gives
        // 1 and 5 gives 5.
        version.number = newest == 0 ? std::max(1, sub->version()) : newest + 1;
        version.changeLog = QStringList{kZqxExportedChangeLog};
    }
    file.versions.append(version);
    // Leaves out the kept version with the same number, since an unchanged definition takes its
    // place and a number may appear only once.
    for (const ZqxFile::Version& kept : std::as_const(existing.versions))
        if (kept.number != version.number)
            file.versions.append(kept);

    if (!ZqxWriter::write(file, path, &error))
        return fail(QStringLiteral("%1 cannot be written: %2").arg(QDir::toNativeSeparators(path), error));
    // Done after the write, so a failed export leaves the sub-document's GUID as it was.
    sub->setGUID(guid);
    result.written = true;
    result.path = path;
    result.version = version.number;
    return result;
}

// --- A transformer definition file opened for editing ------------------------------------------------

namespace {

// The header tags that are the custom transformer's own settings while it is edited (and written back
// from there); the others are the file's and are written back as the file had them.
bool zqxTagIsSetting(const QString& tag)
{
    // openTransformerDefinition uses this to choose the tags it copies into the sub-document, and
    // saveTransformerDefinition to choose those it reads back. A tag added here takes part in both
    // directions.
    return zqxDescriptiveTags().contains(tag) || tag == QLatin1String("PYTHON_COMPATIBILITY")
        || tag == QLatin1String("QUARNIS_COMPATIBILITY");
}

// Gives the custom transformer the version's published parameters (GUI and DEFAULT_VALUE lines) that
// it does not hold as user parameters yet.
void zqxAddPublishedParameters(TLSubDoc* sub, const ZqxFile::Version& version)
{
    GlobalParameterMgr* globals = sub->globalParameterManager();
    if (!globals)
        return;
    // Defaults are collected in a pass of their own because a parameter's default line can follow
    // its GUI line. Macro lines are skipped, as they are no parameter values.
    QHash<QString, QString> defaults;
    for (const QString& line : version.definitionLines)
        if (const auto value = ui::param::def::guitype::DefaultLine::fromLine(line); value && !value->macro)
            defaults.insert(value->name, value->value);
    for (const QString& line : version.definitionLines) {
        if (!line.startsWith(QLatin1String("GUI ")))
            continue;
        const ui::param::def::guitype::Type type = ui::param::def::guitype::Type::fromGuiLine(line);
        const QString name = type.getName();
        // Lines without a name or type give no parameter, and one the definition already holds
        // keeps its present settings.
        if (name.isEmpty() || type.getType().isEmpty() || globals->getIsParameter(name))
            continue;
        TLParameterDef definition;
        definition.name = name;
        // Joins the type and its configuration with a blank, or uses the type alone when it has no
        // configuration.
        definition.guiType =
            type.getConfig().isEmpty() ? type.getType() : type.getType() + QLatin1Char(' ') + type.getConfig();
        definition.prompt = type.getDescription();
        definition.optional = type.isOptional();
        globals->addGlobalParameter(nullptr, name, QString(), -1, definition, 0, nullptr, defaults.value(name));
    }
}

} // namespace

// Returns an empty text on success and the reason otherwise. The file and the transformer's name
// are checked before the present document is cleared, so a refusal at that stage leaves it
// untouched.
QString TLSuperDoc::openTransformerDefinition(const QString& path, int version)
{
    const ZqxFile file = ZqxReader().read(path);
    // Only a file without any version is refused; one that was read with errors but still gave a
    // version can be opened.
    if (file.versions.isEmpty()) {
        const QString why = file.errors.isEmpty() ? QStringLiteral("it holds no version of a transformer")
                                                  : file.errors.first().message;
        return QStringLiteral("%1 cannot be read: %2").arg(QDir::toNativeSeparators(path), why);
    }
    // A version of 0 or less, or one the file does not hold, falls back to the newest.
    const ZqxFile::Version* chosen = version > 0 ? file.version(version) : nullptr;
    if (!chosen)
        chosen = file.newestVersion();
    const QString name = file.name();
    if (!TransformerDefinitionReader::isValidZqxName(name))
        return QStringLiteral("%1 names its transformer '%2', which cannot be edited.").arg(QDir::toNativeSeparators(path), name);

    clear();
    type_ = TransformerDefinition;
    TLSubDoc* sub = createSubDocument(name);
    try {
        sub->loadDefinition(ExternalTransformerNetwork(file, chosen->number));
    } catch (const vxk::Exception& e) {
        // The old document is already gone at this point, so a failed load leaves an empty
        // document, not a half-filled one.
        clear();
        return e.message();
    }
    for (const auto& [tag, value] : file.header)
        if (zqxTagIsSetting(tag))
            sub->setParameterValue(tag, value, false);
    if (const QString guid = file.headerValue(QStringLiteral("GUID")); !guid.isEmpty())
        sub->setGUID(guid);
    // Follows loadDefinition because it adds only the parameters that the loaded definition lacks.
    zqxAddPublishedParameters(sub, *chosen);
    // Starts out as the opened version. A higher number set here later is how
    // saveTransformerDefinition learns that a new version is wanted.
    sub->setParameterValue(kParmLinkedTransformerVersion, QString::number(chosen->number), false);
    // Keeps the whole header, including tags that are not settings, for a save to a path where no
    // file exists yet.
    definitionHeader_ = file.header;
    if (main_)
        main_->setVisible(false);
    sub->setVisible(true);
    setPathName(QFileInfo(path).absoluteFilePath(), true);
    if (delegate_)
        delegate_->notifyOfUpdateProperties(this);
    return QString();
}

// Writes the edited definition as one version and carries the file's other versions over. An empty
// text means success. The sub-document's version and the kept header change only after the write,
// so after a failure the save can be repeated with the same numbering.
QString TLSuperDoc::saveTransformerDefinition(const QString& path)
{
    // The definition is the first sub-document, the one that openTransformerDefinition creates
    // right after clearing.
    TLSubDoc* sub = type_ == TransformerDefinition && !subDocs_.empty() ? subDocs_.front().get() : nullptr;
    if (!sub)
        return QStringLiteral("The document holds no transformer definition.");
    const QString name = sub->title();
    // What the file holds now: its other versions are kept; a file of another kind or of another
    // transformer is not replaced.
    ZqxFile existing;
    if (QFileInfo::exists(path)) {
        existing = ZqxReader().read(path);
        if (existing.versions.isEmpty())
            return QStringLiteral("%1 holds no transformer definition and is not replaced.").arg(QDir::toNativeSeparators(path));
        if (existing.name() != name)
            return QStringLiteral("%1 holds the transformer '%2' and is not replaced.")
                .arg(QDir::toNativeSeparators(path), existing.name());
    }
    QString error;
    // Must run before zqxVersionOf, which reads the workspace name from the macro dictionary set
    // here.
    refreshMacroDicts(name, path);
    ZqxFile::Version written = zqxVersionOf(this, sub, name, error);
    if (written.body.isEmpty())
        return QStringLiteral("The transformer '%1' cannot be written: %2").arg(name, error);

    int newest = 0;
    for (const ZqxFile::Version& kept : std::as_const(existing.versions))
        newest = std::max(newest, kept.number);
    const int opened = sub->version();
    bool ok = false;
    const int asked = sub->getParameterValue(kParmLinkedTransformerVersion, TLParameterOwner::kUnpackDecoded).toInt(&ok);
    // The version opened is written over; a version asked for above it is a new one, numbered past the
    // file's newest.
    int number = opened > 0 ? opened : newest + 1;
    // With version 2 opened and 5 the newest in the file, asking for 2 writes over 2, asking for 3
    // gives 6, and asking for 9 gives 9. A new version therefore never lands on a number already
    // in use.
    if (ok && asked > opened)
        number = std::max(asked, newest + 1);
    written.number = number;
    written.changeLog = QStringList{kZqxSavedChangeLog};
    // When a version is written over, its change log, upgrade warning, optional ports and
    // processing type come from the file, because zqxVersionOf does not take them from the
    // sub-document. A new number finds nothing here and keeps the values set above.
    if (const ZqxFile::Version* before = existing.version(number)) {
        if (!before->changeLog.isEmpty())
            written.changeLog = before->changeLog;
        written.upgradeWarning = before->upgradeWarning;
        written.optionalInputPorts = before->optionalInputPorts;
        if (!before->dataProcessingType.isEmpty())
            written.dataProcessingType = before->dataProcessingType;
    }

    ZqxFile file;
    // The header of the file being replaced comes first; the one remembered from opening serves
    // when the target does not exist yet.
    const QList<QPair<QString, QString>>& header = existing.header.isEmpty() ? definitionHeader_ : existing.header;
    QSet<QString> seen;
    const auto put = [&file, &seen](const QString& tag, const QString& value) {
        seen.insert(tag);
        file.header.append({tag, value});
    };
    // Goes through the old header in its order, so the tags keep their places. Title, GUID, stamps
    // and settings get present values, and the rest is copied as it was.
    for (const auto& [tag, value] : header) {
        if (tag == QLatin1String("TITLE"))
            put(tag, name);
        else if (tag == QLatin1String("GUID"))
            put(tag, sub->guid().isEmpty() ? value : sub->guid());
        else if (tag == WorkspaceSaver::kParmLastSaveBuild)
            put(tag, QString::number(WorkspaceSaver::kBuildNumber));
        else if (tag == WorkspaceSaver::kParmLastSaveDate)
            put(tag, QDateTime::currentDateTime().toString(Qt::ISODate));
        else if (zqxTagIsSetting(tag))
            put(tag, zqxValue(sub, tag));
        else
            put(tag, value);
    }
    // A header without a title gets one in front, ahead of all other tags.
    if (!seen.contains(QStringLiteral("TITLE")))
        file.header.prepend({QStringLiteral("TITLE"), name});
    // Adds descriptive settings that were filled in during editing and that the old header did not
    // have. A tag already written is skipped, so none appears twice.
    for (const QString& tag : zqxDescriptiveTags())
        if (!seen.contains(tag) && !zqxValue(sub, tag).isEmpty())
            put(tag, zqxValue(sub, tag));
    file.versions.append(written);
    // The old version with the number just written is left out, as the new one replaces it.
    for (const ZqxFile::Version& kept : std::as_const(existing.versions))
        if (kept.number != number)
            file.versions.append(kept);
    // Puts the highest number first, so writing over an older version does not move it ahead of
    // newer ones.
    std::sort(file.versions.begin(), file.versions.end(),
              [](const ZqxFile::Version& a, const ZqxFile::Version& b) { return a.number > b.number; });
    if (!ZqxWriter::write(file, path, &error))
        return QStringLiteral("%1 cannot be written: %2").arg(QDir::toNativeSeparators(path), error);
    // The opened and the asked number are now equal, so the next save writes over this version
    // until a higher one is asked for.
    sub->setVersion(number);
    sub->setParameterValue(kParmLinkedTransformerVersion, QString::number(number), false);
    definitionHeader_ = file.header;
    return QString();
}
