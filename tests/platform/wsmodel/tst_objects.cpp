/*
 * Exercises the workspace document model: how objects are identified, created, linked, renamed,
 * deleted and brought back, and what they report about themselves. Tests that need a document
 * build their own Workspace and change it through the document, its managers or the objects.
 * Changes placed between onBeginSuperDocScopedOperation and onEndSuperDocScopedOperation form one
 * step for undoLast and redoLast, and several tests compare snapshot texts to show that an undo or
 * a refused call left the document as it was. Requests the model cannot honour are expected to
 * throw TLModelError.
 */
#include "zyvtest.h"

#include "wsmodelfixture.h"

#include "wsmodel/breakpoint.h"
#include "wsmodel/datasetmgr.h"
#include "wsmodel/headermgr.h"
#include "wsmodel/recordnodemgr.h"
#include "wsmodel/tlattport.h"
#include "wsmodel/tlattribute.h"
#include "wsmodel/tlattributelink.h"
#include "wsmodel/tlcommentnode.h"
#include "wsmodel/tlfeaturetype.h"
#include "wsmodel/tlloopnode.h"
#include "wsmodel/tlmodelerror.h"
#include "wsmodel/tlobjpropsrecord.h"
#include "wsmodel/tlrecordnode.h"
#include "wsmodel/tlsubdoc.h"
#include "wsmodel/tlsubdocionode.h"
#include "wsmodel/transformernodemgr.h"
#include "wsmodel/workspaceloader.h"
#include "wsmodel/workspaceloaderexception.h"
#include "wsmodel/workspacesaver.h"

#include <QtCore/QUuid>

#include <thread>

using namespace wsfixture;

// QTest calls the slot ending in _data first and runs the test of the same name once per row it
// adds. The other slots run once, with no state shared through the class.
class TestObjects : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void idsAreNeverReused();
    void restoringIdsIsChecked();
    void persistentIdsFindObjects();
    void createdPersistentIdsAreRandomUuids();
    void persistentIdsLeftToTheMakerOnlyInsideItsScope();
    void displayRecord();
    void objectTypeStrings_data();
    void objectTypeStrings();
    void linksReportTheirPorts();
    void attributeWithLinksComesBackWhole();
    void datasetsAndFeatureTypes();
    void featureTypeLookUpsFollowEveryChange();
    void subDocumentsComeAndGo();
    void uniqueNamesAndHeader();
    void breakpointsLiveOnLinks();
    void delegateSuppliesNotifiers();
    void usableOnAWorkerThread();
    void customTransformerInstances();
    void linkStyleAndCollapsedContainers();
    void superDocumentAnswers();
};

void TestObjects::idsAreNeverReused()
{
    Workspace ws;
    QSet<TLObjectID> seen;
    for (int i = 0; i < 50; ++i) {
        auto* t = ws.transformer(QStringLiteral("T"));
        QVERIFY(TLObject::isTopLevelID(t->id()));
        // The document also lists components such as feature types and ports, so their ids go
        // through the same checks as the node's own.
        for (TLObject* o : ws.doc()->getAllObjects()) {
            // A component's id carries the id of its top-level object, which can therefore be
            // worked out from the number alone.
            QCOMPARE(TLObject::TopLevelIDPart(o->id()), o->topLevelObject()->id());
            if (o->topLevelObject() == t) {
                QVERIFY(!seen.contains(o->id()));
                seen.insert(o->id());
            }
        }
        // Deleting before the next round is the point of the loop: an allocator that took the
        // lowest free id would hand out the same one again and fail the check on seen.
        ws.doc()->deleteObject(t->id());
    }
    // A second super document never hands out an id the first one used.
    Workspace other;
    // The first workspace is still alive here, and its ids were all released by deletion, yet none
    // of them may turn up in another super document.
    auto* t = other.transformer(QStringLiteral("T"));
    QVERIFY(!seen.contains(t->id()));
    QCOMPARE(ws.doc()->objectCount(), 0);
}

void TestObjects::restoringIdsIsChecked()
{
    Workspace ws;
    auto* a = ws.transformer(QStringLiteral("A"));
    const TLObjectID used = a->id();
    // Taken before the refused calls, so that the comparison after them shows a throw leaves
    // nothing half added.
    const QString before = snapshot(ws.doc());
    // An id in use, an id never issued and a component id cannot name a new top-level object.
    QVERIFY_THROWS_EXCEPTION(TLModelError, ws.doc()->addTransformer(QStringLiteral("X"), {}, {}, used));
    // newTopLevelID issues an id of its own, so a fixed small offset from A's id would prove
    // little. Adding 2 to the power of 40 goes far beyond the last issued id and leaves the lower
    // 40 bits unchanged.
    QVERIFY_THROWS_EXCEPTION(
        TLModelError,
        ws.doc()->addTransformer(QStringLiteral("X"), {}, {}, TLObject::newTopLevelID() + (TLObjectID(1) << 40)));
    QVERIFY_THROWS_EXCEPTION(TLModelError, ws.doc()->addTransformer(QStringLiteral("X"), {}, {}, used + 1));
    QCOMPARE(snapshot(ws.doc()), before);
    // A deleted object comes back under its id, components included.
    const QList<TLObject*> parts = a->childObjects();
    // The id is read before the deletion, so nothing below depends on the pointers in parts
    // staying usable after deleteObject.
    const TLObjectID firstPart = parts.first()->id();
    ws.doc()->deleteObject(used);
    auto* back = ws.doc()->addTransformer(QStringLiteral("Tester"), QStringLiteral("A"), {}, used);
    QCOMPARE(back->id(), used);
    QCOMPARE(back->childObjects().first()->id(), firstPart);
}

