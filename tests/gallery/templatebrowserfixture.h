// Example catalogues for the examples browser's tests: written as the downloaded catalogue, read by the
// cache and fetched by the remote template manager before the call returns.
#pragma once

#include <QHash>
#include <QList>
#include <QString>

namespace templatebrowserfixture {

struct Example
{
    QString name;
    int trust = 0; // the publisher's trust level
    QString description{};
    QString file{};
    QString sha256{};
    QHash<QString, QString> metadata{};
};

// Publishers "p0" ... "p5" of trust 0 to 5; every example is published by the one of its trust.
void writeExamples(const QList<Example>& examples);

} // namespace templatebrowserfixture
