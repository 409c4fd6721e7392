/*
 * Writes a document set as nested elements through a ZQWComponentWriter: the whole workspace, a
 * reduced form for the assistant, or a clip of chosen objects. saveAll() and saveClipOf() write
 * the header tags, set the flags of a ZqwSaveContext and call its writeDocument() for each
 * document, all inside writeWorkspace(), which closes the outer element and turns exceptions into
 * an error text. The context's index turns object ids into the names used for references. An
 * element's attributes are all written before its first child, and values equal to their defaults
 * are mostly left out.
 */
#include "tlsuperdocsaver.h"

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
#include "tlfeatlink.h"
#include "tlfeatport.h"
#include "tlfeaturetype.h"
#include "tlcontainerport.h"
#include "tlloopnode.h"
#include "tlmaindoc.h"
#include "tlrecordnode.h"
#include "tlsubdoc.h"
#include "tlsubdocionode.h"
#include "tlsuperdoc.h"
#include "tltransformernode.h"
#include "workspacepassword.h"
#include "workspacesaver.h"
#include "xmlcomponentwriter.h"
#include "zqwcomponentwriter.h"
#include "zqwheader.h"
#include "zqwtext.h"

#include "params/defjson.h"
#include "toolkit/parsabletext.h"
#include "toolkit/throwable.h"

#include <QtCore/QHash>
#include <QtCore/QJsonDocument>
#include <QtCore/QMetaEnum>
#include <QtCore/QRegularExpression>
#include <QtCore/QVarLengthArray>
#include <QtGui/QColor>

#include <algorithm>
#include <charconv>
#include <vector>

namespace {

// Goes into the version attribute of the workspace element.
constexpr int kZqwFormatVersion = 1;

// A parameter is secret by its name or by a GUI type that contains PASSWORD in either case. The
// definition may be null; then the name alone decides.
bool zqwsaveIsSecret(const QString& name, const TLParameterDef* def)
{
    return name == WorkspacePassword::kParmPassword
        || (def && def->guiType.contains(QLatin1String("PASSWORD"), Qt::CaseInsensitive));
}

// Anything other than an output port is written as "in".
QString zqwsaveSide(TLObjProps::PortType side)
{
    return side == TLObjProps::OutputPort ? QStringLiteral("out") : QStringLiteral("in");
}

// Writes one save: the documents and their objects, named as the save asks (by place in a
// workspace, by identifier in a clip and in a run's translation file).
class ZqwSaveContext
{
public:
    // The mode sets just ai and diff. The caller sets the other flags before the first
    // writeDocument(), since they decide how references are formed and what is left out.
    ZqwSaveContext(ZQWComponentWriter& writer, int mode)
        : w(writer),
          ai(isAIContextSaveMode(mode)),
          diff(mode == WithDiffInfo)
    { }

    ZQWComponentWriter& w;
    // Leaves out persistent ids, positions, display properties, view state and the values of
    // secret parameters; texts of annotations and comments go through the writer's convertText().
    bool ai;
    bool diff;
    // References use object ids instead of places, and links record their position at their ports,
    // so that the clip can be joined to objects it does not hold.
    bool clip = false;
    // Objects are named by identifier, as in a clip: a run's translation file, whose engine reports its
    // counts under the identifiers the editor knows.
    bool idRefs = false;
    bool keepPids = false; // a clip of the comparison's merge
    // Restrictions of the document being written (the source document of a clip, the selection
    // given to the assistant).
    bool restrictObjects = false;
    // Ids of top-level objects; looked at just while restrictObjects is set. The sets for datasets
    // and globals below work the same way with their own flags.
    QSet<TLObjectID> only;
    bool restrictDatasets = false;
    QSet<QString> datasets;
    bool restrictGlobals = false;
    QSet<QString> globals;
    // Adds each dataset's position among the document's keywords.
    bool withDatasetPositions = false;

    // Writes one document with all it holds. `primary` sends the parameters through
    // writeSettings(), as most of their values are in the header; `restricted` says whether the
    // context's restrictions apply to this document.
    void writeDocument(TLDoc* doc, bool primary, bool restricted)
    {
        const bool saveRestrictObjects = restrictObjects, saveRestrictDatasets = restrictDatasets,
                   saveRestrictGlobals = restrictGlobals;
        // A definition that goes along with a clip is written whole. The flags are put back at the
        // end, so the next document sees the caller's restrictions again.
        if (!restricted)
            restrictObjects = restrictDatasets = restrictGlobals = false;
        const QList<TLObject*> objects = doc->topLevelObjects();
        // Must come before the first reference is written; the view state just below already names
        // bookmarks and transformers by place.
        buildIndex(objects);
        auto* main = dynamic_cast<TLMainDoc*>(doc);
        auto* sub = dynamic_cast<TLSubDoc*>(doc);
        w.startElement(QStringLiteral("document"));
        attr(QStringLiteral("role"), main ? QStringLiteral("main") : QStringLiteral("sub"));
        attr(QStringLiteral("title"), doc->title());
        if (!doc->isVisible())
            attr(QStringLiteral("visible"), QStringLiteral("0"));
        if (sub) {
            attr(QStringLiteral("version"), QString::number(sub->version()));
            if (sub->isUpgradable())
                attr(QStringLiteral("upgradable"), QStringLiteral("1"));
        }
        // A clip that does not hold the primary reader's dataset does not name it either, so the
        // attribute cannot point at a dataset the clip lacks.
        if (main && !ai && !main->primaryReader().isEmpty()
            && (!restrictDatasets || datasets.contains(main->primaryReader())))
            attr(QStringLiteral("primaryreader"), main->primaryReader());
        if (!clip && !ai)
            writeViewState(doc);

        // There are three cases: the primary document writes what the header cannot carry, another
        // document writes all its parameters, and the source document of a clip writes none here.
        if (primary)
            writeSettings(doc);
        else if (!clip || !restricted)
            writeParameters(doc, QStringLiteral("parameter"));
        // The source document of a merge's clip gives just the parameters marked for merging, as
        // settings with their values.
        if (clip && keepPids && restricted)
            for (const QString& name : doc->parameterNames())
                if (doc->workspaceParametersToMerge().contains(name))
                    writeParameter(doc, name, QStringLiteral("setting"), true);
        writeGlobals(doc);
        if (main)
            writeDatasets(main);
        if (!clip && !ai)
            for (const QString& line : doc->headerMgr()->lines()) {
                w.startElement(QStringLiteral("headerline"));
                attr(QStringLiteral("text"), line);
                w.endElement();
            }
        if (main && !clip && !ai) {
            writeDataVirtualizationMetadata(main);
            writeServerParameters(main);
            writeLookupTables(main);
        }
        // The same list built the index, so the objects appear in the file in the order of their
        // places: the first one is 1.
        for (TLObject* o : objects)
            if (!restrictObjects || only.contains(o->id()))
                writeObject(o);
        w.endElement();
        restrictObjects = saveRestrictObjects;
        restrictDatasets = saveRestrictDatasets;
        restrictGlobals = saveRestrictGlobals;
    }

private:
    // Where each top-level object of the document being written stands (see buildIndex()), and the
    // last one asked for.
    std::vector<qint32> places_;
    // The top-level number of the document's first object, which belongs to slot 0 of places_.
    TLObjectID firstTop_ = 0;
    // All top-level ids in rising order, filled instead of places_ when the ids lie too far apart
    // for a table.
    std::vector<TLObjectID> tops_;
    // A one-entry cache for refText(), mutable because that method is const. It is valid for one
    // document, so buildIndex() resets it.
    mutable TLObjectID lastTop_ = TLObject::INVALID_ID;
    mutable qint64 lastPlace_ = 0;

    // A data-virtualization workspace's server record, when it has one; empty texts and false flags
    // are left out.
    void writeDataVirtualizationMetadata(const TLMainDoc* main)
    {
        const auto& record = main->dataVirtualizationMetadata();
        if (!record)
            return;
        w.startElement(QStringLiteral("dvmetadata"));
        const std::pair<const char*, const QString*> texts[] = {
            {"server", &record->server},   {"repository", &record->repository},
            {"item", &record->item},       {"dataset", &record->dataset},
            {"directives", &record->directivesFile}, {"version", &record->version}};
        for (const auto& [name, value] : texts)
            if (!value->isEmpty())
                attr(QString::fromLatin1(name), *value);
        if (record->refreshReader)
            attr(QStringLiteral("refreshreader"), QStringLiteral("1"));
        if (record->saveAfterOpening)
            attr(QStringLiteral("saveafteropening"), QStringLiteral("1"));
        w.endElement();
    }

