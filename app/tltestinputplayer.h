// Plays a script of keyboard and mouse input into the running editor, in test mode only, so that a test
// outside the process can drive what the scripted dialogs cannot: typing on the canvas, keys in a popup,
// clicks on buttons and links. The script is the JSON array in the file named by ZYV_TEST_INPUT; its steps
// run one by one, each after the events of the one before were handled. "record" steps append what a
// widget shows, or the workspace's content and undo history, to <ZYV_TEST_RECORD>/input.jsonl.
// docs/formats/test-input.md describes the steps.
#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QObject>
#include <QString>

class QWidget;

class TLTestInputPlayer : public QObject
{
    Q_OBJECT

public:
    // A player for the script in ZYV_TEST_INPUT when test mode is on and the variable is set; null
    // otherwise (also when the file cannot be read: the reason goes to the log).
    static TLTestInputPlayer* fromEnvironment(QObject* parent);

    TLTestInputPlayer(const QJsonArray& steps, QObject* parent);

    // Plays the steps from the event loop; finished() follows the last one.
    void start();
    int stepsPlayed() const { return next_; }

    // The visible widget named `name` (its object name), among every top-level widget; null when none.
    static QWidget* findWidget(const QString& name);

Q_SIGNALS:
    void finished();

private:
    void playNext();
    // Plays one step; false with the reason when the step could not be played (it is recorded).
    bool play(const QJsonObject& step, QString& problem);
    bool typeText(const QString& text, QString& problem);
    bool pressKey(const QString& key, QString& problem);
    bool click(const QString& target, const QString& within, QString& problem);
    void record(const QString& what, const QString& group);
    void write(QJsonObject line);

    QJsonArray steps_;
    int next_ = 0;
};
