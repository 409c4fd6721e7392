// Which references the navigator lists under global parameters and named connections. The root item
// holds one record and hands it on to the next root at every rebuild; the groups that list
// references read the root's record by reference.
#pragma once

#include "wsmodel/tlparameterdef.h"

#include <QHash>
#include <QSet>
#include <QString>

struct TLWorkspaceDocumentShowResourceRefsInfo
{
    bool alwaysShowParamRefs = false;
    QHash<GlobalParameterKind, QSet<QString>> shownParamRefs;
    QSet<QString> shownConnRefs;
    // Set in the copies given to items that never list references.
    bool refless = false;
};