void TestObjects::persistentIdsFindObjects()
{
    Workspace ws;
    auto* a = ws.transformer(QStringLiteral("A"));
    TLFeatPort* port = a->outputs().first();
    const TLObjProps::PersistentID pid = a->persistentID();
    QVERIFY(!pid.uuid.isEmpty());
    // The object's own persistent id has number 0. Its components share the uuid, so the number is
    // what tells them apart.
    QCOMPARE(pid.number, 0);
    QCOMPARE(ws.doc()->objectWithPersistentID(pid), a);
    QCOMPARE(port->persistentID().uuid, pid.uuid); // a component is named after its node
    QCOMPARE(ws.doc()->objectWithPersistentID(port->persistentID()), port);
    QCOMPARE(ws.doc()->toObjectID(port->persistentID()), port->id());
    // The text form must lose nothing, or an id written out and read back would name another
    // object.
    QCOMPARE(TLObjProps::PersistentID::fromString(port->persistentID().toString()), port->persistentID());

    TLObjProps::PersistentID fresh = TLObjProps::PersistentID::create();
    a->setPersistentID(fresh);
    // The look-up follows the change: the old id finds nothing at once, and the new one finds A.
    QVERIFY(!ws.doc()->objectWithPersistentID(pid));
    QCOMPARE(ws.doc()->objectWithPersistentID(fresh), a);
    // The port was not touched, yet its persistent id has the new uuid, because a component takes
    // that part from its node.
    QCOMPARE(port->persistentID().uuid, fresh.uuid);
    QVERIFY(!ws.doc()->objectWithPersistentID(TLObjProps::PersistentID{}));
    // An unknown number under a known uuid finds nothing; the look-up does not fall back to the
    // node.
    QVERIFY(!ws.doc()->objectWithPersistentID(TLObjProps::PersistentID{fresh.uuid, 999}));
}

void TestObjects::persistentIdsLeftToTheMakerOnlyInsideItsScope()
{
    // Makes a temporary comment node outside any document and tells whether its constructor gave
    // it a persistent id. While a PersistentIDsGiven scope is open on the thread, the constructor
    // leaves the id null for the maker to fill in.
    const auto madeWithPid = [] { return !TLCommentNode(QStringLiteral("c")).persistentID().isNull(); };
    {
        // The scopes nest, so they must be counted: a plain flag cleared by the inner scope's end
        // would make the check after it fail.
        const TLObject::PersistentIDsGiven outer;
        {
            const TLObject::PersistentIDsGiven inner;
            QVERIFY(!madeWithPid());
        }
        QVERIFY(!madeWithPid()); // the outer scope still holds
        bool elsewhere = false;
        std::thread other([&] { elsewhere = madeWithPid(); });
        // The join comes before elsewhere is read, as the other thread writes to it through a
        // reference.
        other.join();
        QVERIFY(elsewhere); // scopes are the thread's own
    }
    QVERIFY(madeWithPid());

    // A load that fails while it makes a node closes its scope.
    Workspace ws;
    ws.transformer(QStringLiteral("A"));
    QByteArray text = WorkspaceSaver::workspaceText(ws.superDoc.get());
    // QByteArray's replace does nothing when the pattern is missing; without this check the text
    // could stay valid and the load would not fail as intended.
    QVERIFY(text.contains("<transformer "));
    text.replace("<transformer ", "<transformer kind=\"9\" ");
    TLSuperDoc loaded;
    QString reason;
    try {
        WorkspaceLoader(&loaded, QStringLiteral("bad.zqw")).loadFromBuffer(text);
    } catch (const WorkspaceLoaderException& e) {
        reason = e.reason();
    }
    // If the load did not throw, reason is still empty and this fails, so it checks both that the
    // load was refused and that the kind was the cause.
    QVERIFY2(reason.contains(QLatin1String("kind")), qPrintable(reason));
    // A scope left open by the exception would make later nodes on this thread come without
    // persistent ids.
    QVERIFY(madeWithPid());
}

void TestObjects::createdPersistentIdsAreRandomUuids()
{
    QSet<QString> seen;
    for (int i = 0; i < 200; ++i) {
        const TLObjProps::PersistentID pid = TLObjProps::PersistentID::create();
        QCOMPARE(pid.number, 0);
        const QUuid uuid = QUuid::fromString(pid.uuid);
        QVERIFY2(!uuid.isNull(), qPrintable(pid.uuid));
        // Version and variant are fixed bits inside a uuid, so a string of random digits in the
        // right shape would not pass these two checks.
        QCOMPARE(uuid.version(), QUuid::Random);
        QCOMPARE(uuid.variant(), QUuid::DCE);
        // fromString accepts several spellings, such as one with braces. Comparing the text pins
        // the single form that look-ups by string can rely on.
        QCOMPARE(uuid.toString(QUuid::WithoutBraces), pid.uuid); // the text form QUuid writes
        seen.insert(pid.uuid);
    }
    // A set drops duplicates, so one repeated uuid would leave fewer than 200 entries.
    QCOMPARE(seen.size(), 200);
}

