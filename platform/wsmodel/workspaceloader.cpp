/*
 * Turns a workspace file into a filled super document, or leaves it empty with an error. loadFile
 * reads the bytes, lets the delegate try a legacy text, and otherwise goes through loadFromBuffer
 * to load, which settles build and password before the content replaces the document. Failures
 * travel as WorkspaceLoaderException up to loadFile, which keeps the last one in error_ and
 * answers false. loadDataset runs a second loader on a scratch super document and carries the
 * wanted datasets over as a clip. offerDefinitionUpgrades is a separate step for a document
 * already loaded.
 */
#include "workspaceloader.h"

#include "largeheappages.h"
#include "tlmaindoc.h"
#include "tlsubdoc.h"
#include "tlsuperdoc.h"
#include "tlsuperdocdelegate.h"
#include "tlsuperdocsaver.h"
#include "workspacepassword.h"
#include "workspacesaver.h"
#include "xmlcomponentwriter.h"
#include "zqwheader.h"
#include "zqwloader.h"
#include "zqwxmlreader.h"

#include "catalogue/transformercfg.h"
#include "catalogue/transformermgr.h"
#include "toolkit/throwable.h"

#include <QtCore/QBuffer>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

namespace {

// From this size on, the heap is prepared in large pages before reading (see LargeHeapPages).
constexpr qsizetype kLargeWorkspaceBytes = 1 << 20;

} // namespace

// The super document is borrowed, not owned. It may be null for loadFile, loadDataset and
// offerDefinitionUpgrades, which then do nothing; loadFromBuffer needs one.
WorkspaceLoader::WorkspaceLoader(TLSuperDoc* superDoc, const QString& path) : superDoc_(superDoc), path_(path) { }

WorkspaceLoader::~WorkspaceLoader() = default;

QByteArray WorkspaceLoader::readFile(const QString& path)
{
    QFile file(path);
    const QFileInfo info(path);
    if (!info.exists())
        throw WorkspaceLoaderException(QStringLiteral("the file does not exist"), path);
    if (!info.isFile())
        throw WorkspaceLoaderException(QStringLiteral("not a file"), path);
    // Checked before opening, so an oversized file costs no memory. A file of exactly 2^30 bytes
    // still passes, and the message shows 2^30 >> 20 = 1024 MiB.
    if (info.size() > kMaxFileSize)
        throw WorkspaceLoaderException(
            QStringLiteral("the file is larger than %1 MiB and is not read").arg(kMaxFileSize >> 20), path);
    if (!file.open(QIODevice::ReadOnly))
        throw WorkspaceLoaderException(QStringLiteral("cannot read the file: %1").arg(file.errorString()), path);
    QByteArray data = file.readAll();
    if (data.size() > kMaxFileSize) // it grew while being read
        throw WorkspaceLoaderException(QStringLiteral("the file is too large and is not read"), path);
    return data;
}

bool WorkspaceLoader::looksLikeJson(const QByteArray& data)
{
    // The first byte that is not blank decides, without parsing: "\n {" counts as JSON, "x{" does
    // not, and neither does empty or blank data.
    for (char c : data) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n')
            continue;
        return c == '{' || c == '[';
    }
    return false;
}

namespace {

// Runs one read and gives back what it threw, as the loader reports it.
template <typename Read>
std::optional<WorkspaceLoaderException> readError(const QString& path, Read&& read)
{
    // Returning the error instead of letting it fly lets the caller tidy up before it throws. The
    // loader's own exception is caught first, so that it is passed on as it is rather than rebuilt
    // from its message. Exceptions of other types than these three still pass through.
    try {
        read();
    } catch (const WorkspaceLoaderException& e) {
        return e.inFile(path);
    } catch (const vxk::Throwable& e) {
        return WorkspaceLoaderException(e.message(), path);
    } catch (const std::bad_alloc&) {
        return WorkspaceLoaderException(QStringLiteral("not enough memory to read the workspace"), path);
    }
    return std::nullopt;
}

} // namespace

bool WorkspaceLoader::isLegacyText(const QByteArray& data)
{
    QByteArrayView text(data);
    if (text.startsWith("\xEF\xBB\xBF"))
        text = text.sliced(3);
    // Blank or empty data is not legacy, so it goes to loadFromBuffer and never to the delegate.
    return !text.trimmed().isEmpty() && !text.startsWith("ZQW0001") && !text.startsWith("PK\x03\x04")
        && !looksLikeJson(data);
}

