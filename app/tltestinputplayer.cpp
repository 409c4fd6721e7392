#include "app/tltestinputplayer.h"

#include "app/tlapp.h"
#include "log/qzyvlogmanager.h"
#include "log/zyvjsonlinewriter.h"
#include "uicore/settingsmanager.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlrecordnode.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocoperationstack.h"
#include "wsmodel/tltransformernode.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QSettings>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTimer>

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

// The widget that keys go to: the focus widget, else the active popup or window.
QWidget* keyTarget()
{
    if (QWidget* focus = QApplication::focusWidget())
        return focus;
    if (QWidget* popup = QApplication::activePopupWidget())
        return popup;
    return QApplication::activeWindow();
}

// Key events as a keyboard delivers them to a widget (window shortcuts are not looked up).
void sendKey(QWidget* target, int key, Qt::KeyboardModifiers modifiers, const QString& text)
{
    QPointer<QWidget> guard(target);
    QKeyEvent shortcut(QEvent::ShortcutOverride, key, modifiers, text);
    QCoreApplication::sendEvent(target, &shortcut);
    if (!guard)
        return;
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QCoreApplication::sendEvent(target, &press);
    // The press may have moved the focus (a popup opened): the release goes where the press ended.
    QWidget* releaseTarget = guard ? guard.data() : keyTarget();
    if (releaseTarget) {
        QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
        QCoreApplication::sendEvent(releaseTarget, &release);
    }
}

void sendClick(QWidget* target, const QPoint& pos)
{
    QPointer<QWidget> guard(target);
    const QPointF local(pos);
    const QPointF global(target->mapToGlobal(pos));
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &press);
    if (!guard)
        return;
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &release);
}

QString plainText(const QString& text)
{
    QString plain = text;
    plain.remove(QLatin1Char('&'));
    return plain;
}

bool isShown(const QWidget* widget)
{
    return widget && widget->isVisible();
}

} // namespace

TLTestInputPlayer* TLTestInputPlayer::fromEnvironment(QObject* parent)
{
    if (!ui::core::SettingsManager::instance()->testMode() || qEnvironmentVariableIsEmpty("ZYV_TEST_INPUT"))
        return nullptr;
    QFile file(qEnvironmentVariable("ZYV_TEST_INPUT"));
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaximumScriptSize) {
        logProblem(QStringLiteral("ZYV_TEST_INPUT: cannot read '%1'").arg(file.fileName()));
        return nullptr;
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (!document.isArray()) {
        logProblem(QStringLiteral("ZYV_TEST_INPUT: '%1' is not a JSON array (%2)").arg(file.fileName(), error.errorString()));
        return nullptr;
    }
    return new TLTestInputPlayer(document.array(), parent);
}

TLTestInputPlayer::TLTestInputPlayer(const QJsonArray& steps, QObject* parent) : QObject(parent), steps_(steps)
{ }

void TLTestInputPlayer::start()
{
    QTimer::singleShot(0, this, &TLTestInputPlayer::playNext);
}

void TLTestInputPlayer::playNext()
{
    if (next_ >= steps_.size()) {
        Q_EMIT finished();
        return;
    }
    const QJsonObject step = steps_.at(next_).toObject();
    ++next_;
    QString problem;
    if (!play(step, problem)) {
        logProblem(QStringLiteral("ZYV_TEST_INPUT step %1: %2").arg(next_).arg(problem));
        write({{QStringLiteral("error"), problem}});
    }
    // Queued and posted events of this step (a popup showing, a model filling) come before the next one.
    QTimer::singleShot(step.value(QStringLiteral("wait")).toInt(0), this, &TLTestInputPlayer::playNext);
}

bool TLTestInputPlayer::play(const QJsonObject& step, QString& problem)
{
    if (step.contains(QStringLiteral("focus"))) {
        QWidget* widget = findWidget(step.value(QStringLiteral("focus")).toString());
        if (!widget) {
            problem = QStringLiteral("no visible widget named '%1'").arg(step.value(QStringLiteral("focus")).toString());
            return false;
        }
        widget->activateWindow();
        widget->setFocus(Qt::OtherFocusReason);
        return true;
    }
    if (step.contains(QStringLiteral("type")))
        return typeText(step.value(QStringLiteral("type")).toString(), problem);
    if (step.contains(QStringLiteral("key")))
        return pressKey(step.value(QStringLiteral("key")).toString(), problem);
    if (step.contains(QStringLiteral("click")))
        return click(step.value(QStringLiteral("click")).toString(), step.value(QStringLiteral("in")).toString(), problem);
    if (step.contains(QStringLiteral("record"))) {
        record(step.value(QStringLiteral("record")).toString(), step.value(QStringLiteral("group")).toString());
        return true;
    }
    if (step.contains(QStringLiteral("quit"))) {
        QCoreApplication::exit(step.value(QStringLiteral("quit")).toInt(0));
        return true;
    }
    if (step.contains(QStringLiteral("wait")))
        return true;
    problem = QStringLiteral("unknown step %1").arg(QString::fromUtf8(QJsonDocument(step).toJson(QJsonDocument::Compact)));
    return false;
}

