// The record of one example workspace of the example catalogue: its name, its publisher and that
// publisher's trust level, a second text searched with the name, its metadata (TITLE, PUBLISHER_UID,
// DESCRIPTION, USAGE, ...), and the file of the depot that holds it with the SHA-256 the file must have.
#pragma once

#include <QtCore/QHash>
#include <QtCore/QString>

namespace zyv::pellox_rest_api {

struct TemplateInfo
{
    QString name;
    // Cache::PublisherTrustLevel of the publisher.
    quint8 trustLevel = 0;
    QString description;
    QHash<QString, QString> metadata;
    // The example's file name in the depot folder.
    QString reference;
    // Lower-case hexadecimal SHA-256 of that file.
    QString sha256;
    QString publisherId;

    friend bool operator==(const TemplateInfo&, const TemplateInfo&) = default;
};

} // namespace zyv::pellox_rest_api
