// Writes a viewspace as a JSON file and reads one back (docs/formats/viewspace.md). Files are written
// atomically and readable by the user only.
#pragma once

#include "viewer/qzyvviewspace.h"

#include <QObject>

#include <optional>

class QUrl;

class QZYVJsonViewspaceSaver : public QObject
{
    Q_OBJECT

public:
    explicit QZYVJsonViewspaceSaver(QObject* parent = nullptr);

    // False when the URL is no local file or the file cannot be written (error() says why).
    bool saveToFile(const QUrl& file, const QZYVViewspace& viewspace);
    QString error() const { return error_; }

    static QByteArray toJson(const QZYVViewspace& viewspace);
    // Nothing, with the reason in `error`, for a file that cannot be read or is no viewspace.
    static std::optional<QZYVViewspace> loadFromFile(const QString& path, QString* error = nullptr);
    static std::optional<QZYVViewspace> fromJson(const QByteArray& json, QString* error = nullptr);

private:
    QString error_;
};
