// The record of one example workspace of the example catalogue: its name, its publisher's trust level,
// a second text searched with the name, its metadata and the reference by which it is fetched.
#pragma once

#include <QHash>
#include <QString>

namespace zyv::pellox_rest_api {

struct TemplateInfo
{
    QString name;
    quint8 trustLevel = 0;
    QString description;
    QHash<QString, QString> metadata;
    // What the template fetcher takes to fetch the example.
    QString reference;
};

} // namespace zyv::pellox_rest_api