bool WorkspaceLoader::loadLegacyText()
{
    // Answering false means "not handled", not "failed": loadFile then tries the same bytes
    // through loadFromBuffer. A real read error is thrown instead.
    TLSuperDocDelegate* delegate = superDoc_->delegate();
    if (!delegate)
        return false;
    superDoc_->clear();
    TLMainDoc* main = superDoc_->mainDocument();
    if (!main)
        return false;
    QHash<QString, QString> keywordMapping;
    QSet<QString> newKeywords;
    bool needsLayout = false;
    bool handled = false;
    superDoc_->beginNotificationBatch();
    // The error is held back here so that the notification batch begun above is ended before
    // anything is thrown.
    error_ = readError(path_, [&] {
        handled = delegate->loadOldStyleNonXMLWorkspace(main, path_, keywordMapping, newKeywords, needsLayout);
    });
    // A failed read leaves no document behind.
    if (error_ || !handled)
        superDoc_->clear();
    superDoc_->endNotificationBatch();
    if (error_)
        throw *error_;
    legacyText_ = handled;
    // The delegate may have set needsLayout and then declined the file, so the flag counts only
    // when the file was handled.
    needsLayout_ = handled && needsLayout;
    return handled;
}

QList<QPair<QString, int>> WorkspaceLoader::embeddedDefinitions(const QString& path)
{
    QList<QPair<QString, int>> result;
    try {
        const QByteArray data = readFile(path);
        ZQWElement root;
        if (looksLikeJson(data)) {
            root = ZQWLoader::parseJson(data, nullptr, path);
        } else {
            // The body is read from where the header ended; the line number goes along so that
            // positions are counted from the start of the file.
            const ZQWHeader header = ZQWHeader::read(data, path);
            root = ZQWXmlReader(path).read(data, header.bodyOffset, header.bodyLine);
        }
        for (const ZQWElement& d : root.children)
            if (d.name == QLatin1String("document") && d.attribute(QStringLiteral("role")) == QLatin1String("sub")) {
                bool ok = false;
                // A missing version counts as 1, while one that is not a number, such as "x", is
                // listed as 0.
                const int version = d.attribute(QStringLiteral("version"), QStringLiteral("1")).toInt(&ok);
                result.append({d.attribute(QStringLiteral("title")), ok ? version : 0});
            }
    } catch (const vxk::Throwable&) {
        // The answer is the whole list or nothing, never the part gathered before a failure.
        result.clear();
    }
    return result;
}

bool WorkspaceLoader::isValidJSONWorkspace(const QString& path)
{
    try {
        const QByteArray data = readFile(path);
        if (!looksLikeJson(data))
            return false;
        const ZQWElement root = ZQWLoader::parseJson(data, nullptr, path);
        // A clip has the same root name but carries the "clip" attribute, so it is turned away, as
        // is a workspace without a document.
        return root.name == QLatin1String("workspace") && !root.hasAttribute(QStringLiteral("clip"))
            && root.firstChild(u"document");
    } catch (const vxk::Throwable&) {
        return false;
    }
}

void WorkspaceLoader::checkPassword(const QString& stored)
{
    if (stored.isEmpty())
        return;
    const auto noPassword = [this] {
        return WorkspaceLoaderException(QStringLiteral("the workspace is password-protected and no password was given"),
                                        path_, 0, 0, false, true);
    };
    const auto wrongPassword = [this] {
        return WorkspaceLoaderException(QStringLiteral("the password is not correct"), path_, 0, 0, false, true);
    };
    // A given password is tried once and never falls back to asking. Without one, this branch is
    // reached when asking is switched off or there is no delegate, and ends as "no password was
    // given".
    if (password_ || !askForPassword_ || !superDoc_->delegate()) {
        const QString answer = password_ ? *password_ : QString();
        if (answer.isEmpty())
            throw noPassword();
        if (!WorkspacePassword::verify(answer, stored))
            throw wrongPassword();
        return;
    }
    // Asked: a wrong password asks again, an empty answer (Cancel) gives up. A scripted answer that
    // is always wrong cannot keep the loader asking for ever.
    constexpr int kAttempts = 10;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const QString answer = superDoc_->delegate()->promptForPassword(
            attempt == 0 ? QStringLiteral("This Trellan document is password-protected. Please enter password to open.")
                         : QStringLiteral("The password is not correct. Please enter password to open."),
            QFileInfo(path_).fileName());
        if (answer.isEmpty())
            throw noPassword();
        if (WorkspacePassword::verify(answer, stored))
            return;
    }
    // Reached after ten wrong answers.
    throw wrongPassword();
}

