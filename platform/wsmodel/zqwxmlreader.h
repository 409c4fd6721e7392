// Reads the XML body of a workspace or clip into an element tree. It accepts elements with
// attributes, comments, white space and an XML declaration; anything else (text content, document
// type declarations, CDATA, processing instructions) is refused, so no entity can be expanded and
// nothing outside the text is ever read. Nesting depth, attribute counts, name lengths and the
// number of elements are bounded. Every failure names the line and column where it happened.
#pragma once

#include "zqwelement.h"

#include <QtCore/QByteArray>
#include <QtCore/QSet>
#include <QtCore/QString>

class ZQWXmlReader
{
public:
    struct Limits
    {
        int maxDepth = 64;
        int maxAttributes = 256;
        int maxNameLength = 128;
        qsizetype maxElements = 20000000;
        // When set, an element of any other name fails as soon as its name is read.
        const QSet<QString>* elementNames = nullptr;
    };

    // Told of elements while they are read, so that a body can be taken in as it is read rather than
    // after. What it throws ends the read.
    class Listener
    {
    public:
        virtual ~Listener() = default;
        // The start tag of an element `depth` levels down (1: the document element) was read: its name,
        // attributes and place are set, its children not yet. True hands each of its children to
        // childRead as soon as the child is read whole.
        virtual bool streamChildren(const ZQWElement& element, int depth) = 0;
        // A whole child of an element that streams its children. True: the listener took it (moved it
        // away or used it up), and it is not kept; false keeps it among the element's children.
        virtual bool childRead(const ZQWElement& parent, ZQWElement& child) = 0;
    };

    explicit ZQWXmlReader(const QString& fileName = QString()) : file_(fileName) { }
    void setLimits(const Limits& limits) { limits_ = limits; }

    // Reads the document element that starts at `offset` of `data`; the byte at `offset` stands on
    // line `firstLine`. Throws WorkspaceLoaderException.
    ZQWElement read(const QByteArray& data, qsizetype offset = 0, int firstLine = 1,
                    Listener* listener = nullptr) const;

private:
    QString file_;
    Limits limits_;
};
