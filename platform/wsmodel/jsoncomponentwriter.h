// Writes a workspace as JSON, for people and for the assistant:
//   {"format": "zyv-workspace", "version": 1, "documentType": T, "saveMode": M,
//    "header": [{"name": ..., "value": ...}, ...],
//    "body": {"element": "workspace", <attributes>, "children": [...]}}
// Each element is an object holding its name under "element", its attributes as texts and its
// child elements under "children". The loader reads this form back (WorkspaceLoader, and clips in
// JSON form); what goes in depends on the saver's save mode.
#pragma once

#include "zqwcomponentwriter.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>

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
    QIODevice* device_;
    int writeErrno_ = 0; // the system's reason for a write that came back short
    int mode_;
    QJsonArray header_;
    std::vector<QJsonObject> open_;
    std::vector<QJsonArray> children_;
    QJsonObject body_;
    bool error_ = false;
    bool finished_ = false;
};
