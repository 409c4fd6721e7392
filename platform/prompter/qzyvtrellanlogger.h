// The log of one download from the component catalogue, and of the server client: what the fetcher or
// the server client reports goes to the editor's log window through the editor's callback (or straight
// to the log manager when there is none), tagged with the logger's value. Owned by its Qt parent, or (the
// server client's) by the editor's callback.
#pragma once

#include "server/manager.h"
#include "widgets/qzyvpelloxfetcher.h"

#include <QObject>

class IQZYVTrellanCallback;

class QZYVTrellanLogger : public QObject, public QZYVPelloxFetcher::Logger, public corvix_rest_api::Logger
{
    Q_OBJECT

public:
    QZYVTrellanLogger(IQZYVTrellanCallback* callback, int value, QObject* parent = nullptr);
    ~QZYVTrellanLogger() override;

    int value() const { return value_; }

    // level: 0 information, 2 warning, 3 error (the fetcher's levels).
    void logFetchMessage(const QString& text, int level) override;
    void logServerMessage(const QString& text, const ui::core::LogLevel& level) override;

private:
    IQZYVTrellanCallback* callback_;
    int value_;
};
