// The workspace and clip loader's private part: the session that loads the documents of one body, and
// what its files share. ZQWLoaderSession is cut into files by job:
//   zqwloadersession.cpp          attributes, persistent ids, geometry and properties, parameters, and a
//                                 document's own elements (settings, datasets, user parameters)
//   zqwloadersession_objects.cpp  objects: noted, made in order, their components, nodes and their versions
//   zqwloadersession_links.cpp    links, and the replacement of existing objects by pasted ones
// ZQWLoader itself is in zqwloader.cpp (its JSON reader in zqwloader_json.cpp); the checks of a body's
// outline are ZqwWorkspaceOutline, the XML listener that loads while the text is read ZqwWorkspaceStream.
#pragma once

#include "tldoc.h"
#include "tlobject.h"
#include "tlobjprops.h"
#include "tlparameterowner.h"
#include "workspaceloaderexception.h"
#include "zqwelement.h"
#include "zqwloader.h"
#include "zqwtext.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QPointF>
#include <QtCore/QSet>
#include <QtCore/QSizeF>
#include <QtCore/QString>
#include <QtCore/QStringView>

#include <cstring>
#include <functional>
#include <memory>
#include <vector>

class ServerParameterMgr;
class TLFeatPort;
class TLFeatureType;
class TLMainDoc;
class TLNetworkNode;
class TLNode;
class TLRecordNode;
class ZQWHeader;
struct TLParameterDef;
namespace ZYVCorvixMetadata {
struct DataVirtualization;
}
namespace zqw {
struct AttributeDef;
}

inline constexpr int kZqwLoadFormatVersion = 1;
inline constexpr qulonglong kZqwLoadMaxTop = qulonglong(1) << 43;

enum class ZqwObjectKind {
    None,
    Transformer,
    Record,
    IONode,
    Loop,
    Bookmark,
    Annotation,
    Comment,
    Link,
    AttributeLink
};

// Whether `text` is the ASCII `word`. Element and attribute names are asked about many times per
// element of a body: compared here, length first, rather than through a call per name.
inline bool zqwloadIs(const QString& text, QLatin1String word)
{
    if (text.size() != word.size())
        return false;
    const char16_t* t = reinterpret_cast<const char16_t*>(text.constData());
    for (qsizetype i = 0; i < word.size(); ++i)
        if (t[i] != static_cast<unsigned char>(word.data()[i]))
            return false;
    return true;
}

// The same for two names (the reader shares the text of equal names).
inline bool zqwloadSame(const QString& a, const QString& b)
{
    return a.size() == b.size()
        && (a.constData() == b.constData() || std::memcmp(a.constData(), b.constData(), std::size_t(a.size()) * 2) == 0);
}

inline ZqwObjectKind zqwloadKind(const QString& name)
{
    // Told apart by length first: asked once or more for every object of a body.
    const auto is = [&name](const char* word) { return zqwloadIs(name, QLatin1String(word)); };
    using K = ZqwObjectKind;
    switch (name.size()) {
    case 4: return is("loop") ? K::Loop : is("link") ? K::Link : K::None;
    case 6: return is("record") ? K::Record : is("ionode") ? K::IONode : K::None;
    case 7: return is("comment") ? K::Comment : K::None;
    case 8: return is("bookmark") ? K::Bookmark : K::None;
    case 10: return is("annotation") ? K::Annotation : K::None;
    case 11: return is("transformer") ? K::Transformer : K::None;
    case 13: return is("attributelink") ? K::AttributeLink : K::None;
    default: return K::None;
    }
}

inline bool zqwloadIsLink(ZqwObjectKind k)
{
    return k == ZqwObjectKind::Link || k == ZqwObjectKind::AttributeLink;
}

// Loads the documents of one body into a super document, with the naming and id rules of a whole
// workspace or of a clip.
class ZQWLoaderSession
{
public:
    ZQWLoaderSession(ZQWLoader& loader, const QString& file) : loader_(loader), file_(file) { }

    // How a document element is taken in.
    struct Mode
    {
        bool clip = false; // refs are object ids of the copied document
        bool keepIds = false; // objects get the clip's ids
        bool freshPids = false; // new persistent ids
        bool uniqueNames = false;
        bool paste = false; // datasets and user parameters are merged into what exists
        bool keepPids = false; // the clip of a merge: its marks are read
        QPointF delta; // moves every place
        const ZQWLoader::IdMap* givenNodes = nullptr;
        const ZQWLoader::IdMap* givenLinks = nullptr;
    };