    // What publishing remembered, when it remembered anything: the names as attributes, then the
    // properties in order, the resources by local path and the connections by name.
    void writeServerParameters(const TLMainDoc* main)
    {
        const ServerParameterMgr& server = *main->serverParameterMgr();
        // A record with nothing in it makes no element at all.
        if (server.isPublishingRecordEmpty())
            return;
        w.startElement(QStringLiteral("serverparameters"));
        if (!server.firstName().isEmpty())
            attr(QStringLiteral("firstname"), server.firstName());
        if (!server.secondName().isEmpty())
            attr(QStringLiteral("secondname"), server.secondName());
        for (const QString& property : server.properties()) {
            w.startElement(QStringLiteral("property"));
            attr(QStringLiteral("text"), property);
            w.endElement();
        }
        // Sorting makes the order independent of how the map hands out its keys, so equal content
        // gives equal text.
        QStringList locals = server.resourcePaths().keys();
        locals.sort();
        for (const QString& local : std::as_const(locals)) {
            w.startElement(QStringLiteral("resource"));
            attr(QStringLiteral("local"), local);
            attr(QStringLiteral("server"), server.resourcePaths().value(local));
            w.endElement();
        }
        for (auto it = server.connectionUploadModes().cbegin(); it != server.connectionUploadModes().cend(); ++it) {
            w.startElement(QStringLiteral("connection"));
            attr(QStringLiteral("name"), it.key());
            attr(QStringLiteral("upload"), QString::number(it.value()));
            w.endElement();
        }
        w.endElement();
    }

    void attr(const QString& name, const QString& value) { w.attribute(name, value); }

    // The canvas zoom and the orders the user gave the bookmarks and the transformers, each only when not
    // the default (100, and id order).
    void writeViewState(TLDoc* doc)
    {
        if (doc->zoomScale() != 100)
            attr(QStringLiteral("zoom"), QString::number(doc->zoomScale()));
        // Each order holds every node of its kind once: it is the id order exactly when the ids rise.
        const auto userOrder = [](const auto& nodes) {
            // Ids 3, 5, 7 rise and give an empty list, which the caller takes as nothing to write;
            // 3, 7, 5 do not, and all three are returned in the user's order.
            QList<TLObjectID> ids;
            bool rising = true;
            ids.reserve(nodes.size());
            for (const auto* node : nodes) {
                rising = rising && (ids.isEmpty() || ids.last() < node->id());
                ids.append(node->id());
            }
            return rising ? QList<TLObjectID>() : ids;
        };
        // Without an order of their own the nodes are in id order: nothing to look at.
        if (doc->hasBookmarkOrder())
            if (const QList<TLObjectID> ordered = userOrder(doc->orderedBookmarkNodes()); !ordered.isEmpty())
                attr(QStringLiteral("bookmarks"), refList(ordered, doc, false));
        if (doc->hasTransformerOrder())
            if (const QList<TLObjectID> ordered = userOrder(doc->orderedTransformerNodes()); !ordered.isEmpty())
                attr(QStringLiteral("transformers"), refList(ordered, doc, false));
    }

    // Prepares the look-up for one document. It relies on the objects coming in rising id order,
    // since the first and the last give the span of the table.
    void buildIndex(const QList<TLObject*>& objects)
    {
        places_.clear();
        tops_.clear();
        // A place remembered from the document before would be wrong here, even for an equal id.
        lastTop_ = TLObject::INVALID_ID;
        // A clip needs no index, because refText() takes its numbers straight from the ids.
        if (clip || objects.isEmpty())
            return;
        // The objects come in id order, so an object's place is its index in the list, plus one. Top-level
        // ids are handed out one after the other, so they are nearly always close together: then a table by
        // id finds a place at once; else a search of the sorted ids does.
        firstTop_ = objects.first()->id() >> TLObject::kComponentBits;
        const TLObjectID span = (objects.last()->id() >> TLObject::kComponentBits) - firstTop_ + 1;
        // The table may have up to four slots per object plus 64: 100 objects allow a span of 464.
        // This bounds its memory when a few objects have ids that lie far apart.
        if (span <= TLObjectID(4 * objects.size() + 64)) {
            // Slots start at 0, which means no such object. Top-level numbers 5, 6 and 9 give a
            // span of 5 and the table 1, 2, 0, 0, 3.
            places_.assign(size_t(span), 0);
            qint32 k = 1;
            for (TLObject* o : objects)
                places_[size_t((o->id() >> TLObject::kComponentBits) - firstTop_)] = k++;
        } else {
            tops_.reserve(size_t(objects.size()));
            for (TLObject* o : objects)
                tops_.push_back(o->id());
        }
    }

    // The place of a top-level object in the document being written, 0 when it holds none of that id.
    qint64 placeOf(TLObjectID top) const
    {
        if (!places_.empty()) {
            // A number below firstTop_ becomes huge in the comparison with the unsigned size, so
            // the one test covers both ends of the table.
            const TLObjectID slot = (top >> TLObject::kComponentBits) - firstTop_;
            return slot < places_.size() ? places_[size_t(slot)] : 0;
        }
        // A binary search, which needs tops_ sorted. With both containers empty it finds nothing
        // and the answer is 0.
        const auto it = std::lower_bound(tops_.cbegin(), tops_.cend(), top);
        return it != tops_.cend() && *it == top ? qint64(it - tops_.cbegin()) + 1 : 0;
    }

    // How an object is named in the file, written at `text` (room for kRefRoom bytes): the place of
    // its top-level object in the document (its id in a clip and with idRefs), then ".<component>" for a
    // component.
    // Answers the length; 0 for no object or one the document does not hold.
    static constexpr int kRefRoom = 48;
    // The component 12 of the third object in the document becomes "3.12", and the object itself
    // "3". In a clip, or with idRefs, a top-level number of 57 gives "57.12".
    qsizetype refText(TLObjectID id, char* text) const
    {
        if (id == TLObject::INVALID_ID)
            return 0;
        const TLObjectID top = TLObject::TopLevelIDPart(id);
        const TLObjectID n = id & TLObject::kComponentMask;
        qint64 place;
        // In a clip there is no test whether the document or the clip holds the object, so a link
        // can name an end that stays outside.
        if (clip) {
            place = qint64(top >> TLObject::kComponentBits);
        } else if (top == lastTop_) {
            // An object and its components are written one after the other: one look-up for all.
            place = lastPlace_;
        } else {
            place = placeOf(top);
            // Returning before the cache is set keeps a failed look-up from being remembered as a
            // place.
            if (place == 0)
                return 0;
            lastTop_ = top;
            lastPlace_ = place;
        }
        // The look-up above still ran, so an object the document does not hold is left unnamed in
        // this form too; just the number is exchanged for the id.
        if (idRefs)
            place = qint64(top >> TLObject::kComponentBits);
        // Two 64-bit numbers of at most 20 characters each and a dot make 41, so the 48 bytes
        // suffice and the error result of to_chars need not be looked at.
        char* p = std::to_chars(text, text + kRefRoom, place).ptr;
        if (n) {
            *p++ = '.';
            p = std::to_chars(p, text + kRefRoom, n).ptr;
        }
        // The buffer gets no terminating zero; callers must use this length.
        return p - text;
    }

    QString ref(TLObjectID id) const
    {
        char text[kRefRoom];
        // The buffer is filled before fromLatin1() starts, in whichever order the arguments are
        // evaluated, since both are complete before the call. A length of 0 gives an empty string.
        return QString::fromLatin1(text, refText(id, text));
    }

    // The attribute `name` naming an object (empty when the object is not in the document).
    void attrRef(const QString& name, TLObjectID id)
    {
        char text[kRefRoom];
        w.asciiAttribute(name, text, refText(id, text));
    }

    // --- parameters --------------------------------------------------------------------------

