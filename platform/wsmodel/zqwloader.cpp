#include "zqwloader.h"

#include "breakpoint.h"
#include "datasetmgr.h"
#include "globalparametermgr.h"
#include "headermgr.h"
#include "recordnodemgr.h"
#include "tlannotationnode.h"
#include "tlattport.h"
#include "tlattribute.h"
#include "tlattributelink.h"
#include "tlbookmarknode.h"
#include "tlcommentnode.h"
#include "tldocappnotifier.h"
#include "tlfeatlink.h"
#include "tlfeatport.h"
#include "tlfeaturetype.h"
#include "tlcontainerport.h"
#include "tlloopnode.h"
#include "tlmaindoc.h"
#include "tlmodelerror.h"
#include "tlnetworknode.h"
#include "tlrecordnode.h"
#include "tlsubdoc.h"
#include "tlsubdocionode.h"
#include "tlsuperdoc.h"
#include "tltransformernode.h"
#include "transformernodemgr.h"
#include "workspaceloaderexception.h"
#include "workspacesaver.h"
#include "xmlcomponentwriter.h"
#include "zqwheader.h"
#include "zqwtext.h"
#include "zqwxmlreader.h"

#include "catalogue/transformercfg.h"
#include "catalogue/transformermgr.h"
#include "log/qzyvlogmanager.h"
#include "params/defjson.h"
#include "params/formbuilder.h"

#include "toolkit/parsabletext.h"
#include "uicore/textutil.h"

#include <QtCore/QHash>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QMetaEnum>
#include <QtCore/QUuid>
#include <QtCore/QVarLengthArray>

#include <algorithm>
#include <cstring>
#include <deque>
#include <optional>

bool ZQWLoader::loadLinkWithExpressAlgorithm = false;