    [[noreturn]] void fail(const ZQWElement& e, const QString& reason) const
    {
        throw WorkspaceLoaderException(reason, file_, e.line, e.column);
    }

    // --- attribute reading -------------------------------------------------------------------

    const QString& required(const ZQWElement& e, const QString& name) const
    {
        const QString* v = e.value(name);
        if (!v)
            fail(e, QStringLiteral("<%1> needs the attribute %2").arg(e.name, name));
        return *v;
    }

    qint64 intAttr(const ZQWElement& e, const QString& name, qint64 fallback, qint64 minimum, qint64 maximum) const
    {
        const QString* text = e.value(name);
        if (!text)
            return fallback;
        qint64 v = 0;
        if (!ZQWText::toInt(*text, minimum, maximum, v))
            fail(e,
                 QStringLiteral("the attribute %1 of <%2> is not a whole number from %3 to %4")
                     .arg(name, e.name)
                     .arg(minimum)
                     .arg(maximum));
        return v;
    }

    bool boolAttr(const ZQWElement& e, const QString& name, bool fallback) const
    {
        const QString* text = e.value(name);
        if (!text)
            return fallback;
        bool v = false;
        if (!ZQWText::toBool(*text, v))
            fail(e, QStringLiteral("the attribute %1 of <%2> is not 0 or 1").arg(name, e.name));
        return v;
    }

    // A container's size for the state it is not in ("ow", "oh"); invalid when not saved.
    QSizeF otherStateSize(const ZQWElement& e) const
    {
        if (!e.hasAttribute(QStringLiteral("ow")) && !e.hasAttribute(QStringLiteral("oh")))
            return QSizeF();
        return QSizeF(doubleAttr(e, QStringLiteral("ow"), 0), doubleAttr(e, QStringLiteral("oh"), 0));
    }

    double doubleAttr(const ZQWElement& e, const QString& name, double fallback) const
    {
        const QString* text = e.value(name);
        if (!text)
            return fallback;
        double v = 0;
        if (!ZQWText::toDouble(*text, v))
            fail(e, QStringLiteral("the attribute %1 of <%2> is not a number").arg(name, e.name));
        return v;
    }

    // "T" or "T.n" as the clip id (T << 20 | n): decimal digits only, T from 1 to below kZqwLoadMaxTop,
    // n from 1 to kComponentMask.
    static bool parseRef(QStringView text, TLObjectID& clipId)
    {
        // Reads digits up to `limit` (anything larger fails); false when there are none.
        auto number = [&text](qsizetype& i, qulonglong limit, qulonglong& value) {
            const qsizetype first = i;
            value = 0;
            for (; i < text.size() && text[i].unicode() >= '0' && text[i].unicode() <= '9'; ++i) {
                value = value * 10 + (text[i].unicode() - '0');
                if (value > limit)
                    return false;
            }
            return i > first;
        };
        qsizetype i = 0;
        qulonglong top = 0, n = 0;
        if (!number(i, kZqwLoadMaxTop - 1, top) || top == 0)
            return false;
        if (i < text.size()) {
            if (text[i] != QLatin1Char('.'))
                return false;
            ++i;
            if (!number(i, TLObject::kComponentMask, n) || n == 0 || i != text.size())
                return false;
        }
        clipId = (TLObjectID(top) << TLObject::kComponentBits) | n;
        return true;
    }

    TLObjectID refAttr(const ZQWElement& e, const QString& name) const
    {
        TLObjectID id = 0;
        if (!parseRef(required(e, name), id))
            fail(e, QStringLiteral("the attribute %1 of <%2> is not an object reference").arg(name, e.name));
        return id;
    }

    // The id in the document of an object the clip names.
    TLObjectID resolve(TLObjectID clipId) const
    {
        if (auto it = overrides_.constFind(clipId); it != overrides_.constEnd())
            return *it;
        const TLObjectID top = TLObject::TopLevelIDPart(clipId);
        if (auto it = topMap_.constFind(top); it != topMap_.constEnd())
            return *it | (clipId & TLObject::kComponentMask);
        if (mode_.clip && mode_.keepIds && doc_->contains(clipId))
            return clipId;
        return TLObject::INVALID_ID;
    }

    // --- persistent ids ----------------------------------------------------------------------

    TLObjProps::PersistentID pidFor(const ZQWElement& e, TLObjectID realId, bool topLevel);

