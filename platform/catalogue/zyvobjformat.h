// A writer's format as its metafile information describes it: the names it writes made valid and
// unique by the rules of the format the information names ("FORMAT_NAME"). Information without a
// known format makes names unique only.
#pragma once

#include "zyvformat.h"

#include <QHash>

class ZYVObjFormat : public ZYVFormat
{
public:
    explicit ZYVObjFormat(const QHash<QString, QString>& information);

    const QHash<QString, QString>& information() const { return information_; }

private:
    QHash<QString, QString> information_;
};
