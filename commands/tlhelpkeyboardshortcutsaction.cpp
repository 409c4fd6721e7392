/*
 * Builds an HTML page of the window's commands and their keys and registers it with the help
 * engine under the topic this action opens. pageHtml walks the menu bar first and the window's own
 * actions second, sharing one set of listed actions so that a command appears once. Texts are
 * escaped where they enter the HTML, and finished rows are then passed on as they are.
 */
#include "commands/tlhelpkeyboardshortcutsaction.h"

#include "widgets/qzyvhelpengine.h"

#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSet>

namespace {

const QString kTopic = QStringLiteral("tl_keyboard_shortcuts");

// A command's text as the menus show it, without its mnemonic marks and its trailing ellipsis.
QString commandText(const QAction& action)
{
    QString text = action.text();
    // In Qt a doubled ampersand stands for a literal one. It is parked on a control character
    // while the single marks are removed, so "Cu&t && Paste" becomes "Cut & Paste".
    text.replace(QLatin1String("&&"), QLatin1String("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    if (text.endsWith(QLatin1String("...")))
        text.chop(3);
    // Texts may also use the single ellipsis character, which the test for three dots does not
    // catch.
    text.remove(QChar(0x2026));
    return text.trimmed();
}

QString keysText(const QAction& action)
{
    QStringList keys;
    // Escaped here because a key can itself be an HTML character, as in "Ctrl+<"; callers insert
    // the result unchanged.
    for (const QKeySequence& sequence : action.shortcuts())
        if (!sequence.isEmpty())
            keys.append(sequence.toString(QKeySequence::NativeText).toHtmlEscaped());
    return keys.join(QStringLiteral(", "));
}

// The rows of the commands of a menu and its submenus, in menu order; each command once.
void addRows(const QMenu& menu, const QString& path, QSet<const QAction*>& listed, QString& rows)
{
    for (QAction* action : menu.actions()) {
        if (action->isSeparator())
            continue;
        // A submenu gets no row of its own. Its name lengthens the path instead, so a command
        // "Left" in "Align" under "Format" is listed as "Align > Left" in the table titled
        // "Format".
        if (const QMenu* sub = action->menu()) {
            addRows(*sub, path + commandText(*action) + QStringLiteral(" > "), listed, rows);
            continue;
        }
        const QString keys = keysText(*action);
        // A command met in two menus keeps the row of the first one.
        if (keys.isEmpty() || listed.contains(action))
            continue;
        listed.insert(action);
        // Both values go in with one arg() call, so a "%2" inside a command's text is not taken
        // for a placeholder.
        rows += QStringLiteral("<tr><td>%1</td><td><b>%2</b></td></tr>")
                    .arg((path + commandText(*action)).toHtmlEscaped(), keys);
    }
}

QString table(const QString& title, const QString& rows)
{
    return QStringLiteral("<h2>%1</h2><table cellpadding=\"3\">%2</table>").arg(title.toHtmlEscaped(), rows);
}

} // namespace

TLHelpKeyboardShortcutsAction::TLHelpKeyboardShortcutsAction(QMainWindow* window)
    : QZYVHelpAction(0, window),
      window_(window)
{
    setText(tr("Ke&yboard Shortcuts"));
    setStatusTip(tr("Show a list of keyboard shortcuts for Trellan"));
    // prepareTopic compares against this same topic, so the two must stay equal.
    setHelpContext(kTopic);
    setShortcuts({QKeySequence(tr("Ctrl+/")), QKeySequence(tr("?"))});
}

QString TLHelpKeyboardShortcutsAction::pageHtml(const QMainWindow& window)
{
    QString html = QStringLiteral("<h1>%1</h1>").arg(tr("Keyboard Shortcuts").toHtmlEscaped());
    QSet<const QAction*> listed;
    if (const QMenuBar* bar = window.menuBar()) {
        for (QAction* entry : bar->actions()) {
            const QMenu* menu = entry->menu();
            if (!menu)
                continue;
            QString rows;
            addRows(*menu, QString(), listed, rows);
            // A menu in which no new command has keys gets no heading.
            if (!rows.isEmpty())
                html += table(commandText(*entry), rows);
        }
    }
    QString rows;
    for (QAction* action : window.actions()) {
        const QString keys = keysText(*action);
        // Actions already listed under a menu are left out here, as are those without a text to
        // show.
        if (keys.isEmpty() || listed.contains(action) || commandText(*action).isEmpty())
            continue;
        listed.insert(action);
        rows += QStringLiteral("<tr><td>%1</td><td><b>%2</b></td></tr>").arg(commandText(*action).toHtmlEscaped(), keys);
    }
    if (!rows.isEmpty())
        html += table(tr("Window"), rows);
    return html;
}

void TLHelpKeyboardShortcutsAction::prepareTopic(const QString& keyword)
{
    // The page is built at each call, so it follows later changes to menus and keys. window_ turns
    // null when the window is destroyed, and then nothing is registered.
    if (window_ && keyword == kTopic)
        QZYVHelpEngine::instance().addKeywordForHtml(keyword, pageHtml(*window_));
}

#include "moc_tlhelpkeyboardshortcutsaction.cpp"