    // A new persistent id made from the copied one and the new object id: a paste made again
    // (redo) gives the same, a second paste a different one.
    static TLObjProps::PersistentID derivedPid(const TLObjProps::PersistentID& from, TLObjectID realId);

    // --- common attributes -------------------------------------------------------------------

    void applyGeometry(TLObject* o, const ZQWElement& e, bool move);

    void applyProperty(TLObject* o, const ZQWElement& p);

    void applyProperties(TLObject* o, const ZQWElement& e);

    // --- parameters --------------------------------------------------------------------------

    TLParameterDef readDefinition(const ZQWElement& p) const;

    // The full definition of a parameter. One that cannot be read is kept as written (the saver
    // writes it back) and reported; the parameter keeps the definition its other attributes give.
    void readFullDefinition(const ZQWElement& p, const QString& text, TLParameterDef& def) const;

    // A user parameter's GUI type (its definition line) that does not read: reported; the text
    // stays the parameter's GUI type, so it is saved back as written.
    void checkDefinitionLine(const ZQWElement& p, const TLParameterDef& def) const;

    void reportUnreadDefinition(const ZQWElement& p, const QString& name, const QString& reason) const;

    // Gives the owner exactly the parameters the element lists, in that order. `rename` maps
    // the names of a dataset whose keyword changed.
    void loadParameters(TLParameterOwner* owner, const ZQWElement& e, const QString& childName,
                        const std::function<QString(const QString&)>& rename = {});

    // --- documents ---------------------------------------------------------------------------

    // `spent`, when given, is `e` itself, given up by its owner: the elements of each object are let go
    // as soon as the object is made, so that the memory goes back while the next objects are made.
    void loadDocument(TLDoc* doc, const ZQWElement& e, const Mode& mode, const ZQWHeader* header,
                      ZQWElement* spent = nullptr);

    // What a document holds besides its objects, from the elements `e` has (the objects among them are
    // passed over).
    void beginDocument(TLDoc* doc, const ZQWElement& e, const Mode& mode, const ZQWHeader* header);

    // What a document's element says once its objects are made.
    void endDocument(TLDoc* doc, const ZQWElement& e, const Mode& mode);

    ServerParameterMgr loadServerParameters(const ZQWElement& e) const;

    void loadLookupTable(TLMainDoc* main, const ZQWElement& e);

    ZYVCorvixMetadata::DataVirtualization loadDataVirtualizationMetadata(const ZQWElement& e) const;

    void loadPrimarySettings(TLDoc* doc, const ZQWElement& e, const ZQWHeader& header);

    // A merge's clip carries document values the merge takes over (`<setting merge="1">`); they are
    // reported for the paste to set, on the document's own parameters it already has.
    void loadValuesToMerge(TLDoc* doc, const ZQWElement& e);

    void loadGlobals(TLDoc* doc, const ZQWElement& e);

    void loadDataset(TLMainDoc* main, const ZQWElement& d);

    // --- objects -----------------------------------------------------------------------------

    void loadObjects(const ZQWElement& e, ZQWElement* spent);

    // The objects of a document as the body lists them: what the first pass over the body learnt.
    struct NotedObject
    {
        const ZQWElement* element; // null once the object is made
        ZQWElement* release; // freed once the object is made; null when the element is only read
        TLObjectID clipId;
        bool link;
    };

    void beginObjects();

    // The first look at an element of a document: false for the document's own elements (parameters,
    // datasets and the like); an object gets its id and is noted.
    bool noteObject(const ZQWElement& c);

    void checkDocumentElement(const ZQWElement& c) const;

    // Room in the document and the reports for about this many objects (`all` with their components).
    void reserveObjects(qsizetype topLevel, qsizetype all, qsizetype linkCount);

    // Whether a node noted last can be made before the rest of the body is read: everything it names
    // must have its id already.
    bool canMakeNow(const ZQWElement& c) const;

    // Makes the node noted last.
    void makeLastNoted();

    // Makes the noted objects not made yet: the nodes, then the links, each in the order of the body.
    void loadNotedObjects();

    TLObjectID allocate(const ZQWElement& c, TLObjectID clipId, bool link);

    bool superDocHas_(TLObjectID id) const;

    void insert(std::unique_ptr<TLObject> object, const ZQWElement& e, TLObjectID clipId, bool link);

