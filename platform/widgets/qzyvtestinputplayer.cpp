#include "widgets/qzyvtestinputplayer.h"

#include "log/qzyvlogmanager.h"
#include "log/zyvjsonlinewriter.h"
#include "uicore/settingsmanager.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QScrollBar>
#include <QApplication>
#include <QColor>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QImage>
#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QTabBar>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QSettings>
#include <QTextBrowser>
#include <QTextDocument>
#include <QScreen>
#include <QThread>
#include <QStyle>
#include <QStyleOptionToolButton>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>

#include <algorithm>
#include <memory>

namespace {

const QString kLogSource = QStringLiteral("TestInput");
// A script is a test's own small file: anything larger is not one.
constexpr qint64 kMaximumScriptSize = 1 << 20;

void logProblem(const QString& text)
{
    if (QZYVLogManager* log = QZYVLogManager::instance())
        log->logMessage(text, 2, kLogSource);
}

ZYVJsonLineWriter& recordFile()
{
    static ZYVJsonLineWriter writer(QStringLiteral("input.jsonl"));
    return writer;
}

// Key events as a keyboard delivers them to a widget. A key the widget does not claim as its own (by
// accepting the shortcut override) reaches the shortcuts of its window first: Qt looks them up for
// every key press sent to a widget, as for a real key.
// Sends one key as a keyboard does; true when the widget claimed the press.
bool sendKey(QWidget* target, int key, Qt::KeyboardModifiers modifiers, const QString& text)
{
    QPointer<QWidget> guard(target);
    QKeyEvent shortcut(QEvent::ShortcutOverride, key, modifiers, text);
    QCoreApplication::sendEvent(target, &shortcut);
    if (!guard)
        return true;
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QCoreApplication::sendEvent(target, &press);
    const bool claimed = press.isAccepted();
    // The press may have moved the focus (a popup opened): the release goes where the press ended.
    QWidget* releaseTarget = guard ? guard.data() : QZYVTestInputPlayer::keyTarget();
    if (releaseTarget) {
        QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
        QCoreApplication::sendEvent(releaseTarget, &release);
    }
    return claimed || !guard;
}

// The menu key the widget left alone asks for its context menu, as the window system does: at the
// widget's cursor (an item view's current item), sent to a scroll area's viewport in its coordinates.
void requestKeyboardContextMenu(QWidget* target)
{
    QWidget* receiver = target;
    if (auto* area = qobject_cast<QAbstractScrollArea*>(target))
        receiver = area->viewport();
    QPoint at = target->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
    if (at.isNull() || !receiver->rect().contains(at))
        at = receiver->rect().center();
    QContextMenuEvent event(QContextMenuEvent::Keyboard, at, receiver->mapToGlobal(at));
    QCoreApplication::sendEvent(receiver, &event);
}

QString plainText(const QString& text)
{
    QString plain = text;
    plain.remove(QLatin1Char('&'));
    return plain;
}

// A menu entry's text as the script names it: no mnemonic, no shortcut after a tab, no closing dots.
QString menuText(const QString& text)
{
    QString plain = plainText(text.section(QLatin1Char('\t'), 0, 0)).trimmed();
    if (plain.endsWith(QStringLiteral("...")))
        plain.chop(3);
    else if (plain.endsWith(QChar(0x2026)))
        plain.chop(1);
    return plain.trimmed();
}

bool isShown(const QWidget* widget)
{
    return widget && widget->isVisible();
}

// The texts shown narrower than they need, cut or elided: labels on one line, buttons that show their
// text, tabs. What a user cannot read whole.
QJsonArray cutTexts(const QList<QWidget*>& widgets)
{
    QJsonArray cut;
    for (QWidget* child : widgets) {
        if (!isShown(child))
            continue;
        if (auto* label = qobject_cast<QLabel*>(child)) {
            if (!label->text().isEmpty() && !label->wordWrap() && label->width() < label->sizeHint().width())
                cut.append(label->text());
        } else if (auto* tool = qobject_cast<QToolButton*>(child)) {
            if (tool->toolButtonStyle() != Qt::ToolButtonIconOnly && !tool->text().isEmpty()
                && tool->width() < tool->sizeHint().width())
                cut.append(plainText(tool->text()));
        } else if (auto* button = qobject_cast<QAbstractButton*>(child)) {
            if (!button->text().isEmpty() && button->width() < button->sizeHint().width())
                cut.append(plainText(button->text()));
        } else if (auto* tabs = qobject_cast<QTabBar*>(child)) {
            // A tab's text with the style's margins around it, and its icon.
            const int margins = 2 * tabs->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, tabs);
            for (int i = 0; i < tabs->count(); ++i) {
                const int icon = tabs->tabIcon(i).isNull() ? 0 : tabs->iconSize().width();
                const int needed = tabs->fontMetrics().horizontalAdvance(plainText(tabs->tabText(i))) + icon + margins / 2;
                if (tabs->isTabVisible(i) && tabs->tabRect(i).width() < needed)
                    cut.append(plainText(tabs->tabText(i)));
            }
        }
    }
    return cut;
}

