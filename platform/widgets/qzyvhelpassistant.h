// Shows help pages of the help engine in a help window of the program. Links in a page: "zyvhelp://topic"
// shows that topic, links to other pages of the help folder are followed, http, https and mailto links
// open outside (QZYVOpenUrl); anything else is ignored. Asked for while a modal dialog runs, the window
// belongs to that dialog, so that it can be read and closed before the dialog ends. In test mode the window
// is built but not shown, and each page it would show is recorded (kind "help").
#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>

class QTextBrowser;
class QUrl;

class QZYVHelpAssistant : public QObject
{
    Q_OBJECT

public:
    static QZYVHelpAssistant* instance();

    bool hasKeyword(const QString& keyword) const;
    void clearHelpCache();

    // The keyword shown last and every keyword asked for, oldest first (an empty keyword is ignored).
    QString currentKeyword() const;
    QStringList shownKeywords() const;
    // The help window's browser; null until help was first shown.
    QTextBrowser* browser() const;

public Q_SLOTS:
    // Shows the topic's page, or a short note that no help exists for it.
    void showHelp(const QString& keyword);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QZYVHelpAssistant();
    void followLink(const QUrl& url);

    QPointer<QTextBrowser> browser_;
    QString current_;
    QStringList shown_;
};