void TestObjects::displayRecord()
{
    TLObjPropsRecord r;
    // A size that was not set reads as -1 by -1, which keeps it apart from a real size of zero.
    QCOMPARE(r.size(), QSizeF(-1, -1));
    r.setName(QStringLiteral("name"));
    // Until an object name is set, objectName answers with the plain name; once set, the two are
    // independent.
    QCOMPARE(r.objectName(), QStringLiteral("name"));
    r.setObjectName(QStringLiteral("obj"));
    QCOMPARE(r.objectName(), QStringLiteral("obj"));
    QVERIFY(!r.hasProperty(TLObjProps::EnabledProperty));
    QVERIFY(!r.property(TLObjProps::EnabledProperty).isValid());
    r.setProperty(TLObjProps::EnabledProperty, QVariant());
    QVERIFY(r.hasProperty(TLObjProps::EnabledProperty)); // an invalid value still counts
    r.setObjectID(7);
    r.setSize(QSizeF(3, 4));
    r.setVisible(false);
    // Clearing resets the id and the size but leaves visibility and name alone, so a record that
    // is used again must have those set anew.
    r.clearData();
    QCOMPARE(r.objectID(), 0ull);
    QCOMPARE(r.size(), QSizeF(-1, -1));
    QVERIFY(!r.isVisible()); // left alone
    QCOMPARE(r.name(), QStringLiteral("name"));

    TLObjPropsRecord other;
    other.setObjectID(9);
    other.setTitle(QStringLiteral("t"));
    other.setName(QStringLiteral("other"));
    TLObjProps& asProps = r;
    // Both sides are used as the base class, the way code that holds only TLObjProps references
    // would assign them. The result has to match the record-to-record assignment further down.
    asProps = static_cast<const TLObjProps&>(other);
    QCOMPARE(r.objectID(), 9ull);
    QCOMPARE(r.title(), QStringLiteral("t"));
    QCOMPARE(r.name(), QStringLiteral("name")); // not copied
    // The property was set on r and not on other, so assignment leaves the target's property map
    // in place and does not replace it.
    QVERIFY(r.hasProperty(TLObjProps::EnabledProperty));
    // Starting from 5 shows that getProperty overwrites its argument even when the property is
    // missing: the caller gets 0 and cannot keep a default of its own in the variable.
    int value = 5;
    r.getProperty(TLObjProps::ColumnProperty, value);
    QCOMPARE(value, 0);

    // Assigning one record to another copies the same fields only.
    TLObjPropsRecord third;
    third.setName(QStringLiteral("third"));
    third.setProperty(TLObjProps::ColumnProperty, 3);
    other.setLocation(QPointF(1, 2));
    third = other;
    QCOMPARE(third.objectID(), 9ull);
    QCOMPARE(third.location(), QPointF(1, 2));
    // The target's name and its ColumnProperty survive, while id and location come from other.
    // Code that wants a full copy has to set the name and the properties itself.
    QCOMPARE(third.name(), QStringLiteral("third"));
    QCOMPARE(third.property(TLObjProps::ColumnProperty).toInt(), 3);
    QVERIFY(!third.hasProperty(TLObjProps::EnabledProperty));

    // The kind's description, plain and with "to".
    TLObjPropsRecord kind;
    kind.setObjectType(TLObjProps::Transformer);
    QCOMPARE(kind.objectTypeDescription(TLObjProps::NoPreposition), QStringLiteral("Transformer"));
    QCOMPARE(kind.objectTypeDescription(TLObjProps::PrepositionTo), QStringLiteral("to Transformer"));
    kind.setObjectType(TLObjProps::SubDocumentIONode);
    // The text depends on this property as well as on the type: with the value 1 the node is
    // described as an output.
    kind.setProperty(TLObjProps::SubDocumentIOTypeProperty, 1);
    QCOMPARE(kind.objectTypeDescription(TLObjProps::NoPreposition), QStringLiteral("Transformer Output"));
    kind.setObjectType(TLObjProps::ExposedAttribute);
    QCOMPARE(kind.objectTypeDescription(TLObjProps::PrepositionTo), QStringLiteral("to Attribute"));
    // A type value without a description of its own gets the general word and not an empty text.
    kind.setObjectType(TLObjProps::ObjectType(0x20000));
    QCOMPARE(kind.objectTypeDescription(TLObjProps::NoPreposition), QStringLiteral("Object"));
}

void TestObjects::objectTypeStrings_data()
{
    QTest::addColumn<uint>("type");
    QTest::addColumn<QString>("text");
    QTest::newRow("bookmark") << 1u << "Bookmark";
    // The types are bit sets, and some names stand for several bits: 3 is bits 1 and 2, 127 is the
    // seven lowest bits, and 61440 is 0xf000, four bits together.
    QTest::newRow("container") << 3u << "Container";
    QTest::newRow("record node") << 32u << "RecordNode";
    QTest::newRow("node group") << 127u << "Node";
    QTest::newRow("attribute port") << 2048u << "Port";
    QTest::newRow("all attribute bits") << 61440u << "Attribute";
    // 32768 is 0x8000, one of the four bits of the attribute group above, yet it has a name of its
    // own. An exact value therefore has to win over the group it belongs to.
    QTest::newRow("geometry") << 32768u << "Geometry";
    QTest::newRow("output feature type") << 0xc0000u << "FeatureType";
    // 0x41 is 64 and 1 together. Both bits lie within 127, but a mix that is neither a single type
    // nor a whole group falls back to "Object".
    QTest::newRow("combination") << 0x41u << "Object";
}

void TestObjects::objectTypeStrings()
{
    QFETCH(uint, type);
    QFETCH(QString, text);
    QCOMPARE(TLObjProps::ObjectTypeString(TLObjProps::ObjectType(type)), text);
    // Theme lists name banner parts by their enumerator names.
    const QMetaObject& mo = TLObjProps::staticMetaObject;
    // The enumerator must be registered with Qt's meta-object system: otherwise the index is -1
    // and no key can be resolved.
    const QMetaEnum banner = mo.enumerator(mo.indexOfEnumerator("BannerComponent"));
    // keyToValue gives -1 for an unknown key, so renaming the enumerator would break lists that
    // store it as text, and this line would show it.
    QCOMPARE(banner.keyToValue("DataCacheButton"), int(TLObjProps::DataCacheButton));
}