    void writeDefinition(const TLParameterDef& def)
    {
        // TEXT is the type a reader has to assume when the attribute is absent.
        if (def.guiType != QLatin1String("TEXT"))
            attr(QStringLiteral("type"), def.guiType);
        if (!def.prompt.isEmpty())
            attr(QStringLiteral("prompt"), def.prompt);
        // For the assistant a secret default becomes an empty attribute: it still shows that there
        // is a default, but not which.
        if (!def.defaultValue.isEmpty())
            attr(QStringLiteral("default"), ai && zqwsaveIsSecret(def.name, &def) ? QString() : def.defaultValue);
        if (!def.group.isEmpty())
            attr(QStringLiteral("group"), def.group);
        if (def.optional)
            attr(QStringLiteral("optional"), QStringLiteral("1"));
        if (def.kind != kUserParameter)
            attr(QStringLiteral("kind"), QString::number(int(def.kind)));
        if (def.scope != 0)
            attr(QStringLiteral("scope"), QString::number(def.scope));
        // The full definition as compact JSON; one that could not be read goes back as it came.
        if (def.full) {
            // A copy, so that taking out a secret default changes what is written and not the
            // document's own definition.
            ui::param::def::Parameter full = *def.full;
            if (ai && zqwsaveIsSecret(def.name, &def))
                full.setDefaultValue(std::nullopt);
            attr(QStringLiteral("definition"),
                 QString::fromUtf8(
                     QJsonDocument(ui::param::def::json::parameterToJson(full)).toJson(QJsonDocument::Compact)));
        } else if (!def.unreadDefinition.isEmpty()) {
            attr(QStringLiteral("definition"), def.unreadDefinition);
        }
    }

    // Compares with a fresh definition that has the same name and nothing else set.
    // writeSettings() uses this to leave out parameters about which the body has nothing to add.
    static bool isDefaultDefinition(const TLParameterDef& def)
    {
        TLParameterDef plain;
        plain.name = def.name;
        return def == plain;
    }

    // A lasting empty string whose address writeSettings() can pass as `after` for the first
    // parameter, which follows no other. A null pointer would mean that no `after` is written.
    static const QString& noName()
    {
        static const QString empty(QLatin1String(""));
        return empty;
    }

    // Used for parameters of documents, datasets, nodes, breakpoints and the global manager; the
    // element name tells them apart in the file. The definition may be null, and then the name and
    // the value are all that is described.
    void writeParameter(TLParameterOwner* owner, const QString& name, const QString& element, bool withValue,
                        const QString* after = nullptr)
    {
        const TLParameterDef* def = owner->parameterDefinition(name);
        w.startElement(element);
        attr(QStringLiteral("name"), name);
        if (withValue) {
            QString value = owner->getParameterValue(name, TLParameterOwner::kUnpackRaw);
            // The attribute is left out altogether for a secret, so the assistant's text does not
            // even show whether a value is set.
            if (!ai || !zqwsaveIsSecret(name, def))
                attr(QStringLiteral("value"), value);
        }
        if (def)
            writeDefinition(*def);
        if (after)
            attr(QStringLiteral("after"), *after);
        // Just the global manager knows differences and merge marks; the cast gives null for other
        // owners. A type of 0 means no difference and is not written.
        if (diff)
            if (auto* mgr = dynamic_cast<GlobalParameterMgr*>(owner))
                if (int type = mgr->parameterDiffType(name))
                    attr(QStringLiteral("diff"), QString::number(type));
        // A merge's mark travels with the clip of a merge.
        if (clip && keepPids)
            if (auto* mgr = dynamic_cast<GlobalParameterMgr*>(owner))
                if (int mark = mgr->getParametersToMerge().value(name))
                    attr(QStringLiteral("merge"), QString::number(mark));
        // The document's own values a merge carries over.
        if (clip && keepPids && element == QLatin1String("setting"))
            attr(QStringLiteral("merge"), QStringLiteral("1"));
        w.endElement();
    }

    void writeParameters(TLParameterOwner* owner, const QString& element)
    {
        for (const QString& name : owner->parameterNames())
            writeParameter(owner, name, element, true);
    }

    // The primary document's values are the header tags; the body keeps their definitions, and the
    // values of those whose names cannot stand in the header.
    void writeSettings(TLDoc* doc)
    {
        // The full list of names is kept at hand because a value stored in the body must say which
        // parameter stands before it, so that the original order can be rebuilt.
        const QStringList names = doc->parameterNames();
        for (int i = 0; i < names.size(); ++i) {
            const QString& name = names[i];
            const bool inHeader = XMLComponentWriter::isHeaderName(name);
            const TLParameterDef* def = doc->parameterDefinition(name);
            // Header and body together hold each parameter. With names A and "B c", where A fits
            // the header, has a default definition and "B c" does not fit, A is skipped here and
            // "B c" is written with its value and after="A".
            if (inHeader && (!def || isDefaultDefinition(*def)))
                continue;
            // headerTags() leaves the same parameter out of the assistant's header, so it does not
            // appear there at all.
            if (inHeader && ai && zqwsaveIsSecret(name, def))
                continue;
            // A value kept here rather than in the header says which value it follows.
            writeParameter(doc, name, QStringLiteral("setting"), !inHeader,
                           inHeader ? nullptr : &(i ? names[i - 1] : noName()));
        }
    }

    void writeGlobals(TLDoc* doc)
    {
        GlobalParameterMgr* mgr = doc->globalParameterManager();
        // Going through the manager's names, and not through the set `globals`, keeps the
        // document's order in a clip.
        for (const QString& name : mgr->parameterNames())
            if (!restrictGlobals || globals.contains(name))
                writeParameter(mgr, name, QStringLiteral("global"), true);
    }

    void writeDatasets(TLMainDoc* main)
    {
        const QStringList keywords = main->keywords();
        // The counter runs over all keywords, also those that are skipped. With A, B and C and a
        // restriction to C, the index written is 2, its place in the source document.
        for (int i = 0; i < keywords.size(); ++i) {
            const QString& keyword = keywords[i];
            if (restrictDatasets && !datasets.contains(keyword))
                continue;
            DatasetMgr* d = main->datasetMgr(keyword);
            w.startElement(QStringLiteral("dataset"));
            attr(QStringLiteral("keyword"), keyword);
            attr(QStringLiteral("reader"), ZQWText::boolean(d->isReader()));
            attr(QStringLiteral("format"), d->getFormatName());
            // Being enabled is the normal state, so just the exception is written; an absent
            // attribute has to be read as enabled.
            if (!d->isEnabled())
                attr(QStringLiteral("enabled"), QStringLiteral("0"));
            if (d->isSchemaReader())
                attr(QStringLiteral("role"), QStringLiteral("SCHEMA_READER"));
            // Absent: added by the build that saved the file (this one).
            if (d->buildNumber() > 0 && d->buildNumber() != WorkspaceSaver::kBuildNumber)
                attr(QStringLiteral("build"), QString::number(d->buildNumber()));
            // The feature types last offered to choose from for reading; absent when none were kept.
            if (!d->modifiedFeatureTypesList().isEmpty())
                attr(QStringLiteral("modifiedfts"), textList(d->modifiedFeatureTypesList()));
            if (withDatasetPositions)
                attr(QStringLiteral("index"), QString::number(i));
            writeParameters(d, QStringLiteral("parameter"));
            // Each rule is an element of its own with name and value, placed after the dataset's
            // parameters.
            for (auto it = d->formatRules().cbegin(); it != d->formatRules().cend(); ++it) {
                w.startElement(QStringLiteral("formatrule"));
                attr(QStringLiteral("name"), it.key());
                attr(QStringLiteral("value"), it.value());
                w.endElement();
            }
            w.endElement();
        }
    }

    // The lookup tables a legacy control file brought, in the order they were made.
    void writeLookupTables(const TLMainDoc* main)
    {
        for (const QString& name : main->lookupTableNames()) {
            w.startElement(QStringLiteral("lookuptable"));
            attr(QStringLiteral("name"), name);
            // Entries are written as they come from the table, one element per pair, so their
            // order in the file is that of the table.
            for (const auto& [key, value] : main->lookupTable(name)) {
                w.startElement(QStringLiteral("lookupentry"));
                attr(QStringLiteral("key"), key);
                attr(QStringLiteral("value"), value);
                w.endElement();
            }
            w.endElement();
        }
    }

    // --- objects -----------------------------------------------------------------------------

    void writeIdentity(const TLObject* o)
    {
        // The id comes first in each object's element and is formed like any other reference, so
        // links and contents elsewhere in the file match it as text.
        attrRef(QStringLiteral("id"), o->id());
        if (ai)
            return;
        const TLObjProps::PersistentID pid = o->persistentID();
        // A top-level object has nothing to derive its persistent id from, so it is written each
        // time outside the assistant's form.
        if (!o->parentObject()) {
            attr(QStringLiteral("pid"), pid.toString());
            return;
        }
        // A component's id is derived from its top-level object's unless it was given one.
        TLObjProps::PersistentID derived;
        // Rebuilds the id a component would have by default: the uuid of its top-level object and
        // its own component number. Component 12 with that uuid and the number 12 writes no pid; a
        // different uuid or number does.
        derived.uuid = o->topLevelObject()->persistentID().uuid;
        derived.number = int(o->id() & TLObject::kComponentMask);
        if (pid != derived)
            attr(QStringLiteral("pid"), pid.toString());
    }

