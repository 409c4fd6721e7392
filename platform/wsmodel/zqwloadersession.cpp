// The session's reading of attributes, persistent ids, geometry, properties and parameters, and of a
// document's own elements: its settings, datasets and user parameters.
#include "zqwloadersession.h"

#include "datasetmgr.h"
#include "globalparametermgr.h"
#include "headermgr.h"
#include "tlmaindoc.h"
#include "tlsubdoc.h"
#include "tlsuperdoc.h"
#include "zqwheader.h"

#include "log/qzyvlogmanager.h"
#include "params/defjson.h"
#include "params/formbuilder.h"
#include "uicore/textutil.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QMetaEnum>
#include <QtCore/QUuid>

#include <optional>

// Reads a document's own elements from a ZQWElement tree into a TLDoc, along with the ids,
// geometry, properties and parameters that elements carry. loadDocument sets the order:
// beginDocument resets the session's state and loads settings, user parameters and datasets,
// loadObjects follows, and endDocument applies the zoom and the orders. doc_ and mode_ hold the
// current document and the way it is loaded, and the mode decides whether content replaces, joins
// or merges with what is there. What a clip or merge adds, renames or wants changed later is
// gathered in loader_.
TLObjProps::PersistentID ZQWLoaderSession::pidFor(const ZQWElement& e, TLObjectID realId, bool topLevel)
{
    const QString text = e.attribute(QStringLiteral("pid"));
    // Without a pid a top object gets a new one, while a nested part gets the null id.
    if (text.isEmpty())
        return topLevel ? TLObjProps::PersistentID::create() : TLObjProps::PersistentID();
    TLObjProps::PersistentID pid = TLObjProps::PersistentID::fromString(text);
    if (pid.isNull())
        fail(e, QStringLiteral("malformed persistent id \"%1\"").arg(text));
    // A clash with an object in the document counts only for top objects and not while replacing.
    // Parts further down keep their ids unless the mode asks for fresh ones.
    if (mode_.freshPids || (topLevel && !replacing_ && doc_->objectWithPersistentID(pid)))
        pid = derivedPid(pid, realId);
    return pid;
}

// The new id is computed, not random: the old uuid is the namespace and "realId#number" the name,
// so object 42 with number 3 hashes "42#3". The same input gives the same id each time, and two
// copies with different object ids get different ones.
TLObjProps::PersistentID ZQWLoaderSession::derivedPid(const TLObjProps::PersistentID& from, TLObjectID realId)
{
    QUuid ns = QUuid::fromString(from.uuid);
    // An id whose uuid does not parse falls back to this fixed namespace. Changing the constant
    // changes the ids derived through it.
    if (ns.isNull())
        ns = QUuid(QStringLiteral("{6b1f3f3e-6a0c-4a52-9f1e-2c5f0d7a8e11}"));
    TLObjProps::PersistentID pid;
    pid.uuid = QUuid::createUuidV5(ns, QByteArray::number(realId) + '#' + QByteArray::number(from.number))
                   .toString(QUuid::WithoutBraces);
    return pid;
}

// Collects pointers to the attribute values first and applies them afterwards. The pointers lead
// into the attributes of e, which must not change meanwhile. Location, size, z value, policy and
// description are left alone when their attributes are absent, apart from the shift by
// mode_.delta; enabled and visible are set in any case.
void ZQWLoaderSession::applyGeometry(TLObject* o, const ZQWElement& e, bool move)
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
    // The fallback serves only for an absent attribute; one that is present but not a number
    // fails.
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
        // One coordinate is enough, and the other then counts as 0: x="10" alone with a delta of
        // (5, 5) gives (15, 5).
        QPointF p(number(x, "x", 0), number(y, "y", 0));
        if (move)
            p += mode_.delta;
        o->setLocation(p);
    } else if (move && !mode_.delta.isNull()) {
        // An object without coordinates is shifted from where it already stands, so it moves along
        // with the others.
        o->setLocation(o->location() + mode_.delta);
    }
    // A missing width or height keeps the object's present one, unlike a missing coordinate.
    if (w || h)
        o->setSize(QSizeF(number(w, "w", o->size().width()), number(h, "h", o->size().height())));
    if (z)
        o->setZValue(number(z, "z", 0));
    if (policy)
        o->setSizePolicy(int(intAttr(e, QStringLiteral("policy"), 0, 0, 0xff)));
    // An absent flag means true, so an object that was disabled or hidden before becomes enabled
    // and visible here.
    o->setEnabled(flag(enabled, "enabled"));
    o->setVisible(flag(visible, "visible"));
    if (description)
        o->setDescription(*description);
}