void TestObjects::linksReportTheirPorts()
{
    Workspace ws;
    auto* a = ws.transformer(QStringLiteral("A"));
    auto* b = ws.transformer(QStringLiteral("B"));
    TLFeatLink* l = ws.link(a, b);
    l->setPoints({QPointF(1, 2), QPointF(3, 4)});
    TLObjPropsRecord r;
    QVERIFY(ws.doc()->appNotifier()->fillInObjectInfo(l->id(), &r));
    QCOMPARE(r.objectType(), TLObjProps::FeatureLink);
    // A link's record names its ends by port id, not by node id.
    QCOMPARE(r.property(TLObjProps::FromPortProperty).toULongLong(), a->outputs().first()->id());
    QCOMPARE(r.property(TLObjProps::ToPortProperty).toULongLong(), b->inputs().first()->id());
    QCOMPARE(r.property(TLObjProps::LinkPointsProperty).value<QList<QPointF>>().size(), 2);
    QCOMPARE(r.property(TLObjProps::HasBreakpointProperty).toBool(), false);
    TLObjPropsRecord p;
    a->outputs().first()->fillInObjectInfo(&p);
    QCOMPARE(p.property(TLObjProps::PortTypeProperty).toInt(), int(TLObjProps::OutputPort));
    // A port's parent is the feature type it belongs to, not the node, so reaching the node from a
    // port takes two steps.
    QCOMPARE(p.parentID(), a->featureTypes(TLObjProps::OutputPort).first()->id());
    // A node's record tells whether it has inputs and outputs.
    const struct
    {
        int inputs, outputs;
    } sides[] = {{1, 1}, {0, 2}, {3, 0}, {0, 0}};
    // The rows take the two flags apart: {3, 0} must give true for inputs and false for outputs,
    // and {0, 0} false for both.
    for (const auto& side : sides) {
        TLObjPropsRecord n;
        ws.transformer(QStringLiteral("S"), side.inputs, side.outputs)->fillInObjectInfo(&n);
        QCOMPARE(n.property(TLObjProps::HasInputsProperty).toBool(), side.inputs > 0);
        QCOMPARE(n.property(TLObjProps::HasOutputsProperty).toBool(), side.outputs > 0);
    }
    // Links must go from an output to an input.
    QVERIFY_THROWS_EXCEPTION(TLModelError,
                             ws.doc()->addFeatureLink(b->inputs().first()->id(), a->outputs().first()->id()));
}

void TestObjects::attributeWithLinksComesBackWhole()
{
    Workspace ws;
    auto* a = ws.transformer(QStringLiteral("A"));
    auto* b = ws.transformer(QStringLiteral("B"));
    ws.link(a, b);
    TLFeatureType* out = a->featureTypes(TLObjProps::OutputPort).first();
    TLFeatureType* in = b->featureTypes(TLObjProps::InputPort).first();
    out->addAttribute({QStringLiteral("first"), QStringLiteral("char(8)"), {}, {}});
    // x is placed between two other attributes so that undo has to restore its position as well;
    // appended at the end, it would differ from the snapshot.
    TLAttribute* x = out->addAttribute({QStringLiteral("x"), QStringLiteral("real64"), {}, {}});
    out->addAttribute({QStringLiteral("last"), QStringLiteral("int32"), {}, {}});
    TLAttribute* y = in->addAttribute({QStringLiteral("y"), QStringLiteral("real64"), {}, {}});
    // Value, exposure and source type are set away from a fresh attribute's state, so that a
    // restore which rebuilt only name and type could be noticed.
    x->setValue(QStringLiteral("$(V)"));
    x->setExposed(true);
    x->setSourceType(TLAttribute::SourceUser);
    // Attribute links join the ports that showPort gives. The feature link between the nodes then
    // lists this one among its connections.
    TLAttributeLink* al = ws.doc()->addAttributeLink(x->showPort()->id(), y->showPort()->id());
    QCOMPARE(ws.doc()->featureLinks().first()->attributeConnections(), QList<TLAttributeLink*>({al}));
    const QString before = snapshot(ws.doc());

    ws.stack().onBeginSuperDocScopedOperation();
    // The attribute link goes away with the attribute at its end, inside the same step, so a
    // single undo has to bring both back.
    out->removeAttribute(x);
    ws.stack().onEndSuperDocScopedOperation(QStringLiteral("Delete attribute"));
    QVERIFY(!ws.doc()->objectWithID(al->id()));
    QCOMPARE(out->attributeNames(), QStringList({QStringLiteral("first"), QStringLiteral("last")}));
    ws.stack().undoLast();
    QCOMPARE(snapshot(ws.doc()), before); // same place, same ids, its link and port back

    // One place per call: "last" goes from index 2 to index 1 and x moves down behind it.
    QVERIFY(out->moveAttributeUp(out->attribute(QStringLiteral("last"))));
    QCOMPARE(out->attributeNames(),
             QStringList({QStringLiteral("first"), QStringLiteral("last"), QStringLiteral("x")}));
    // The first attribute cannot go higher; the call answers false and the order stays.
    QVERIFY(!out->moveAttributeUp(out->attribute(QStringLiteral("first"))));
    out->removeAttribute(nullptr); // changes nothing
    QCOMPARE(out->attributes().size(), 3);
}