    // With `node` set, position and size are written even when they equal the defaults; for ports,
    // attributes, feature types and links just what differs is. It adds attributes and no
    // elements, so callers use it before their first child.
    void writeGeometry(const TLObject* o, bool node, const QSizeF& defaultSize, int defaultPolicy)
    {
        if (!ai) {
            // What the file gave or an edit set, not where the canvas last laid the object out.
            const QPointF location = o->storedLocation();
            const QSizeF size = o->storedSize();
            // A component at (0, 0) has no x and y, and a port of 100 by 30 has no w and h. Each
            // pair is written or left out as a whole.
            if (node || !location.isNull()) {
                attr(QStringLiteral("x"), ZQWText::number(location.x()));
                attr(QStringLiteral("y"), ZQWText::number(location.y()));
            }
            if (node || size != defaultSize) {
                attr(QStringLiteral("w"), ZQWText::number(size.width()));
                attr(QStringLiteral("h"), ZQWText::number(size.height()));
            }
            if (o->zValue() != 0)
                attr(QStringLiteral("z"), ZQWText::number(o->zValue()));
            if (o->sizePolicy() != defaultPolicy)
                attr(QStringLiteral("policy"), QString::number(o->sizePolicy()));
        }
        // These two flags lie outside the test for the assistant, because they change what the
        // workspace does or shows and not just where things stand.
        if (!o->isEnabled())
            attr(QStringLiteral("enabled"), QStringLiteral("0"));
        if (!o->isVisible())
            attr(QStringLiteral("visible"), QStringLiteral("0"));
        if (!ai && !o->description().isEmpty())
            attr(QStringLiteral("description"), o->description());
    }

    // Writes child elements, so it must follow the last attribute of the object's own element.
    void writeProperties(const TLObject* o)
    {
        if (ai)
            return;
        const QHash<TLObjProps::Property, QVariant>& stored = o->storedProperties();
        if (stored.isEmpty())
            return;
        static const QMetaEnum names = QMetaEnum::fromType<TLObjProps::Property>();
        // In numeric order of the ids.
        QVarLengthArray<TLObjProps::Property, 16> keys;
        // A stored key with no name in the enumeration is passed over, as there would be nothing
        // to write as its key.
        for (auto it = stored.cbegin(); it != stored.cend(); ++it)
            if (names.valueToKey(it.key()))
                keys.append(it.key());
        // A hash gives its keys in no fixed order; sorting makes two saves of the same object give
        // the same text.
        std::sort(keys.begin(), keys.end());
        for (TLObjProps::Property key : keys) {
            QString type, text;
            // A value that cannot be encoded stops the whole save through writeWorkspace(), so the
            // user learns of it and no property is dropped silently.
            if (!ZQWText::encodeVariant(o->storedProperty(key), type, text))
                throw vxk::Exception(QStringLiteral("The display property %1 of object \"%2\" cannot be saved.")
                                         .arg(QLatin1String(names.valueToKey(key)), o->name()));
            w.startElement(QStringLiteral("prop"));
            attr(QStringLiteral("key"), QLatin1String(names.valueToKey(key)));
            attr(QStringLiteral("type"), type);
            attr(QStringLiteral("value"), text);
            w.endElement();
        }
    }

    // Joins the names of the objects with blanks, such as "2 5 9". `ids` is taken by value because
    // it may be sorted here; callers pass false for `sort` when the order itself is the
    // information.
    QString refList(QList<TLObjectID> ids, TLDoc* doc, bool sort)
    {
        if (sort)
            std::sort(ids.begin(), ids.end());
        QStringList parts;
        for (TLObjectID id : ids) {
            // Ids of objects that are gone from the document are skipped. The test is needed for
            // clips, where ref() would name them all the same.
            if (doc && !doc->contains(id))
                continue;
            const QString r = ref(id);
            if (!r.isEmpty())
                parts.append(r);
        }
        return parts.join(QLatin1Char(' '));
    }

    // A clip records where a link stood among the links of each of its ports, so that a link
    // given back to ports the clip does not hold goes back to its place.
    void writePlaceAtPorts(const TLLink* l)
    {
        if (!clip)
            return;
        if (const TLPort* p = l->fromPortObject())
            attr(QStringLiteral("fromindex"), QString::number(p->linkIndex(l->id())));
        if (const TLPort* p = l->toPortObject())
            attr(QStringLiteral("toindex"), QString::number(p->linkIndex(l->id())));
    }

    // Opens a link's element with what every kind of link stores first: its ends and its name.
    void startLink(const TLLink* l, const QString& element)
    {
        // Leaves the element open: the caller adds the attributes of its kind of link and must end
        // the element itself.
        w.startElement(element);
        writeIdentity(l);
        attrRef(QStringLiteral("from"), l->fromPortId());
        attrRef(QStringLiteral("to"), l->toPortId());
        writePlaceAtPorts(l);
        if (!l->name().isEmpty())
            attr(QStringLiteral("name"), l->name());
    }

    // A port's element: its identity, what its kind adds (`own`), its name, the order of its links, its
    // geometry and its properties.
    template <class Own>
    void writePortCommon(const TLPort* p, Own own)
    {
        // Opens and closes the element. `own` runs between the identity and the name and must
        // write attributes alone, because further attributes follow it.
        w.startElement(QStringLiteral("port"));
        writeIdentity(p);
        own();
        if (!p->name().isEmpty())
            attr(QStringLiteral("name"), p->name());
        writeLinkOrder(p);
        writeGeometry(p, false, QSizeF(100, 30), TLObjProps::FixedSize);
        writeProperties(p);
        w.endElement();
    }

    void writePort(const TLFeatPort* p, bool direct)
    {
        writePortCommon(p, [&] {
            // The side is needed for ports that hang directly on a node. The port of a feature
            // type gets it from the element around it.
            if (direct)
                attr(QStringLiteral("side"), zqwsaveSide(p->portType()));
            if (p->isLoopbackPort())
                attr(QStringLiteral("loopback"), QStringLiteral("1"));
            if (p->isContainerPort())
                attr(QStringLiteral("container"), QStringLiteral("1"));
            // A container port also names the port it is joined to on the inside, which becomes an
            // ordinary reference.
            if (auto* containerPort = dynamic_cast<const TLContainerPort*>(p))
                attrRef(QStringLiteral("inner"), containerPort->innerPortId());
        });
    }

    void writeLinkOrder(const TLPort* p)
    {
        if (ai)
            return;
        const QList<TLObjectID>& ids = p->linkIds();
        // Rising ids are the order assumed when the attribute is absent. Links 4, 6, 9 write
        // nothing, while 4, 9, 6 are written in just that order.
        if (!std::is_sorted(ids.cbegin(), ids.cend()))
            attr(QStringLiteral("links"), refList(p->linkIds(), p->document(), false));
    }

    void writeAttributePort(const TLAttPort* p)
    {
        writePortCommon(p, [] {});
    }

    // Nests the attribute's port and its display properties in one element. The port is a
    // component with an identity of its own.
    void writeAttribute(const TLAttribute* a)
    {
        const zqw::AttributeDef& def = a->attributeDef();
        w.startElement(QStringLiteral("attribute"));
        writeIdentity(a);
        attr(QStringLiteral("name"), def.name);
        if (!def.type.isEmpty())
            attr(QStringLiteral("type"), def.type);
        if (!def.formatName.isEmpty())
            attr(QStringLiteral("fname"), def.formatName);
        if (!def.formatType.isEmpty())
            attr(QStringLiteral("ftype"), def.formatType);
        // The object's name and the name in its definition are separate; the display name is
        // written just when they differ, and has to be taken as the same otherwise.
        if (a->name() != def.name)
            attr(QStringLiteral("displayname"), a->name());
        if (a->creationFlag())
            attr(QStringLiteral("flag"), QStringLiteral("1"));
        if (!a->value().isEmpty())
            attr(QStringLiteral("value"), a->value());
        if (a->isExposed())
            attr(QStringLiteral("exposed"), QStringLiteral("1"));
        if (a->sourceType() != TLAttribute::SourceUnknown)
            attr(QStringLiteral("source"), QString::number(int(a->sourceType())));
        writeGeometry(a, false, QSizeF(100, 30), TLObjProps::FixedSize);
        // An attribute need not have a port; without one no child element is made for it.
        if (const TLAttPort* p = a->port())
            writeAttributePort(p);
        writeProperties(a);
        w.endElement();
    }

