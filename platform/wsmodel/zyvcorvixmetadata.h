// What a workspace remembers of the server it came from. DataVirtualization is the record of a
// data-virtualization workspace fetched from the server: which item of which repository it defines, and
// how the editor is to treat it when it opens. The model only keeps and saves it; the server client
// fills it when it fetches a definition and reads it when it downloads or publishes one.
#pragma once

#include <QtCore/QString>

namespace ZYVCorvixMetadata {

struct DataVirtualization
{
    QString server;         // the server the item lives on
    QString repository;     // the repository that holds the item
    QString item;           // the item's name
    QString dataset;        // the data the server last named for the workspace's reader
    QString directivesFile; // the generation directives the fetch brought, when it brought any
    QString version;        // the item's version on the server
    bool refreshReader = false;    // the reader is to be read again from the server's data
    bool saveAfterOpening = false; // the fetched workspace is saved as soon as it is opened

    bool operator==(const DataVirtualization& other) const = default;
};

} // namespace ZYVCorvixMetadata
