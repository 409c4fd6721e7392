// The widget that shows a log: read-only lines, errors and warnings marked, capped in length, in the
// fixed-pitch font of the settings. The log manager routes messages to it (IZYVLogReceiver); the
// translation log panel of the editor is one.
#pragma once

#include "log/izyvlogreceiver.h"

#include <QList>
#include <QPlainTextEdit>

class QAction;

class QZYVLogFileWidget : public QPlainTextEdit, public IZYVLogReceiver
{
    Q_OBJECT
    Q_INTERFACES(IZYVLogReceiver)

public:
    // Lines kept before the oldest go.
    static constexpr int kMaxLines = 100000;

    explicit QZYVLogFileWidget(QWidget* parent = nullptr);
    ~QZYVLogFileWidget() override;

    // Appends one line at a level of ui::core::LogLevel (errors and warnings are marked).
    void message(const QString& text, int level);
    void receiveLogMessage(const QZYVLogMessage& message) override;

    // The number of lines shown; blank lines count only when asked.
    int numLogLines(bool includeBlank) const;
    // Re-reads the log font (the system's fixed-pitch font).
    void updateFont();

    // While set, the log lies behind another page of its window: new lines do not scroll it, and each
    // new line asks the window to bring the log to the front (bringToFrontRequested). Its window sets it
    // while the log is not in front, and before a request whose engine output the user should see
    // (reading a dataset in); it clears it when it brings the log to the front.
    bool behindOtherPage = false;

    // The log's own commands, made on first use: copy the selection, find a text, find it again,
    // switch word wrap, save the log as a text file. logActions() lists them in that order. Find and
    // save need a text or a file from the user: they emit findRequested() and saveRequested(), and the
    // window asks and calls findText() or saveTo(). Find Next repeats the last text found, else asks.
    QAction* copyAction();
    QAction* findAction();
    QAction* findNextAction();
    QAction* wordWrapAction();
    QAction* saveAction();
    QList<QAction*> logActions();
    // Enables or disables the commands that act on the shown log (find, find next, word wrap).
    void enableDisplayWidgetActions(bool enable);

    // Finds the text after the cursor (wrapping round); false when it is not in the log.
    bool findText(const QString& text);
    // Writes the log to a UTF-8 text file atomically; false, with the reason, when it cannot be written.
    bool saveTo(const QString& path, QString* reason = nullptr) const;

Q_SIGNALS:
    // A line arrived while the log was behind another page (see behindOtherPage).
    void bringToFrontRequested();
    void findRequested();
    void saveRequested();

private:
    void makeActions();

    QAction* copy_ = nullptr;
    QAction* find_ = nullptr;
    QAction* findNext_ = nullptr;
    QAction* wordWrap_ = nullptr;
    QAction* save_ = nullptr;
    QString lastFind_;
};