const QString WorkspaceLoader::kParmLastSaveVersion = QStringLiteral("LAST_SAVE_VERSION");

void WorkspaceLoader::checkBuild(const ZQWHeader& header)
{
    TLSuperDocDelegate* delegate = superDoc_->delegate();
    if (!delegate)
        return;
    bool ok = false;
    // toInt gives 0 for a missing or unreadable tag, and ok tells it apart from a written number.
    const int created = header.value(WorkspaceSaver::kParmLastSaveBuild).toInt(&ok);
    // A file that does not say which build wrote it is not questioned.
    if (!ok || created <= 0)
        return;
    // The two builds are not compared here: the delegate gets both numbers, even equal ones, and
    // decides whether there is anything to ask.
    if (!delegate->promptUserIgnoreIncompatibleBuild(superDoc_, created, WorkspaceSaver::kBuildNumber,
                                                     header.value(kParmLastSaveVersion)))
        throw WorkspaceLoaderException(QStringLiteral("Load operation aborted by user"), path_, 0, 0, true, true);
}

void WorkspaceLoader::load(const QByteArray& data)
{
    ZQWHeader header;
    ZQWElement root;
    const bool json = looksLikeJson(data);
    if (json) {
        // The JSON tags come out of the parse itself, so the whole text is parsed before the
        // checks. In the text form the header alone is enough, and a refused file's body is never
        // read.
        root = ZQWLoader::parseJson(data, &header.tags, path_);
        checkBuild(header);
        checkPassword(header.value(WorkspacePassword::kParmPassword));
    } else {
        header = ZQWHeader::read(data, path_);
        checkBuild(header);
        checkPassword(header.value(WorkspacePassword::kParmPassword));
    }
    superDoc_->clear();
    superDoc_->beginNotificationBatch();
    chosenVersions_ = 0;
    try {
        ZQWLoader loader(superDoc_, keepFileIds_ ? int(ZQWLoader::KeepFileIds) : 0);
        // XML is read and loaded in one pass.
        if (json)
            loader.loadWorkspace(std::move(root), header, path_);
        else
            loader.readWorkspace(data, header, path_);
        chosenVersions_ = loader.chosenVersions();
    } catch (...) {
        // The batch has to be closed on this path too, or the document would stay in batch mode
        // after the failure.
        superDoc_->clear();
        superDoc_->endNotificationBatch();
        throw;
    }
    superDoc_->endNotificationBatch();
    bool ok = false;
    lastSaveBuild_ = header.value(WorkspaceSaver::kParmLastSaveBuild).toInt(&ok);
    if (!ok)
        lastSaveBuild_ = 0;
    superDoc_->setLastSaveBuildNumber(lastSaveBuild_);
}

void WorkspaceLoader::loadFromBuffer(const QByteArray& data)
{
    error_ = readError(path_, [&] { load(data); });
    if (error_) {
        // Needed besides the clear in load(): a bad header, a declined build or a wrong password
        // throws before load() has touched the old content.
        superDoc_->clear();
        throw *error_;
    }
}

bool WorkspaceLoader::loadFile(bool setPathName, bool reportErrors, int loadOption)
{
    loadOption_ = loadOption;
    error_.reset();
    if (!superDoc_)
        return false;
    try {
        // A large workspace and its canvas take about 32 bytes of heap per byte of file. The heap is
        // prepared before the file is read, so that the file's text lands in it too.
        const qint64 size = QFileInfo(path_).size();
        // A file of 1 MiB reserves 32 MiB. Files that readFile will refuse for their size are left
        // out, and a missing file has size 0, so neither reserves anything.
        if (size >= kLargeWorkspaceBytes && size <= kMaxFileSize)
            LargeHeapPages::reserve(std::size_t(size) * 32);
        const QByteArray data = readFile(path_);
        // The order matters: loadLegacyText runs only for legacy text, and loadFromBuffer only
        // when that was not the case or the delegate did not take the file.
        if (!isLegacyText(data) || !loadLegacyText())
            loadFromBuffer(data);
    } catch (const WorkspaceLoaderException& e) {
        error_ = e.inFile(path_);
        superDoc_->clear();
    }
    if (error_) {
        // An error the user has already been told of is not shown twice, but the load still
        // answers false and error() still holds it.
        if (reportErrors && !error_->alreadyReported() && superDoc_->delegate())
            superDoc_->delegate()->showError(QStringLiteral("Unable to open the workspace."), error_->message());
        return false;
    }
    // Set only after success, so a failed load does not give the emptied document this path.
    if (setPathName)
        superDoc_->setPathName(path_);
    return true;
}

