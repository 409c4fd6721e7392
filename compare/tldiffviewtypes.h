// The names the comparison views use in their signals: persistent identifiers (the one key that
// matches an object of one compared document with its counterpart in the other) and object
// identifiers (which name an object in its own document only).
#pragma once

#include "wsmodel/tlobjprops.h"

#include <QList>
#include <QSet>

using TLObjPersistentID = TLObjProps::PersistentID;
using TLObjPersistentIDList = QList<TLObjPersistentID>;
using TLObjPersistentIDSet = QSet<TLObjPersistentID>;
using TLObjectIDList = QList<TLObjectID>;
