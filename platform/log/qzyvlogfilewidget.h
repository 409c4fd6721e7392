// The widget that shows a log: read-only lines, errors and warnings marked, capped in length, in the
// fixed-pitch font of the settings. The log manager routes messages to it (IZYVLogReceiver); the
// translation log panel of the editor is one.
#pragma once

#include "log/izyvlogreceiver.h"

#include <QPlainTextEdit>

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
};