    // Registers the components a constructor made by itself under the refs the file gives them.
    void overrideRef(const ZQWElement& e, TLObjectID realId);

    TLObjectID componentId(const ZQWElement& e, TLObjectID top) const
    {
        const TLObjectID clipId = refAttr(e, QStringLiteral("id"));
        const TLObjectID n = clipId & TLObject::kComponentMask;
        if (n == 0)
            fail(e, QStringLiteral("the id of <%1> must name a component (\"T.n\")").arg(e.name));
        return top | n;
    }

    void applyComponent(TLObject* o, const ZQWElement& e);

    void notePortOrder(const TLObject* port, const ZQWElement& e);

    void loadFeatPort(TLFeatPort* p, const ZQWElement& e);

    zqw::AttributeDef readAttributeDef(const ZQWElement& a) const;

    // Feature types, their attributes and ports, and the ports held directly by a node, created in
    // the order of their ids at the places the body gives them.
    void loadComponents(TLNetworkNode* node, const ZQWElement& e, TLFeatureType* automatic);

    QList<TLObjectID> refList(const ZQWElement& e, const QString& name, int maximum) const;

    // Asks the super document's delegate, once per transformer version of the file, to fetch one the
    // catalogue lacks; whether it did.
    bool fetchRemote(const QString& type, int version);

    // A transformer version the catalogue lacks while it holds several others: the delegate asks the
    // user which of them to use, once per transformer version of the file. The version chosen, or -1
    // when the question was declined or not asked (the file's version is then kept). A clip is never
    // questioned: it comes from this program's own catalogue.
    int chooseVersion(const QString& type, int version);

    // One log line for each transformer version of the file that the catalogue lacks.
    void reportUnavailable(const QString& type, int version);

    QString uniqueTransformerName(const QString& name) const;

    void loadNode(const ZQWElement& e, TLObjectID clipId);

    // A blank-separated list of parsable-text items (see the saver's textList).
    QList<QString> textListAttr(const ZQWElement& e, const QString& name) const;

    void loadRecordSettings(TLRecordNode* r, const ZQWElement& e);

    // A pasted node that keeps the persistent id of a node the document has replaces that node.
    void replaceExisting(const TLObjProps::PersistentID& pid, TLObjectID pasted);

    // The node `pasted` is, or replaces, `existing`.
    bool sameOrReplacing(const TLNode* existing, const TLNode* pasted) const;

    // Two feature ports are the same end of a link once replaced nodes give way to their replacements.
    bool sameLinkEnd(const TLFeatPort* existing, const TLFeatPort* pasted) const;

    // In a merge's clip, a link keeping the persistent id of a link the document has: when both join
    // the same ports, the pasted one is not added and the existing one takes its enabled state
    // (true: nothing to load); otherwise the existing link goes.
    bool replaceExistingLink(const ZQWElement& e, bool feature, TLObjectID from, TLObjectID to);

    void loadLink(const ZQWElement& e, TLObjectID clipId);

public:
    ZQWLoader& loader_;
    QString file_;
    QSet<QString> reportedUnavailable_;
    QSet<QString> askedRemote_;
    QHash<QString, int> chosenVersions_;
    TLDoc* doc_ = nullptr;
    Mode mode_;
    bool replacing_ = false;
    bool placeAtPosition_ = false;
    QPointF position_;
    QHash<TLObjectID, TLObjectID> topMap_; // clip top-level id -> id in the document
    QHash<TLObjectID, TLObjectID> overrides_; // components a constructor numbered itself
    QHash<TLObjectID, QPair<int, QList<TLObjectID>>> portOrders_;
    QHash<QString, QString> keywords_; // clip keyword -> keyword in the document
    // Owners of equal parameter lists keep one copy (see loadParameters).
    TLParameterOwner::ListPool parameterLists_;
    QHash<TLObjectID, QString> namesBeforeRename_; // feature types of replaced nodes
    struct LinkPlace
    {
        TLObjectID port;
        TLObjectID link;
        int index;
    };
    QList<LinkPlace> linkPlaces_;
    ZQWLoader::IdMap clipNodes_, clipLinks_;
    // Whether the objects made are listed (loadedObjects) and their clip ids mapped: what a clip load
    // reports. A workspace load reports neither.
    bool reportIds_ = true;
    std::vector<NotedObject> noted_;
    qsizetype notedElements_ = 0;
    bool anyPlace_ = false;
    double minX_ = 0, maxY_ = 0;
};