namespace {

constexpr int kZqwLoadFormatVersion = 1;
constexpr qulonglong kZqwLoadMaxTop = qulonglong(1) << 43;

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

ZqwObjectKind zqwloadKind(const QString& name)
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

bool zqwloadIsLink(ZqwObjectKind k)
{
    return k == ZqwObjectKind::Link || k == ZqwObjectKind::AttributeLink;
}

// Counts marked places below a place in logarithmic time (a Fenwick tree), so that placing n
// components among those made so far costs n log n rather than n squared.
class ZqwLoadPlaceCounter
{
public:
    explicit ZqwLoadPlaceCounter(qsizetype size) : tree_(size + 1, 0) { }
    void mark(qsizetype place)
    {
        for (std::size_t i = std::size_t(place) + 1; i < std::size_t(tree_.size()); i += i & (~i + 1))
            ++tree_[qsizetype(i)];
    }
    // The number of marked places before `place`.
    int below(qsizetype place) const
    {
        int n = 0;
        for (std::size_t i = std::size_t(place); i > 0; i -= i & (~i + 1))
            n += tree_[qsizetype(i)];
        return n;
    }

private:
    // A node's few feature types and attributes need no memory of their own.
    QVarLengthArray<int, 16> tree_;
};

} // namespace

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

    TLObjProps::PersistentID pidFor(const ZQWElement& e, TLObjectID realId, bool topLevel)
    {
        const QString text = e.attribute(QStringLiteral("pid"));
        if (text.isEmpty())
            return topLevel ? TLObjProps::PersistentID::create() : TLObjProps::PersistentID();
        TLObjProps::PersistentID pid = TLObjProps::PersistentID::fromString(text);
        if (pid.isNull())
            fail(e, QStringLiteral("malformed persistent id \"%1\"").arg(text));
        if (mode_.freshPids || (topLevel && !replacing_ && doc_->objectWithPersistentID(pid)))
            pid = derivedPid(pid, realId);
        return pid;
    }

    // A new persistent id made from the copied one and the new object id: a paste made again
    // (redo) gives the same, a second paste a different one.
    static TLObjProps::PersistentID derivedPid(const TLObjProps::PersistentID& from, TLObjectID realId)
    {
        QUuid ns = QUuid::fromString(from.uuid);
        if (ns.isNull())
            ns = QUuid(QStringLiteral("{6b1f3f3e-6a0c-4a52-9f1e-2c5f0d7a8e11}"));
        TLObjProps::PersistentID pid;
        pid.uuid = QUuid::createUuidV5(ns, QByteArray::number(realId) + '#' + QByteArray::number(from.number))
                       .toString(QUuid::WithoutBraces);
        return pid;
    }

    // --- common attributes -------------------------------------------------------------------

    void applyGeometry(TLObject* o, const ZQWElement& e, bool move)
    {
        // One pass over the attributes: most elements carry few of these.
        const QString *x = nullptr, *y = nullptr, *w = nullptr, *h = nullptr, *z = nullptr, *policy = nullptr,
                      *enabled = nullptr, *visible = nullptr, *description = nullptr;
        for (const auto& a : e.attributes) {
            const QString& k = a.first;
            if (k.size() == 1) {
                switch (k[0].unicode()) {
                case 'x': x = &a.second; break;
                case 'y': y = &a.second; break;
                case 'w': w = &a.second; break;
                case 'h': h = &a.second; break;
                case 'z': z = &a.second; break;
                default: break;
                }
            } else if (zqwloadIs(k, QLatin1String("policy"))) {
                policy = &a.second;
            } else if (zqwloadIs(k, QLatin1String("enabled"))) {
                enabled = &a.second;
            } else if (zqwloadIs(k, QLatin1String("visible"))) {
                visible = &a.second;
            } else if (zqwloadIs(k, QLatin1String("description"))) {
                description = &a.second;
            }
        }
        auto number = [&](const QString* text, const char* name, double fallback) {
            if (!text)
                return fallback;
            double v = 0;
            if (!ZQWText::toDouble(*text, v))
                fail(e, QStringLiteral("the attribute %1 of <%2> is not a number").arg(QLatin1String(name), e.name));
            return v;
        };
        auto flag = [&](const QString* text, const char* name) {
            bool v = true;
            if (text && !ZQWText::toBool(*text, v))
                fail(e, QStringLiteral("the attribute %1 of <%2> is not 0 or 1").arg(QLatin1String(name), e.name));
            return v;
        };
        if (x || y) {
            QPointF p(number(x, "x", 0), number(y, "y", 0));
            if (move)
                p += mode_.delta;
            o->setLocation(p);
        } else if (move && !mode_.delta.isNull()) {
            o->setLocation(o->location() + mode_.delta);
        }
        if (w || h)
            o->setSize(QSizeF(number(w, "w", o->size().width()), number(h, "h", o->size().height())));
        if (z)
            o->setZValue(number(z, "z", 0));
        if (policy)
            o->setSizePolicy(int(intAttr(e, QStringLiteral("policy"), 0, 0, 0xff)));
        o->setEnabled(flag(enabled, "enabled"));
        o->setVisible(flag(visible, "visible"));
        if (description)
            o->setDescription(*description);
    }

    void applyProperty(TLObject* o, const ZQWElement& p)
    {
        static const QMetaEnum names = QMetaEnum::fromType<TLObjProps::Property>();
        bool ok = false;
        const int key = names.keyToValue(required(p, QStringLiteral("key")).toLatin1().constData(), &ok);
        if (!ok)
            fail(p, QStringLiteral("unknown display property \"%1\"").arg(p.attribute(QStringLiteral("key"))));
        QVariant value;
        QString why;
        if (!ZQWText::decodeVariant(required(p, QStringLiteral("type")), p.attribute(QStringLiteral("value")), value,
                                    &why))
            fail(p, QStringLiteral("the value of the display property %1 cannot be read%2")
                        .arg(p.attribute(QStringLiteral("key")),
                             why.isEmpty() ? QString() : QStringLiteral(": ") + why));
        o->setStoredProperty(TLObjProps::Property(key), value);
    }

    void applyProperties(TLObject* o, const ZQWElement& e)
    {
        for (const ZQWElement& c : e.children)
            if (zqwloadIs(c.name, QLatin1String("prop")))
                applyProperty(o, c);
    }

    // --- parameters --------------------------------------------------------------------------

    TLParameterDef readDefinition(const ZQWElement& p) const
    {
        TLParameterDef def;
        bool named = false;
        const QString* full = nullptr;
        for (const auto& a : p.attributes) {
            const QString& k = a.first;
            // The length first: most keys are told apart by it alone.
            const auto is = [&k](QLatin1String word) { return zqwloadIs(k, word); };
            if (is(QLatin1String("name"))) {
                def.name = a.second;
                named = true;
            } else if (is(QLatin1String("value"))) {
                continue; // the caller's
            } else if (is(QLatin1String("type"))) {
                def.guiType = a.second;
            } else if (is(QLatin1String("prompt"))) {
                def.prompt = a.second;
            } else if (is(QLatin1String("default"))) {
                def.defaultValue = a.second;
            } else if (is(QLatin1String("group"))) {
                def.group = a.second;
            } else if (is(QLatin1String("optional"))) {
                def.optional = boolAttr(p, k, false);
            } else if (is(QLatin1String("kind"))) {
                def.kind = GlobalParameterKind(intAttr(p, k, 0, 0, 2));
            } else if (is(QLatin1String("scope"))) {
                def.scope = GlobalParameterScope(intAttr(p, k, 0, 0, 2));
            } else if (is(QLatin1String("definition"))) {
                full = &a.second;
            }
        }
        if (!named)
            fail(p, QStringLiteral("<%1> needs the attribute name").arg(p.name));
        if (def.name.isEmpty())
            fail(p, QStringLiteral("a parameter needs a name"));
        if (full)
            readFullDefinition(p, *full, def);
        return def;
    }

    // The full definition of a parameter. One that cannot be read is kept as written (the saver
    // writes it back) and reported; the parameter keeps the definition its other attributes give.
    void readFullDefinition(const ZQWElement& p, const QString& text, TLParameterDef& def) const
    {
        QJsonParseError parseError;
        const QJsonDocument json = QJsonDocument::fromJson(text.toUtf8(), &parseError);
        QString reason = parseError.error == QJsonParseError::NoError ? QString() : parseError.errorString();
        std::optional<ui::param::def::Parameter> parameter;
        if (reason.isEmpty() && !json.isObject())
            reason = QStringLiteral("not a JSON object");
        if (reason.isEmpty())
            parameter = ui::param::def::json::parameterFromJson(json.object(), &reason);
        if (parameter && parameter->name() != def.name)
            reason = QStringLiteral("it names the parameter %1").arg(parameter->name());
        if (parameter && reason.isEmpty()) {
            const TLParameterDef plain = def;
            def.setParameter(*parameter);
            // The record's own words stay as the file gives them.
            def.guiType = plain.guiType;
            def.prompt = plain.prompt;
            def.defaultValue = plain.defaultValue;
            def.optional = plain.optional;
            return;
        }
        def.unreadDefinition = text;
        reportUnreadDefinition(p, def.name, reason.isEmpty() ? QStringLiteral("unknown reason") : reason);
    }

    // A user parameter's GUI type (its definition line) that does not read: reported; the text
    // stays the parameter's GUI type, so it is saved back as written.
    void checkDefinitionLine(const ZQWElement& p, const TLParameterDef& def) const
    {
        if (def.full || !def.unreadDefinition.isEmpty())
            return;
        using namespace ui::param::def::guitype;
        const Type type = def.type();
        QString error;
        if (type.info().kind == Kind::Unknown)
            error = QStringLiteral("unknown GUI type %1").arg(type.getType());
        else
            FormBuilder::parameterFromType(type, &error);
        if (!error.isEmpty())
            reportUnreadDefinition(p, def.name, error);
    }

    void reportUnreadDefinition(const ZQWElement& p, const QString& name, const QString& reason) const
    {
        if (QZYVLogManager* log = QZYVLogManager::instance())
            log->logWarning(QStringLiteral("%1, line %2: the definition of the parameter %3 cannot be read (%4); "
                                           "it is kept as written")
                                .arg(file_.isEmpty() ? QStringLiteral("workspace") : file_)
                                .arg(p.line)
                                .arg(name, reason),
                            QStringLiteral("Workspace"));
    }

    // Gives the owner exactly the parameters the element lists, in that order. `rename` maps
    // the names of a dataset whose keyword changed.
    void loadParameters(TLParameterOwner* owner, const ZQWElement& e, const QString& childName,
                        const std::function<QString(const QString&)>& rename = {})
    {
        qsizetype listedCount = 0;
        for (const ZQWElement& p : e.children)
            listedCount += zqwloadSame(p.name, childName) ? 1 : 0;
        QStringList names;
        names.reserve(listedCount);
        owner->reserveParameters(listedCount);
        // Few names are checked for repeats by looking through them; past kFewNames, by a set.
        constexpr qsizetype kFewNames = 16;
        QSet<QString> seen;
        const bool globals = childName == QLatin1String("global");
        auto* mgr = globals ? dynamic_cast<GlobalParameterMgr*>(owner) : nullptr;
        const auto listed = [&](const QString& name) {
            if (names.size() >= kFewNames)
                return seen.contains(name);
            for (const QString& n : std::as_const(names))
                if (zqwloadSame(n, name))
                    return true;
            return false;
        };
        int index = 0;
        // An owner that starts empty (a transformer, whose configuration the loader emptied) ends with
        // exactly the listed parameters: only one that had some is looked through afterwards.
        const bool hadParameters = !owner->parameterNames().isEmpty();
        for (const ZQWElement& p : e.children) {
            if (!zqwloadSame(p.name, childName))
                continue;
            TLParameterDef def = readDefinition(p);
            if (rename)
                def.setName(rename(def.name));
            if (listed(def.name))
                fail(p, QStringLiteral("the parameter %1 appears twice").arg(def.name));
            names.append(def.name);
            if (names.size() == kFewNames)
                seen = QSet<QString>(names.cbegin(), names.cend());
            else if (names.size() > kFewNames)
                seen.insert(def.name);
            if (globals)
                checkDefinitionLine(p, def);
            const QString* value = p.value(u"value");
            owner->addParameter(def, value ? *value : QString(), index++);
            if (mgr && p.hasAttribute(u"diff"))
                mgr->setParameterDiffType(def.name, int(intAttr(p, QStringLiteral("diff"), 0, 0, 16)));
        }
        // Parameters the owner had before (a dataset's own) and the element does not list go.
        if (hadParameters && owner->parameterNames().size() != names.size())
            for (const QString& n : owner->parameterNames())
                if (!listed(n))
                    owner->removeParameter(n);
        parameterLists_.share(*owner);
    }

    // --- documents ---------------------------------------------------------------------------

    // `spent`, when given, is `e` itself, given up by its owner: the elements of each object are let go
    // as soon as the object is made, so that the memory goes back while the next objects are made.
    void loadDocument(TLDoc* doc, const ZQWElement& e, const Mode& mode, const ZQWHeader* header,
                      ZQWElement* spent = nullptr)
    {
        beginDocument(doc, e, mode, header);
        loadObjects(e, spent);
        endDocument(doc, e, mode);
    }

    // What a document holds besides its objects, from the elements `e` has (the objects among them are
    // passed over).
    void beginDocument(TLDoc* doc, const ZQWElement& e, const Mode& mode, const ZQWHeader* header)
    {
        doc_ = doc;
        mode_ = mode;
        topMap_.clear();
        overrides_.clear();
        portOrders_.clear();
        linkPlaces_.clear();
        clipNodes_.clear();
        clipLinks_.clear();
        if (!mode.paste) {
            doc->setVisible(boolAttr(e, QStringLiteral("visible"), true));
            if (auto* sub = dynamic_cast<TLSubDoc*>(doc)) {
                sub->setVersion(int(intAttr(e, QStringLiteral("version"), 1, 0, 1000000)));
                sub->setUpgradable(boolAttr(e, QStringLiteral("upgradable"), false));
            }
        }
        // Document parameters: the header's values for the primary document, the body's for others.
        if (header) {
            loadPrimarySettings(doc, e, *header);
        } else if (!mode.paste) {
            bool any = false;
            for (const ZQWElement& c : e.children)
                any = any || zqwloadIs(c.name, QLatin1String("parameter"));
            if (any || !mode.clip)
                loadParameters(doc, e, QStringLiteral("parameter"));
        }
        if (mode.paste && mode.keepPids)
            loadValuesToMerge(doc, e);
        loadGlobals(doc, e);
        auto* main = dynamic_cast<TLMainDoc*>(doc);
        QStringList headerLines;
        std::optional<ZYVCorvixMetadata::DataVirtualization> dataVirtualization;
        std::optional<ServerParameterMgr> serverParameters;
        for (const ZQWElement& c : e.children) {
            if (zqwloadIs(c.name, QLatin1String("dataset"))) {
                if (main)
                    loadDataset(main, c);
            } else if (zqwloadIs(c.name, QLatin1String("headerline"))) {
                headerLines.append(c.attribute(QStringLiteral("text")));
            } else if (zqwloadIs(c.name, QLatin1String("lookuptable"))) {
                if (!main)
                    fail(c, QStringLiteral("only the main document holds <lookuptable>"));
                if (!mode.clip)
                    loadLookupTable(main, c);
            } else if (zqwloadIs(c.name, QLatin1String("dvmetadata"))) {
                if (!main)
                    fail(c, QStringLiteral("only the main document holds <dvmetadata>"));
                if (dataVirtualization)
                    fail(c, QStringLiteral("<dvmetadata> appears twice"));
                dataVirtualization = loadDataVirtualizationMetadata(c);
            } else if (zqwloadIs(c.name, QLatin1String("serverparameters"))) {
                if (!main)
                    fail(c, QStringLiteral("only the main document holds <serverparameters>"));
                if (serverParameters)
                    fail(c, QStringLiteral("<serverparameters> appears twice"));
                serverParameters = loadServerParameters(c);
            }
        }
        if (main && !mode.clip) {
            const QString primary = e.attribute(QStringLiteral("primaryreader"));
            if (!primary.isEmpty()) {
                if (!main->isReader(primary))
                    fail(e, QStringLiteral("the primary reader %1 is not a reader of the workspace").arg(primary));
                main->setPrimaryReader(primary);
            }
        }
        if (!headerLines.isEmpty() && !mode.clip)
            doc->headerMgr()->addLines(headerLines);
        // A clip brings objects, never the workspace's server record.
        if (main && !mode.clip) {
            *main->serverParameterMgr() = serverParameters.value_or(ServerParameterMgr());
            main->setDataVirtualizationMetadata(dataVirtualization);
        }
    }

    // What a document's element says once its objects are made.
    void endDocument(TLDoc* doc, const ZQWElement& e, const Mode& mode)
    {
        if (!mode.clip && !mode.paste) {
            doc->setZoomScale(int(intAttr(e, QStringLiteral("zoom"), 100, 1, 100000)));
            doc->setBookmarkOrder(refList(e, QStringLiteral("bookmarks"), 1000000));
            doc->setTransformerOrder(refList(e, QStringLiteral("transformers"), 1000000));
        }
    }

    ServerParameterMgr loadServerParameters(const ZQWElement& e) const
    {
        ServerParameterMgr server;
        server.setFirstName(e.attribute(QStringLiteral("firstname")));
        server.setSecondName(e.attribute(QStringLiteral("secondname")));
        QStringList properties;
        QHash<QString, QString> resources;
        for (const ZQWElement& c : e.children) {
            if (zqwloadIs(c.name, QLatin1String("property"))) {
                properties.append(c.attribute(QStringLiteral("text")));
            } else if (zqwloadIs(c.name, QLatin1String("resource"))) {
                const QString local = required(c, QStringLiteral("local"));
                if (resources.contains(local))
                    fail(c, QStringLiteral("the resource %1 appears twice").arg(local));
                resources.insert(local, c.attribute(QStringLiteral("server")));
            } else if (zqwloadIs(c.name, QLatin1String("connection"))) {
                const QString name = required(c, QStringLiteral("name"));
                if (server.connectionUploadModes().contains(name))
                    fail(c, QStringLiteral("the connection %1 appears twice").arg(name));
                server.setConnectionUploadMode(name, int(intAttr(c, QStringLiteral("upload"), 1, 0, 3)));
            }
        }
        server.setProperties(properties);
        server.setResourcePaths(resources);
        return server;
    }

    void loadLookupTable(TLMainDoc* main, const ZQWElement& e)
    {
        const QString name = required(e, QStringLiteral("name"));
        main->createLookupTable(name);
        for (const ZQWElement& entry : e.children) {
            if (!zqwloadIs(entry.name, QLatin1String("lookupentry")))
                fail(entry, QStringLiteral("a lookup table holds <lookupentry> elements, not <%1>").arg(entry.name));
            main->addLookupTableEntry(name, entry.attribute(QStringLiteral("key")),
                                      entry.attribute(QStringLiteral("value")));
        }
    }

    ZYVCorvixMetadata::DataVirtualization loadDataVirtualizationMetadata(const ZQWElement& e) const
    {
        ZYVCorvixMetadata::DataVirtualization record;
        record.server = e.attribute(QStringLiteral("server"));
        record.repository = e.attribute(QStringLiteral("repository"));
        record.item = e.attribute(QStringLiteral("item"));
        record.dataset = e.attribute(QStringLiteral("dataset"));
        record.directivesFile = e.attribute(QStringLiteral("directives"));
        record.version = e.attribute(QStringLiteral("version"));
        record.refreshReader = boolAttr(e, QStringLiteral("refreshreader"), false);
        record.saveAfterOpening = boolAttr(e, QStringLiteral("saveafteropening"), false);
        return record;
    }

    void loadPrimarySettings(TLDoc* doc, const ZQWElement& e, const ZQWHeader& header)
    {
        QHash<QString, const ZQWElement*> settings;
        for (const ZQWElement& c : e.children)
            if (zqwloadIs(c.name, QLatin1String("setting"))) {
                const QString name = required(c, QStringLiteral("name"));
                if (settings.contains(name))
                    fail(c, QStringLiteral("the setting %1 appears twice").arg(name));
                settings.insert(name, &c);
            }
        for (const auto& tag : header.tags) {
            if (ZQWLoader::isTransportTag(tag.first))
                continue;
            TLParameterDef def;
            def.name = tag.first;
            if (const ZQWElement* s = settings.take(tag.first))
                def = readDefinition(*s);
            doc->addParameter(def, tag.second);
        }
        // Values kept in the body go back after the values they followed.
        for (const ZQWElement& c : e.children)
            if (zqwloadIs(c.name, QLatin1String("setting")) && settings.contains(c.attribute(QStringLiteral("name")))) {
                if (!c.hasAttribute(QStringLiteral("value")))
                    fail(c,
                         QStringLiteral("the setting %1 has no value in the header or here")
                             .arg(c.attribute(QStringLiteral("name"))));
                int at = int(doc->parameterNames().size());
                if (c.hasAttribute(QStringLiteral("after"))) {
                    const QString after = c.attribute(QStringLiteral("after"));
                    at = after.isEmpty() ? 0 : int(doc->parameterNames().indexOf(after)) + 1;
                    if (at == 0 && !after.isEmpty())
                        at = int(doc->parameterNames().size());
                }
                doc->addParameter(readDefinition(c), c.attribute(QStringLiteral("value")), at);
            }
    }

    // A merge's clip carries document values the merge takes over (`<setting merge="1">`); they are
    // reported for the paste to set, on the document's own parameters it already has.
    void loadValuesToMerge(TLDoc* doc, const ZQWElement& e)
    {
        for (const ZQWElement& c : e.children)
            if (zqwloadIs(c.name, QLatin1String("setting")) && intAttr(c, QStringLiteral("merge"), 0, 0, 1) == 1) {
                const QString name = required(c, QStringLiteral("name"));
                if (doc->hasParameter(name))
                    loader_.documentValues_.insert(name, c.attribute(QStringLiteral("value")));
            }
    }

    void loadGlobals(TLDoc* doc, const ZQWElement& e)
    {
        GlobalParameterMgr* mgr = doc->globalParameterManager();
        if (!mode_.paste) {
            loadParameters(mgr, e, QStringLiteral("global"));
            return;
        }
        // A clip adds the user parameters the document does not have; those it has stay as they are,
        // unless a merge marked them: 1 added and kept, 2 deleted, 3 given the clip's definition,
        // group and value.
        for (const ZQWElement& p : e.children) {
            if (!zqwloadIs(p.name, QLatin1String("global")))
                continue;
            const TLParameterDef def = readDefinition(p);
            const int mark = mode_.keepPids ? int(intAttr(p, QStringLiteral("merge"), 0, 0, 3)) : 0;
            if (mark == 2) {
                if (mgr->hasParameter(def.name) && !loader_.parametersToDelete_.contains(def.name))
                    loader_.parametersToDelete_.append(def.name);
                continue;
            }
            if (mark == 1 && !mgr->hasParameter(def.name) && !loader_.keptParameters_.contains(def.name))
                loader_.keptParameters_.append(def.name);
            if (mark == 3 && mgr->hasParameter(def.name)) {
                if (!loader_.definitions_)
                    loader_.definitions_ = std::make_unique<QList<QPair<TLParameterDef, QString>>>();
                loader_.definitions_->append({def, def.group});
                loader_.managerValues_.insert(def.name, p.attribute(QStringLiteral("value")));
                continue;
            }
            if (mgr->hasParameter(def.name))
                continue;
            const QString name = mgr->addGlobalParameter(mgr, def.name, def.group, -1, def, def.scope, nullptr,
                                                         p.attribute(QStringLiteral("value")));
            loader_.addedParameters_.append(name);
        }
    }

    void loadDataset(TLMainDoc* main, const ZQWElement& d)
    {
        const QString keyword = required(d, QStringLiteral("keyword"));
        if (keyword.isEmpty())
            fail(d, QStringLiteral("a dataset needs a keyword"));
        const bool reader = boolAttr(d, QStringLiteral("reader"), true);
        const QString format = d.attribute(QStringLiteral("format"));
        QString datasetValue;
        for (const ZQWElement& p : d.children)
            if (zqwloadIs(p.name, QLatin1String("parameter"))
                && p.attribute(QStringLiteral("name")) == keyword + QStringLiteral("_DATASET"))
                datasetValue = p.attribute(QStringLiteral("value"));
        QString finalKeyword = keyword;
        bool modifies = false;
        if (DatasetMgr* existing = main->datasetMgr(keyword)) {
            if (!mode_.clip)
                fail(d, QStringLiteral("the dataset %1 appears twice").arg(keyword));
            if (!(loader_.flags_ & ZQWLoader::NewDatasets) && existing->isReader() == reader
                && existing->getFormatName() == format && existing->dataset() == datasetValue) {
                // The same dataset: what the clip brings joins it.
                keywords_.insert(keyword, keyword);
                loader_.loadedKeywords_.insert(keyword);
                return;
            }
            QSet<QString> taken;
            for (const QString& k : main->keywords())
                taken.insert(k);
            finalKeyword = ui::core::findNewName(keyword, taken, 2);
            loader_.keywordRenames_.insert(keyword, finalKeyword);
            // In a merge's clip the pasted dataset is the new version of the one it clashes with.
            modifies = mode_.keepPids && existing->isReader() == reader;
        }
        DatasetMgr* mgr = reader ? main->addReader(format, datasetValue, finalKeyword)
                                 : main->addWriter(format, datasetValue, finalKeyword);
        finalKeyword = mgr->keyword();
        keywords_.insert(keyword, finalKeyword);
        const QString oldPrefix = keyword + QLatin1Char('_');
        const QString newPrefix = finalKeyword + QLatin1Char('_');
        loadParameters(mgr, d, QStringLiteral("parameter"), [&](const QString& name) {
            return name.startsWith(oldPrefix) ? newPrefix + name.mid(oldPrefix.size()) : name;
        });
        for (const ZQWElement& rule : d.children)
            if (zqwloadIs(rule.name, QLatin1String("formatrule")))
                mgr->setFormatRule(required(rule, QStringLiteral("name")), rule.attribute(QStringLiteral("value")));
        mgr->setEnabled(boolAttr(d, QStringLiteral("enabled"), true));
        mgr->setSchemaReader(d.attribute(QStringLiteral("role")) == QLatin1String("SCHEMA_READER"));
        mgr->setBuildNumber(int(intAttr(d, QStringLiteral("build"), 0, 0, 1000000000)));
        if (d.hasAttribute(QStringLiteral("modifiedfts"))) {
            const QList<QString> modified = textListAttr(d, QStringLiteral("modifiedfts"));
            mgr->saveModifiedFeatureTypesList(modified, QSet<QString>(modified.cbegin(), modified.cend()));
        }
        if (modifies)
            loader_.modifiedDatasets_.append({keyword, finalKeyword});
        if (mode_.clip) {
            loader_.addedKeywords_.insert(finalKeyword);
            loader_.loadedKeywords_.insert(finalKeyword);
            if ((loader_.flags_ & ZQWLoader::RestoreDatasetPositions) && d.hasAttribute(QStringLiteral("index")))
                main->moveDataset(finalKeyword, int(intAttr(d, QStringLiteral("index"), 0, 0, 1000000)));
        }
    }

    // --- objects -----------------------------------------------------------------------------

    void loadObjects(const ZQWElement& e, ZQWElement* spent)
    {
        // Ids first, in the order of the body, so that the document lists objects in that order.
        beginObjects();
        qsizetype count = 0;
        for (const ZQWElement& c : e.children)
            count += zqwloadKind(c.name) != ZqwObjectKind::None ? 1 : 0;
        noted_.reserve(count);
        topMap_.reserve(topMap_.size() + count);
        for (const ZQWElement& c : e.children) {
            if (!noteObject(c))
                continue;
            noted_.back().release = spent ? &spent->children[std::size_t(&c - e.children.data())] : nullptr;
            // The document's indexes take every object with its components: the elements below an
            // object's are about that many (parameters among them).
            notedElements_ += c.elementCount();
        }
        // Objects that give no place (written by hand) stand at the corner of the clip.
        if (placeAtPosition_)
            mode_.delta = anyPlace_ ? position_ - QPointF(minX_, maxY_) : position_;
        const qsizetype linkCount =
            std::count_if(noted_.cbegin(), noted_.cend(), [](const NotedObject& o) { return o.link; });
        reserveObjects(qsizetype(noted_.size()), notedElements_, linkCount);
        loadNotedObjects();
    }

    // The objects of a document as the body lists them: what the first pass over the body learnt.
    struct NotedObject
    {
        const ZQWElement* element; // null once the object is made
        ZQWElement* release; // freed once the object is made; null when the element is only read
        TLObjectID clipId;
        bool link;
    };

    void beginObjects()
    {
        noted_.clear();
        notedElements_ = 0;
        anyPlace_ = false;
        minX_ = maxY_ = 0;
    }

    // The first look at an element of a document: false for the document's own elements (parameters,
    // datasets and the like); an object gets its id and is noted.
    bool noteObject(const ZQWElement& c)
    {
        const ZqwObjectKind kind = zqwloadKind(c.name);
        if (kind == ZqwObjectKind::None) {
            checkDocumentElement(c);
            return false;
        }
        const TLObjectID clipId = refAttr(c, QStringLiteral("id"));
        if (!TLObject::isTopLevelID(clipId))
            fail(c, QStringLiteral("the id of <%1> must name a top-level object").arg(c.name));
        if (topMap_.contains(clipId))
            fail(c, QStringLiteral("the id %1 appears twice").arg(c.attribute(QStringLiteral("id"))));
        topMap_.insert(clipId, allocate(c, clipId, zqwloadIsLink(kind)));
        noted_.push_back(NotedObject{&c, nullptr, clipId, zqwloadIsLink(kind)});
        if (!zqwloadIsLink(kind) && (c.hasAttribute(QStringLiteral("x")) || c.hasAttribute(QStringLiteral("y")))) {
            const double x = doubleAttr(c, QStringLiteral("x"), 0), y = doubleAttr(c, QStringLiteral("y"), 0);
            minX_ = anyPlace_ ? std::min(minX_, x) : x;
            maxY_ = anyPlace_ ? std::max(maxY_, y) : y;
            anyPlace_ = true;
        }
        return true;
    }

    void checkDocumentElement(const ZQWElement& c) const
    {
        static const QSet<QString> known = {QStringLiteral("setting"), QStringLiteral("parameter"),
                                            QStringLiteral("global"), QStringLiteral("dataset"),
                                            QStringLiteral("headerline"), QStringLiteral("dvmetadata"),
                                            QStringLiteral("serverparameters"), QStringLiteral("lookuptable")};
        if (!known.contains(c.name))
            fail(c, QStringLiteral("unknown element <%1>").arg(c.name));
    }

    // Room in the document and the reports for about this many objects (`all` with their components).
    void reserveObjects(qsizetype topLevel, qsizetype all, qsizetype linkCount)
    {
        doc_->reserveObjects(topLevel, all);
        if (!reportIds_)
            return;
        clipNodes_.reserve(clipNodes_.size() + topLevel - linkCount);
        clipLinks_.reserve(clipLinks_.size() + linkCount);
        loader_.loaded_.reserve(loader_.loaded_.size() + topLevel);
    }

    // Whether a node noted last can be made before the rest of the body is read: everything it names
    // must have its id already.
    bool canMakeNow(const ZQWElement& c) const
    {
        const auto known = [this](QStringView ref) {
            TLObjectID clipId = 0;
            return parseRef(ref, clipId) && resolve(clipId) != TLObject::INVALID_ID;
        };
        switch (zqwloadKind(c.name)) {
        case ZqwObjectKind::Annotation: {
            const QString* anchor = c.value(u"anchor");
            return !anchor || known(*anchor);
        }
        case ZqwObjectKind::Loop:
        case ZqwObjectKind::Bookmark: {
            const QString* contents = c.value(u"contents");
            if (!contents)
                return true;
            for (const QStringView ref : QStringView(*contents).split(QLatin1Char(' '), Qt::SkipEmptyParts))
                if (!known(ref))
                    return false;
            return true;
        }
        default: return true;
        }
    }

    // Makes the node noted last.
    void makeLastNoted()
    {
        NotedObject& o = noted_.back();
        loadNode(*o.element, o.clipId);
        o.element = nullptr;
    }

    // Makes the noted objects not made yet: the nodes, then the links, each in the order of the body.
    void loadNotedObjects()
    {
        const auto make = [this](bool links) {
            for (NotedObject& o : noted_) {
                if (o.link != links || !o.element)
                    continue;
                if (links)
                    loadLink(*o.element, o.clipId);
                else
                    loadNode(*o.element, o.clipId);
                o.element = nullptr;
                if (o.release)
                    o.release->releaseContents();
            }
        };
        make(false);
        make(true);
        // Links given back to ports the clip does not hold go back to their places there.
        if (mode_.clip && mode_.keepIds) {
            std::sort(linkPlaces_.begin(), linkPlaces_.end(),
                      [](const LinkPlace& a, const LinkPlace& b) { return a.index < b.index; });
            for (const LinkPlace& place : std::as_const(linkPlaces_))
                if (auto* port = dynamic_cast<TLPort*>(doc_->objectWithID(place.port)))
                    port->setLinkIndex(place.link, place.index);
        }
        // Ports keep the order of their links.
        for (auto it = portOrders_.cbegin(); it != portOrders_.cend(); ++it) {
            auto* port = dynamic_cast<TLPort*>(doc_->objectWithID(it.key()));
            if (!port)
                continue;
            int index = 0;
            for (TLObjectID clipLink : it.value().second) {
                const TLObjectID link = resolve(clipLink);
                if (port->linkIds().contains(link))
                    port->setLinkIndex(link, index++);
            }
        }
    }

    TLObjectID allocate(const ZQWElement& c, TLObjectID clipId, bool link)
    {
        if (mode_.clip && mode_.keepIds) {
            if (!TLObject::isIssuedTopLevelID(clipId) || superDocHas_(clipId))
                fail(c,
                     QStringLiteral("the object %1 cannot get its former id back")
                         .arg(c.attribute(QStringLiteral("id"))));
            return clipId;
        }
        if (!mode_.clip && (loader_.flags_ & ZQWLoader::KeepFileIds)) {
            TLObject::reserveTopLevelID(clipId);
            // A workspace file numbers each document from 1: an id given already in this load, to an object
            // of the file or a new one, goes to the later object as a new id.
            TLObjectID id = clipId;
            while (loader_.fileIds_.contains(id) || superDocHas_(id))
                id = TLObject::newTopLevelID();
            loader_.fileIds_.insert(id);
            return id;
        }
        const ZQWLoader::IdMap* given = link ? mode_.givenLinks : mode_.givenNodes;
        if (given) {
            const TLObjectID id = given->value(clipId, TLObject::INVALID_ID);
            if (id != TLObject::INVALID_ID && TLObject::isIssuedTopLevelID(id) && !superDocHas_(id))
                return id;
        }
        return TLObject::newTopLevelID();
    }

    bool superDocHas_(TLObjectID id) const
    {
        for (TLDoc* d : doc_->parent()->documents())
            if (d->contains(id))
                return true;
        return false;
    }

    void insert(std::unique_ptr<TLObject> object, const ZQWElement& e, TLObjectID clipId, bool link)
    {
        const TLObjectID id = object->id();
        try {
            doc_->insertObject(std::move(object));
        } catch (const TLModelError& error) {
            fail(e, error.message());
        }
        if (!reportIds_)
            return;
        loader_.loaded_.append(id);
        (link ? clipLinks_ : clipNodes_).insert(clipId, id);
    }

    // Registers the components a constructor made by itself under the refs the file gives them.
    void overrideRef(const ZQWElement& e, TLObjectID realId)
    {
        const TLObjectID clipId = refAttr(e, QStringLiteral("id"));
        if (resolve(clipId) != realId)
            overrides_.insert(clipId, realId);
    }

    TLObjectID componentId(const ZQWElement& e, TLObjectID top) const
    {
        const TLObjectID clipId = refAttr(e, QStringLiteral("id"));
        const TLObjectID n = clipId & TLObject::kComponentMask;
        if (n == 0)
            fail(e, QStringLiteral("the id of <%1> must name a component (\"T.n\")").arg(e.name));
        return top | n;
    }

    void applyComponent(TLObject* o, const ZQWElement& e)
    {
        if (e.hasAttribute(QStringLiteral("pid")))
            o->setPersistentID(pidFor(e, o->id(), false));
        applyGeometry(o, e, false);
        applyProperties(o, e);
    }

    void notePortOrder(const TLObject* port, const ZQWElement& e)
    {
        if (!e.hasAttribute(QStringLiteral("links")))
            return;
        QList<TLObjectID> links;
        for (const QString& r : e.attribute(QStringLiteral("links")).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            TLObjectID id = 0;
            if (!parseRef(r, id))
                fail(e, QStringLiteral("the link order of a port holds \"%1\", not a reference").arg(r));
            links.append(id);
        }
        portOrders_.insert(port->id(), {e.line, links});
    }

    void loadFeatPort(TLFeatPort* p, const ZQWElement& e)
    {
        if (e.hasAttribute(QStringLiteral("name")))
            p->setName(e.attribute(QStringLiteral("name")));
        p->setLoopbackPort(boolAttr(e, QStringLiteral("loopback"), p->isLoopbackPort()));
        p->setContainerPort(boolAttr(e, QStringLiteral("container"), false));
        applyComponent(p, e);
        notePortOrder(p, e);
    }

    zqw::AttributeDef readAttributeDef(const ZQWElement& a) const
    {
        zqw::AttributeDef def;
        def.name = required(a, QStringLiteral("name"));
        def.type = a.attribute(QStringLiteral("type"));
        def.formatName = a.attribute(QStringLiteral("fname"));
        def.formatType = a.attribute(QStringLiteral("ftype"));
        return def;
    }

    // Feature types, their attributes and ports, and the ports held directly by a node, created in
    // the order of their ids at the places the body gives them.
    void loadComponents(TLNetworkNode* node, const ZQWElement& e, TLFeatureType* automatic)
    {
        const TLObjectID top = node->id();
        struct Item
        {
            const ZQWElement* element;
            TLObjectID id;
            TLFeatureType* made;
        };
        QVarLengthArray<Item, 8> fts, ports;
        QVarLengthArray<TLObjectID, 32> used;
        auto claim = [&](const ZQWElement& c) {
            const TLObjectID id = componentId(c, top);
            used.append(id);
            return id;
        };
        for (const ZQWElement& c : e.children) {
            if (zqwloadIs(c.name, QLatin1String("featuretype")))
                fts.append({&c, claim(c), nullptr});
            else if (zqwloadIs(c.name, QLatin1String("port")))
                ports.append({&c, claim(c), nullptr});
        }
        // Feature types: the one a constructor made first, then the others by id at their places.
        qsizetype start = 0;
        if (automatic) {
            if (fts.isEmpty())
                fail(e, QStringLiteral("<%1> needs its feature type").arg(e.name));
            fts[0].made = automatic;
            overrideRef(*fts[0].element, automatic->id());
            start = 1;
        }
        QVarLengthArray<qsizetype, 8> order;
        for (qsizetype i = start; i < fts.size(); ++i)
            order.append(i);
        std::sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) { return fts[a].id < fts[b].id; });
        // Made so far, by side: which of these places, and how many the node has in all.
        ZqwLoadPlaceCounter madeIn(fts.size()), madeOut(fts.size());
        int madeCount[2] = {0, 0};
        for (const TLFeatureType* ft : node->featureTypes()) {
            if (ft->inputOutput() == TLObjProps::InputPort)
                ++madeCount[0];
            else if (ft->inputOutput() == TLObjProps::OutputPort)
                ++madeCount[1];
        }
        for (qsizetype j = 0; j < start; ++j)
            if (fts[j].made)
                (fts[j].made->inputOutput() == TLObjProps::InputPort ? madeIn : madeOut).mark(j);
        for (qsizetype i : order) {
            const ZQWElement& f = *fts[i].element;
            const QString side = required(f, QStringLiteral("side"));
            if (side != QLatin1String("in") && side != QLatin1String("out"))
                fail(f, QStringLiteral("the side of a feature type is \"in\" or \"out\""));
            const bool in = side == QLatin1String("in");
            const TLObjProps::PortType type = in ? TLObjProps::InputPort : TLObjProps::OutputPort;
            const int index = (in ? madeIn : madeOut).below(i);
            // After every one made so far: appended, without looking for its place.
            const int place = index == madeCount[in ? 0 : 1] ? -1 : index;
            fts[i].made = node->addFeatureType(required(f, QStringLiteral("name")), type, place, fts[i].id);
            (in ? madeIn : madeOut).mark(i);
            ++madeCount[in ? 0 : 1];
        }
        // Their ports, names and attributes.
        struct AttributeItem
        {
            const ZQWElement* element;
            TLFeatureType* ft;
            TLObjectID id;
            int ordinal; // its place among the attributes of its feature type
            bool made;
        };
        QVarLengthArray<AttributeItem, 32> attributes;
        for (const Item& item : fts) {
            const ZQWElement& f = *item.element;
            TLFeatureType* ft = item.made;
            const QString name = f.attribute(QStringLiteral("name"));
            if (ft->name() != name)
                ft->setName(name);
            applyComponent(ft, f);
            QList<zqw::GeometryDef> geometries;
            bool portSeen = false;
            int ordinal = 0;
            for (const ZQWElement& c : f.children) {
                if (zqwloadIs(c.name, QLatin1String("port"))) {
                    if (portSeen)
                        fail(c, QStringLiteral("a feature type has one port"));
                    portSeen = true;
                    TLFeatPort* p = ft->port();
                    overrideRef(c, p->id());
                    loadFeatPort(p, c);
                } else if (zqwloadIs(c.name, QLatin1String("attribute"))) {
                    attributes.append({&c, ft, claim(c), ordinal++, false});
                } else if (zqwloadIs(c.name, QLatin1String("geometry"))) {
                    geometries.append({required(c, QStringLiteral("name")), c.attribute(QStringLiteral("fname"))});
                } else if (!zqwloadIs(c.name, QLatin1String("prop"))) {
                    fail(c, QStringLiteral("unknown element <%1> in a feature type").arg(c.name));
                }
            }
            if (!geometries.isEmpty())
                ft->setGeometries(geometries);
        }
        // Attributes by id, each at its place among those of its feature type made so far.
        QVarLengthArray<qsizetype, 32> byId;
        for (qsizetype i = 0; i < attributes.size(); ++i)
            byId.append(i);
        std::sort(byId.begin(), byId.end(),
                  [&](qsizetype a, qsizetype b) { return attributes[a].id < attributes[b].id; });
        // The attributes of one feature type stand together in `attributes`, from i - ordinal on.
        ZqwLoadPlaceCounter madeAttributes(attributes.size());
        QHash<const TLFeatureType*, int> attributesMade;
        for (qsizetype i : byId) {
            AttributeItem& item = attributes[i];
            const ZQWElement& a = *item.element;
            const int position = madeAttributes.below(i) - madeAttributes.below(i - item.ordinal);
            auto found = attributesMade.find(item.ft);
            if (found == attributesMade.end())
                found = attributesMade.insert(item.ft, int(item.ft->attributes().size()));
            int& made = *found;
            TLAttribute* attribute = item.ft->addAttribute(readAttributeDef(a), boolAttr(a, QStringLiteral("flag"), false),
                                                           position == made ? -1 : position, item.id);
            madeAttributes.mark(i);
            ++made;
            item.made = true;
            if (a.hasAttribute(QStringLiteral("displayname")))
                attribute->setName(a.attribute(QStringLiteral("displayname")));
            if (a.hasAttribute(QStringLiteral("value")))
                attribute->setValue(a.attribute(QStringLiteral("value")));
            attribute->setExposed(boolAttr(a, QStringLiteral("exposed"), false));
            attribute->setSourceType(TLAttribute::SourceType(intAttr(a, QStringLiteral("source"), 0, 0, 3)));
            applyComponent(attribute, a);
            // Attributes are no longer disabled: one saved so is enabled, and reported once the read is done.
            if (!attribute->isEnabled() && !mode_.clip) {
                attribute->setEnabled(true);
                loader_.disabledAttributes_.append(attribute);
            }
            for (const ZQWElement& c : a.children) {
                if (zqwloadIs(c.name, QLatin1String("port"))) {
                    if (attribute->hasPort())
                        fail(c, QStringLiteral("an attribute has one port"));
                    TLAttPort* port = attribute->showPort(claim(c));
                    if (c.hasAttribute(QStringLiteral("name")))
                        port->setName(c.attribute(QStringLiteral("name")));
                    applyComponent(port, c);
                    notePortOrder(port, c);
                } else if (!zqwloadIs(c.name, QLatin1String("prop"))) {
                    fail(c, QStringLiteral("unknown element <%1> in an attribute").arg(c.name));
                }
            }
        }
        // Ports held by the node itself: the loop-back ports of loops.
        std::sort(ports.begin(), ports.end(), [](const Item& a, const Item& b) { return a.id < b.id; });
        for (const Item& item : ports) {
            const ZQWElement& p = *item.element;
            auto* container = dynamic_cast<TLContainerNode*>(node);
            if (container && p.hasAttribute(QStringLiteral("inner"))) {
                // A collapsed container's stand-in for a port inside it.
                const QString side = required(p, QStringLiteral("side"));
                if (side != QLatin1String("in") && side != QLatin1String("out"))
                    fail(p, QStringLiteral("a port's side is in or out, not \"%1\"").arg(side));
                TLFeatPort* port = container->addContainerPort(
                    resolve(refAttr(p, QStringLiteral("inner"))),
                    side == QLatin1String("in") ? TLObjProps::InputPort : TLObjProps::OutputPort,
                    p.attribute(QStringLiteral("name")), item.id);
                loadFeatPort(port, p);
                port->setContainerPort(true);
                continue;
            }
            auto* loop = dynamic_cast<TLLoopNode*>(node);
            if (!loop || p.attribute(QStringLiteral("side"), QStringLiteral("in")) != QLatin1String("in"))
                fail(p, QStringLiteral("only loops hold ports of their own, on their input side"));
            TLFeatPort* port = loop->addLoopbackPort(p.attribute(QStringLiteral("name")), item.id);
            loadFeatPort(port, p);
        }
        // A component number given twice.
        std::sort(used.begin(), used.end());
        for (qsizetype i = 1; i < used.size(); ++i)
            if (used[i] == used[i - 1])
                fail(e,
                     QStringLiteral("the component %1.%2 appears twice")
                         .arg(qulonglong(topMap_.key(top) >> TLObject::kComponentBits))
                         .arg(qulonglong(used[i] & TLObject::kComponentMask)));
    }

    QList<TLObjectID> refList(const ZQWElement& e, const QString& name, int maximum) const
    {
        QList<TLObjectID> ids;
        const QStringList parts = e.attribute(name).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (parts.size() > maximum)
            fail(e, QStringLiteral("the attribute %1 lists more than %2 objects").arg(name).arg(maximum));
        for (const QString& r : parts) {
            TLObjectID clipId = 0;
            if (!parseRef(r, clipId))
                fail(e, QStringLiteral("the attribute %1 holds \"%2\", not a reference").arg(name, r));
            const TLObjectID id = resolve(clipId);
            if (id != TLObject::INVALID_ID)
                ids.append(id);
        }
        return ids;
    }

    // Asks the super document's delegate, once per transformer version of the file, to fetch one the
    // catalogue lacks; whether it did.
    bool fetchRemote(const QString& type, int version)
    {
        const QString key = type + QLatin1Char('\n') + QString::number(version);
        if (askedRemote_.contains(key))
            return false;
        askedRemote_.insert(key);
        TLSuperDoc* superDoc = doc_->parent();
        TLSuperDocDelegate* delegate = superDoc ? superDoc->delegate() : nullptr;
        return delegate && delegate->loadRemoteTransformer(type, version) != nullptr;
    }

    // A transformer version the catalogue lacks while it holds several others: the delegate asks the
    // user which of them to use, once per transformer version of the file. The version chosen, or -1
    // when the question was declined or not asked (the file's version is then kept). A clip is never
    // questioned: it comes from this program's own catalogue.
    int chooseVersion(const QString& type, int version)
    {
        if (mode_.clip)
            return -1;
        const QString key = type + QLatin1Char('\n') + QString::number(version);
        if (auto known = chosenVersions_.constFind(key); known != chosenVersions_.cend())
            return *known;
        int chosen = -1;
        TLSuperDoc* superDoc = doc_->parent();
        TLSuperDocDelegate* delegate = superDoc ? superDoc->delegate() : nullptr;
        const QList<int> versions = TransformerMgr::instance().getTransformerVersions(type);
        if (delegate && versions.size() > 1) {
            int answer = version;
            if (delegate->promptUserForVersion(type, versions, false, answer) && versions.contains(answer))
                chosen = answer;
        }
        chosenVersions_.insert(key, chosen);
        if (chosen < 0)
            return chosen;
        ++loader_.chosenVersions_;
        if (QZYVLogManager* log = QZYVLogManager::instance())
            log->logInformation(QStringLiteral("%1: the transformer %2 version %3 is not in the transformer catalogue; "
                                        "version %4 is used")
                             .arg(file_.isEmpty() ? QStringLiteral("workspace") : file_, type)
                             .arg(version)
                             .arg(chosen),
                         QStringLiteral("Workspace"));
        return chosen;
    }

    // One log line for each transformer version of the file that the catalogue lacks.
    void reportUnavailable(const QString& type, int version)
    {
        const QString key = type + QLatin1Char('\n') + QString::number(version);
        if (reportedUnavailable_.contains(key))
            return;
        reportedUnavailable_.insert(key);
        if (QZYVLogManager* log = QZYVLogManager::instance())
            log->logWarning(QStringLiteral("%1: the transformer %2 version %3 is not in the transformer catalogue; "
                                           "it is kept as it is and cannot run")
                                .arg(file_.isEmpty() ? QStringLiteral("workspace") : file_, type)
                                .arg(version),
                            QStringLiteral("Workspace"));
    }

    QString uniqueTransformerName(const QString& name) const
    {
        return mode_.uniqueNames ? doc_->transformerNodeMgr()->uniqueName(name) : name;
    }

    void loadNode(const ZQWElement& e, TLObjectID clipId)
    {
        const TLObjectID id = topMap_.value(clipId);
        const ZqwObjectKind kind = zqwloadKind(e.name);
        // A node it replaces leaves its name first, so that the pasted one can take it.
        const TLObjProps::PersistentID pid = pidFor(e, id, true);
        replaceExisting(pid, id);
        std::unique_ptr<TLObject> object;
        try {
            // The node gets `pid` below: it makes no random one of its own first.
            const TLObject::PersistentIDsGiven pidGiven;
            switch (kind) {
            case ZqwObjectKind::Transformer: {
                const QString type = required(e, QStringLiteral("type"));
                if (type.isEmpty())
                    fail(e, QStringLiteral("a transformer needs a type"));
                const auto tkind = TLTransformerNode::TransformerType(intAttr(e, QStringLiteral("kind"), 2, 0, 2));
                const int version = int(intAttr(e, QStringLiteral("version"), 1, 0, 1000000));
                bool available = true;
                auto cfg = TLTransformerNode::makeTransformerCfg(type, version, tkind, &available);
                // One the catalogue lacks may come from the online component catalogue.
                if (!available && TransformerMgr::instance().transformersLoaded() && fetchRemote(type, version))
                    cfg = TLTransformerNode::makeTransformerCfg(type, version, tkind, &available);
                // Else the user may choose one of the versions the catalogue holds.
                if (!available && TransformerMgr::instance().transformersLoaded())
                    if (const int chosen = chooseVersion(type, version); chosen >= 0)
                        cfg = TLTransformerNode::makeTransformerCfg(type, chosen, tkind, &available);
                // The file's parameters are the values, exactly as listed.
                cfg->clearParameterValues();
                if (!available && TransformerMgr::instance().transformersLoaded())
                    reportUnavailable(type, version);
                auto t = std::make_unique<TLTransformerNode>(
                    type, uniqueTransformerName(e.attribute(QStringLiteral("name"), type)), id, std::move(cfg));
                t->setTransformerKind(tkind);
                t->setDeprecated(boolAttr(e, QStringLiteral("deprecated"), false));
                t->setLastEditBuild(int(intAttr(e, QStringLiteral("lastedit"), 0, 0, 100000000)));
                t->setParmsEdited(boolAttr(e, QStringLiteral("edited"), false));
                t->setInputPortHidden(boolAttr(e, QStringLiteral("hiddeninput"), false));
                loadParameters(t.get(), e, QStringLiteral("parameter"));
                loadComponents(t.get(), e, nullptr);
                object = std::move(t);
                break;
            }
            case ZqwObjectKind::Record: {
                QString keyword = required(e, QStringLiteral("keyword"));
                keyword = keywords_.value(keyword, keyword);
                auto* main = dynamic_cast<TLMainDoc*>(doc_);
                if (!main)
                    fail(e, QStringLiteral("feature types of datasets belong to the main document"));
                if (!main->datasetMgr(keyword))
                    fail(e,
                         QStringLiteral("the feature type belongs to the dataset %1, which the workspace does not have")
                             .arg(keyword));
                QString name = required(e, QStringLiteral("name"));
                if (mode_.uniqueNames)
                    name = main->recordNodeMgr()->uniqueName(keyword, name);
                auto r = std::make_unique<TLRecordNode>(keyword, name, boolAttr(e, QStringLiteral("source"), true), id);
                r->setFormat(e.attribute(QStringLiteral("format")));
                loadRecordSettings(r.get(), e);
                loadParameters(r.get(), e, QStringLiteral("parameter"));
                loadComponents(r.get(), e, r->recordFeatureType());
                object = std::move(r);
                break;
            }
            case ZqwObjectKind::IONode: {
                auto n = std::make_unique<TLSubDocIONode>(
                    required(e, QStringLiteral("name")),
                    TLSubDocIONode::IOType(intAttr(e, QStringLiteral("io"), 0, 0, 2)), id);
                n->setAttributePropagationMode(int(intAttr(e, QStringLiteral("propagation"), 0, 0, 1000)));
                n->setPublished(boolAttr(e, QStringLiteral("published"), false));
                TLFeatureType* automatic = n->featureTypes().value(0);
                loadComponents(n.get(), e, automatic);
                object = std::move(n);
                break;
            }
            case ZqwObjectKind::Loop: {
                QString name = e.attribute(QStringLiteral("name"));
                if (mode_.uniqueNames)
                    name = doc_->uniqueContainerName(name);
                auto l = std::make_unique<TLLoopNode>(name, id);
                l->setCollapsed(boolAttr(e, QStringLiteral("collapsed"), false));
                l->setOtherStateSize(otherStateSize(e));
                l->addToContents(refList(e, QStringLiteral("contents"), 1000000));
                loadParameters(l.get(), e, QStringLiteral("parameter"));
                loadComponents(l.get(), e, nullptr);
                object = std::move(l);
                break;
            }
            case ZqwObjectKind::Bookmark: {
                QString name = e.attribute(QStringLiteral("name"));
                if (mode_.uniqueNames)
                    name = doc_->uniqueContainerName(name);
                auto b = std::make_unique<TLBookmarkNode>(name, id);
                b->setSticky(boolAttr(e, QStringLiteral("sticky"), false));
                b->setCollapsed(boolAttr(e, QStringLiteral("collapsed"), false));
                b->setOtherStateSize(otherStateSize(e));
                b->addToContents(refList(e, QStringLiteral("contents"), 1000000));
                loadComponents(b.get(), e, nullptr);
                object = std::move(b);
                break;
            }
            case ZqwObjectKind::Annotation: {
                TLObjectID anchor = TLObject::INVALID_ID;
                if (e.hasAttribute(QStringLiteral("anchor")))
                    anchor = resolve(refAttr(e, QStringLiteral("anchor")));
                auto a = std::make_unique<TLAnnotationNode>(e.attribute(QStringLiteral("text")), anchor,
                                                            boolAttr(e, QStringLiteral("summary"), false), id);
                a->setFollowAnchor(boolAttr(e, QStringLiteral("follow"), true));
                a->setWordWrap(doubleAttr(e, QStringLiteral("wrap"), -1));
                object = std::move(a);
                break;
            }
            case ZqwObjectKind::Comment:
                object = std::make_unique<TLCommentNode>(e.attribute(QStringLiteral("text")), id);
                break;
            default: fail(e, QStringLiteral("unknown element <%1>").arg(e.name));
            }
        } catch (const TLModelError& error) {
            fail(e, error.message());
        }
        object->setPersistentID(pid);
        applyGeometry(object.get(), e, true);
        applyProperties(object.get(), e);
        insert(std::move(object), e, clipId, false);
    }

    // A blank-separated list of parsable-text items (see the saver's textList).
    QList<QString> textListAttr(const ZQWElement& e, const QString& name) const
    {
        QList<QString> items;
        const QString value = e.attribute(name);
        const QStringList parts = value.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (parts.size() > 100000)
            fail(e, QStringLiteral("the attribute %1 of <%2> holds too many items").arg(name, e.name));
        for (const QString& part : parts)
            items.append(part == QLatin1String("<empty>") ? QString() : vxk::decodeParsableText(part));
        return items;
    }

    void loadRecordSettings(TLRecordNode* r, const ZQWElement& e)
    {
        r->setNameQualifier(e.attribute(QStringLiteral("qualifier")));
        r->setMergeFeatureType(boolAttr(e, QStringLiteral("merge"), false));
        r->setMergeFilter(e.attribute(QStringLiteral("mergefilter")));
        r->setMergeFilterType(int(intAttr(e, QStringLiteral("mergefiltertype"), 0, 0, 16)));
        r->setMergeFilterCaseSensitive(boolAttr(e, QStringLiteral("mergecase"), true));
        r->setReaderHonorsDeflineAttributes(boolAttr(e, QStringLiteral("defline"), false));
        r->setReadSelectedAttributes(boolAttr(e, QStringLiteral("selectedattrs"), false));
        if (e.hasAttribute(QStringLiteral("usegeomdef")))
            r->setUsesGeometryDefinition(boolAttr(e, QStringLiteral("usegeomdef"), false));
        r->setDynamicSchemaEnabled(boolAttr(e, QStringLiteral("dynamic"), false));
        r->setSchemaSources(textListAttr(e, QStringLiteral("schemasources")));
        r->setAttributeDefinition(int(intAttr(e, QStringLiteral("attrdef"), 0, 0, 16)));
        DynamicSchemaInfo ds;
        ds.setFeatureType(DynamicSchemaProperty(intAttr(e, QStringLiteral("dsft"), 0, 0, 16)));
        ds.setFeatureTypeName(e.attribute(QStringLiteral("dsftname")));
        ds.setSchemaDefinition(DynamicSchemaProperty(intAttr(e, QStringLiteral("dsschema"), 0, 0, 16)));
        ds.setSchemaDefinitionName(e.attribute(QStringLiteral("dsschemaname")));
        ds.setGeometry(DynamicSchemaProperty(intAttr(e, QStringLiteral("dsgeom"), 0, 0, 16)));
        ds.setGeometryName(e.attribute(QStringLiteral("dsgeomname")));
        ds.setAttributesToRemove(textListAttr(e, QStringLiteral("dsremove")));
        ds.setSequenceNumber((unsigned long long)intAttr(e, QStringLiteral("dsseq"), 0, 0, (qint64(1) << 53)));
        r->setDynamicSchemaInfo(ds);
        r->setDynamicSchemaAuto(boolAttr(e, QStringLiteral("dsauto"), true));
        r->setParamsEdited(boolAttr(e, QStringLiteral("parmsedited"), false));
        r->setNonGUIDeflineParm(e.attribute(QStringLiteral("nonguidefline")));
        const QList<QString> pairs = textListAttr(e, QStringLiteral("deprecatedparms"));
        if (pairs.size() % 2 != 0)
            fail(e, QStringLiteral("the attribute deprecatedparms of <%1> lacks the value of its last name").arg(e.name));
        QHash<QString, QString> deprecated;
        for (qsizetype i = 0; i + 1 < pairs.size(); i += 2)
            deprecated.insert(pairs.at(i), pairs.at(i + 1));
        r->setDeprecatedDeflineParms(deprecated);
        if (boolAttr(e, QStringLiteral("constantft"), false))
            r->setConstantFeatureTypeIndicator();
        else
            r->removeConstantFeatureTypeIndicator();
        r->setAutoFanout(boolAttr(e, QStringLiteral("autofanout"), false));
    }

    // A pasted node that keeps the persistent id of a node the document has replaces that node.
    void replaceExisting(const TLObjProps::PersistentID& pid, TLObjectID pasted)
    {
        if (!replacing_)
            return;
        TLObject* existing = doc_->objectWithPersistentID(pid);
        if (!existing || existing->parentObject() || !dynamic_cast<TLNode*>(existing))
            return;
        // An annotation has no links to move: the old one simply goes.
        if (dynamic_cast<TLCommentNode*>(existing)) {
            if (!loader_.toDelete_.contains(existing->id()))
                loader_.toDelete_.append(existing->id());
            return;
        }
        loader_.replaced_.insert(existing->id(), pasted);
        // The rename below may rename its feature types too: links are matched by the names before.
        if (auto* network = dynamic_cast<TLNetworkNode*>(existing))
            for (const TLFeatureType* ft : network->featureTypes())
                namesBeforeRename_.insert(ft->id(), ft->name());
        if (loader_.rename_)
            loader_.rename_(doc_, existing->id());
    }

    // The node `pasted` is, or replaces, `existing`.
    bool sameOrReplacing(const TLNode* existing, const TLNode* pasted) const
    {
        return existing && pasted
               && (existing == pasted || loader_.replaced_.value(existing->id(), TLObject::INVALID_ID) == pasted->id());
    }

    // Two feature ports are the same end of a link once replaced nodes give way to their replacements.
    bool sameLinkEnd(const TLFeatPort* existing, const TLFeatPort* pasted) const
    {
        if (!existing || !pasted || !existing->featureType() || !pasted->featureType())
            return false;
        const QString name = namesBeforeRename_.value(existing->featureType()->id(), existing->featureType()->name());
        return name == pasted->featureType()->name()
               && sameOrReplacing(existing->featureType()->node(), pasted->featureType()->node());
    }

    // In a merge's clip, a link keeping the persistent id of a link the document has: when both join
    // the same ports, the pasted one is not added and the existing one takes its enabled state
    // (true: nothing to load); otherwise the existing link goes.
    bool replaceExistingLink(const ZQWElement& e, bool feature, TLObjectID from, TLObjectID to)
    {
        const QString text = e.attribute(QStringLiteral("pid"));
        if (text.isEmpty())
            return false;
        const TLObjProps::PersistentID pid = TLObjProps::PersistentID::fromString(text);
        auto* existing = dynamic_cast<TLLink*>(pid.isNull() ? nullptr : doc_->objectWithPersistentID(pid));
        if (!existing || existing->parentObject())
            return false;
        if (feature) {
            auto* link = dynamic_cast<TLFeatLink*>(existing);
            if (link && sameLinkEnd(link->fromPort(), dynamic_cast<TLFeatPort*>(doc_->objectWithID(from)))
                && sameLinkEnd(link->toPort(), dynamic_cast<TLFeatPort*>(doc_->objectWithID(to)))) {
                const bool enabled = boolAttr(e, QStringLiteral("enabled"), true);
                if (enabled != link->isEnabled())
                    loader_.modifiedLinks_.append({link->id(), link->isEnabled(), enabled});
                return true;
            }
        }
        if (!loader_.toDelete_.contains(existing->id()))
            loader_.toDelete_.append(existing->id());
        return false;
    }

    void loadLink(const ZQWElement& e, TLObjectID clipId)
    {
        const TLObjectID id = topMap_.value(clipId);
        const bool feature = zqwloadKind(e.name) == ZqwObjectKind::Link;
        const TLObjectID from = resolve(refAttr(e, QStringLiteral("from")));
        const TLObjectID to = resolve(refAttr(e, QStringLiteral("to")));
        if (from == TLObject::INVALID_ID || to == TLObject::INVALID_ID || !doc_->contains(from)
            || !doc_->contains(to)) {
            if (mode_.clip)
                return; // a link to an object the clip does not carry stays behind
            fail(e, QStringLiteral("the link joins ports the workspace does not have"));
        }
        if (replacing_ && replaceExistingLink(e, feature, from, to))
            return;
        // The link gets its persistent id below: it makes no random one of its own first.
        const TLObject::PersistentIDsGiven pidGiven;
        std::unique_ptr<TLLink> link;
        if (feature) {
            auto* fp = dynamic_cast<TLFeatPort*>(doc_->objectWithID(from));
            auto* tp = dynamic_cast<TLFeatPort*>(doc_->objectWithID(to));
            if (!fp || !tp || !(fp->isOutput() || fp->isLoopbackPort()) || !tp->isInput())
                fail(e, QStringLiteral("a feature link joins an output feature port to an input feature port"));
            auto l = std::make_unique<TLFeatLink>(from, to, id);
            if (e.hasAttribute(QStringLiteral("style")))
                l->setLinkStyleName(e.attribute(QStringLiteral("style")));
            if (e.hasAttribute(QStringLiteral("colour"))) {
                const QColor c = QColor::fromString(e.attribute(QStringLiteral("colour")));
                if (!c.isValid())
                    fail(e, QStringLiteral("the colour of a link is not a colour"));
                l->setColour(c);
            }
            l->setPenWidth(int(intAttr(e, QStringLiteral("penwidth"), 0, 0, 1000)));
            l->setPenStyle(int(intAttr(e, QStringLiteral("penstyle"), 0, 0, 100)));
            l->setHidden(boolAttr(e, QStringLiteral("hidden"), false));
            bool seen = false;
            for (const ZQWElement& c : e.children) {
                if (zqwloadIs(c.name, QLatin1String("breakpoint"))) {
                    if (seen)
                        fail(c, QStringLiteral("a link has one breakpoint"));
                    seen = true;
                    Breakpoint* bp = l->addBreakpoint(componentId(c, id));
                    if (c.hasAttribute(QStringLiteral("name")))
                        bp->setName(c.attribute(QStringLiteral("name")));
                    loadParameters(bp, c, QStringLiteral("parameter"));
                    applyComponent(bp, c);
                } else if (!zqwloadIs(c.name, QLatin1String("prop"))) {
                    fail(c, QStringLiteral("unknown element <%1> in a link").arg(c.name));
                }
            }
            link = std::move(l);
        } else {
            auto* fp = dynamic_cast<TLAttPort*>(doc_->objectWithID(from));
            auto* tp = dynamic_cast<TLAttPort*>(doc_->objectWithID(to));
            if (!fp || !tp || !fp->isOutput() || !tp->isInput())
                fail(e, QStringLiteral("an attribute link joins an output attribute port to an input attribute port"));
            link = std::make_unique<TLAttributeLink>(from, to, id);
        }
        if (e.hasAttribute(QStringLiteral("name")))
            link->setName(e.attribute(QStringLiteral("name")));
        if (e.hasAttribute(QStringLiteral("points"))) {
            QList<QPointF> points;
            if (!ZQWText::toPoints(e.attribute(QStringLiteral("points")), points))
                fail(e, QStringLiteral("the points of a link cannot be read"));
            for (QPointF& p : points)
                p += mode_.delta;
            link->setPoints(points);
        }
        link->setPersistentID(pidFor(e, id, true));
        applyGeometry(link.get(), e, false);
        applyProperties(link.get(), e);
        insert(std::move(link), e, clipId, true);
        if (e.hasAttribute(QStringLiteral("fromindex")))
            linkPlaces_.append({from, id, int(intAttr(e, QStringLiteral("fromindex"), 0, 0, 1000000))});
        if (e.hasAttribute(QStringLiteral("toindex")))
            linkPlaces_.append({to, id, int(intAttr(e, QStringLiteral("toindex"), 0, 0, 1000000))});
    }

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

