// Writer of transformer definition files (.zqx, docs/formats/zqx.md): the counterpart of ZqxReader.
// It writes a ZqxFile's header tags and versions; what it writes, ZqxReader reads back to the same
// record. A version read from a file (its `content` filled) is written back line for line, so that its
// content signature stays what it was; a version without content is written from its fields.
#pragma once

#include "zqxfile.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace ui::xform::def {

class ZqxWriter
{
public:
    // The lines between a version's two markers, as the writer writes them from its fields: VERSION,
    // CHANGE_LOG and UPGRADE_WARNING (parsable-text encoded), the ports in order, the data processing
    // type, the definition lines and the body between BODY_BEGIN and BODY_END.
    static QStringList sectionLines(const ZqxFile::Version& version);
    // The content signature of a version written from its fields (the reader's signature of it).
    static QString signature(const ZqxFile::Version& version);

    // Why the record cannot be written as a definition file (empty when it can): no TITLE, a tag
    // name that is not an upper-case word, no version, a version number that is not positive or is
    // repeated, a section named otherwise than TITLE, a name, port or line that spans lines, a body
    // line that would end the body early.
    static QString problem(const ZqxFile& file);

    // The file's text; empty when problem() is not empty.
    static QByteArray text(const ZqxFile& file);

    // Writes the file atomically (the old file stays whole when anything fails). It replaces only a
    // regular file or nothing: a symbolic link, a folder or a device at the path is refused. False
    // with the reason in `error`.
    static bool write(const ZqxFile& file, const QString& path, QString* error = nullptr);
};

} // namespace ui::xform::def
