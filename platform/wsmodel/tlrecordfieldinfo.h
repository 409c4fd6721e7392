// One attribute of a feature type as a reader of a schema gives it: its name and type, whether it is an
// attribute of the dataset's format, and the flags the bulk addition takes (TLRecordNode::addFieldsBulk).
#pragma once

#include <QtCore/QString>

struct TLRecordFieldInfo
{
    QString name;
    QString type;
    // Kept with the attribute as the reader gave it (the first flag of the record is always set here).
    bool shown = true;
    // An attribute of the dataset's format rather than one of the feature type's own.
    bool formatAttribute = false;
    QString text;
    // An ordinary attribute (not a list or a geometry name).
    bool ordinary = true;
};