// --- ZQWLoader ----------------------------------------------------------------------------------

ZQWLoader::ZQWLoader(TLSuperDoc* superDoc, int flags) : superDoc_(superDoc), flags_(flags) { }

ZQWLoader::~ZQWLoader() = default;

void ZQWLoader::existingNodeMapping(TLDoc* doc, const IdMap& map)
{
    givenNodes_.insert(doc, map);
}

void ZQWLoader::existingLinkMapping(TLDoc* doc, const IdMap& map)
{
    givenLinks_.insert(doc, map);
}

ZQWLoader::IdMap ZQWLoader::getNodeMapping(TLDoc* doc) const
{
    return nodes_.value(doc);
}

ZQWLoader::IdMap ZQWLoader::getLinkMapping(TLDoc* doc) const
{
    return links_.value(doc);
}

const QSet<QString>& ZQWLoader::elementNames()
{
    static const QSet<QString> names = {
        QStringLiteral("workspace"),  QStringLiteral("document"),      QStringLiteral("headerline"),
        QStringLiteral("dataset"),    QStringLiteral("setting"),       QStringLiteral("global"),
        QStringLiteral("parameter"),  QStringLiteral("prop"),          QStringLiteral("transformer"),
        QStringLiteral("record"),     QStringLiteral("ionode"),        QStringLiteral("loop"),
        QStringLiteral("bookmark"),   QStringLiteral("annotation"),    QStringLiteral("comment"),
        QStringLiteral("link"),       QStringLiteral("attributelink"), QStringLiteral("port"),
        QStringLiteral("featuretype"), QStringLiteral("attribute"),    QStringLiteral("geometry"),
        QStringLiteral("breakpoint"), QStringLiteral("dvmetadata"),    QStringLiteral("serverparameters"),
        QStringLiteral("property"),   QStringLiteral("resource"),      QStringLiteral("connection"),
        QStringLiteral("formatrule"), QStringLiteral("lookuptable"),   QStringLiteral("lookupentry"),
    };
    return names;
}