bool TLTestInputPlayer::typeText(const QString& text, QString& problem)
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

bool TLTestInputPlayer::pressKey(const QString& name, QString& problem)
{
    const QKeySequence sequence = QKeySequence::fromString(name, QKeySequence::PortableText);
    if (sequence.isEmpty() || sequence.count() != 1) {
        problem = QStringLiteral("'%1' is not one key").arg(name);
        return false;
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
    sendKey(target, combination.key(), combination.keyboardModifiers(), text);
    return true;
}

bool TLTestInputPlayer::click(const QString& target, const QString& within, QString& problem)
{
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
    for (QWidget* root : std::as_const(roots)) {
        QList<QWidget*> candidates{root};
        candidates += root->findChildren<QWidget*>();
        for (QWidget* widget : std::as_const(candidates)) {
            if (!isShown(widget))
                continue;
            if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
                if (button->objectName() == target || plainText(button->text()) == target) {
                    sendClick(button, button->rect().center());
                    return true;
                }
            } else if (auto* browser = qobject_cast<QTextBrowser*>(widget)) {
                // A link of a text browser, clicked where its text is shown.
                QTextCursor cursor = browser->document()->find(target);
                if (cursor.isNull())
                    continue;
                cursor.setPosition(cursor.selectionStart() + int(target.size()) / 2);
                const QPoint pos = browser->cursorRect(cursor).center();
                sendClick(browser->viewport(), pos);
                return true;
            }
        }
    }
    problem = QStringLiteral("nothing to click named or showing '%1'").arg(target);
    return false;
}

QWidget* TLTestInputPlayer::findWidget(const QString& name)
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

void TLTestInputPlayer::record(const QString& what, const QString& group)
{
    if (what == QLatin1String("settings")) {
        std::unique_ptr<QSettings> settings(ui::core::SettingsManager::getTrellanSettings(nullptr));
        settings->beginGroup(group);
        QJsonObject values;
        for (const QString& key : settings->childKeys())
            values.insert(key, settings->value(key).toString());
        write({{QStringLiteral("record"), what}, {QStringLiteral("group"), group}, {QStringLiteral("values"), values}});
        return;
    }
    if (what == QLatin1String("workspace")) {
        QJsonObject line{{QStringLiteral("record"), what}};
        TLSuperDoc* superDoc = TLApp::instance_ ? TLApp::instance_->activeDocument() : nullptr;
        if (superDoc) {
            QJsonArray transformers;
            QJsonArray readersWriters;
            for (const TLDoc* doc : superDoc->documents()) {
                for (const TLTransformerNode* node : doc->transformerNodes())
                    transformers.append(QJsonObject{{QStringLiteral("type"), node->transformerTypeName()},
                                                    {QStringLiteral("name"), node->name()}});
                for (const TLRecordNode* node : doc->recordNodes())
                    readersWriters.append(node->name());
            }
            const TLSuperDocOperationStack& stack = superDoc->operationStack();
            line.insert(QStringLiteral("transformers"), transformers);
            line.insert(QStringLiteral("feature types"), readersWriters);
            line.insert(QStringLiteral("undo"), QJsonArray::fromStringList(stack.lastDescriptions(stack.index())));
            line.insert(QStringLiteral("modified"), stack.isModified());
        }
        write(line);
        return;
    }
    QWidget* widget = findWidget(what);
    QJsonObject line{{QStringLiteral("record"), what}, {QStringLiteral("visible"), widget != nullptr}};
    if (widget) {
        QJsonArray texts;
        QJsonArray checked;
        QJsonObject fields;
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
            } else if (auto* label = qobject_cast<QLabel*>(child)) {
                if (!label->text().isEmpty())
                    texts.append(label->text());
            } else if (auto* edit = qobject_cast<QLineEdit*>(child)) {
                fields.insert(edit->objectName(), edit->text());
            } else if (auto* browser = qobject_cast<QTextBrowser*>(child)) {
                texts.append(browser->toPlainText());
            }
        }
        line.insert(QStringLiteral("texts"), texts);
        line.insert(QStringLiteral("checked"), checked);
        line.insert(QStringLiteral("fields"), fields);
    }
    write(line);
}

void TLTestInputPlayer::write(QJsonObject line)
{
    line.insert(QStringLiteral("step"), next_);
    recordFile().append(line);
}

#include "moc_tltestinputplayer.cpp"