void ZQWLoaderSession::applyProperty(TLObject* o, const ZQWElement& p)
{
    static const QMetaEnum names = QMetaEnum::fromType<TLObjProps::Property>();
    bool ok = false;
    // The file holds the enumerator's name, not its number. Renumbering the enum therefore leaves
    // files readable, but renaming an enumerator makes this lookup fail for files that use the old
    // name.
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
    // The value is stored only once both key and value have been read, so a bad <prop> leaves the
    // object's property as it was.
    o->setStoredProperty(TLObjProps::Property(key), value);
}

void ZQWLoaderSession::applyProperties(TLObject* o, const ZQWElement& e)
{
    for (const ZQWElement& c : e.children)
        if (zqwloadIs(c.name, QLatin1String("prop")))
            applyProperty(o, c);
}

// Builds the definition from the attributes of p and leaves "value" to the caller, since a
// setting's value may come from the header instead. A missing or empty name fails; a full
// definition that cannot be read does not.
TLParameterDef ZQWLoaderSession::readDefinition(const ZQWElement& p) const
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
            // The range 0 to 2 is given before the cast, so that the number fits the enum.
            def.kind = GlobalParameterKind(intAttr(p, k, 0, 0, 2));
        } else if (is(QLatin1String("scope"))) {
            def.scope = GlobalParameterScope(intAttr(p, k, 0, 0, 2));
        } else if (is(QLatin1String("definition"))) {
            // The text is only remembered here. Reading it needs the name and the plain fields,
            // and those attributes may come later in the list.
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

// Each step runs only if the one before left no reason: parse, check for an object, convert,
// compare names. A failure does not stop the load; def keeps its plain fields, the text is stored
// unchanged and a warning is logged.
void ZQWLoaderSession::readFullDefinition(const ZQWElement& p, const QString& text, TLParameterDef& def) const
{
    QJsonParseError parseError;
    const QJsonDocument json = QJsonDocument::fromJson(text.toUtf8(), &parseError);
    QString reason = parseError.error == QJsonParseError::NoError ? QString() : parseError.errorString();
    std::optional<ui::param::def::Parameter> parameter;
    if (reason.isEmpty() && !json.isObject())
        reason = QStringLiteral("not a JSON object");
    if (reason.isEmpty())
        parameter = ui::param::def::json::parameterFromJson(json.object(), &reason);
    // A definition made for another name is refused even if it reads well, as the parameter would
    // otherwise carry two names.
    if (parameter && parameter->name() != def.name)
        reason = QStringLiteral("it names the parameter %1").arg(parameter->name());
    if (parameter && reason.isEmpty()) {
        // The copy must be taken before setParameter, because the four fields below are put back
        // from it.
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

// Checks the GUI type of a parameter that has only the plain line. It changes nothing in def and
// at worst logs a warning.
void ZQWLoaderSession::checkDefinitionLine(const ZQWElement& p, const TLParameterDef& def) const
{
    // A full definition was already read, and an unread one already reported, so neither is looked
    // at again.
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

// Warns instead of failing, so one odd definition does not keep the workspace from opening.
// Without a log manager the warning is dropped.
void ZQWLoaderSession::reportUnreadDefinition(const ZQWElement& p, const QString& name, const QString& reason) const
{
    if (QZYVLogManager* log = QZYVLogManager::instance())
        log->logWarning(QStringLiteral("%1, line %2: the definition of the parameter %3 cannot be read (%4); "
                                       "it is kept as written")
                            .arg(file_.isEmpty() ? QStringLiteral("workspace") : file_)
                            .arg(p.line)
                            .arg(name, reason),
                        QStringLiteral("Workspace"));
}

// Gives the owner the parameters listed under e, in their order, and removes those it had before
// that are not listed. An element with no such children therefore empties the owner, which callers
// must rule out when they want its parameters kept. Equal counts at the end mean nothing is left
// over, because by then the owner holds each listed name.
void ZQWLoaderSession::loadParameters(TLParameterOwner* owner, const ZQWElement& e, const QString& childName,
                                      const std::function<QString(const QString&)>& rename)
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
    // Diff types exist only on the manager of user parameters, so mgr stays null for other owners
    // and the diff attribute is then ignored.
    auto* mgr = globals ? dynamic_cast<GlobalParameterMgr*>(owner) : nullptr;
    // The limit here and the filling of the set below belong together. The 16th name copies all
    // names so far into the set, later ones are inserted singly, and so the set is complete from
    // the first time it is asked.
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
        // The renaming comes before the check for repeats, which must see the names the owner will
        // get.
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
        // The index advances only for listed children, so other elements in between leave no gaps.
        owner->addParameter(def, value ? *value : QString(), index++);
        // The diff type is set by name, so the parameter has to be added first.
        if (mgr && p.hasAttribute(u"diff"))
            mgr->setParameterDiffType(def.name, int(intAttr(p, QStringLiteral("diff"), 0, 0, 16)));
    }
    // Parameters the owner had before (a dataset's own) and the element does not list go.
    if (hadParameters && owner->parameterNames().size() != names.size())
        for (const QString& n : owner->parameterNames())
            if (!listed(n))
                owner->removeParameter(n);
    // This comes after the removals, so that the finished list is what gets shared.
    parameterLists_.share(*owner);
}

// Runs the three steps in the order they depend on: objects may refer to datasets and parameters,
// and the bookmark and transformer orders refer to objects.
void ZQWLoaderSession::loadDocument(TLDoc* doc, const ZQWElement& e, const Mode& mode, const ZQWHeader* header,
                                    ZQWElement* spent)
{
    beginDocument(doc, e, mode, header);
    loadObjects(e, spent);
    endDocument(doc, e, mode);
}

void ZQWLoaderSession::beginDocument(TLDoc* doc, const ZQWElement& e, const Mode& mode, const ZQWHeader* header)
{
    // doc_ and mode_ come first, because the loaders called below read them.
    doc_ = doc;
    mode_ = mode;
    // The per-document state is emptied so that nothing from a document loaded earlier carries
    // over. keywords_ is not cleared, so dataset keywords mapped for one document still hold for
    // the next.
    topMap_.clear();
    overrides_.clear();
    portOrders_.clear();
    linkPlaces_.clear();
    clipNodes_.clear();
    clipLinks_.clear();
    // A paste leaves the visibility, version and upgradable flag of the receiving document alone.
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
        // A clip without parameters must skip this call, as an empty list would remove those the
        // document has. Outside a clip that removal is wanted.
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
            // Datasets in a document other than the main one are passed over, while the three
            // kinds of element below fail there.
            if (main)
                loadDataset(main, c);
        } else if (zqwloadIs(c.name, QLatin1String("headerline"))) {
            headerLines.append(c.attribute(QStringLiteral("text")));
        } else if (zqwloadIs(c.name, QLatin1String("lookuptable"))) {
            if (!main)
                fail(c, QStringLiteral("only the main document holds <lookuptable>"));
            // In a clip the table is ignored, but only after the check that it stands in the main
            // document.
            if (!mode.clip)
                loadLookupTable(main, c);
        } else if (zqwloadIs(c.name, QLatin1String("dvmetadata"))) {
            if (!main)
                fail(c, QStringLiteral("only the main document holds <dvmetadata>"));
            if (dataVirtualization)
                fail(c, QStringLiteral("<dvmetadata> appears twice"));
            // This record and the server parameters are read even in a clip, so malformed ones
            // fail there too, though the result is not used.
            dataVirtualization = loadDataVirtualizationMetadata(c);
        } else if (zqwloadIs(c.name, QLatin1String("serverparameters"))) {
            if (!main)
                fail(c, QStringLiteral("only the main document holds <serverparameters>"));
            if (serverParameters)
                fail(c, QStringLiteral("<serverparameters> appears twice"));
            serverParameters = loadServerParameters(c);
        }
    }
    // This has to follow the loop above, since the primary reader may be a dataset added in it.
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
        // Without a <dvmetadata> element this passes an empty optional, just as the server record
        // above falls back to a default one. Values from before the load do not survive it.
        main->setDataVirtualizationMetadata(dataVirtualization);
    }
}