const QList<QPair<TLParameterDef, QString>>& ZQWLoader::parameterDefinitions() const
{
    static const QList<QPair<TLParameterDef, QString>> none;
    return definitions_ ? *definitions_ : none;
}

bool ZQWLoader::isTransportTag(const QString& name)
{
    return name == QLatin1String("RUN_OBJECTS") || name == QLatin1String("RUN_WORKSPACE")
        || name.startsWith(QLatin1String("RECOVERY_"));
}

void ZQWLoader::resetReports()
{
    chosenVersions_ = 0;
    fileIds_.clear();
    loaded_.clear();
    keywordRenames_.clear();
    addedKeywords_.clear();
    loadedKeywords_.clear();
    macroRenames_.clear();
    replaced_.clear();
    toDelete_.clear();
    keptParameters_.clear();
    parametersToDelete_.clear();
    definitions_.reset();
    managerValues_.clear();
    documentValues_.clear();
    mergedDatasets_.clear();
    modifiedDatasets_.clear();
    modifiedLinks_.clear();
    addedParameters_.clear();
    addedDefinitions_.clear();
    disabledAttributes_.clear();
}

// The checks of a workspace body's own element and of its documents, made in the order of the body.
class ZqwWorkspaceOutline
{
public:
    explicit ZqwWorkspaceOutline(const ZQWLoaderSession& session) : session_(session) { }

