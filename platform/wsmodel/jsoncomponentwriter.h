// Writes a workspace as JSON, for people and for the assistant:
//   {"format": "zyv-workspace", "version": 1, "documentType": T, "saveMode": M,
//    "header": [{"name": ..., "value": ...}, ...],
//    "body": {"element": "workspace", <attributes>, "children": [...]}}
// Each element is an object holding its name under "element", its attributes as texts and its
// child elements under "children". The loader reads this form back (WorkspaceLoader, and clips in
// JSON form); what goes in depends on the saver's save mode.
//
// The text is spelled as Qt's indented JSON spells a document of that shape (keys of an object in
// sorted order, four spaces a level), but it is written as the elements arrive instead of through a
// tree of JSON objects: a workspace of ten thousand nodes is written in a fraction of the time. An
// element's attributes are known before its first child, so only the keys that sort after "children"
// wait until the element ends.
#pragma once

#include "zqwcomponentwriter.h"

#include <QtCore/QByteArray>

#include <vector>

class QIODevice;

class JSONComponentWriter : public ZQWComponentWriter
{
public:
    JSONComponentWriter(QIODevice* device, int documentType, int saveMode = 0);
    ~JSONComponentWriter() override;

    int saveMode() const { return mode_; }
    bool isJson() const override { return true; }

    void writeHeader(const QList<QPair<QString, QString>>& tags) override;
    void startElement(const QString& name) override;
    void attribute(const QString& name, const QString& value) override;
    void endElement() override;
    bool finish() override;
    QString errorString() const override;
    bool wasError() const override { return error_; }

private:
    // An element begun and not ended yet.
    struct Open
    {
        std::vector<QPair<QString, QString>> keys; // "element" and the attributes; sorted once written
        qsizetype pending = 0; // from here on, keys written after the children
        bool hasChildren = false;
    };

    // Writes the keys of an element before its children (all of them for an element without any).
    void writeLeadingKeys(Open& element, int depth);
    void writeKey(const QString& key, const QString& value, int level, bool& first);
    void indent(int level);
    void appendString(const QString& text);

    QIODevice* device_;
    int writeErrno_ = 0; // the system's reason for a write that came back short
    int mode_;
    QList<QPair<QString, QString>> header_;
    std::vector<Open> open_;
    QByteArray text_;
    bool bodyStarted_ = false; // the one top-level element has begun; later ones are left out
    int skipping_ = 0; // depth inside a top-level element left out
    bool error_ = false;
    bool finished_ = false;
};