// A clip or paste keeps the receiving document's own zoom and orders.
void ZQWLoaderSession::endDocument(TLDoc* doc, const ZQWElement& e, const Mode& mode)
{
    if (!mode.clip && !mode.paste) {
        doc->setZoomScale(int(intAttr(e, QStringLiteral("zoom"), 100, 1, 100000)));
        doc->setBookmarkOrder(refList(e, QStringLiteral("bookmarks"), 1000000));
        doc->setTransformerOrder(refList(e, QStringLiteral("transformers"), 1000000));
    }
}

// Fills a record of its own and returns it, so a failure halfway leaves the document's record
// untouched. Properties may repeat and keep their order; resources and connections must be unique.
ServerParameterMgr ZQWLoaderSession::loadServerParameters(const ZQWElement& e) const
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
            // insert would silently replace the earlier path, so the repeat has to be caught
            // before it.
            if (resources.contains(local))
                fail(c, QStringLiteral("the resource %1 appears twice").arg(local));
            resources.insert(local, c.attribute(QStringLiteral("server")));
        } else if (zqwloadIs(c.name, QLatin1String("connection"))) {
            const QString name = required(c, QStringLiteral("name"));
            if (server.connectionUploadModes().contains(name))
                fail(c, QStringLiteral("the connection %1 appears twice").arg(name));
            // A connection without an upload attribute gets mode 1, not 0.
            server.setConnectionUploadMode(name, int(intAttr(c, QStringLiteral("upload"), 1, 0, 3)));
        }
    }
    server.setProperties(properties);
    server.setResourcePaths(resources);
    return server;
}