    void checkRoot(const ZQWElement& root)
    {
        if (!zqwloadIs(root.name, QLatin1String("workspace")))
            session_.fail(root, QStringLiteral("the body must be a <workspace> element, not <%1>").arg(root.name));
        const qint64 version = session_.intAttr(root, QStringLiteral("version"), 1, 1, 1000000);
        if (version > kZqwLoadFormatVersion)
            session_.fail(root,
                          QStringLiteral("the workspace was written in a newer form (%1) than this program reads (%2)")
                              .arg(version)
                              .arg(kZqwLoadFormatVersion));
        type = int(session_.intAttr(root, QStringLiteral("type"), 0, 0, 5));
        if (type != TLSuperDoc::Workspace && type != TLSuperDoc::CustomFormat
            && type != TLSuperDoc::TransformerDefinition && type != TLSuperDoc::DataVirtualization)
            session_.fail(root, QStringLiteral("unknown document type %1").arg(type));
        clip = session_.boolAttr(root, QStringLiteral("clip"), false);
    }

    // One child of the body's element; true for the main document.
    bool checkDocument(const ZQWElement& d)
    {
        if (!zqwloadIs(d.name, QLatin1String("document")))
            session_.fail(d, QStringLiteral("unknown element <%1> in the workspace").arg(d.name));
        const QString role = session_.required(d, QStringLiteral("role"));
        const QString title = d.attribute(QStringLiteral("title"));
        const bool isMain = role == QLatin1String("main");
        if (isMain) {
            if (mainSeen_)
                session_.fail(d, QStringLiteral("a workspace has one main document"));
            mainSeen_ = true;
        } else if (role != QLatin1String("sub")) {
            session_.fail(d, QStringLiteral("unknown document role \"%1\"").arg(role));
        } else if (title.isEmpty()) {
            session_.fail(d, QStringLiteral("a custom transformer definition needs a title"));
        }
        if (titles_.contains(title))
            session_.fail(d, QStringLiteral("two documents are titled \"%1\"").arg(title));
        titles_.insert(title);
        return isMain;
    }