void TestObjects::datasetsAndFeatureTypes()
{
    Workspace ws;
    TLMainDoc* doc = ws.doc();
    DatasetMgr* csv = doc->addReader(QStringLiteral("CSV"), QStringLiteral("in.csv"));
    // A second reader of the same format is accepted and told apart by its keyword, CSV_2, since
    // keywords are what feature types and look-ups refer to.
    DatasetMgr* csv2 = doc->addReader(QStringLiteral("CSV"), QStringLiteral("more.csv"));
    doc->addWriter(QStringLiteral("GEOJSON"), QStringLiteral("out.json"));
    QCOMPARE(doc->keywords(), QStringList({"CSV", "CSV_2", "GEOJSON"}));
    QCOMPARE(csv2->keyword(), QStringLiteral("CSV_2"));
    QCOMPARE(doc->readers(), QStringList({"CSV", "CSV_2"}));
    QCOMPARE(doc->keywordDescription(QStringLiteral("CSV")), QStringLiteral("CSV [CSV]"));
    QCOMPARE(doc->primaryReader(), QStringLiteral("CSV"));
    TLRecordNode* roads = doc->addFeatureType(QStringLiteral("CSV"), QStringLiteral("roads"));
    TLRecordNode* roads2 = doc->addFeatureType(QStringLiteral("CSV"), QStringLiteral("roads"));
    // Names are unique within a dataset. The suffix starts at _1 here, while keywords above and
    // transformer names in uniqueNamesAndHeader start at _2.
    QCOMPARE(roads2->name(), QStringLiteral("roads_1"));
    QVERIFY(roads->isSourceNode());
    QCOMPARE(roads->outputs().size(), 1);
    QCOMPARE(doc->recordNodeMgr()->findNode(QStringLiteral("CSV"), QStringLiteral("roads")), roads);
    // Adding adjusts a taken name, but renaming refuses it, so callers of renameNode must be ready
    // for the exception or ask uniqueName first.
    QVERIFY_THROWS_EXCEPTION(TLModelError, doc->recordNodeMgr()->renameNode(roads2, QStringLiteral("roads")));
    QVERIFY_THROWS_EXCEPTION(TLModelError, doc->addFeatureType(QStringLiteral("NOPE"), QStringLiteral("x")));
    QCOMPARE(csv->diffComparisonKey(), QStringLiteral("READER|CSV|in.csv"));
    QCOMPARE(DatasetMgr::relativePathFromAbsolutePath(QStringLiteral("/data/a/b.csv"), QStringLiteral("/data")),
             QStringLiteral("a/b.csv"));
    // A path outside the base folder comes back unchanged, still absolute.
    QCOMPARE(DatasetMgr::relativePathFromAbsolutePath(QStringLiteral("/other/b.csv"), QStringLiteral("/data")),
             QStringLiteral("/other/b.csv"));

    const QString before = snapshot(doc);
    ws.stack().onBeginSuperDocScopedOperation();
    // The dataset takes its feature types with it: both CSV nodes are gone afterwards, although
    // only the keyword was given.
    doc->removeDatasetWithKeyword(QStringLiteral("CSV"));
    // The index counts in the list after the removal: CSV_2, GEOJSON becomes GEOJSON, CSV_2.
    doc->moveDataset(QStringLiteral("GEOJSON"), 0);
    ws.stack().onEndSuperDocScopedOperation(QStringLiteral("Remove reader"));
    QCOMPARE(doc->keywords(), QStringList({"GEOJSON", "CSV_2"}));
    QCOMPARE(doc->recordNodes().size(), 0);
    // The primary reader moves on to the next reader. The writer now comes first in the list but
    // is passed over.
    QCOMPARE(doc->primaryReader(), QStringLiteral("CSV_2"));
    ws.stack().undoLast();
    QCOMPARE(snapshot(doc), before);
    QVERIFY_THROWS_EXCEPTION(TLModelError, doc->removeDatasetWithKeyword(QStringLiteral("NOPE")));
}