void ZQWLoaderSession::loadLookupTable(TLMainDoc* main, const ZQWElement& e)
{
    const QString name = required(e, QStringLiteral("name"));
    // The table is created before its entries are read, so one without entries still comes to
    // exist.
    main->createLookupTable(name);
    for (const ZQWElement& entry : e.children) {
        // Unlike the other readers here, which pass over children they do not know, a lookup table
        // fails on them.
        if (!zqwloadIs(entry.name, QLatin1String("lookupentry")))
            fail(entry, QStringLiteral("a lookup table holds <lookupentry> elements, not <%1>").arg(entry.name));
        main->addLookupTableEntry(name, entry.attribute(QStringLiteral("key")),
                                  entry.attribute(QStringLiteral("value")));
    }
}

ZYVCorvixMetadata::DataVirtualization ZQWLoaderSession::loadDataVirtualizationMetadata(const ZQWElement& e) const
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

// Joins two sources: the header gives values and their order, the <setting> elements give
// definitions. Settings that no header tag claimed are added in a second pass with the value they
// carry themselves.
void ZQWLoaderSession::loadPrimarySettings(TLDoc* doc, const ZQWElement& e, const ZQWHeader& header)
{
    // The hash points into the children of e, which stay put while it is in use.
    QHash<QString, const ZQWElement*> settings;
    for (const ZQWElement& c : e.children)
        if (zqwloadIs(c.name, QLatin1String("setting"))) {
            const QString name = required(c, QStringLiteral("name"));
            if (settings.contains(name))
                fail(c, QStringLiteral("the setting %1 appears twice").arg(name));
            settings.insert(name, &c);
        }
    for (const auto& tag : header.tags) {
        // A transport tag is skipped before its setting is taken, so a setting of that name stays
        // in the hash and goes through the second pass.
        if (ZQWLoader::isTransportTag(tag.first))
            continue;
        TLParameterDef def;
        def.name = tag.first;
        // take removes the setting, so what remains in the hash afterwards is exactly what the
        // header did not claim. A tag without a setting becomes a parameter with just a name.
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
                // With parameters A, B, C, after="B" gives position 2, right behind B. An empty
                // after means the front. An unknown name gives -1 + 1 = 0, which the next check
                // tells from the front and turns into the end. Settings are added in body order,
                // so one can follow another added just before it.
                at = after.isEmpty() ? 0 : int(doc->parameterNames().indexOf(after)) + 1;
                if (at == 0 && !after.isEmpty())
                    at = int(doc->parameterNames().size());
            }
            doc->addParameter(readDefinition(c), c.attribute(QStringLiteral("value")), at);
        }
}