    int type = 0;
    bool clip = false;

private:
    const ZQWLoaderSession& session_;
    bool mainSeen_ = false;
    QSet<QString> titles_;
};

namespace {

// About how many elements a body of this many bytes holds (a saved workspace has about one per 50 bytes).
qsizetype zqwloadEstimatedElements(const QByteArray& data, qsizetype offset)
{
    return std::max<qsizetype>(data.size() - offset, 0) / 48;
}

} // namespace

// Takes a workspace body in while the XML reader reads it. The main document's nodes are made as soon
// as each one's elements are read, while they are still in the cache, and those elements are not kept;
// its links wait for the end of the document, as does every node from the first one that names an
// object not read yet. The custom transformers' documents are read whole and loaded after the main
// one. A failure is the one a load of the whole tree would meet first: the text's, then those of the
// body's element and documents, then the main document's own elements and ids, then its objects'.
class ZqwWorkspaceStream final : public ZQWXmlReader::Listener
{
public:
    // Thrown when the body cannot be taken in while read: the main document has an element of its own
    // after its first object. The body is then read whole first.
    struct ReadWhole
    {
    };

    ZqwWorkspaceStream(ZQWLoader& loader, ZQWLoaderSession& session, const ZQWHeader& header,
                       qsizetype estimatedElements)
        : loader_(loader), session_(session), header_(header), outline_(session), estimated_(estimatedElements)
    { }