QList<TLSubDoc*> WorkspaceLoader::definitionsWithNewerInstall(const TLSuperDoc& superDoc)
{
    QList<TLSubDoc*> result;
    const TransformerMgr& catalogue = TransformerMgr::instance();
    for (TLSubDoc* sub : superDoc.subDocuments()) {
        // Matched by GUID first; a definition that is not installed gives null and is passed over.
        // An equal version is not newer.
        const TransformerCfg* installed = catalogue.getTransformerWithGUID(sub->guid());
        // The upgrade takes the installed file of the same name.
        if (installed && installed->getName() == sub->title() && installed->getVersion() > sub->version())
            result.append(sub);
    }
    return result;
}

int WorkspaceLoader::offerDefinitionUpgrades()
{
    TLSuperDocDelegate* delegate = superDoc_ ? superDoc_->delegate() : nullptr;
    if (!delegate)
        return 0;
    int upgraded = 0;
    // The list is complete before the first question, so an upgrade that changes the subdocuments
    // does not disturb this loop.
    for (TLSubDoc* sub : definitionsWithNewerInstall(*superDoc_)) {
        if (delegate->queryUserToUpgradeTransformer(sub))
            ++upgraded;
        else
            sub->setUpgradable(true); // kept as it was, and known to have a newer definition
    }
    return upgraded;
}

bool WorkspaceLoader::loadDataset(bool isReader, int role, bool updateFeatureTypes)
{
    Q_UNUSED(role);
    error_.reset();
    TLMainDoc* target = superDoc_ ? superDoc_->mainDocument() : nullptr;
    if (!target)
        return false;
    // The file is loaded whole into a scratch document, so up to the final clip load a failure
    // leaves the target as it was.
    TLSuperDoc source;
    WorkspaceLoader reader(&source, path_);
    if (password_)
        reader.setPassword(*password_);
    if (!reader.loadFile(false, false, loadOption_)) {
        // error() is not null here: given a super document, loadFile answers false only with an
        // error set. Reporting was switched off above, so the caller finds the reason in this
        // loader's error_.
        error_ = *reader.error();
        return false;
    }
    TLMainDoc* main = source.mainDocument();
    const QStringList keywords = isReader ? main->readers() : main->writers();
    if (keywords.isEmpty()) {
        error_ = WorkspaceLoaderException(
            QStringLiteral("the file holds no %1").arg(isReader ? QStringLiteral("reader") : QStringLiteral("writer")),
            path_);
        return false;
    }
    QByteArray clip;
    QBuffer buffer(&clip);
    buffer.open(QIODevice::WriteOnly);
    XMLComponentWriter writer(&buffer, source.documentType());
    TLSuperDocSaver saver(&source, writer);
    // Both branches take every reader (or writer) of the file; the first brings the feature types
    // along, the second passes an empty first list and the dataset keywords alone.
    const bool saved = updateFeatureTypes
        ? saver.saveDatasetClip(QSet<QString>(keywords.cbegin(), keywords.cend()), main)
        : saver.saveClip({}, keywords, main);
    if (!saved) {
        error_ = WorkspaceLoaderException(saver.errorString(), path_);
        return false;
    }
    // Closed before the clip is read back, as the buffer writes straight into that byte array.
    buffer.close();
    try {
        ZQWLoader(superDoc_, ZQWLoader::NewDatasets)
            .loadClipboardBuffer(clip, target, true, false, QPointF(), false, false, true, nullptr, true, zqw::XML);
    } catch (const WorkspaceLoaderException& e) {
        error_ = e.inFile(path_);
        return false;
    }
    return true;
}