// The rows an item view shows, in order: their first column's text, the children of expanded rows
// after their parent; at most kMaximumRows of them.
constexpr qsizetype kMaximumRows = 200;

void appendRows(const QAbstractItemView* view, const QModelIndex& parent, QJsonArray& rows)
{
    const QAbstractItemModel* model = view->model();
    const auto* tree = qobject_cast<const QTreeView*>(view);
    for (int row = 0; row < model->rowCount(parent) && rows.size() < kMaximumRows; ++row) {
        const QModelIndex index = model->index(row, 0, parent);
        if (tree && tree->isRowHidden(row, parent))
            continue;
        rows.append(index.data(Qt::DisplayRole).toString());
        if (tree && tree->isExpanded(index))
            appendRows(view, index, rows);
    }
}

QAction* findMenuAction(const QList<QAction*>& actions, const QString& name)
{
    const QString wanted = menuText(name);
    for (QAction* action : actions)
        if (!action->isSeparator() && action->isVisible() && menuText(action->text()) == wanted)
            return action;
    return nullptr;
}

// The main window whose menus a menu step uses: the active window when it is one, else the first shown.
QMainWindow* menuWindow()
{
    if (auto* active = qobject_cast<QMainWindow*>(QApplication::activeWindow()))
        return active;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<QMainWindow*>(top); isShown(window))
            return window;
    return nullptr;
}

} // namespace

bool QZYVTestInputPlayer::scriptFromEnvironment(QJsonArray* steps)
{
    if (!ui::core::SettingsManager::instance()->testMode() || qEnvironmentVariableIsEmpty("ZYV_TEST_INPUT"))
        return false;
    QFile file(qEnvironmentVariable("ZYV_TEST_INPUT"));
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaximumScriptSize) {
        logProblem(QStringLiteral("ZYV_TEST_INPUT: cannot read '%1'").arg(file.fileName()));
        return false;
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (!document.isArray()) {
        logProblem(
            QStringLiteral("ZYV_TEST_INPUT: '%1' is not a JSON array (%2)").arg(file.fileName(), error.errorString()));
        return false;
    }
    *steps = document.array();
    return true;
}

QZYVTestInputPlayer* QZYVTestInputPlayer::fromEnvironment(QObject* parent)
{
    QJsonArray steps;
    return scriptFromEnvironment(&steps) ? new QZYVTestInputPlayer(steps, parent) : nullptr;
}

QZYVTestInputPlayer::QZYVTestInputPlayer(const QJsonArray& steps, QObject* parent) : QObject(parent), steps_(steps) { }

void QZYVTestInputPlayer::start()
{
    if (started_)
        return;
    started_ = true;
    QTimer::singleShot(0, this, &QZYVTestInputPlayer::playNext);
}

void QZYVTestInputPlayer::addRecord(const QString& name, std::function<QJsonObject()> recorder)
{
    recorders_.insert(name, std::move(recorder));
}

