// Whether a file is one the editor opens, by the kinds asked for.
#pragma once

#include "toolkit/enumbitmask.h"

#include <QFileInfo>

enum class TLFileType : unsigned {
    Other = 1,
    Document = 2, // workspace, template, mapping file, custom format, transformer definition, JSON workspace
    Package = 4,
};

// True when the lower-cased suffix of file belongs to one of kinds.
bool TLIsSupportedFile(const QFileInfo& file, vxk::EnumBitMask<TLFileType> kinds);