// Only notes the values in loader_ and does not set them on the document. Settings not marked
// merge="1" are passed over, and so are those the document does not have.
void ZQWLoaderSession::loadValuesToMerge(TLDoc* doc, const ZQWElement& e)
{
    for (const ZQWElement& c : e.children)
        if (zqwloadIs(c.name, QLatin1String("setting")) && intAttr(c, QStringLiteral("merge"), 0, 0, 1) == 1) {
            const QString name = required(c, QStringLiteral("name"));
            if (doc->hasParameter(name))
                loader_.documentValues_.insert(name, c.attribute(QStringLiteral("value")));
        }
}

// A full load replaces the list of user parameters. A paste handles them one by one and never
// removes any here; deletions and redefinitions are only noted in loader_.
void ZQWLoaderSession::loadGlobals(TLDoc* doc, const ZQWElement& e)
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
        // Marks count only in a merge. In an ordinary paste each parameter is treated as unmarked,
        // whatever the attribute says.
        const int mark = mode_.keepPids ? int(intAttr(p, QStringLiteral("merge"), 0, 0, 3)) : 0;
        if (mark == 2) {
            // The parameter stays in the manager for now. The second test keeps a name from being
            // listed twice.
            if (mgr->hasParameter(def.name) && !loader_.parametersToDelete_.contains(def.name))
                loader_.parametersToDelete_.append(def.name);
            continue;
        }
        // There is no continue here: a parameter with mark 1 is noted as kept and then added below
        // like an unmarked one.
        if (mark == 1 && !mgr->hasParameter(def.name) && !loader_.keptParameters_.contains(def.name))
            loader_.keptParameters_.append(def.name);
        // If the document lacks the parameter, mark 3 falls through and the parameter is simply
        // added.
        if (mark == 3 && mgr->hasParameter(def.name)) {
            if (!loader_.definitions_)
                loader_.definitions_ = std::make_unique<QList<QPair<TLParameterDef, QString>>>();
            loader_.definitions_->append({def, def.group});
            // The value travels apart from the definition and group, keyed by name.
            loader_.managerValues_.insert(def.name, p.attribute(QStringLiteral("value")));
            continue;
        }
        if (mgr->hasParameter(def.name))
            continue;
        const QString name = mgr->addGlobalParameter(mgr, def.name, def.group, -1, def, def.scope, nullptr,
                                                     p.attribute(QStringLiteral("value")));
        // The name the manager returned is recorded rather than the one in the clip.
        loader_.addedParameters_.append(name);
    }
}