void QZYVTestInputPlayer::playNext()
{
    if (busy_ && busy_()) {
        // Asked again shortly; the program's events go on meanwhile.
        QTimer::singleShot(10, this, &QZYVTestInputPlayer::playNext);
        return;
    }
    if (next_ >= steps_.size()) {
        Q_EMIT finished();
        return;
    }
    const QJsonObject step = steps_.at(next_).toObject();
    ++next_;
    const int wait = step.value(QStringLiteral("wait")).toInt(0);
    // A step that opens a popup menu or a modal dialog does not return until it closes: once its own
    // events are handled in that inner event loop, the next step plays there, as a user goes on in the
    // popup.
    auto continued = std::make_shared<bool>(false);
    const int level = QThread::currentThread()->loopLevel();
    QTimer* inner = new QTimer(this);
    inner->setSingleShot(true);
    connect(inner, &QTimer::timeout, this, [this, continued, inner, level] {
        // Events a step handles itself (processEvents) are no inner event loop: wait on.
        if (QThread::currentThread()->loopLevel() <= level) {
            inner->start(1);
            return;
        }
        inner->deleteLater();
        *continued = true;
        playNext();
    });
    inner->start(wait);
    QString problem;
    const bool played = play(step, problem);
    if (!played) {
        logProblem(QStringLiteral("ZYV_TEST_INPUT step %1: %2").arg(next_).arg(problem));
        write({{QStringLiteral("error"), problem}});
    }
    if (*continued)
        return;
    delete inner;
    // Queued and posted events of this step (a popup showing, a model filling) come before the next one.
    QTimer::singleShot(wait, this, &QZYVTestInputPlayer::playNext);
}

bool QZYVTestInputPlayer::playOwnStep(const QJsonObject&, bool*, QString&)
{
    return false;
}

bool QZYVTestInputPlayer::recordOwn(const QString&, const QJsonObject&, QJsonObject*)
{
    return false;
}

bool QZYVTestInputPlayer::play(const QJsonObject& step, QString& problem)
{
    if (step.contains(QStringLiteral("focus"))) {
        QWidget* widget = findWidget(step.value(QStringLiteral("focus")).toString());
        if (!widget) {
            problem =
                QStringLiteral("no visible widget named '%1'").arg(step.value(QStringLiteral("focus")).toString());
            return false;
        }
        // Its window becomes the active one first (a dialog that came and went may have taken that),
        // so that the focus takes and the window's shortcuts apply.
        widget->activateWindow();
        QCoreApplication::processEvents();
        if (QApplication::activeWindow() != widget->window())
            QApplication::setActiveWindow(widget->window());
        widget->setFocus(Qt::OtherFocusReason);
        return true;
    }
    if (step.contains(QStringLiteral("type")))
        return typeText(step.value(QStringLiteral("type")).toString(), problem);
    if (step.contains(QStringLiteral("key")))
        return pressKey(step.value(QStringLiteral("key")).toString(), problem);
    if (step.contains(QStringLiteral("shortcut")))
        return pressKey(step.value(QStringLiteral("shortcut")).toString(), problem);
    if (step.contains(QStringLiteral("click")))
        return click(step, problem);
    if (step.contains(QStringLiteral("menu"))) {
        const QJsonValue menu = step.value(QStringLiteral("menu"));
        QStringList path;
        if (menu.isArray()) {
            for (const QJsonValue& part : menu.toArray())
                path << part.toString();
        } else {
            path = menu.toString().split(QStringLiteral(" > "));
        }
        return chooseMenuCommand(path, problem);
    }
    if (step.contains(QStringLiteral("record"))) {
        record(step);
        return true;
    }
    if (step.contains(QStringLiteral("quit"))) {
        QCoreApplication::exit(step.value(QStringLiteral("quit")).toInt(0));
        return true;
    }
    bool played = false;
    if (playOwnStep(step, &played, problem))
        return played;
    if (step.contains(QStringLiteral("wait")))
        return true;
    problem =
        QStringLiteral("unknown step %1").arg(QString::fromUtf8(QJsonDocument(step).toJson(QJsonDocument::Compact)));
    return false;
}

