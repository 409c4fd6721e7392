// One line of the application log: its level, the tag of the source that wrote it and its text.
#pragma once

#include <QMetaType>
#include <QString>

struct QZYVLogMessage
{
    int level = 4; // a ui::core::LogLevel value
    QString source; // "tl", "zyvobj", "status", a named log such as "Validation", or empty (the default log)
    QString text;

    friend bool operator==(const QZYVLogMessage& a, const QZYVLogMessage& b)
    {
        return a.level == b.level && a.source == b.source && a.text == b.text;
    }
};

Q_DECLARE_METATYPE(QZYVLogMessage)