    // Order matters here: attributes first, then the port, the geometries, the attributes of the
    // feature type and last the display properties.
    void writeFeatureType(const TLFeatureType* ft)
    {
        w.startElement(QStringLiteral("featuretype"));
        writeIdentity(ft);
        attr(QStringLiteral("side"), zqwsaveSide(ft->inputOutput()));
        attr(QStringLiteral("name"), ft->name());
        writeGeometry(ft, false, QSizeF(100, 30), TLObjProps::FixedSize);
        if (const TLFeatPort* p = ft->port())
            writePort(p, false);
        for (const zqw::GeometryDef& g : ft->inputGeometries()) {
            w.startElement(QStringLiteral("geometry"));
            attr(QStringLiteral("name"), g.name);
            if (!g.formatName.isEmpty())
                attr(QStringLiteral("fname"), g.formatName);
            w.endElement();
        }
        for (const TLAttribute* a : ft->attributes())
            writeAttribute(a);
        writeProperties(ft);
        w.endElement();
    }

    void writeNetworkComponents(const TLNetworkNode* node)
    {
        // The input feature types, then the output ones, then the ports, each in the node's order:
        // one look at the components, by their kind.
        const QList<TLObject*>& components = node->childObjects();
        // Input feature types are written as they are met and output ones are held back here, so a
        // single pass over the components gives inputs before outputs and keeps the order within
        // each group.
        QVarLengthArray<const TLFeatureType*, 32> outputs;
        for (const TLObject* c : components)
            if (c->objectType() & TLObjProps::FeatureTypeObject) {
                // The static cast rests on the kind bit tested just above; an object that carries
                // that bit must be a TLFeatureType.
                const auto* ft = static_cast<const TLFeatureType*>(c);
                if (ft->inputOutput() == TLObjProps::InputPort)
                    writeFeatureType(ft);
                else if (ft->inputOutput() == TLObjProps::OutputPort)
                    outputs.append(ft);
            }
        for (const TLFeatureType* ft : outputs)
            writeFeatureType(ft);
        for (const TLObject* c : components)
            if (c->objectType() == TLObjProps::FeaturePort)
                writePort(static_cast<const TLFeatPort*>(c), true);
    }

    // Adds attributes alone, so it has to be called before finishNode() or
    // writeNetworkComponents(), which begin child elements.
    void writeContents(const TLContainerNode* c)
    {
        // The size of the state not shown (the collapsed box's while expanded, and the other way).
        if (!ai && c->otherStateSize().isValid()) {
            attr(QStringLiteral("ow"), ZQWText::number(c->otherStateSize().width()));
            attr(QStringLiteral("oh"), ZQWText::number(c->otherStateSize().height()));
        }
        // An expanded container with nothing in it writes neither attribute. A collapsed one is
        // marked even when its contents are empty.
        if (!c->isCollapsed() && c->storedContents().isEmpty())
            return;
        if (c->isCollapsed())
            attr(QStringLiteral("collapsed"), QStringLiteral("1"));
        const QList<TLObjectID> ids(c->storedContents().cbegin(), c->storedContents().cend());
        // Sorted, because the contents are a collection whose order means nothing; this keeps the
        // text the same from save to save.
        const QString list = refList(ids, c->document(), true);
        if (!list.isEmpty())
            attr(QStringLiteral("contents"), list);
    }

    // Closes a node's element: its place, its parameters (when it has any), its ports and
    // feature types, its display properties.
    void finishNode(const TLNetworkNode* node, int policy, TLParameterOwner* parameters)
    {
        // For a node the size is written in any case, so the default size passed here has no
        // effect; the policy is still compared.
        writeGeometry(node, true, QSizeF(100, 30), policy);
        // Null for a node kind that has no parameters to store, such as the input and output nodes
        // of a subdocument.
        if (parameters)
            writeParameters(parameters, QStringLiteral("parameter"));
        writeNetworkComponents(node);
        writeProperties(node);
        w.endElement();
    }

    // A list of texts as one attribute value: each item in parsable text, separated by blanks.
    static QString textList(const QList<QString>& items)
    {
        QStringList encoded;
        encoded.reserve(items.size());
        for (const QString& item : items)
            encoded.append(item.isEmpty() ? QStringLiteral("<empty>") : vxk::encodeParsableText(item));
        return encoded.join(QLatin1Char(' '));
    }

    // The feature-type settings of a dataset's feature type, each only when not the default.
    void writeRecordSettings(const TLRecordNode* r)
    {
        // `fallback` is what a reader has to assume without the attribute. For mergecase and
        // dsauto it is true, so these appear just when the setting is off.
        auto flag = [this](const char* name, bool value, bool fallback) {
            if (value != fallback)
                attr(QString::fromLatin1(name), ZQWText::boolean(value));
        };
        auto text = [this](const char* name, const QString& value) {
            if (!value.isEmpty())
                attr(QString::fromLatin1(name), value);
        };
        // Zero is the value assumed for an absent number, so it is not written.
        auto number = [this](const char* name, long long value) {
            if (value != 0)
                attr(QString::fromLatin1(name), QString::number(value));
        };
        text("qualifier", r->nameQualifier());
        flag("merge", r->mergeFeatureType(), false);
        text("mergefilter", r->mergeFilter());
        number("mergefiltertype", r->mergeFilterType());
        flag("mergecase", r->mergeFilterCaseSensitive(), true);
        flag("defline", r->readerHonorsDeflineAttributes(), false);
        flag("selectedattrs", r->readSelectedAttributes(), false);
        // Here unset and false are different states, so the attribute is written whenever there is
        // a value, false included.
        if (r->usesGeometryDefinition())
            attr(QStringLiteral("usegeomdef"), ZQWText::boolean(*r->usesGeometryDefinition()));
        flag("dynamic", r->dynamicSchemaEnabled(), false);
        if (!r->schemaSources().isEmpty())
            attr(QStringLiteral("schemasources"), textList(r->schemaSources()));
        number("attrdef", r->attributeDefinition());
        const DynamicSchemaInfo ds = r->dynamicSchemaInfo();
        number("dsft", ds.featureType());
        text("dsftname", ds.featureTypeName());
        number("dsschema", ds.schemaDefinition());
        text("dsschemaname", ds.schemaDefinitionName());
        number("dsgeom", ds.geometry());
        text("dsgeomname", ds.geometryName());
        if (!ds.getAttributesToRemove().isEmpty())
            attr(QStringLiteral("dsremove"), textList(ds.getAttributesToRemove()));
        number("dsseq", (long long)ds.sequenceNumber());
        flag("dsauto", r->dynamicSchemaAuto(), true);
        flag("parmsedited", r->paramsEdited(), false);
        text("nonguidefline", r->nonGUIDeflineParm());
        const QHash<QString, QString> deprecated = r->deprecatedDeflineParms();
        if (!deprecated.isEmpty()) {
            // Name and value pairs, by name, so that a file saved twice is the same.
            QList<QString> names = deprecated.keys();
            std::sort(names.begin(), names.end());
            // Names and values alternate in one flat list: B=2 and A=1 become A, 1, B, 2. An empty
            // value keeps its slot through textList(), so the pairs do not shift.
            QList<QString> pairs;
            for (const QString& name : names)
                pairs << name << deprecated.value(name);
            attr(QStringLiteral("deprecatedparms"), textList(pairs));
        }
        flag("constantft", r->hasConstantFeatureTypeIndicator(), false);
        flag("autofanout", r->autoFanout(), false);
    }

