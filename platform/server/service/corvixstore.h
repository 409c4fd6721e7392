// The file store of the local server (zyvcorvix): what a server of the suite keeps for its organisation,
// in one folder. state.json holds the records (repositories with their items' descriptions, deployment
// parameters, named connections, web services, database types, the organisation's assistant flags, and
// who may create deployment parameters); content/ holds the items' bytes, each file named by the SHA-256
// of its bytes, so that no name a client sends ever becomes a path. Every change is written at once,
// atomically. docs/formats/corvix-server.md describes the records.
#pragma once

#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtCore/QString>

class CorvixStore
{
public:
    static constexpr qint64 kMaxStateBytes = qint64(64) << 20;

    explicit CorvixStore(const QString& folder);

    // Reads state.json (a missing file is an empty store); false with the reason when it cannot be used.
    bool open(QString* error);
    QString folder() const { return folder_; }

    // The records as they are kept (see the format document).
    const QJsonObject& state() const { return state_; }
    // Replaces the records and writes them; false, the records and the file kept as they were, when the
    // file cannot be written (writeError() says why).
    bool setState(const QJsonObject& state);

    // The list of records under a key ("repositories", "deploymentParameters", ...), and one of them by name.
    QJsonArray list(const QString& key) const { return state_.value(key).toArray(); }
    int indexOf(const QString& key, const QString& name) const;
    bool setList(const QString& key, const QJsonArray& list);

    // Items' bytes by their SHA-256 (lower-case hex).
    QString contentPath(const QString& sha256) const;
    bool hasContent(const QString& sha256) const;
    // Keeps the bytes; answers their SHA-256, empty when they cannot be written.
    QString addContent(const QByteArray& bytes);
    // The system's reason the last write failed ("No space left on device").
    const QString& writeError() const { return error_; }
    // Drops the bytes no item refers to any more.
    void dropUnusedContent();

    static bool isSha256(const QString& text);

private:
    bool write();

    QString folder_;
    QJsonObject state_;
    QString error_;
};
