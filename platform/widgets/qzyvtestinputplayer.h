// Plays a script of keyboard and mouse input into a running program, in test mode only, so that a test
// outside the process can drive what the scripted dialogs cannot: typing, keys and window shortcuts,
// clicks on buttons and links, menu commands chosen by their text. The script is the JSON array in the
// file named by ZYV_TEST_INPUT; its steps run one by one, each after the events of the one before were
// handled. "record" steps append what a widget or the active window shows to
// <ZYV_TEST_RECORD>/input.jsonl. docs/formats/test-input.md describes the steps.
//
// Every program of the suite plays its scripts with this class. A program adds what only it has, such
// as gestures on its canvas, by overriding playOwnStep(), and its own records through addRecord() or
// recordOwn().
#pragma once

#include <QHash>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QObject>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <functional>

class QAction;
class QMainWindow;
class QMenu;
class QWidget;

class QZYVTestInputPlayer : public QObject
{
    Q_OBJECT

public:
    // The steps of the script in ZYV_TEST_INPUT when test mode is on and the variable is set; false
    // otherwise (also when the file cannot be read or is no JSON array: the reason goes to the log).
    static bool scriptFromEnvironment(QJsonArray* steps);
    // A player for that script, or null.
    static QZYVTestInputPlayer* fromEnvironment(QObject* parent);

    QZYVTestInputPlayer(const QJsonArray& steps, QObject* parent);

    // Plays the steps from the event loop; finished() follows the last one. Once: later calls do nothing.
    void start();
    int stepsPlayed() const { return next_; }

    // "record": "<name>" writes what `recorder` answers (the "record" and "step" keys are added).
    void addRecord(const QString& name, std::function<QJsonObject()> recorder);
    // Work the program does in the background (a comparison loading): while `busy` answers true, the
    // next step waits, as a user waits for it to end.
    void setBusyWhile(std::function<bool()> busy) { busy_ = std::move(busy); }

    // The visible widget named `name` (its object name), among every top-level widget; null when none.
    static QWidget* findWidget(const QString& name);
    // The widget that keys go to: the focus widget, else the active popup or window.
    static QWidget* keyTarget();

    // Mouse input as a pointing device delivers it to a widget at `pos` (the widget's coordinates).
    static void sendMouse(QWidget* target, int type, const QPoint& pos, Qt::MouseButton button,
                          Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);
    // The modifiers named in a step's "modifiers" value ("Shift", "Ctrl+Alt", ...).
    static Qt::KeyboardModifiers modifiersFrom(const QJsonValue& value);

Q_SIGNALS:
    void finished();

protected:
    // A step the program plays itself. Answers false when the step is not one of its own; otherwise
    // sets *played to whether it could be played (with the reason in problem when not).
    virtual bool playOwnStep(const QJsonObject& step, bool* played, QString& problem);
    // A record the program writes itself into line; false when `what` is not one of its own.
    virtual bool recordOwn(const QString& what, const QJsonObject& step, QJsonObject* line);

    // Appends a line to input.jsonl, with the number of the step that wrote it.
    void write(QJsonObject line);

private:
    void playNext();
    // Plays one step; false with the reason when the step could not be played (it is recorded).
    bool play(const QJsonObject& step, QString& problem);
    bool typeText(const QString& text, QString& problem);
    bool pressKey(const QString& key, QString& problem);
    bool click(const QJsonObject& step, QString& problem);
    bool chooseMenuCommand(const QStringList& path, QString& problem);
    void record(const QJsonObject& step);
    // The three colours a widget shows most (#aarrggbb and their shares of its area) and the share of it
    // that is black or left unpainted.
    static QJsonObject imageSummary(QWidget& widget);
    static QJsonObject staleSummary(QWidget& widget);
    static QImage paintedAfresh(QWidget& widget, const QPoint& origin);

    QJsonArray steps_;
    int next_ = 0;
    bool started_ = false;
    std::function<bool()> busy_;
    QHash<QString, std::function<QJsonObject()>> recorders_;
};