    bool streamChildren(const ZQWElement& e, int depth) override
    {
        if (depth == 1) {
            root_.name = e.name;
            root_.attributes = e.attributes;
            root_.line = e.line;
            root_.column = e.column;
            attempt(Structure, [&] { outline_.checkRoot(e); });
            return false;
        }
        if (depth != 2)
            return false;
        const int index = documents_++;
        bool isMain = false;
        attempt(Structure, [&] { isMain = outline_.checkDocument(e); });
        if (!isMain)
            return false;
        mainIndex_ = index;
        mode_.clip = outline_.clip;
        if (failed_ < Start) {
            attempt(Start, [&] { loader_.startWorkspace(session_, root_, outline_.type, outline_.clip, header_); });
            main_ = loader_.superDoc_->mainDocument();
            if (e.hasAttribute(QStringLiteral("title")))
                main_->setTitle(e.attribute(QStringLiteral("title")));
        }
        document_.name = e.name;
        document_.attributes = e.attributes;
        document_.line = e.line;
        document_.column = e.column;
        return true;
    }

    bool childRead(const ZQWElement&, ZQWElement& child) override
    {
        if (failed_ >= Start)
            return true; // only the text is checked from here on
        const ZqwObjectKind kind = zqwloadKind(child.name);
        if (kind == ZqwObjectKind::None) {
            if (objectsBegun_)
                throw ReadWhole{};
            document_.children.push_back(std::move(child));
            return true;
        }
        if (!objectsBegun_) {
            objectsBegun_ = true;
            attempt(Document, [&] { beginObjects(); });
        }
        if (failed_ >= Document)
            return true;
        bool noted = false;
        attempt(Document, [&] { noted = session_.noteObject(child); });
        if (!noted || failed_ >= Load)
            return true;
        ZQWLoaderSession::NotedObject& o = session_.noted_.back();
        if (!o.link && !deferring_ && session_.canMakeNow(child)) {
            attempt(Load, [&] { session_.makeLastNoted(); });
            o.element = nullptr;
            return true;
        }
        deferring_ = deferring_ || !o.link;
        kept_.push_back(std::move(child));
        o.element = &kept_.back();
        o.release = &kept_.back();
        return true;
    }

    // The rest, once the whole body was read.
    void finish(ZQWElement& root)
    {
        if (mainIndex_ < 0)
            attempt(Structure, [&] { session_.fail(root, QStringLiteral("the workspace has no main document")); });
        if (failed_ != None)
            throw *error_;
        if (!objectsBegun_)
            beginObjects();
        session_.loadNotedObjects();
        session_.endDocument(main_, document_, mode_);
        loader_.loadSubDocuments(root, mainIndex_, mode_.clip, session_.file_);
    }

private:
    // How far a failure goes: one of a later kind takes the place of the one found so far.
    enum Failure { None, Load, Document, Start, Structure };

    template <typename Step>
    void attempt(Failure kind, Step&& step)
    {
        if (failed_ >= kind)
            return;
        try {
            step();
        } catch (const WorkspaceLoaderException& error) {
            failed_ = kind;
            error_ = error;
        }
    }

    // The main document's own elements, then room for its objects.
    void beginObjects()
    {
        session_.beginDocument(main_, document_, mode_, &header_);
        for (const ZQWElement& c : document_.children)
            session_.checkDocumentElement(c);
        session_.beginObjects();
        const qsizetype topLevel = estimated_ / 4;
        session_.noted_.reserve(std::size_t(topLevel));
        session_.topMap_.reserve(topLevel);
        session_.reserveObjects(topLevel, estimated_, topLevel / 2);
    }

    ZQWLoader& loader_;
    ZQWLoaderSession& session_;
    const ZQWHeader& header_;
    ZqwWorkspaceOutline outline_;
    qsizetype estimated_;
    ZQWLoaderSession::Mode mode_;
    TLMainDoc* main_ = nullptr;
    ZQWElement root_; // the body's element without its children
    ZQWElement document_; // the main document's element with its own elements, without its objects
    std::deque<ZQWElement> kept_; // objects made at the end of the document
    int documents_ = 0;
    int mainIndex_ = -1;
    bool objectsBegun_ = false;
    bool deferring_ = false;
    Failure failed_ = None;
    std::optional<WorkspaceLoaderException> error_;
};

void ZQWLoader::readWorkspace(const QByteArray& data, const ZQWHeader& header, const QString& file)
{
    resetReports();
    ZQWLoaderSession session(*this, file);
    session.reportIds_ = false; // a workspace load reports no clip ids
    ZQWXmlReader reader(file);
    ZQWXmlReader::Limits limits;
    limits.elementNames = &elementNames();
    reader.setLimits(limits);
    {
        ZqwWorkspaceStream stream(*this, session, header, zqwloadEstimatedElements(data, header.bodyOffset));
        try {
            ZQWElement root = reader.read(data, header.bodyOffset, header.bodyLine, &stream);
            stream.finish(root);
            return;
        } catch (const ZqwWorkspaceStream::ReadWhole&) {
        }
    }
    // Read whole, then loaded: what was made so far goes. The user is not asked the same again.
    superDoc_->clear();
    const int chosen = chosenVersions_;
    resetReports();
    chosenVersions_ = chosen;
    ZQWLoaderSession again(*this, file);
    again.reportIds_ = false; // a workspace load reports no clip ids
    again.reportedUnavailable_ = session.reportedUnavailable_;
    again.askedRemote_ = session.askedRemote_;
    again.chosenVersions_ = session.chosenVersions_;
    ZQWElement root = reader.read(data, header.bodyOffset, header.bodyLine);
    loadWorkspaceTree(again, root, header, file);
}

void ZQWLoader::loadWorkspace(ZQWElement&& body, const ZQWHeader& header, const QString& file)
{
    resetReports();
    ZQWLoaderSession session(*this, file);
    session.reportIds_ = false; // a workspace load reports no clip ids
    loadWorkspaceTree(session, body, header, file);
}

void ZQWLoader::loadWorkspaceTree(ZQWLoaderSession& session, ZQWElement& root, const ZQWHeader& header,
                                  const QString& file)
{
    ZqwWorkspaceOutline outline(session);
    outline.checkRoot(root);
    int mainIndex = -1;
    for (std::size_t i = 0; i < root.children.size(); ++i)
        if (outline.checkDocument(root.children[i]))
            mainIndex = int(i);
    if (mainIndex < 0)
        session.fail(root, QStringLiteral("the workspace has no main document"));
    startWorkspace(session, root, outline.type, outline.clip, header);
    ZQWLoaderSession::Mode mode;
    mode.clip = outline.clip;
    TLMainDoc* main = superDoc_->mainDocument();
    ZQWElement& mainElement = root.children[std::size_t(mainIndex)];
    if (mainElement.hasAttribute(QStringLiteral("title")))
        main->setTitle(mainElement.attribute(QStringLiteral("title")));
    session.loadDocument(main, mainElement, mode, &header, &mainElement);
    loadSubDocuments(root, mainIndex, outline.clip, file);
}

void ZQWLoader::startWorkspace(const ZQWLoaderSession& session, const ZQWElement& root, int type, bool clip,
                               const ZQWHeader& header)
{
    superDoc_->setDocumentType(type);
    if (type == TLSuperDoc::CustomFormat) {
        superDoc_->setZDSFormatName(header.value(TLSuperDoc::kTagFormatName));
        if (header.contains(TLSuperDoc::kTagFormatLongName))
            superDoc_->setTitle(header.value(TLSuperDoc::kTagFormatLongName));
    }
    if (!clip)
        superDoc_->setBookmarkDocumentOrder(session.boolAttr(root, QStringLiteral("bookmarkorder"), false));
}

void ZQWLoader::loadSubDocuments(ZQWElement& root, int mainIndex, bool clip, const QString& file)
{
    ZQWLoaderSession::Mode mode;
    mode.clip = clip;
    std::vector<TLDocAppNotifier*> batched;
    try {
        for (std::size_t i = 0; i < root.children.size(); ++i) {
            if (int(i) == mainIndex)
                continue;
            ZQWElement& d = root.children[i];
            TLSubDoc* sub = superDoc_->createSubDocument(d.attribute(QStringLiteral("title")));
            // A document made here reports its objects in one batch, like the others.
            if (TLDocAppNotifier* n = sub->appNotifier()) {
                n->beginBatch();
                batched.push_back(n);
            }
            ZQWLoaderSession subSession(*this, file);
            subSession.reportIds_ = false; // a workspace load reports no clip ids
            subSession.loadDocument(sub, d, mode, nullptr, &d);
        }
    } catch (...) {
        for (TLDocAppNotifier* n : batched)
            n->endBatch();
        throw;
    }
    for (TLDocAppNotifier* n : batched)
        n->endBatch();
    if (TLSuperDocDelegate* delegate = superDoc_->delegate())
        for (TLAttribute* attribute : std::as_const(disabledAttributes_))
            delegate->foundDisabledAttribute(attribute);
}