    // Writes one top-level object with all its components. Each branch leaves its element closed,
    // either itself or through finishNode().
    void writeObject(TLObject* o)
    {
        // The kind decides which class to look for: a chain of casts for every object cost a tenth of a save.
        const unsigned type = o->objectType();
        auto kind = [type](unsigned mask) { return (type & mask) != 0; };
        // The cast is tried just when the kind bit is set; if it gives null, the chain goes on to
        // the next kind.
        if (auto* t = kind(TLObjProps::Transformer) ? dynamic_cast<TLTransformerNode*>(o) : nullptr) {
            w.startElement(QStringLiteral("transformer"));
            writeIdentity(t);
            attr(QStringLiteral("type"), t->transformerTypeName());
            attr(QStringLiteral("name"), t->name());
            // A missing version has to be read as 1.
            if (t->version() != 1)
                attr(QStringLiteral("version"), QString::number(t->version()));
            if (t->transformerKind() != TLTransformerNode::OrdinaryTransformer)
                attr(QStringLiteral("kind"), QString::number(int(t->transformerKind())));
            if (t->deprecated())
                attr(QStringLiteral("deprecated"), QStringLiteral("1"));
            if (t->lastEditBuild() != 0 && !ai)
                attr(QStringLiteral("lastedit"), QString::number(t->lastEditBuild()));
            if (t->parmsEdited())
                attr(QStringLiteral("edited"), QStringLiteral("1"));
            if (t->inputPortHidden())
                attr(QStringLiteral("hiddeninput"), QStringLiteral("1"));
            // The transformer is passed twice: as the node, and as the owner of the parameters to
            // write.
            finishNode(t, TLObjProps::WidthResizable, t);
        } else if (auto* r = kind(TLObjProps::RecordNode) ? dynamic_cast<TLRecordNode*>(o) : nullptr) {
            w.startElement(QStringLiteral("record"));
            writeIdentity(r);
            attr(QStringLiteral("keyword"), r->keyword());
            attr(QStringLiteral("source"), ZQWText::boolean(r->isSourceNode()));
            if (!r->format().isEmpty())
                attr(QStringLiteral("format"), r->format());
            attr(QStringLiteral("name"), r->name());
            writeRecordSettings(r);
            finishNode(r, TLObjProps::WidthResizable, r);
        } else if (auto* io = kind(TLObjProps::SubDocumentIONode) ? dynamic_cast<TLSubDocIONode*>(o) : nullptr) {
            w.startElement(QStringLiteral("ionode"));
            writeIdentity(io);
            attr(QStringLiteral("io"), QString::number(int(io->ioType())));
            if (io->attributePropagationMode() != 0)
                attr(QStringLiteral("propagation"), QString::number(io->attributePropagationMode()));
            attr(QStringLiteral("name"), io->name());
            if (io->isPublished())
                attr(QStringLiteral("published"), QStringLiteral("1"));
            finishNode(io, TLObjProps::WidthResizable, nullptr);
        } else if (auto* loop = kind(TLObjProps::Loop) ? dynamic_cast<TLLoopNode*>(o) : nullptr) {
            w.startElement(QStringLiteral("loop"));
            writeIdentity(loop);
            attr(QStringLiteral("name"), loop->name());
            // Before finishNode(), as the contents are an attribute of the loop.
            writeContents(loop);
            finishNode(loop, TLObjProps::Resizable, loop);
        } else if (auto* b = kind(TLObjProps::Bookmark) ? dynamic_cast<TLBookmarkNode*>(o) : nullptr) {
            w.startElement(QStringLiteral("bookmark"));
            writeIdentity(b);
            attr(QStringLiteral("name"), b->name());
            if (b->sticky())
                attr(QStringLiteral("sticky"), QStringLiteral("1"));
            // A bookmark has no parameters and closes its element here, in the same order of steps
            // as finishNode().
            writeContents(b);
            writeGeometry(b, true, QSizeF(100, 30), TLObjProps::Resizable);
            writeNetworkComponents(b);
            writeProperties(b);
            w.endElement();
        } else if (auto* a = kind(TLObjProps::Annotation | TLObjProps::SummaryAnnotation)
                                 ? dynamic_cast<TLAnnotationNode*>(o)
                                 : nullptr) {
            w.startElement(QStringLiteral("annotation"));
            writeIdentity(a);
            if (a->objectType() == TLObjProps::SummaryAnnotation)
                attr(QStringLiteral("summary"), QStringLiteral("1"));
            if (a->anchorID() != TLObject::INVALID_ID) {
                // The object an annotation was tied to may have been deleted. Then the attribute
                // is left out, in a clip too, where ref() alone would still give a name.
                const QString anchor = a->document()->contains(a->anchorID()) ? ref(a->anchorID()) : QString();
                if (!anchor.isEmpty())
                    attr(QStringLiteral("anchor"), anchor);
            }
            if (!a->followAnchor())
                attr(QStringLiteral("follow"), QStringLiteral("0"));
            // -1 is the unset value and is not written.
            if (a->wordWrap() != -1 && !ai)
                attr(QStringLiteral("wrap"), ZQWText::number(a->wordWrap()));
            attr(QStringLiteral("text"), ai ? w.convertText(a->text()) : a->text());
            writeGeometry(a, true, QSizeF(100, 30), TLObjProps::Resizable);
            writeProperties(a);
            w.endElement();
        } else if (auto* c = kind(TLObjProps::Annotation | TLObjProps::SummaryAnnotation)
                                 ? dynamic_cast<TLCommentNode*>(o)
                                 : nullptr) {
            // Comments share their kind bits with annotations, so the bits cannot tell the two
            // apart; this branch is reached when the cast to an annotation gave null.
            w.startElement(QStringLiteral("comment"));
            writeIdentity(c);
            attr(QStringLiteral("text"), ai ? w.convertText(c->text()) : c->text());
            writeGeometry(c, true, QSizeF(100, 30), TLObjProps::Resizable);
            writeProperties(c);
            w.endElement();
        } else if (auto* l = kind(TLObjProps::FeatureLink) ? dynamic_cast<TLFeatLink*>(o) : nullptr) {
            startLink(l, QStringLiteral("link"));
            // How a link is drawn is of no use to the assistant; its ends, written by startLink(),
            // are kept.
            if (!ai) {
                if (!l->points().isEmpty())
                    attr(QStringLiteral("points"), ZQWText::points(l->points()));
                if (!l->linkStyleName().isEmpty())
                    attr(QStringLiteral("style"), l->linkStyleName());
                if (l->colour().isValid())
                    attr(QStringLiteral("colour"), l->colour().name(QColor::HexArgb));
                if (l->penWidth() != 0)
                    attr(QStringLiteral("penwidth"), QString::number(l->penWidth()));
                if (l->penStyle() != 0)
                    attr(QStringLiteral("penstyle"), QString::number(l->penStyle()));
                if (l->isHidden())
                    attr(QStringLiteral("hidden"), QStringLiteral("1"));
            }
            writeGeometry(l, false, QSizeF(0, 0), TLObjProps::FixedSize);
            // A breakpoint belongs to its link and is nested in it, with an identity of its own.
            // Its usual name is left out.
            if (const Breakpoint* bp = l->breakpoint()) {
                w.startElement(QStringLiteral("breakpoint"));
                writeIdentity(bp);
                if (bp->name() != QLatin1String("Breakpoint"))
                    attr(QStringLiteral("name"), bp->name());
                writeGeometry(bp, false, QSizeF(100, 30), TLObjProps::FixedSize);
                // The cast is needed because writeParameters() takes a changeable owner; what it
                // does with it is read names, definitions and values.
                writeParameters(const_cast<Breakpoint*>(bp), QStringLiteral("parameter"));
                writeProperties(bp);
                w.endElement();
            }
            writeProperties(l);
            w.endElement();
        } else if (auto* al = kind(TLObjProps::AttributeLink) ? dynamic_cast<TLAttributeLink*>(o) : nullptr) {
            startLink(al, QStringLiteral("attributelink"));
            if (!ai && !al->points().isEmpty())
                attr(QStringLiteral("points"), ZQWText::points(al->points()));
            writeGeometry(al, false, QSizeF(0, 0), TLObjProps::FixedSize);
            writeProperties(al);
            w.endElement();
        } else {
            // An object of an unknown kind makes the whole save fail, so that it cannot disappear
            // from the file unnoticed.
            throw vxk::Exception(QStringLiteral("Object \"%1\" is of a kind that cannot be saved (type 0x%2).")
                                     .arg(o->name())
                                     .arg(uint(o->objectType()), 0, 16));
        }
    }
};

// The user parameters that texts refer to, and those their values refer to in turn.
QSet<QString> zqwsaveReferencedGlobals(TLDoc* doc, const QStringList& texts)
{
    // Follows references until no new name turns up. If a text names A, A's value names B and B's
    // value names A, the result is A and B: a name enters the queue just once, so a circle ends.
    GlobalParameterMgr* mgr = doc->globalParameterManager();
    QSet<QString> names;
    QStringList queue;
    auto scan = [&](const QString& text) {
        for (const QString& n : mgr->getGlobalParameterReferences(text, false, false))
            if (!names.contains(n)) {
                names.insert(n);
                queue.append(n);
            }
    };
    for (const QString& t : texts)
        scan(t);
    // Values are scanned as well as the given texts, since a parameter used indirectly is needed
    // just as much.
    while (!queue.isEmpty())
        scan(mgr->getParameterValue(queue.takeFirst()));
    return names;
}

void zqwsaveParameterValues(const TLParameterOwner* owner, QStringList& texts)
{
    for (const QString& n : owner->parameterNames())
        texts.append(owner->getParameterValue(n));
}

// Goes down through all components, because a reference to a user parameter may stand in an
// attribute's value deep inside a node.
void zqwsaveCollectValues(const TLObject* o, QStringList& texts)
{
    if (auto* owner = dynamic_cast<const TLParameterOwner*>(o))
        zqwsaveParameterValues(owner, texts);
    if (auto* a = dynamic_cast<const TLAttribute*>(o))
        texts.append(a->value());
    for (const TLObject* c : o->childObjects())
        zqwsaveCollectValues(c, texts);
}

// Opens the element that holds a save's documents.
void zqwsaveStartWorkspace(ZQWComponentWriter& w, const TLSuperDoc* sd)
{
    // Leaves the element open for further attributes and the documents; writeWorkspace() ends it.
    w.startElement(QStringLiteral("workspace"));
    w.attribute(QStringLiteral("version"), QString::number(kZqwFormatVersion));
    w.attribute(QStringLiteral("type"), QString::number(sd->documentType()));
}

} // namespace

