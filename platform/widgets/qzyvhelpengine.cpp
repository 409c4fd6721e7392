/*
 * Answers questions about help pages from two sources: topic names scanned from the help folder,
 * and pages registered in memory, which take precedence. The scan runs from the event loop, or
 * earlier when a lookup comes first; both ways end in examine(), which fills topics_ and emits the
 * signal. File lookups go through topicFile(), so the name check and the test against topics_
 * apply to them all.
 */
#include "widgets/qzyvhelpengine.h"

#include "toolkit/zyvhome.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTimer>
#include <QUrl>

namespace {

const QString kTopicSuffix = QStringLiteral(".html");

// Topic names are file names: nothing that could leave the help folder.
bool isValidTopic(const QString& keyword)
{
    // The dot test rejects ".." and hidden names; as slashes and backslashes fail below, a name
    // stays a single path component.
    if (keyword.isEmpty() || keyword.startsWith(QLatin1Char('.')))
        return false;
    for (const QChar c : keyword) {
        if (!(c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('-') || c == QLatin1Char('.')))
            return false;
    }
    return true;
}

} // namespace

QZYVHelpEngine& QZYVHelpEngine::instance()
{
    static QZYVHelpEngine* engine = new QZYVHelpEngine;
    return *engine;
}

QZYVHelpEngine::QZYVHelpEngine()
{
    directory_ = QDir(vxk::zyvHome()).filePath(QStringLiteral("help"));
    // The timer needs an event loop, and its delay gives callers time to connect to
    // helpInitialized. Without an application the scan waits for the first lookup.
    if (QCoreApplication::instance())
        QTimer::singleShot(0, this, &QZYVHelpEngine::ensureInitialized);
}

QString QZYVHelpEngine::helpDirectory() const
{
    return directory_;
}

void QZYVHelpEngine::setHelpDirectory(const QString& folder)
{
    directory_ = folder;
    clearTransformerTexts();
    // Scans at once, so the signal is emitted before this returns. A timer still pending then
    // finds initializing_ false and does nothing.
    examine();
}

bool QZYVHelpEngine::isInitializing() const
{
    return initializing_;
}

void QZYVHelpEngine::ensureInitialized()
{
    if (initializing_)
        examine();
}

void QZYVHelpEngine::examine()
{
    topics_.clear();
    const QStringList files =
        QDir(directory_).entryList({QLatin1Char('*') + kTopicSuffix}, QDir::Files | QDir::Readable);
    for (const QString& file : files)
        topics_.insert(file.chopped(kTopicSuffix.size()));
    // Cleared before the signal, so that a slot asking for a topic does not start a second scan.
    initializing_ = false;
    emit helpInitialized(!topics_.isEmpty());
}

bool QZYVHelpEngine::hasHelpContent()
{
    ensureInitialized();
    return !topics_.isEmpty();
}

QString QZYVHelpEngine::topicFile(const QString& keyword)
{
    ensureInitialized();
    if (!isValidTopic(keyword) || !topics_.contains(keyword))
        return QString();
    return QDir(directory_).filePath(keyword + kTopicSuffix);
}

bool QZYVHelpEngine::hasKeyword(const QString& keyword)
{
    return registered_.contains(keyword) || !topicFile(keyword).isEmpty();
}

QString QZYVHelpEngine::keywordData(const QString& keyword, bool content, bool asUrl)
{
    if (registered_.contains(keyword)) {
        if (content)
            return registered_.value(keyword);
        return asUrl ? QStringLiteral("zyvhelp://") + QString::fromUtf8(QUrl::toPercentEncoding(keyword)) : QString();
    }
    const QString file = topicFile(keyword);
    if (file.isEmpty())
        return QString();
    if (content) {
        QFile page(file);
        if (!page.open(QIODevice::ReadOnly))
            return QString();
        return QString::fromUtf8(page.readAll());
    }
    return asUrl ? QUrl::fromLocalFile(file).toString() : file;
}

void QZYVHelpEngine::addKeywordForHtml(const QString& keyword, const QString& html)
{
    if (!keyword.isEmpty())
        registered_.insert(keyword, html);
}

bool QZYVHelpEngine::isKeywordForHtml(const QString& keyword) const
{
    return registered_.contains(keyword);
}

void QZYVHelpEngine::clearHelpCache()
{
    registered_.clear();
}

#include "moc_qzyvhelpengine.cpp"
