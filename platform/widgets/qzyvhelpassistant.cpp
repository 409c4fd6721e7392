#include "widgets/qzyvhelpassistant.h"

#include "uicore/settingsmanager.h"
#include "widgets/qzyvhelpengine.h"
#include "widgets/qzyvinteraction.h"
#include "widgets/qzyvobjectname.h"
#include "widgets/qzyvopenurl.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QDir>
#include <QFileInfo>
#include <QTextBrowser>
#include <QUrl>

QZYVHelpAssistant* QZYVHelpAssistant::instance()
{
    static QZYVHelpAssistant* assistant = new QZYVHelpAssistant;
    return assistant;
}

QZYVHelpAssistant::QZYVHelpAssistant() = default;

bool QZYVHelpAssistant::hasKeyword(const QString& keyword) const
{
    return QZYVHelpEngine::instance().hasKeyword(keyword);
}

void QZYVHelpAssistant::clearHelpCache()
{
    QZYVHelpEngine::instance().clearHelpCache();
}

QString QZYVHelpAssistant::currentKeyword() const
{
    return current_;
}

QStringList QZYVHelpAssistant::shownKeywords() const
{
    return shown_;
}

QTextBrowser* QZYVHelpAssistant::browser() const
{
    return browser_;
}

void QZYVHelpAssistant::showHelp(const QString& keyword)
{
    if (keyword.isEmpty())
        return;
    current_ = keyword;
    shown_.append(keyword);

    if (!browser_) {
        browser_ = new QTextBrowser;
        browser_->setAttribute(Qt::WA_DeleteOnClose);
        QZYVSetObjectName(browser_, QStringLiteral("HelpViewer"));
        browser_->setOpenLinks(false);
        browser_->setWindowTitle(tr("%1 Help").arg(QCoreApplication::applicationName()));
        browser_->resize(800, 600);
        connect(browser_, &QTextBrowser::anchorClicked, this, &QZYVHelpAssistant::followLink);
    }

    QZYVHelpEngine& engine = QZYVHelpEngine::instance();
    const QString file = engine.topicFile(keyword);
    if (engine.isKeywordForHtml(keyword)) {
        browser_->setSearchPaths({engine.helpDirectory()});
        browser_->setHtml(engine.keywordData(keyword, true, false));
    } else if (!file.isEmpty()) {
        browser_->setSource(QUrl::fromLocalFile(file));
    } else {
        browser_->setHtml(tr("<p>No help is available for \"%1\".</p>").arg(keyword.toHtmlEscaped()));
    }

    // While a modal dialog runs (help asked from it), the window is one of the dialog's own windows:
    // otherwise the dialog would block it, and it could be neither read nor closed until the dialog ends.
    // It leaves the dialog again when the dialog hides.
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == browser_.data())
        modal = nullptr;
    if (browser_->parentWidget() != modal) {
        const QRect geometry = browser_->geometry();
        const bool wasVisible = browser_->isVisible();
        if (QWidget* previous = browser_->parentWidget())
            previous->removeEventFilter(this);
        browser_->setParent(modal, Qt::Window);
        if (modal)
            modal->installEventFilter(this);
        if (wasVisible)
            browser_->setGeometry(geometry);
    }

    if (!ui::core::SettingsManager::instance()->testMode()) {
        browser_->show();
        browser_->raise();
        browser_->activateWindow();
    } else {
        // Not shown in test mode (it would become the active window); what it would show is recorded.
        QZYVInteractionRecord shown;
        shown.kind = QStringLiteral("help");
        shown.title = browser_->windowTitle();
        shown.text = keyword;
        shown.informative = browser_->toPlainText();
        shown.scripted = true;
        QZYVInteraction::record(shown);
    }
}

bool QZYVHelpAssistant::eventFilter(QObject* watched, QEvent* event)
{
    // The dialog the window belongs to goes away: the window stays, on its own.
    if (event->type() == QEvent::Hide && browser_ && watched == browser_->parentWidget()) {
        watched->removeEventFilter(this);
        const bool wasVisible = browser_->isVisible();
        const QRect geometry = browser_->geometry();
        browser_->setParent(nullptr, Qt::Window);
        if (wasVisible) {
            browser_->setGeometry(geometry);
            browser_->show();
        }
    }
    return QObject::eventFilter(watched, event);
}

void QZYVHelpAssistant::followLink(const QUrl& url)
{
    if (url.scheme() == QLatin1String("zyvhelp")) {
        showHelp(QUrl::fromPercentEncoding((url.host() + url.path()).toUtf8()));
        return;
    }
    if (url.isRelative() && !url.path().contains(QLatin1Char('/')) && url.path().endsWith(QLatin1String(".html"))) {
        // A page of the help folder by its file name: its topic, which a page registered at run time
        // (that has no file to resolve the link against) may also have.
        showHelp(QFileInfo(url.path()).completeBaseName());
        return;
    }
    if (url.isLocalFile() || url.isRelative()) {
        // Only pages of the help folder are followed.
        const QString folder = QDir(QZYVHelpEngine::instance().helpDirectory()).canonicalPath();
        const QUrl resolved = browser_ && url.isRelative() ? browser_->source().resolved(url) : url;
        const QFileInfo target(resolved.toLocalFile());
        if (!folder.isEmpty() && target.canonicalPath() == folder && target.suffix() == QLatin1String("html"))
            showHelp(target.completeBaseName());
        return;
    }
    QZYVOpenUrl(url);
}

#include "moc_qzyvhelpassistant.cpp"