TLSuperDocSaver::TLSuperDocSaver(TLSuperDoc* superDoc, ZQWComponentWriter& writer, bool forExecution)
    : TLAbstractSuperDocSaver(superDoc, writer),
      forExecution_(forExecution)
{ }

TLSuperDocSaver::~TLSuperDocSaver() = default;

// Changes the documents themselves: a password still held as plain text is replaced by its hash
// before a save writes it.
void TLSuperDocSaver::protectPasswords(TLSuperDoc* superDoc)
{
    for (TLDoc* doc : superDoc->documents()) {
        const QString value = doc->getParameterValue(WorkspacePassword::kParmPassword);
        // Skipping values that are already hashes lets this run at each save; hashing a hash would
        // lose the password it stands for.
        if (value.isEmpty() || WorkspacePassword::isHash(value))
            continue;
        const QString stored = WorkspacePassword::hash(value);
        // Made before the value is set and alive until the end of this pass of the loop, so the
        // replacement falls within the suspension.
        TLSuperDoc::JournalSuspension suspension(*superDoc);
        doc->setParameterValue(WorkspacePassword::kParmPassword, stored, false);
    }
}

// Collects the primary document's parameters that can stand in the header, in their own order.
// Those left out because of their name are written by writeSettings(), so the two must use the
// same test.
QList<QPair<QString, QString>> TLSuperDocSaver::headerTags(TLSuperDoc* superDoc, bool forAssistant)
{
    QList<QPair<QString, QString>> tags;
    TLDoc* primary = superDoc->primaryDocument();
    bool hasBuild = false;
    if (primary)
        for (const QString& name : primary->parameterNames()) {
            if (!XMLComponentWriter::isHeaderName(name))
                continue;
            if (forAssistant && zqwsaveIsSecret(name, primary->parameterDefinition(name)))
                continue;
            QString value = primary->getParameterValue(name);
            // The stored form is asked for here as well, so the header does not depend on
            // protectPasswords() having run for this document.
            if (name == WorkspacePassword::kParmPassword)
                value = WorkspacePassword::toStoredForm(value);
            hasBuild = hasBuild || name == WorkspaceSaver::kParmLastSaveBuild;
            tags.append({name, value});
        }
    // Without a build parameter of its own the document gets the current build as its first tag,
    // so the tag is there in either case.
    if (!hasBuild)
        tags.prepend({WorkspaceSaver::kParmLastSaveBuild, QString::number(WorkspaceSaver::kBuildNumber)});
    // A custom-format definition names its format for the format catalogue.
    if (superDoc->documentType() == TLSuperDoc::CustomFormat && !superDoc->zdsFormatName().isEmpty()) {
        const QList<QPair<QString, QString>> format{{TLSuperDoc::kTagFormatName, superDoc->zdsFormatName()},
                                                    {TLSuperDoc::kTagFormatLongName, superDoc->workspaceTitle()}};
        for (const auto& [name, value] : format) {
            // A name of its own for the lambda: clang before 16 cannot capture a structured binding.
            const QString& key = name;
            // A parameter may already have the same name as one of these tags. Its value is
            // replaced in place, so that the header holds the name once.
            auto it = std::find_if(tags.begin(), tags.end(), [&key](const auto& tag) { return tag.first == key; });
            if (it != tags.end())
                it->second = value;
            else
                tags.append({name, value});
        }
    }
    return tags;
}

// Runs `body`, which must leave exactly one element open, then ends that element and finishes the
// output. Both kinds of failure, a thrown exception and a writer that cannot finish, become false
// and an error text.
template <class Body>
bool TLSuperDocSaver::writeWorkspace(const QString& failure, Body body)
{
    ZQWComponentWriter& w = writer();
    try {
        body();
        w.endElement();
        if (!w.finish()) {
            // With the system's reason when there is one: "No space left on device".
            const QString reason = w.errorString();
            // The full stop goes before the reason is added: "The clip could not be written."
            // becomes "The clip could not be written: No space left on device".
            setErrorString(reason.isEmpty() ? failure : failure.chopped(failure.endsWith(QLatin1Char('.')) ? 1 : 0) + QStringLiteral(": ") + reason);
            return false;
        }
    } catch (const vxk::Throwable& e) {
        setErrorString(e.message());
        return false;
    }
    return true;
}

// Saves in the mode the saver was given. The steps inside depend on their order: passwords, then
// tags, then the header, then the documents.
bool TLSuperDocSaver::saveAll()
{
    TLSuperDoc* sd = superDocument();
    ZQWComponentWriter& w = writer();
    if (!sd) {
        setErrorString(QStringLiteral("There is no document to save."));
        return false;
    }
    return writeWorkspace(QStringLiteral("The workspace could not be written."), [&] {
        const int mode = saveMode();
        const bool ai = isAIContextSaveMode(mode);
        // Must precede headerTags(), which reads the values. The assistant's form leaves passwords
        // out, so there is no need to change the document for it.
        if (!ai)
            protectPasswords(sd);
        QList<QPair<QString, QString>> tags = headerTags(sd, ai);
        // Extra tags win over the document's own: one with the same name takes over its place in
        // the order, and another is added at the end.
        for (const auto& extra : extraTags_) {
            bool replaced = false;
            for (auto& tag : tags)
                if (tag.first == extra.first) {
                    tag.second = extra.second;
                    replaced = true;
                }
            if (!replaced)
                tags.append(extra);
        }
        if (forExecution_ && !objects().isEmpty()) {
            QStringList pids;
            for (TLObject* o : objects())
                pids.append(o->persistentID().toString());
            // Sorted, so the tag does not depend on the order in which the objects were chosen.
            pids.sort();
            tags.append({QStringLiteral("RUN_OBJECTS"), pids.join(QLatin1Char(' '))});
        }
        // Counted after all tags are in and before anything is written, so a header that is too
        // large fails with a clear text.
        if (tags.size() > ZQWHeader::kMaxTags)
            throw vxk::Exception(QStringLiteral("The workspace has %1 header values; a workspace holds at most %2.")
                                     .arg(tags.size())
                                     .arg(ZQWHeader::kMaxTags));
        w.writeHeader(tags);

        ZqwSaveContext ctx(w, mode);
        // Must be set before the first document is written, or its references would be places.
        ctx.idRefs = forExecution_;
        QList<TLDoc*> docs;
        // Without a current document the assistant's tab modes fall back on the primary one.
        TLDoc* current = currentDocument() ? currentDocument() : sd->primaryDocument();
        switch (mode) {
        case AIContext: docs = {sd->primaryDocument()}; break;
        case AIContextActiveTab:
        case AIContextActiveTabSelected: docs = {current}; break;
        default: docs = sd->documents(); break;
        }
        if (mode == AIContextActiveTabSelected) {
            ctx.restrictObjects = true;
            // A chosen component stands for its whole top-level object, and objects of other
            // documents are ignored.
            for (TLObject* o : objects())
                if (o && o->document() == current)
                    ctx.only.insert(o->topLevelObject()->id());
            // Links between chosen objects go with them.
            for (TLFeatLink* l : current->featureLinks()) {
                const TLObject* from = l->fromPortObject() ? l->fromPortObject()->topLevelObject() : nullptr;
                const TLObject* to = l->toPortObject() ? l->toPortObject()->topLevelObject() : nullptr;
                // Both ends must be chosen. A link with one end outside would refer to an object
                // that the assistant's text does not hold.
                if (from && to && ctx.only.contains(from->id()) && ctx.only.contains(to->id()))
                    ctx.only.insert(l->id());
            }
        }
        zqwsaveStartWorkspace(w, sd);
        if (sd->bookmarkDocumentOrder() && !ctx.ai)
            w.attribute(QStringLiteral("bookmarkorder"), QStringLiteral("1"));
        // The last argument lets restrictions apply, but they are set just for the selection mode,
        // which writes a single document. The list may hold a null primary document, hence the
        // test.
        for (TLDoc* doc : docs)
            if (doc)
                ctx.writeDocument(doc, doc == sd->primaryDocument(), true);
    });
}