QWidget* QZYVTestInputPlayer::keyTarget()
{
    // An open popup (a menu) takes the keys, as it grabs the keyboard, unless the focus is inside it.
    QWidget* popup = QApplication::activePopupWidget();
    if (QWidget* focus = QApplication::focusWidget(); focus && (!popup || popup->isAncestorOf(focus)))
        return focus;
    if (popup)
        return popup;
    return QApplication::activeWindow();
}

void QZYVTestInputPlayer::sendMouse(QWidget* target, int type, const QPoint& pos, Qt::MouseButton button,
                                    Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
    const QPointF local(pos);
    const QPointF global(target->mapToGlobal(pos));
    QMouseEvent event(QEvent::Type(type), local, local, global, button, buttons, modifiers);
    QCoreApplication::sendEvent(target, &event);
}

Qt::KeyboardModifiers QZYVTestInputPlayer::modifiersFrom(const QJsonValue& value)
{
    Qt::KeyboardModifiers modifiers;
    for (const QString& name : value.toString().split(QLatin1Char('+'), Qt::SkipEmptyParts)) {
        const QString key = name.trimmed().toLower();
        if (key == QLatin1String("shift"))
            modifiers |= Qt::ShiftModifier;
        else if (key == QLatin1String("ctrl") || key == QLatin1String("control"))
            modifiers |= Qt::ControlModifier;
        else if (key == QLatin1String("alt"))
            modifiers |= Qt::AltModifier;
        else if (key == QLatin1String("meta"))
            modifiers |= Qt::MetaModifier;
    }
    return modifiers;
}

bool QZYVTestInputPlayer::typeText(const QString& text, QString& problem)
{
    for (const QChar c : text) {
        QWidget* target = keyTarget();
        if (!target) {
            problem = QStringLiteral("no widget takes keys");
            return false;
        }
        int key = c.toUpper().unicode();
        if (c == QLatin1Char(' '))
            key = Qt::Key_Space;
        const Qt::KeyboardModifiers modifiers = c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier;
        sendKey(target, key, modifiers, QString(c));
        // Each key's own consequences (the popup opening on the first) before the next key.
        QCoreApplication::processEvents();
    }
    return true;
}

