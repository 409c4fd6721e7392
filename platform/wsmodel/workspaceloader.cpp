#include "workspaceloader.h"

#include "tlmaindoc.h"
#include "tlsuperdoc.h"
#include "tlsuperdocdelegate.h"
#include "tlsuperdocsaver.h"
#include "workspacepassword.h"
#include "workspacesaver.h"
#include "xmlcomponentwriter.h"
#include "zqwheader.h"
#include "zqwloader.h"
#include "zqwxmlreader.h"

#include "toolkit/throwable.h"

#include <QtCore/QBuffer>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

WorkspaceLoader::WorkspaceLoader(TLSuperDoc* superDoc, const QString& path) : m_superDoc(superDoc), m_path(path) {}

WorkspaceLoader::~WorkspaceLoader() = default;

QByteArray WorkspaceLoader::readFile(const QString& path)
{
    QFile file(path);
    const QFileInfo info(path);
    if (!info.exists())
        throw WorkspaceLoaderException(QStringLiteral("the file does not exist"), path);
    if (!info.isFile())
        throw WorkspaceLoaderException(QStringLiteral("not a file"), path);
    if (info.size() > kMaxFileSize)
        throw WorkspaceLoaderException(
            QStringLiteral("the file is larger than %1 MiB and is not read").arg(kMaxFileSize >> 20), path);
    if (!file.open(QIODevice::ReadOnly))
        throw WorkspaceLoaderException(QStringLiteral("cannot read the file: %1").arg(file.errorString()), path);
    QByteArray data = file.readAll();
    if (data.size() > kMaxFileSize)  // it grew while being read
        throw WorkspaceLoaderException(QStringLiteral("the file is too large and is not read"), path);
    return data;
}

bool WorkspaceLoader::looksLikeJson(const QByteArray& data)
{
    for (char c : data) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n')
            continue;
        return c == '{' || c == '[';
    }
    return false;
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
            const ZQWHeader header = ZQWHeader::read(data, path);
            root = ZQWXmlReader(path).read(data, header.bodyOffset, header.bodyLine);
        }
        for (const ZQWElement& d : root.children)
            if (d.name == QLatin1String("document") && d.attribute(QStringLiteral("role")) == QLatin1String("sub")) {
                bool ok = false;
                const int version = d.attribute(QStringLiteral("version"), QStringLiteral("1")).toInt(&ok);
                result.append({d.attribute(QStringLiteral("title")), ok ? version : 0});
            }
    } catch (const vxk::Throwable&) {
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
    QString answer;
    if (m_password) {
        answer = *m_password;
    } else if (m_askForPassword && m_superDoc->delegate()) {
        answer = m_superDoc->delegate()->promptForPassword(
            QFileInfo(m_path).fileName(),
            QStringLiteral("This Trellan document is password-protected. Please enter password to open."));
    }
    if (answer.isEmpty())
        throw WorkspaceLoaderException(QStringLiteral("the workspace is password-protected and no password was given"),
                                       m_path, 0, 0, false, true);
    if (!WorkspacePassword::verify(answer, stored))
        throw WorkspaceLoaderException(QStringLiteral("the password is not correct"), m_path, 0, 0, false, true);
}

void WorkspaceLoader::load(const QByteArray& data)
{
    ZQWHeader header;
    ZQWElement root;
    if (looksLikeJson(data)) {
        root = ZQWLoader::parseJson(data, &header.tags, m_path);
        checkPassword(header.value(WorkspacePassword::kParmPassword));
    } else {
        header = ZQWHeader::read(data, m_path);
        checkPassword(header.value(WorkspacePassword::kParmPassword));
        root = ZQWXmlReader(m_path).read(data, header.bodyOffset, header.bodyLine);
    }
    m_superDoc->clear();
    m_superDoc->beginNotificationBatch();
    try {
        ZQWLoader(m_superDoc).loadWorkspace(root, header, m_path);
    } catch (...) {
        m_superDoc->clear();
        m_superDoc->endNotificationBatch();
        throw;
    }
    m_superDoc->endNotificationBatch();
    bool ok = false;
    m_lastSaveBuild = header.value(WorkspaceSaver::kParmLastSaveBuild).toInt(&ok);
    if (!ok)
        m_lastSaveBuild = 0;
    m_superDoc->setLastSaveBuildNumber(m_lastSaveBuild);
}

void WorkspaceLoader::loadFromBuffer(const QByteArray& data)
{
    m_error.reset();
    try {
        load(data);
    } catch (const WorkspaceLoaderException& e) {
        m_error = e.inFile(m_path);
    } catch (const vxk::Throwable& e) {
        m_error = WorkspaceLoaderException(e.message(), m_path);
    } catch (const std::bad_alloc&) {
        m_error = WorkspaceLoaderException(QStringLiteral("not enough memory to read the workspace"), m_path);
    }
    if (m_error) {
        m_superDoc->clear();
        throw *m_error;
    }
}

bool WorkspaceLoader::loadFile(bool setPathName, bool reportErrors, int loadOption)
{
    m_loadOption = loadOption;
    m_error.reset();
    if (!m_superDoc)
        return false;
    try {
        loadFromBuffer(readFile(m_path));
    } catch (const WorkspaceLoaderException& e) {
        m_error = e.inFile(m_path);
        m_superDoc->clear();
    }
    if (m_error) {
        if (reportErrors && !m_error->alreadyReported() && m_superDoc->delegate())
            m_superDoc->delegate()->showError(QStringLiteral("Unable to open the workspace."), m_error->message());
        return false;
    }
    if (setPathName)
        m_superDoc->setPathName(m_path);
    return true;
}

bool WorkspaceLoader::loadDataset(bool isReader, int role, bool updateFeatureTypes)
{
    Q_UNUSED(role);
    m_error.reset();
    TLMainDoc* target = m_superDoc ? m_superDoc->mainDocument() : nullptr;
    if (!target)
        return false;
    TLSuperDoc source;
    WorkspaceLoader reader(&source, m_path);
    if (m_password)
        reader.setPassword(*m_password);
    if (!reader.loadFile(false, false, m_loadOption)) {
        m_error = *reader.error();
        return false;
    }
    TLMainDoc* main = source.mainDocument();
    const QStringList keywords = isReader ? main->readers() : main->writers();
    if (keywords.isEmpty()) {
        m_error = WorkspaceLoaderException(
            QStringLiteral("the file holds no %1").arg(isReader ? QStringLiteral("reader") : QStringLiteral("writer")),
            m_path);
        return false;
    }
    QByteArray clip;
    QBuffer buffer(&clip);
    buffer.open(QIODevice::WriteOnly);
    XMLComponentWriter writer(&buffer, source.documentType());
    TLSuperDocSaver saver(&source, writer);
    const bool saved = updateFeatureTypes ? saver.saveDatasetClip(QSet<QString>(keywords.cbegin(), keywords.cend()), main)
                                          : saver.saveClip({}, keywords, main);
    if (!saved) {
        m_error = WorkspaceLoaderException(saver.errorString(), m_path);
        return false;
    }
    buffer.close();
    try {
        ZQWLoader(m_superDoc).loadClipboardBuffer(clip, target, true, false, QPointF(), false, false, true, nullptr,
                                                  true, zqw::XML);
    } catch (const WorkspaceLoaderException& e) {
        m_error = e.inFile(m_path);
        return false;
    }
    return true;
}