// Adds a dataset to the main document or, in a clip, joins it to an equal one already there. If
// the keyword is taken by a different dataset, the new one gets another keyword, and keywords_
// maps the clip's keyword to the one in use.
void ZQWLoaderSession::loadDataset(TLMainDoc* main, const ZQWElement& d)
{
    const QString keyword = required(d, QStringLiteral("keyword"));
    if (keyword.isEmpty())
        fail(d, QStringLiteral("a dataset needs a keyword"));
    const bool reader = boolAttr(d, QStringLiteral("reader"), true);
    const QString format = d.attribute(QStringLiteral("format"));
    QString datasetValue;
    // The dataset's value is looked up ahead of the other parameters, because both the comparison
    // and the creation below need it. For the keyword ROADS it is the parameter ROADS_DATASET.
    for (const ZQWElement& p : d.children)
        if (zqwloadIs(p.name, QLatin1String("parameter"))
            && p.attribute(QStringLiteral("name")) == keyword + QStringLiteral("_DATASET"))
            datasetValue = p.attribute(QStringLiteral("value"));
    QString finalKeyword = keyword;
    bool modifies = false;
    if (DatasetMgr* existing = main->datasetMgr(keyword)) {
        if (!mode_.clip)
            fail(d, QStringLiteral("the dataset %1 appears twice").arg(keyword));
        // Equal means the same direction, format and dataset value; other parameters are not
        // compared. The NewDatasets flag turns the joining off.
        if (!(loader_.flags_ & ZQWLoader::NewDatasets) && existing->isReader() == reader
            && existing->getFormatName() == format && existing->dataset() == datasetValue) {
            // The same dataset: what the clip brings joins it.
            keywords_.insert(keyword, keyword);
            loader_.loadedKeywords_.insert(keyword);
            // The rest of the element is not read, so the existing dataset keeps its own
            // parameters and settings. It counts as loaded but not as added.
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
    // The keyword is read back from the manager, and the map and the parameter prefix below use
    // that one.
    finalKeyword = mgr->keyword();
    keywords_.insert(keyword, finalKeyword);
    const QString oldPrefix = keyword + QLatin1Char('_');
    const QString newPrefix = finalKeyword + QLatin1Char('_');
    // Parameter names start with the keyword, so they have to follow it: if ROADS became ROADS_2,
    // ROADS_DATASET becomes ROADS_2_DATASET. A name without the prefix stays as it is.
    loadParameters(mgr, d, QStringLiteral("parameter"), [&](const QString& name) {
        return name.startsWith(oldPrefix) ? newPrefix + name.mid(oldPrefix.size()) : name;
    });
    for (const ZQWElement& rule : d.children)
        if (zqwloadIs(rule.name, QLatin1String("formatrule")))
            mgr->setFormatRule(required(rule, QStringLiteral("name")), rule.attribute(QStringLiteral("value")));
    mgr->setEnabled(boolAttr(d, QStringLiteral("enabled"), true));
    mgr->setSchemaReader(d.attribute(QStringLiteral("role")) == QLatin1String("SCHEMA_READER"));
    mgr->setBuildNumber(int(intAttr(d, QStringLiteral("build"), 0, 0, 1000000000)));
    // The list is saved only if the attribute is there, so an empty list is not the same as none.
    if (d.hasAttribute(QStringLiteral("modifiedfts"))) {
        const QList<QString> modified = textListAttr(d, QStringLiteral("modifiedfts"));
        mgr->saveModifiedFeatureTypesList(modified, QSet<QString>(modified.cbegin(), modified.cend()));
    }
    if (modifies)
        loader_.modifiedDatasets_.append({keyword, finalKeyword});
    if (mode_.clip) {
        loader_.addedKeywords_.insert(finalKeyword);
        loader_.loadedKeywords_.insert(finalKeyword);
        // The move needs both the flag and a recorded index, and comes last because the dataset
        // must already be in the document under its final keyword.
        if ((loader_.flags_ & ZQWLoader::RestoreDatasetPositions) && d.hasAttribute(QStringLiteral("index")))
            main->moveDataset(finalKeyword, int(intAttr(d, QStringLiteral("index"), 0, 0, 1000000)));
    }
}