bool QZYVTestInputPlayer::pressKey(const QString& name, QString& problem)
{
    const QKeySequence sequence = QKeySequence::fromString(name, QKeySequence::PortableText);
    if (sequence.isEmpty() || sequence.count() != 1) {
        problem = QStringLiteral("'%1' is not one key").arg(name);
        return false;
    }
    // A window left inactive by a popup that closed (no window system gives it back the activation here)
    // is active again before its keys are typed, as the user's window is.
    if (const QWidget* active = QApplication::activeWindow();
        (!active || !active->isVisible()) && !QApplication::activePopupWidget()) {
        if (QMainWindow* window = menuWindow())
            QApplication::setActiveWindow(window);
    }
    QWidget* target = keyTarget();
    if (!target) {
        problem = QStringLiteral("no widget takes keys");
        return false;
    }
    const QKeyCombination combination = sequence[0];
    QString text;
    if (combination.key() == Qt::Key_Return || combination.key() == Qt::Key_Enter)
        text = QStringLiteral("\r");
    else if (combination.key() == Qt::Key_Escape)
        text = QString(QChar(0x1b));
    else if (combination.key() == Qt::Key_Backspace)
        text = QString(QChar(0x08));
    else if (combination.key() == Qt::Key_Delete)
        text = QString(QChar(0x7f));
    else if (combination.key() >= Qt::Key_Space && combination.key() <= Qt::Key_AsciiTilde
             && !(combination.keyboardModifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        // A printable key types its character (a menu's mnemonic reads it).
        const QChar character(char16_t(combination.key()));
        text = combination.keyboardModifiers() & Qt::ShiftModifier ? character.toUpper() : character.toLower();
    }
    QPointer<QWidget> guard(target);
    const bool claimed = sendKey(target, combination.key(), combination.keyboardModifiers(), text);
    if (combination.key() == Qt::Key_Menu && !claimed && guard)
        requestKeyboardContextMenu(target);
    return true;
}

bool QZYVTestInputPlayer::click(const QJsonObject& step, QString& problem)
{
    const QString target = step.value(QStringLiteral("click")).toString();
    const QString within = step.value(QStringLiteral("in")).toString();
    const bool arrow = step.value(QStringLiteral("part")).toString() == QLatin1String("arrow");
    const bool right = step.value(QStringLiteral("button")).toString() == QLatin1String("right");
    QList<QWidget*> roots;
    if (!within.isEmpty()) {
        QWidget* root = findWidget(within);
        if (!root) {
            problem = QStringLiteral("no visible widget named '%1'").arg(within);
            return false;
        }
        roots << root;
    } else {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (isShown(top))
                roots << top;
    }
    const auto clickAt = [](QWidget* widget, const QPoint& pos) {
        QPointer<QWidget> guard(widget);
        sendMouse(widget, QEvent::MouseButtonPress, pos, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        if (guard)
            sendMouse(widget, QEvent::MouseButtonRelease, pos, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    };
    for (QWidget* root : std::as_const(roots)) {
        QList<QWidget*> candidates{root};
        candidates += root->findChildren<QWidget*>();
        for (QWidget* widget : std::as_const(candidates)) {
            if (!isShown(widget))
                continue;
            if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
                if (button->objectName() == target || plainText(button->text()) == target) {
                    if (!arrow) {
                        clickAt(button, button->rect().center());
                        return true;
                    }
                    auto* tool = qobject_cast<QToolButton*>(button);
                    if (!tool || !tool->menu() || tool->popupMode() != QToolButton::MenuButtonPopup) {
                        problem = QStringLiteral("'%1' has no drop-down arrow").arg(target);
                        return false;
                    }
                    // The arrow is the part of the button beside its right edge.
                    QStyleOptionToolButton option;
                    option.initFrom(tool);
                    option.subControls = QStyle::SC_ToolButton | QStyle::SC_ToolButtonMenu;
                    option.features = QStyleOptionToolButton::MenuButtonPopup | QStyleOptionToolButton::HasMenu;
                    const QRect part =
                        tool->style()->subControlRect(QStyle::CC_ToolButton, &option, QStyle::SC_ToolButtonMenu, tool);
                    clickAt(tool, part.isValid() ? part.center() : QPoint(tool->width() - 3, tool->height() / 2));
                    return true;
                }
            } else if (auto* tabs = qobject_cast<QTabBar*>(widget)) {
                // A tab, by its text: a left click makes it current, a right one asks for its menu.
                for (int i = 0; i < tabs->count(); ++i) {
                    if (plainText(tabs->tabText(i)) != target)
                        continue;
                    const QPoint at = tabs->tabRect(i).center();
                    if (!right) {
                        clickAt(tabs, at);
                        return true;
                    }
                    QPointer<QTabBar> guard(tabs);
                    sendMouse(tabs, QEvent::MouseButtonPress, at, Qt::RightButton, Qt::RightButton, Qt::NoModifier);
                    if (guard)
                        sendMouse(tabs, QEvent::MouseButtonRelease, at, Qt::RightButton, Qt::NoButton, Qt::NoModifier);
                    if (guard) {
                        QContextMenuEvent menu(QContextMenuEvent::Mouse, at, tabs->mapToGlobal(at));
                        QCoreApplication::sendEvent(tabs, &menu);
                    }
                    return true;
                }
            } else if (auto* browser = qobject_cast<QTextBrowser*>(widget)) {
                // A link of a text browser, clicked where its text is shown.
                QTextCursor cursor = browser->document()->find(target);
                if (cursor.isNull())
                    continue;
                cursor.setPosition(cursor.selectionStart() + int(target.size()) / 2);
                clickAt(browser->viewport(), browser->cursorRect(cursor).center());
                return true;
            }
        }
    }
    problem = QStringLiteral("nothing to click named or showing '%1'").arg(target);
    return false;
}

bool QZYVTestInputPlayer::chooseMenuCommand(const QStringList& path, QString& problem)
{
    QMainWindow* window = menuWindow();
    if (!window || !window->menuBar()) {
        problem = QStringLiteral("no main window with a menu bar");
        return false;
    }
    if (path.isEmpty() || path.first().isEmpty()) {
        problem = QStringLiteral("no menu named");
        return false;
    }
    QMenuBar* bar = window->menuBar();
    QAction* entry = findMenuAction(bar->actions(), path.first());
    if (!entry || !entry->menu()) {
        problem = QStringLiteral("no menu '%1' in the menu bar").arg(path.first());
        return false;
    }
    // Opened as the user opens it (its contents are brought up to date on showing), then each submenu.
    bar->setActiveAction(entry);
    QCoreApplication::processEvents();
    QMenu* menu = entry->menu();
    const auto closeMenus = [bar, &menu] {
        if (QPointer<QMenu> open = menu)
            open->close();
        bar->setActiveAction(nullptr);
    };
    for (int i = 1; i < path.size(); ++i) {
        if (!menu->isVisible())
            menu->popup(bar->mapToGlobal(bar->rect().bottomLeft()));
        QAction* action = findMenuAction(menu->actions(), path[i]);
        if (!action) {
            problem = QStringLiteral("no entry '%1' in the menu '%2'").arg(path[i], path[i - 1]);
            closeMenus();
            return false;
        }
        if (!action->isEnabled()) {
            problem = QStringLiteral("the entry '%1' is disabled").arg(path[i]);
            closeMenus();
            return false;
        }
        if (i + 1 < path.size()) {
            if (!action->menu()) {
                problem = QStringLiteral("'%1' is no submenu").arg(path[i]);
                closeMenus();
                return false;
            }
            menu->setActiveAction(action);
            QCoreApplication::processEvents();
            menu = action->menu();
            continue;
        }
        if (action->menu())
            break;
        // Chosen with the keyboard, as a user does: the menus close and the command runs.
        menu->setActiveAction(action);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QCoreApplication::sendEvent(menu, &press);
        if (QPointer<QMenu> open = menu; open && open->isVisible())
            closeMenus();
        return true;
    }
    problem = QStringLiteral("'%1' is a menu, not a command").arg(path.last());
    closeMenus();
    return false;
}

QWidget* QZYVTestInputPlayer::findWidget(const QString& name)
{
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (!isShown(top))
            continue;
        if (top->objectName() == name)
            return top;
        for (QWidget* child : top->findChildren<QWidget*>(name))
            if (isShown(child))
                return child;
    }
    return nullptr;
}

void QZYVTestInputPlayer::record(const QJsonObject& step)
{
    const QString what = step.value(QStringLiteral("record")).toString();
    if (what == QLatin1String("settings")) {
        const QString group = step.value(QStringLiteral("group")).toString();
        std::unique_ptr<QSettings> settings(ui::core::SettingsManager::getTrellanSettings(nullptr));
        settings->beginGroup(group);
        QJsonObject values;
        for (const QString& key : settings->childKeys())
            values.insert(key, settings->value(key).toString());
        write({{QStringLiteral("record"), what}, {QStringLiteral("group"), group}, {QStringLiteral("values"), values}});
        return;
    }
    if (what == QLatin1String("window")) {
        QWidget* window = QApplication::activeWindow();
        if (!window)
            window = menuWindow();
        QJsonObject line{{QStringLiteral("record"), what}, {QStringLiteral("visible"), window != nullptr}};
        if (window) {
            line.insert(QStringLiteral("name"), window->objectName());
            line.insert(QStringLiteral("title"), window->windowTitle());
            line.insert(QStringLiteral("modified"), window->isWindowModified());
        }
        write(line);
        return;
    }
    if (const auto recorder = recorders_.constFind(what); recorder != recorders_.constEnd()) {
        QJsonObject line = recorder.value()();
        line.insert(QStringLiteral("record"), what);
        write(line);
        return;
    }
    QJsonObject own{{QStringLiteral("record"), what}};
    if (recordOwn(what, step, &own)) {
        write(own);
        return;
    }
    // Sizes as the user sees them: the layouts settle first (a panel that filled in asks its parents, one
    // level after the other, to lay out again).
    for (int pass = 0; pass < 16; ++pass)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QWidget* widget = findWidget(what);
    QJsonObject line{{QStringLiteral("record"), what}, {QStringLiteral("visible"), widget != nullptr}};
    if (widget) {
        QJsonArray texts;
        QJsonArray checked;
        QJsonObject fields;
        QJsonArray items;
        QJsonArray tabTexts;
        QJsonObject choices;
        QList<QWidget*> all{widget};
        all += widget->findChildren<QWidget*>();
        for (QWidget* child : std::as_const(all)) {
            if (!isShown(child))
                continue;
            if (auto* button = qobject_cast<QAbstractButton*>(child)) {
                if (!button->text().isEmpty())
                    texts.append(plainText(button->text()));
                if (button->isCheckable() && button->isChecked())
                    checked.append(button->objectName().isEmpty() ? plainText(button->text()) : button->objectName());
            } else if (auto* combo = qobject_cast<QComboBox*>(child)) {
                QJsonArray entries;
                for (int i = 0; i < combo->count(); ++i)
                    entries.append(combo->itemText(i));
                // A form's field is named by its parameter (the widget that holds the field's "editor").
                QWidget* named = combo;
                while (named->parentWidget() && (named->objectName().isEmpty() || named->objectName() == QLatin1String("editor")))
                    named = named->parentWidget();
                choices.insert(named->objectName(),
                               QJsonObject{{QStringLiteral("current"), combo->currentText()}, {QStringLiteral("entries"), entries}});
            } else if (auto* label = qobject_cast<QLabel*>(child)) {
                if (!label->text().isEmpty())
                    texts.append(label->text());
            } else if (auto* edit = qobject_cast<QLineEdit*>(child)) {
                fields.insert(edit->objectName(), edit->text());
            } else if (auto* browser = qobject_cast<QTextBrowser*>(child)) {
                texts.append(browser->toPlainText());
            } else if (auto* view = qobject_cast<QAbstractItemView*>(child); view && view->model()) {
                appendRows(view, QModelIndex(), items);
            } else if (auto* menu = qobject_cast<QMenu*>(child)) {
                for (const QAction* action : menu->actions())
                    if (action->isVisible() && !action->isSeparator())
                        (action->isEnabled() ? texts : items).append(plainText(action->text()));
            } else if (auto* tabs = qobject_cast<QTabBar*>(child)) {
                for (int i = 0; i < tabs->count(); ++i)
                    if (tabs->isTabVisible(i))
                        tabTexts.append(plainText(tabs->tabText(i)));
            }
        }
        line.insert(QStringLiteral("texts"), texts);
        line.insert(QStringLiteral("items"), items);
        line.insert(QStringLiteral("checked"), checked);
        line.insert(QStringLiteral("fields"), fields);
        line.insert(QStringLiteral("tabs"), tabTexts);
        line.insert(QStringLiteral("choices"), choices);
        line.insert(QStringLiteral("cut"), cutTexts(all));
        int sideways = 0;
        for (QWidget* child : std::as_const(all))
            if (auto* area = qobject_cast<QAbstractScrollArea*>(child); area && isShown(area))
                sideways += area->horizontalScrollBar() && area->horizontalScrollBar()->isVisible() ? 1 : 0;
        line.insert(QStringLiteral("sideways"), sideways);
        // Its size, and the least size its layout gives it (what it needs to show its contents whole).
        const QSize least = widget->minimumSizeHint().expandedTo(widget->minimumSize());
        line.insert(QStringLiteral("size"), QJsonArray{widget->width(), widget->height()});
        line.insert(QStringLiteral("minimum"), QJsonArray{least.width(), least.height()});
        if (step.value(QStringLiteral("image")).toBool())
            line.insert(QStringLiteral("image"), imageSummary(*widget));
        if (step.value(QStringLiteral("stale")).toBool())
            line.insert(QStringLiteral("stale"), staleSummary(*widget));
    }
    write(line);
}

QJsonObject QZYVTestInputPlayer::staleSummary(QWidget& widget)
{
    // What the screen shows of the widget (the window's backing store, as its last repaints left it)
    // against the widget painted afresh: the pixels an update left behind.
    auto* area = qobject_cast<QAbstractScrollArea*>(&widget);
    QWidget* painted = area ? area->viewport() : &widget;
    for (int pass = 0; pass < 3; ++pass) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    QWidget* window = painted->window();
    const QPoint origin = painted->mapTo(window, QPoint(0, 0));
    QScreen* screen = window->screen();
    const QImage shown = screen
        ? screen->grabWindow(window->winId(), origin.x(), origin.y(), painted->width(), painted->height())
              .toImage()
              .convertToFormat(QImage::Format_ARGB32)
        : QImage();
    const QImage fresh = paintedAfresh(*painted, origin);
    if (shown.size() != fresh.size())
        return QJsonObject{{QStringLiteral("error"), QStringLiteral("the screen shows no picture of it")}};
    qint64 differing = 0;
    QRect box;
    for (int y = 0; y < fresh.height(); ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(shown.constScanLine(y));
        const auto* b = reinterpret_cast<const QRgb*>(fresh.constScanLine(y));
        for (int x = 0; x < fresh.width(); ++x)
            if (a[x] != b[x]) {
                ++differing;
                box |= QRect(x, y, 1, 1);
            }
    }
    return QJsonObject{{QStringLiteral("pixels"), differing},
                       {QStringLiteral("box"), QJsonArray{box.x(), box.y(), box.width(), box.height()}}};
}

QImage QZYVTestInputPlayer::paintedAfresh(QWidget& widget, const QPoint& origin)
{
    // Painted where the window's backing store has it, in an image of the window's size: antialiased
    // edges that leave the widget come out a level apart in a picture of the widget's own size (whose
    // edge is the device's, where the backing store's is a clip), and would read as left behind.
    QWidget* window = widget.window();
    const qreal ratio = window->devicePixelRatioF();
    QImage whole((QSizeF(window->size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    whole.setDevicePixelRatio(ratio);
    whole.fill(Qt::transparent);
    widget.render(&whole, origin);
    const QRect part(QPointF(QPointF(origin) * ratio).toPoint(), (QSizeF(widget.size()) * ratio).toSize());
    return whole.copy(part).convertToFormat(QImage::Format_ARGB32);
}

QJsonObject QZYVTestInputPlayer::imageSummary(QWidget& widget)
{
    // What the widget paints now, as a picture of it taken the way the screen gets it (a scroll area's
    // viewport stands for the area).
    auto* area = qobject_cast<QAbstractScrollArea*>(&widget);
    QWidget* painted = area ? area->viewport() : &widget;
    const QImage image = painted->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    QHash<QRgb, qint64> counts;
    qint64 dark = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            ++counts[row[x]];
            // Unpainted (left transparent) or painted black.
            if (qAlpha(row[x]) == 0 || (qRed(row[x]) < 16 && qGreen(row[x]) < 16 && qBlue(row[x]) < 16))
                ++dark;
        }
    }
    QList<std::pair<qint64, QRgb>> ranked;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        ranked.append({it.value(), it.key()});
    std::sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    const double total = std::max<qint64>(1, qint64(image.width()) * image.height());
    QJsonArray top;
    for (qsizetype i = 0; i < std::min<qsizetype>(3, ranked.size()); ++i)
        top.append(QJsonArray{QColor::fromRgba(ranked[i].second).name(QColor::HexArgb), ranked[i].first / total});
    return QJsonObject{{QStringLiteral("colours"), top}, {QStringLiteral("dark"), dark / total}};
}

void QZYVTestInputPlayer::write(QJsonObject line)
{
    line.insert(QStringLiteral("step"), next_);
    recordFile().append(line);
}

#include "moc_qzyvtestinputplayer.cpp"