bool TLSuperDocSaver::saveClip(const QSet<TLObject*>& objects, TLDoc* doc)
{
    return saveClipOf(objects, {}, doc, false);
}

bool TLSuperDocSaver::saveClip(const QSet<TLObject*>& objects, const QList<QString>& datasetKeywords, TLDoc* doc)
{
    return saveClipOf(objects, datasetKeywords, doc, false);
}

// Takes keywords alone; the record nodes of these datasets are found in saveClipOf().
bool TLSuperDocSaver::saveDatasetClip(const QSet<QString>& keywords, TLDoc* doc)
{
    return saveClipOf({}, QList<QString>(keywords.cbegin(), keywords.cend()), doc, true);
}

// Works out what a clip has to hold before writing anything: objects, then their datasets and
// definitions, then the user parameters that all these refer to. Each step uses what the one
// before it found.
bool TLSuperDocSaver::saveClipOf(const QSet<TLObject*>& objects, const QList<QString>& datasetKeywords, TLDoc* doc,
                                 bool datasetForm)
{
    TLSuperDoc* sd = superDocument();
    ZQWComponentWriter& w = writer();
    if (!sd || !doc) {
        setErrorString(QStringLiteral("There is no document to copy from."));
        return false;
    }
    return writeWorkspace(QStringLiteral("The clip could not be written."), [&] {
        // The context gets the default mode whatever the saver's own is; a merge's clip is marked
        // through keepPids further down.
        ZqwSaveContext ctx(w, Default);
        ctx.clip = true;
        ctx.withDatasetPositions = true;
        // All three restrictions are on, so a set that stays empty means none of that kind, not
        // all of them.
        ctx.restrictObjects = ctx.restrictDatasets = ctx.restrictGlobals = true;
        auto* main = dynamic_cast<TLMainDoc*>(doc);
        for (TLObject* o : objects)
            if (o && o->document() == doc)
                ctx.only.insert(o->topLevelObject()->id());
        for (const QString& k : datasetKeywords)
            if (main && main->datasetMgr(k))
                ctx.datasets.insert(k);
        if (datasetForm && main) {
            for (const QString& k : datasetKeywords)
                for (TLRecordNode* r : main->recordNodeMgr()->getList(k)) {
                    // With each record node go all links at its ports, also those that lead to
                    // nodes outside the clip; their ends are written as ids.
                    ctx.only.insert(r->id());
                    for (TLFeatPort* p : r->inputs() + r->outputs())
                        for (TLFeatLink* l : p->connectedFeatureLinks())
                            ctx.only.insert(l->id());
                }
        }
        QStringList texts;
        QSet<TLSubDoc*> definitions;
        // Definitions whose own transformers have still to be looked at. addDefinition() appends
        // to it while the loop below walks it by index, so definitions nested at any depth are
        // reached: A uses B, B uses C, and both B and C are added.
        QList<TLSubDoc*> pending;
        // The definition a transformer stands for goes with the clip, once.
        auto addDefinition = [&](const TLTransformerNode* t) {
            // The document being copied from is not added to its own clip, and `definitions` stops
            // a definition that is used twice, or in a circle, from being added again.
            if (TLSubDoc* s = t->subDocument(); s && s != doc && !definitions.contains(s)) {
                definitions.insert(s);
                pending.append(s);
            }
        };
        for (TLObjectID id : std::as_const(ctx.only)) {
            // An id with no object behind it adds nothing to the clip.
            TLObject* o = doc->objectWithID(id);
            if (!o)
                continue;
            zqwsaveCollectValues(o, texts);
            // A record node brings its dataset along, even when the caller did not name the
            // keyword.
            if (auto* r = dynamic_cast<TLRecordNode*>(o))
                if (main && main->datasetMgr(r->keyword()))
                    ctx.datasets.insert(r->keyword());
            if (auto* t = dynamic_cast<TLTransformerNode*>(o))
                addDefinition(t);
        }
        if (main)
            for (const QString& k : std::as_const(ctx.datasets))
                zqwsaveParameterValues(main->datasetMgr(k), texts);
        // Comes after the datasets are settled, because their parameter values may refer to user
        // parameters too.
        ctx.globals = zqwsaveReferencedGlobals(doc, texts);
        ctx.keepPids = saveMode() == WithDiffInfo;
        if (ctx.keepPids) {
            // Parameters a merge marked go with its clip, used or not.
            const QHash<QString, int>& marks = doc->globalParameterManager()->getParametersToMerge();
            for (auto it = marks.cbegin(); it != marks.cend(); ++it)
                if (doc->globalParameterManager()->hasParameter(it.key()))
                    ctx.globals.insert(it.key());
        }
        // Definitions used by definitions.
        for (int i = 0; i < pending.size(); ++i)
            for (TLTransformerNode* t : pending[i]->transformerNodes())
                addDefinition(t);

        // A clip's header carries the build alone; the document's own parameters do not travel in
        // it.
        w.writeHeader({{WorkspaceSaver::kParmLastSaveBuild, QString::number(WorkspaceSaver::kBuildNumber)}});
        zqwsaveStartWorkspace(w, sd);
        w.attribute(QStringLiteral("clip"), QStringLiteral("1"));
        if (saveMode() == WithDiffInfo)
            w.attribute(QStringLiteral("keeppids"), QStringLiteral("1"));
        // Not written as the primary document, even if it is: there are no header values here for
        // settings to rely on.
        ctx.writeDocument(doc, false, true);
        for (TLSubDoc* s : sd->subDocuments()) // in the super document's order
            if (definitions.contains(s))
                ctx.writeDocument(s, false, false);
    });
}

// Gives the header block of each keyword: the lines the document has kept, or a new block made
// from the dataset's present state. Unknown keywords give nothing, and a null document gives an
// empty list.
QStringList TLSuperDocSaver::datasetHeaderLines(TLMainDoc* doc, const QStringList& keywords)
{
    static const QRegularExpression start(QStringLiteral("^\\s*#!\\s+START_(SOURCE|DEST)_HEADER"));
    static const QRegularExpression end(QStringLiteral("\\s*#!\\s+END_HEADER"));
    QStringList result;
    if (!doc)
        return result;
    const QStringList lines = doc->headerMgr()->lines();
    for (const QString& keyword : keywords) {
        DatasetMgr* d = doc->datasetMgr(keyword);
        if (!d)
            continue;
        bool found = false;
        for (int i = 0; i < lines.size() && !found; ++i) {
            if (!start.match(lines[i]).hasMatch())
                continue;
            const QStringList words = lines[i].split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
            // A start line splits at blanks into "#!", the START word, the format and the keyword,
            // so index 3 is the keyword. Shorter lines are passed over.
            if (words.size() < 4 || words[3] != keyword)
                continue;
            found = true;
            for (int j = i; j < lines.size(); ++j) {
                result.append(lines[j]);
                // The block is copied with its end line. Without an end line the copying runs to
                // the last header line.
                if (j > i && end.match(lines[j]).hasMatch())
                    break;
            }
        }
        if (found)
            continue;
        result.append(
            QStringLiteral("#! %1 %2 %3")
                .arg(d->isReader() ? QStringLiteral("START_SOURCE_HEADER") : QStringLiteral("START_DEST_HEADER"),
                     d->getFormatName().isEmpty() ? QStringLiteral("NONE") : d->getFormatName(), keyword));
        QStringList texts;
        zqwsaveParameterValues(d, texts);
        GlobalParameterMgr* mgr = doc->globalParameterManager();
        // Takes in parameters that are reached through the values of others, so the block defines
        // all the names its values need.
        const QSet<QString> used = zqwsaveReferencedGlobals(doc, texts);
        // Goes by the manager's order, as the set `used` has none that could be relied on.
        for (const QString& name : mgr->parameterNames())
            if (used.contains(name))
                result.append(QStringLiteral("DEFAULT_MACRO %1 %2").arg(name, mgr->getParameterValue(name)));
        result.append(QStringLiteral("#! END_HEADER"));
    }
    return result;
}
