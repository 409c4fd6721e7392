// The translation log of the main window: shows the log lines the log manager routes to it.
#pragma once

#include "log/izyvlogreceiver.h"

#include <QPlainTextEdit>

class TLLogView : public QPlainTextEdit, public IZYVLogReceiver
{
    Q_OBJECT
    Q_INTERFACES(IZYVLogReceiver)

public:
    explicit TLLogView(QWidget* parent = nullptr);
    ~TLLogView() override;

    // One line at a level (errors and warnings are marked).
    void message(const QString& text, int level);
    void receiveLogMessage(const QZYVLogMessage& message) override;
};