// Feature types are found by keyword and name through an index of their own: it follows additions,
// renames, moves to another dataset, deletions, undo and redo of each, loads and a cleared document, and
// keeps every dataset's list in id order.
void TestObjects::featureTypeLookUpsFollowEveryChange()
{
    Workspace ws;
    TLMainDoc* doc = ws.doc();
    RecordNodeMgr* mgr = doc->recordNodeMgr();
    doc->addReader(QStringLiteral("CSV"), QStringLiteral("in.csv"));
    doc->addWriter(QStringLiteral("GEOJSON"), QStringLiteral("out.json"));
    const QString csv = QStringLiteral("CSV");
    const QString json = QStringLiteral("GEOJSON");
    // Gives a dataset's feature type names in the order the manager lists them, so that the checks
    // below cover both content and order.
    const auto names = [mgr](const QString& keyword) {
        QStringList result;
        for (const TLRecordNode* n : mgr->getList(keyword))
            result.append(n->name());
        return result;
    };
    // Wraps a change as one step of its own, so each undoLast below takes back exactly the change
    // made just before it.
    const auto step = [&ws](const std::function<void()>& change) {
        ws.stack().onBeginSuperDocScopedOperation();
        change();
        ws.stack().onEndSuperDocScopedOperation(QStringLiteral("Change"));
    };

    TLRecordNode* roads = nullptr;
    TLRecordNode* rivers = nullptr;
    TLRecordNode* streets = nullptr;
    step([&] {
        roads = doc->addFeatureType(csv, QStringLiteral("roads"));
        rivers = doc->addFeatureType(csv, QStringLiteral("rivers"));
        // The same name in another dataset is no clash, and the node keeps "roads". The index thus
        // has to use keyword and name together.
        streets = doc->addFeatureType(json, QStringLiteral("roads"));
    });
    QCOMPARE(mgr->findNode(csv, QStringLiteral("roads")), roads);
    QCOMPARE(mgr->findNode(json, QStringLiteral("roads")), streets);
    // Without a keyword the search is not tied to one dataset. Two nodes are called "roads" by
    // now, and the CSV one, made first, is the answer.
    QCOMPARE(mgr->findNode(QString(), QStringLiteral("roads")), roads);
    // uniqueName only proposes a name and reserves nothing: after the rename below, the same
    // question gets "roads" back.
    QCOMPARE(mgr->uniqueName(csv, QStringLiteral("roads")), QStringLiteral("roads_1"));
    QCOMPARE(names(csv), (QStringList{"roads", "rivers"}));

    step([&] { mgr->renameNode(roads, QStringLiteral("lanes")); });
    QVERIFY(!mgr->findNode(csv, QStringLiteral("roads")));
    QCOMPARE(mgr->findNode(csv, QStringLiteral("lanes")), roads);
    QCOMPARE(mgr->uniqueName(csv, QStringLiteral("roads")), QStringLiteral("roads"));
    ws.stack().undoLast();
    QCOMPARE(mgr->findNode(csv, QStringLiteral("roads")), roads);
    QVERIFY(!mgr->findNode(csv, QStringLiteral("lanes")));
    ws.stack().redoLast();
    QCOMPARE(mgr->findNode(csv, QStringLiteral("lanes")), roads);

    step([&] { mgr->changeNodeKeyword(rivers, json); });
    QVERIFY(!mgr->findNode(csv, QStringLiteral("rivers")));
    QCOMPARE(mgr->findNode(json, QStringLiteral("rivers")), rivers);
    // rivers joined this dataset last but was created before the other node, and id order puts it
    // first. Appending on arrival would give the wrong list.
    QCOMPARE(names(json), (QStringList{"rivers", "roads"}));
    ws.stack().undoLast();
    QCOMPARE(mgr->findNode(csv, QStringLiteral("rivers")), rivers);
    QCOMPARE(names(json), QStringList{"roads"});

    // The id is kept because the pointer may not outlast the deletion; after the undo the node is
    // looked up again under this id.
    const TLObjectID riversId = rivers->id();
    step([&] { doc->deleteObject(riversId); });
    QVERIFY(!mgr->findNode(csv, QStringLiteral("rivers")));
    QCOMPARE(names(csv), QStringList{"lanes"});
    ws.stack().undoLast();
    QCOMPARE(mgr->findNode(csv, QStringLiteral("rivers")), doc->objectWithID(riversId));
    // The restored node takes its old place by id, behind the renamed one.
    QCOMPARE(names(csv), (QStringList{"lanes", "rivers"}));

    // A load files what it reads; a cleared document has none.
    const QByteArray text = WorkspaceSaver::workspaceText(ws.superDoc.get());
    TLSuperDoc loaded;
    // The text is read into a separate super document, whose manager has to fill its index from
    // the load alone.
    WorkspaceLoader(&loaded, QStringLiteral("again.zqw")).loadFromBuffer(text);
    RecordNodeMgr* again = loaded.mainDocument()->recordNodeMgr();
    QVERIFY(again->findNode(csv, QStringLiteral("lanes")));
    QVERIFY(again->findNode(json, QStringLiteral("roads")));
    QCOMPARE(again->getList(csv).size(), 2);
    // Clearing has to empty the index too, or findNode would answer with nodes the document no
    // longer has.
    loaded.mainDocument()->clear();
    QVERIFY(!again->findNode(csv, QStringLiteral("lanes")));
    QVERIFY(again->getList(csv).isEmpty());
}

void TestObjects::subDocumentsComeAndGo()
{
    Workspace ws;
    QSignalSpy none(ws.delegate.get(), &QObject::destroyed);
    TLSuperDoc& sd = *ws.superDoc;
    ws.stack().onBeginSuperDocScopedOperation();
    TLSubDoc* sub = sd.createSubDocument(QStringLiteral("MyCustom"));
    sub->addSubDocIONode(QStringLiteral("In"), TLSubDocIONode::Input);
    sub->addSubDocIONode(QStringLiteral("Out"), TLSubDocIONode::Output);
    // The transformer is created with the sub document's title as its type. With the custom kind
    // set on the next line, subDocument finds the definition and instances lists this user.
    auto* user = ws.doc()->addTransformer(QStringLiteral("MyCustom"));
    user->setTransformerKind(TLTransformerNode::CustomTransformer);
    ws.stack().onEndSuperDocScopedOperation(QStringLiteral("Create custom"));
    QCOMPARE(sd.documents().size(), 2);
    QCOMPARE(user->subDocument(), sub);
    QCOMPARE(sub->instances(), QList<TLTransformerNode*>({user}));
    QCOMPARE(sub->subDocNodes().size(), 2);
    QVERIFY(sub->subDocNodes().first()->isSourceNode());
    // The title is taken, so the new document gets _1. It is made after the step has ended, which
    // is why the undo below leaves it alone.
    QCOMPARE(sd.createSubDocument(QStringLiteral("MyCustom"))->title(), QStringLiteral("MyCustom_1"));
    ws.stack().undoLast();
    QCOMPARE(sd.subDocuments().size(), 1); // the one made outside the step stays
    QVERIFY(!sd.subDocument(QStringLiteral("MyCustom")));
    ws.stack().redoLast();
    // Undo and redo hand back the same object and not a copy, so a pointer held across them still
    // refers to the document in use.
    QCOMPARE(sd.subDocument(QStringLiteral("MyCustom")), sub); // the same document object
    QCOMPARE(sub->subDocNodes().size(), 2);
    QVERIFY(sd.emptyDummySubDoc());
    // The empty dummy exists but is kept out of documents(), so code that walks the documents does
    // not meet it.
    QVERIFY(!sd.documents().contains(sd.emptyDummySubDoc()));
}