void ZQWLoader::loadClipboardBuffer(const QByteArray& clip, TLDoc* doc, bool newPersistentIds, bool positionIsOffset,
                                    const QPointF& position, bool paste, bool keepIds, bool uniqueNames,
                                    IdMap* attributeLinks, bool quiet, zqw::Format format)
{
    Q_UNUSED(quiet);
    resetReports();
    if (!doc || doc->parent() != superDoc_)
        throw WorkspaceLoaderException(QStringLiteral("The clip has no document to go into."));
    const std::shared_ptr<const ZQWElement> root = parseClip(clip, format);
    loadClipboardElement(root.get(), doc, newPersistentIds, positionIsOffset, position, paste, keepIds, uniqueNames,
                         attributeLinks);
}

std::shared_ptr<const ZQWElement> ZQWLoader::parseClip(const QByteArray& clip, zqw::Format format)
{
    if (clip.trimmed().isEmpty())
        return nullptr; // nothing to paste
    auto root = std::make_shared<ZQWElement>();
    if (format == zqw::JSON) {
        *root = parseJson(clip, nullptr, QStringLiteral("clip"));
    } else {
        const ZQWHeader header = ZQWHeader::read(clip, QStringLiteral("clip"));
        ZQWXmlReader reader(QStringLiteral("clip"));
        ZQWXmlReader::Limits limits;
        limits.elementNames = &elementNames();
        reader.setLimits(limits);
        *root = reader.read(clip, header.bodyOffset, header.bodyLine);
    }
    return root;
}

void ZQWLoader::loadClipboardElement(const ZQWElement* clipRoot, TLDoc* doc, bool newPersistentIds,
                                     bool positionIsOffset, const QPointF& position, bool paste, bool keepIds,
                                     bool uniqueNames, IdMap* attributeLinks)
{
    resetReports();
    if (!doc || doc->parent() != superDoc_)
        throw WorkspaceLoaderException(QStringLiteral("The clip has no document to go into."));
    if (!clipRoot)
        return; // nothing to paste
    const ZQWElement& root = *clipRoot;
    ZQWLoaderSession probe(*this, QStringLiteral("clip"));
    if (!zqwloadIs(root.name, QLatin1String("workspace")))
        probe.fail(root, QStringLiteral("a clip is a <workspace> element, not <%1>").arg(root.name));
    if (probe.intAttr(root, QStringLiteral("version"), 1, 1, 1000000) > kZqwLoadFormatVersion)
        probe.fail(root, QStringLiteral("the clip was written in a newer form than this program reads"));
    const bool keepPids = probe.boolAttr(root, QStringLiteral("keeppids"), false);

    const ZQWElement* source = nullptr;
    QList<const ZQWElement*> definitions;
    for (const ZQWElement& d : root.children) {
        if (!zqwloadIs(d.name, QLatin1String("document")))
            probe.fail(d, QStringLiteral("unknown element <%1> in a clip").arg(d.name));
        if (!source)
            source = &d;
        else
            definitions.append(&d);
    }
    if (!source)
        return;

    // Every change goes into a journal of its own: a failed load leaves the document as it was,
    // and a successful one hands its changes to the operation that runs it.
    superDoc_->openJournal(true);
    try {
        // Definitions first, so that the pasted transformers find them.
        for (const ZQWElement* d : definitions) {
            const QString title = d->attribute(QStringLiteral("title"));
            if (title.isEmpty() || superDoc_->document(title))
                continue;
            TLSubDoc* sub = superDoc_->createSubDocument(title);
            TLDocAppNotifier* notifier = sub->appNotifier();
            if (notifier)
                notifier->beginBatch();
            ZQWLoaderSession::Mode mode;
            mode.clip = true;
            ZQWLoaderSession session(*this, QStringLiteral("clip"));
            try {
                session.loadDocument(sub, *d, mode, nullptr);
            } catch (...) {
                if (notifier)
                    notifier->endBatch();
                throw;
            }
            if (notifier)
                notifier->endBatch();
            addedDefinitions_.append(sub->title());
        }
        const QList<unsigned long long> definitionObjects = loaded_;
        loaded_.clear();

        ZQWLoaderSession::Mode mode;
        mode.clip = true;
        mode.keepIds = keepIds;
        mode.freshPids = newPersistentIds && !keepPids && !keepIds;
        mode.uniqueNames = uniqueNames;
        mode.paste = true;
        mode.keepPids = keepPids;
        if (givenNodes_.contains(doc))
            mode.givenNodes = &givenNodes_[doc];
        if (givenLinks_.contains(doc))
            mode.givenLinks = &givenLinks_[doc];
        ZQWLoaderSession session(*this, QStringLiteral("clip"));
        session.replacing_ = replaceByPid_ && keepPids && !keepIds;
        // A merge's clip (kept persistent ids) is a copy of the objects as they are, places included:
        // its position moves it, as an offset.
        if (positionIsOffset || (paste && keepPids))
            mode.delta = position;
        else if (paste) {
            session.placeAtPosition_ = true;
            session.position_ = position;
        }
        session.loadDocument(doc, *source, mode, nullptr);

        IdMap nodes, links;
        for (auto it = session.clipNodes_.cbegin(); it != session.clipNodes_.cend(); ++it)
            nodes.insert(it.key(), it.value());
        for (auto it = session.clipLinks_.cbegin(); it != session.clipLinks_.cend(); ++it)
            links.insert(it.key(), it.value());
        nodes_.insert(doc, nodes);
        links_.insert(doc, links);
        if (attributeLinks) {
            attributeLinks->clear();
            for (auto it = links.cbegin(); it != links.cend(); ++it)
                if (doc->objectWithID(it.value())
                    && doc->objectWithID(it.value())->objectType() == TLObjProps::AttributeLink)
                    attributeLinks->insert(it.key(), it.value());
        }
        Q_UNUSED(definitionObjects);
        TLModelJournal journal = superDoc_->closeJournal();
        superDoc_->appendToTopJournal(std::move(journal));
    } catch (...) {
        TLModelJournal journal = superDoc_->closeJournal();
        {
            TLSuperDoc::JournalSuspension suspension(*superDoc_);
            journal.undo();
        }
        resetReports();
        throw;
    }
}

// --- JSON ---------------------------------------------------------------------------------------

namespace {

void zqwloadJsonElement(const QJsonObject& object, ZQWElement& element, int depth, const QString& file)
{
    if (depth > 64)
        throw WorkspaceLoaderException(QStringLiteral("elements nested deeper than 64 levels"), file);
    element.name = object.value(QStringLiteral("element")).toString();
    if (element.name.isEmpty())
        throw WorkspaceLoaderException(QStringLiteral("a JSON element needs an \"element\" name"), file);
    QStringList keys = object.keys();
    for (const QString& key : keys) {
        if (key == QLatin1String("element"))
            continue;
        const QJsonValue v = object.value(key);
        if (key == QLatin1String("children")) {
            if (!v.isArray())
                throw WorkspaceLoaderException(
                    QStringLiteral("\"children\" of <%1> must be an array").arg(element.name), file);
            for (const QJsonValue& c : v.toArray()) {
                if (!c.isObject())
                    throw WorkspaceLoaderException(
                        QStringLiteral("the children of <%1> must be objects").arg(element.name), file);
                element.children.emplace_back();
                zqwloadJsonElement(c.toObject(), element.children.back(), depth + 1, file);
            }
            continue;
        }
        switch (v.type()) {
        case QJsonValue::String: element.attributes.append({key, v.toString()}); break;
        case QJsonValue::Bool: element.attributes.append({key, ZQWText::boolean(v.toBool())}); break;
        case QJsonValue::Double: {
            const double d = v.toDouble();
            element.attributes.append(
                {key, d == std::floor(d) && std::fabs(d) < 9.0e15 ? QString::number(qint64(d)) : ZQWText::number(d)});
            break;
        }
        case QJsonValue::Null: break;
        default:
            throw WorkspaceLoaderException(
                QStringLiteral("the value of \"%1\" in <%2> must be a text, number or truth value")
                    .arg(key, element.name),
                file);
        }
    }
}

// Objects written by hand for an import may leave out the numbers of their parts.
void zqwloadHighestComponent(const ZQWElement& e, qulonglong& highest)
{
    for (const ZQWElement& c : e.children) {
        const QString id = c.attribute(QStringLiteral("id"));
        const qsizetype dot = id.indexOf(QLatin1Char('.'));
        if (dot > 0)
            highest = std::max(highest, QStringView(id).mid(dot + 1).toULongLong());
        zqwloadHighestComponent(c, highest);
    }
}

void zqwloadNumberComponents(ZQWElement& e, const QString& top, qulonglong& next)
{
    static const QSet<QString> components = {QStringLiteral("featuretype"), QStringLiteral("port"),
                                             QStringLiteral("attribute"), QStringLiteral("breakpoint")};
    for (ZQWElement& c : e.children) {
        if (components.contains(c.name) && !c.hasAttribute(QStringLiteral("id"))) {
            c.setAttribute(QStringLiteral("id"), top + QLatin1Char('.') + QString::number(next++));
            if (zqwloadIs(c.name, QLatin1String("featuretype")))
                ++next; // its port takes the next number
        }
        zqwloadNumberComponents(c, top, next);
    }
}

} // namespace

ZQWElement ZQWLoader::parseJson(const QByteArray& text, QList<QPair<QString, QString>>* header, const QString& file)
{
    QJsonParseError error;
    const QJsonDocument json = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError) {
        int line = 1, column = 1;
        for (qsizetype i = 0; i < error.offset && i < text.size(); ++i) {
            if (text[i] == '\n') {
                ++line;
                column = 1;
            } else if ((static_cast<unsigned char>(text[i]) & 0xc0) != 0x80) {
                ++column;
            }
        }
        throw WorkspaceLoaderException(error.errorString(), file, line, column);
    }
    ZQWElement root;
    auto wrapAsClip = [&](const QJsonArray& items) {
        root.name = QStringLiteral("workspace");
        root.attributes = {{QStringLiteral("version"), QStringLiteral("1")},
                           {QStringLiteral("clip"), QStringLiteral("1")}};
        ZQWElement& doc = root.addChild(QStringLiteral("document"));
        doc.setAttribute(QStringLiteral("role"), QStringLiteral("main"));
        for (const QJsonValue& v : items) {
            if (!v.isObject())
                throw WorkspaceLoaderException(QStringLiteral("a JSON clip lists objects"), file);
            doc.children.emplace_back();
            zqwloadJsonElement(v.toObject(), doc.children.back(), 3, file);
        }
        qulonglong next = 1;
        for (const ZQWElement& added : doc.children)
            next =
                std::max(next, added.attribute(QStringLiteral("id")).section(QLatin1Char('.'), 0, 0).toULongLong() + 1);
        for (ZQWElement& added : doc.children) {
            if (!added.hasAttribute(QStringLiteral("id")))
                added.setAttribute(QStringLiteral("id"), QString::number(next++));
            qulonglong highest = 0;
            zqwloadHighestComponent(added, highest);
            ++highest;
            zqwloadNumberComponents(added, added.attribute(QStringLiteral("id")), highest);
        }
    };
    if (json.isArray()) {
        wrapAsClip(json.array());
        return root;
    }
    const QJsonObject object = json.object();
    if (object.contains(QStringLiteral("body"))) {
        if (object.value(QStringLiteral("format")).toString() != QLatin1String("zyv-workspace"))
            throw WorkspaceLoaderException(QStringLiteral("not a workspace: \"format\" is not \"zyv-workspace\""),
                                           file);
        if (object.contains(QStringLiteral("header")) && !object.value(QStringLiteral("header")).isArray())
            throw WorkspaceLoaderException(QStringLiteral("the header is not a list"), file);
        const QList<QPair<QString, QString>> tags =
            ZQWHeader::fromJson(object.value(QStringLiteral("header")).toArray(), file);
        if (header)
            *header = tags;
        zqwloadJsonElement(object.value(QStringLiteral("body")).toObject(), root, 1, file);
        return root;
    }
    if (object.value(QStringLiteral("element")).toString() == QLatin1String("workspace")) {
        zqwloadJsonElement(object, root, 1, file);
        return root;
    }
    wrapAsClip(QJsonArray{object});
    return root;
}
