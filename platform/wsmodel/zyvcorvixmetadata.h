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

// A named connection as the workspace refers to it when it is published: the format (for a database
// connection) or web service it reaches, its name, the database family, whether it is a database
// connection, and how publishing treats it.
struct NamedConnection
{
    enum Kind : int { Database = 0, Web = 1 };
    // Whether publishing uploads the connection: not by default, by default, or not at all (the
    // wizard does not offer it).
    enum UploadMode : int { UploadOff = 0, UploadOn = 1, NotUploaded = 3 };

    QString type;   // the format or web service ("POSTGRES", "Azure Storage"); empty when unknown
    QString name;   // the connection's name
    QString family; // a database connection's family ("POSTGRES"); empty for web connections
    int kind = Database;
    int uploadMode = UploadOn;

    bool operator==(const NamedConnection& other) const = default;
};

} // namespace ZYVCorvixMetadata