void TestObjects::uniqueNamesAndHeader()
{
    Workspace ws;
    auto* a = ws.transformer(QStringLiteral("Tester"));
    auto* b = ws.transformer(QStringLiteral("Tester"));
    auto* c = ws.transformer(QStringLiteral("Tester"));
    QCOMPARE(a->name(), QStringLiteral("Tester"));
    QCOMPARE(b->name(), QStringLiteral("Tester_2"));
    QCOMPARE(c->name(), QStringLiteral("Tester_3"));
    // As with feature types, an explicit rename to a taken name throws, while creation picks the
    // next free name.
    QVERIFY_THROWS_EXCEPTION(TLModelError, ws.doc()->transformerNodeMgr()->rename(c, QStringLiteral("Tester")));
    ws.doc()->transformerNodeMgr()->rename(c, QStringLiteral("Third"));
    QCOMPARE(c->name(), QStringLiteral("Third"));

    HeaderMgr* h = ws.doc()->headerMgr();
    // The input mixes line ends. Both forms split lines, and the carriage return must not stay in
    // the text: the written header uses plain line feeds.
    h->parseText(QStringLiteral("MACRO A 1\r\nMACRO B 2\nDEFAULT_MACRO C 3\n"));
    QCOMPARE(h->lines().size(), 3);
    // The return value is the number of lines removed. The match is on part of a line, but
    // "DEFAULT_MACRO C 3" does not contain "MACRO B" and stays.
    QCOMPARE(h->removeLinesContaining(QStringLiteral("MACRO B")), 1);
    h->addLines({QStringLiteral("MACRO D 4")});
    QString text;
    QTextStream out(&text);
    h->writeHeader(out);
    out.flush();
    QCOMPARE(text, QStringLiteral("MACRO A 1\nDEFAULT_MACRO C 3\nMACRO D 4\n"));
}

void TestObjects::breakpointsLiveOnLinks()
{
    Workspace ws;
    TLFeatLink* l = ws.link(ws.transformer(QStringLiteral("A")), ws.transformer(QStringLiteral("B")));
    Breakpoint* bp = l->addBreakpoint();
    // A link has at most one breakpoint: asking again returns the existing one, with whatever was
    // set on it.
    QCOMPARE(l->addBreakpoint(), bp);
    QVERIFY(!bp->hasCondition());
    // A breakpoint starts without a condition and gains one through this parameter; no separate
    // flag has to be kept in step.
    bp->setParmValues({{Breakpoint::kParmBreakpointCondition, QStringLiteral("@Value(x) > 1")}});
    QVERIFY(bp->hasCondition());
    QCOMPARE(ws.superDoc->linkFromBreakpointId(l->breakpointId()), l);
    // QCOMPARE needs both sides to have the same type, hence the cast to the parameter owner base.
    QCOMPARE(ws.doc()->parameterOwner(bp->ownerKey()), static_cast<TLParameterOwner*>(bp));
    l->removeBreakpoint();
    QVERIFY(!l->hasBreakpoint());
}

void TestObjects::delegateSuppliesNotifiers()
{
    TLSuperDoc sd; // no delegate: the model's own notifier
    QVERIFY(sd.mainDocument()->appNotifier());
    QVERIFY(!qobject_cast<RecordingNotifier*>(sd.mainDocument()->appNotifier()));
    // Added while the first notifier is in place, so the delegate's notifier can know of this
    // comment only by taking over what the document already holds.
    sd.mainDocument()->addComment(QStringLiteral("kept"));
    RecordingDelegate delegate;
    sd.setDelegate(&delegate);
    QCOMPARE(delegate.document(), &sd);
    // Setting the delegate replaces the document's notifier, so the pointer has to be fetched
    // again and one taken earlier must not be used.
    auto* n = qobject_cast<RecordingNotifier*>(sd.mainDocument()->appNotifier());
    QVERIFY(n);
    QCOMPARE(n->documentObjects(TLObjProps::AllTypes).size(), 1); // knows what was there
    // The delegate is declared after sd and so is destroyed first; detaching it here keeps the
    // super document from holding a pointer to a dead object.
    sd.setDelegate(nullptr);
}

void TestObjects::usableOnAWorkerThread()
{
    // Comparison builds documents off the GUI thread: no widget is touched on that path.
    QString text;
    int count = 0;
    // The worker fills count and text through references and makes no checks itself. They are read
    // after the join, which orders the accesses between the two threads.
    std::thread worker([&] {
        TLSuperDoc sd;
        TLMainDoc* doc = sd.mainDocument();
        auto* a = doc->addTransformer(QStringLiteral("A"));
        auto* b = doc->addTransformer(QStringLiteral("B"));
        doc->addFeatureLink(a->outputs().first()->id(), b->inputs().first()->id());
        auto* op = new MoveNodeOperation(doc, a->id(), QPointF(5, 5));
        op->execute(false);
        // Undo is part of what has to work off the GUI thread, so the operation is both executed
        // and taken back here.
        sd.operationStack().undoLast();
        count = doc->objectCount();
        text = snapshot(doc);
    });
    worker.join();
    QCOMPARE(count, 11); // two nodes with two feature types and two ports each, one link
    QVERIFY(text.contains(QLatin1String("name=A")));
}

