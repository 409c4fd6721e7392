// The local cache of the online component catalogue: catalogue documents (transformers, formats) kept
// as JSON files in the catalogue folder of the engine's cache folder, so that a component can be looked
// up without the network while the cache is enabled. The cache is off until enable(); while it is off it
// neither answers nor keeps anything. Process-wide; thread-safe.
#pragma once

#include <QtCore/QString>

namespace zyv::pellox_rest_api {

class Cache
{
public:
    enum DocumentType : int { kUnknownDocument = 0, kTransformerDocument = 1, kFormatDocument = 2 };

    // One catalogue entry.
    struct Document
    {
        DocumentType type = kUnknownDocument;
        QString name;
        QString version;
        // The build the component needs at least.
        int minimumBuild = 0;
        // Whether the component comes in a package, and which.
        bool inPackage = false;
        QString packageName;
        QString packageVersion;
        // For a transformer: the name that identifies its definition.
        QString transformerIdentity;

        friend bool operator==(const Document&, const Document&) = default;
    };

    static void enable();
    static void disable();
    static bool isEnabled();

    // <engine cache folder>/pellox (vxk::zyvCacheDir()).
    static QString folder();

    // Keeps the document, replacing an earlier one of the same type and name. False while the cache is
    // disabled, for a document without type or name, and when the file cannot be written.
    static bool store(const Document& document);
    // Copies the kept document of that type and name into `document`; false (document untouched) while
    // the cache is disabled or when there is none or its file is unreadable.
    static bool lookup(DocumentType type, const QString& name, Document& document);
    // Forgets every kept document.
    static void clear();
};

} // namespace zyv::pellox_rest_api