void TestObjects::customTransformerInstances()
{
    Workspace ws;
    TLSuperDoc& sd = *ws.superDoc;
    TLSubDoc* sub = sd.createSubDocument(QStringLiteral("Cleaner"));
    sub->addSubDocIONode(QStringLiteral("In"), TLSubDocIONode::Input);
    sub->addSubDocIONode(QStringLiteral("Clean"), TLSubDocIONode::Output);
    sub->addSubDocIONode(QStringLiteral("Rejected"), TLSubDocIONode::Output);
    // The instance gets its shape from the sub document's nodes: one input gives one feature type
    // with an input port, two outputs give two on the other side, in the order they were added.
    TLTransformerNode* use = ws.doc()->addSubDocTransformer(sub, false);
    QCOMPARE(use->subDocument(), sub);
    QCOMPARE(use->transformerKind(), TLTransformerNode::CustomTransformer);
    QCOMPARE(use->featureTypes(TLObjProps::InputPort).size(), 1);
    QCOMPARE(use->outputs().size(), 2);
    QCOMPARE(use->featureTypes(TLObjProps::OutputPort).last()->name(), QStringLiteral("Rejected"));
    TLSubDoc* unused = sd.createSubDocument(QStringLiteral("Unused"));
    QVERIFY(unused);
    ws.stack().onBeginSuperDocScopedOperation();
    // The answer lists the titles of what was removed. Cleaner stays because the document has an
    // instance of it, and Unused has none.
    QCOMPARE(sd.removeUnreferencedSubDocument(), QStringList({QStringLiteral("Unused")}));
    ws.stack().onEndSuperDocScopedOperation(QStringLiteral("Tidy"));
    QCOMPARE(sd.subDocuments(), QList<TLSubDoc*>({sub}));
    ws.stack().undoLast();
    QCOMPARE(sd.subDocuments().size(), 2);
    // The empty dummy is no real definition, and a transformer based on it is refused.
    QVERIFY_THROWS_EXCEPTION(TLModelError, ws.doc()->addSubDocTransformer(sd.emptyDummySubDoc(), false));
}

void TestObjects::linkStyleAndCollapsedContainers()
{
    Workspace ws;
    auto* a = ws.transformer(QStringLiteral("A"));
    auto* b = ws.transformer(QStringLiteral("B"));
    TLFeatLink* l = ws.link(a, b);
    const ui::core::LinkStyle style(QStringLiteral("Rejected"), ui::core::Colour<int>(200, 10, 10), 8, 2);
    l->setLinkStyle(style);
    // The link gives back the whole style, and its pen width and colour are derived from it: 8 is
    // the style's third argument, and the integer colour arrives as a QColor.
    QCOMPARE(l->linkStyle(), style);
    QCOMPARE(l->penWidth(), 8);
    QCOMPARE(l->colour(), QColor(200, 10, 10));

    TLLoopNode* loop = ws.doc()->addLoop(QStringLiteral("Loop"), QRectF(0, 0, 10, 10));
    loop->addToContents({a->id()});
    // Being inside a container is not enough; the answer changes only once the container is
    // collapsed.
    QVERIFY(!a->outputs().first()->inCollapsedContainer());
    loop->setCollapsed(true);
    // The port was never added to the loop itself. It answers for the node it belongs to, which is
    // in the contents.
    QVERIFY(a->outputs().first()->inCollapsedContainer());
    QVERIFY(!b->inCollapsedContainer());
}

void TestObjects::superDocumentAnswers()
{
    Workspace ws;
    TLSuperDoc& sd = *ws.superDoc;
    QCOMPARE(sd.primaryDocument(), ws.doc());
    // Without a path the title is "Untitled"; once a path is set, it is the file name without
    // folder and extension.
    QCOMPARE(sd.workspaceTitle(), QStringLiteral("Untitled"));
    QVERIFY(sd.newPathName().endsWith(QLatin1String("Untitled.zqw")));
    sd.setPathName(QStringLiteral("/tmp/roads.zqw"));
    QCOMPARE(sd.workspaceTitle(), QStringLiteral("roads"));
    QCOMPARE(sd.newPathName(), QStringLiteral("/tmp/roads.zqw"));
    QVERIFY(sd.customTransformerName().isEmpty());
    QVERIFY(!ws.doc()->isDataVirtualizationWorkspace());
    sd.setDocumentType(TLSuperDoc::DataVirtualization);
    // The type is set on the super document and the main document answers from it, so the two
    // cannot disagree.
    QVERIFY(ws.doc()->isDataVirtualizationWorkspace());

    QVERIFY(!sd.hasEmbeddedPasswords());
    auto* t = ws.transformer(QStringLiteral("T"));
    TLParameterDef secret;
    secret.name = QStringLiteral("PASS");
    secret.guiType = QStringLiteral("PASSWORD");
    t->addParameter(secret, QString());
    // A parameter of the password type does not count while its value is empty; it takes a stored
    // value, as set below, for the answer to change.
    QVERIFY(!sd.hasEmbeddedPasswords()); // empty
    t->setParameterValue(QStringLiteral("PASS"), QStringLiteral("x"));
    QVERIFY(sd.hasEmbeddedPasswords());

    // The value holds an encoded character: <u0031> stands for code point 0x31, the digit 1, so
    // "3<u0031>" has to be decoded to "31" before it is used.
    ws.doc()->setParameterValue(QStringLiteral("PYTHON_COMPATIBILITY"), QStringLiteral("3<u0031>"));
    QCOMPARE(ws.doc()->compatiblePython(), QStringLiteral("31"));
}

ZYV_TEST_MAIN(TestObjects)
#include "tst_objects.moc"
#include <QColor>
#include <QMetaEnum>
#include <QPointF>
#include <QRectF>
#include <QSet>
#include <QSizeF>
#include <QTextStream>
