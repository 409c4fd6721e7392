// The summary items: tree access, the cached identifier, the search match of transformers and the
// status layouts of the property views.
#include "zyvtest.h"

#include "comparefixture.h"

#include "compare/tldiffsummarykinditems.h"

#include <QHBoxLayout>
#include <QLabel>

using namespace comparefixture;
namespace diff = ui::wksp::diff;

namespace {

// A leaf whose identifier changes every time it is asked, to show that the item asks once.
class SiCountingItem : public TLDiffSummaryItem
{
public:
    using TLDiffSummaryItem::TLDiffSummaryItem;
    using TLDiffSummaryItem::displayName;
    // The using line above keeps the overload that takes a context callable; this override alone
    // would hide it, and treeAccess calls it.
    QString displayName() const override { return QStringLiteral("counting"); }
    // The number in the identifier is the count of calls: the first gives "id1", a second would
    // give "id2", so a repeated ask shows in the text as well as in the counter.
    TLObjProps::PersistentID persistentObjectId(TLDoc*& doc) const override
    {
        ++asked;
        doc = document;
        return TLObjProps::PersistentID{QStringLiteral("id%1").arg(asked), 0};
    }
    TLDoc* document = nullptr;
    // Mutable because the const override above counts in it.
    mutable int asked = 0;
};

} // namespace

class TestSummaryItems : public QObject
{
    Q_OBJECT

private slots:
    // Covers rows, child lookup and check state. A root without a parent answers row 0, while an
    // item whose parent does not list it answers -1.
    void treeAccess()
    {
        SiCountingItem root(nullptr);
        QCOMPARE(root.row(), 0);
        QCOMPARE(root.changeType(), TLDiffSummaryItem::NoChange);
        auto child = std::make_unique<SiCountingItem>(&root);
        // The raw pointer stays usable after the append below hands ownership to root, and lives
        // as long as root does.
        SiCountingItem* second = new SiCountingItem(&root);
        root.appendChild(std::move(child));
        root.appendChild(std::unique_ptr<TLDiffSummaryItem>(second));
        QCOMPARE(root.childCount(), 2);
        QCOMPARE(second->row(), 1);
        // Rows 0 and 1 exist, so -1 and 2 are the nearest values outside the range; both give
        // null.
        QVERIFY(!root.childItem(-1));
        QVERIFY(!root.childItem(2));
        QCOMPARE(second->displayName(TLDiffSummaryItem::MainDoc), second->displayName(TLDiffSummaryItem::SubDoc));
        // Not appended: the parent does not list it.
        SiCountingItem orphan(&root);
        QCOMPARE(orphan.row(), -1);
        // A non-checkable item offers no check box and keeps its state.
        second->setCheckState(Qt::Checked);
        // The tick is set before the item stops being checkable, so the last comparison shows that
        // this call leaves the state alone.
        second->setCheckable(false);
        QVERIFY(!(second->flags() & Qt::ItemIsUserCheckable));
        QCOMPARE(second->checkState(), Qt::Checked);
    }

    // The identifier is asked once; an item without a document is not navigable, for good.
    void cachedIdentifier()
    {
        TLSuperDoc superDoc;
        SiCountingItem item(nullptr);
        TLDoc* doc = nullptr;
        QCOMPARE(item.cachedPersistentId(doc).uuid, QStringLiteral("id1"));
        QVERIFY(!doc);
        QVERIFY(!item.isNavigable());
        // The document arrives after the first ask. A fresh ask would now give "id2" and this
        // document, but the cached "id1" and null document must stay.
        item.document = superDoc.mainDocument();
        QCOMPARE(item.cachedPersistentId(doc).uuid, QStringLiteral("id1"));
        QVERIFY(!doc);
        QVERIFY(!item.isNavigable());
        QCOMPARE(item.asked, 1);
    }

    // A transformer matches when its name starts with the text or its type contains it.
    void transformerSearch_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("matches");
        // The name is "Order roads" and the type "Sorter". "oRD" fits only the start of the name,
        // "rter" only the type, and "roads" is inside the name but not at its start, so each row
        // tests one rule.
        QTest::newRow("name start, other case") << "oRD" << true;
        QTest::newRow("name middle only") << "roads" << false;
        QTest::newRow("type middle") << "rter" << true;
        QTest::newRow("neither") << "xyz" << false;
    }
    void transformerSearch()
    {
        QFETCH(QString, text);
        QFETCH(bool, matches);
        TLSuperDoc superDoc;
        TLTransformerNode* node = superDoc.mainDocument()->addTransformer(QStringLiteral("Sorter"),
                                                                          QStringLiteral("Order roads"));
        // The change refers to the node without copying it; superDoc is declared first and
        // therefore outlives both the change and the item.
        const diff::AddDeleteChange<TLTransformerNode> change{std::cref(*node)};
        TLDiffSummaryAddDeleteTransformerItem item(change, false, nullptr);
        QCOMPARE(item.nameMatches(text), matches);
        QCOMPARE(item.displayName(), QStringLiteral("Order roads"));
        QCOMPARE(item.componentType(), TLDiffSummaryItem::Transformers);
        TLDoc* doc = nullptr;
        QCOMPARE(item.cachedPersistentId(doc), node->persistentID());
        QCOMPARE(doc, static_cast<TLDoc*>(superDoc.mainDocument()));
        QVERIFY(item.isNavigable());
    }

    // The before flag picks the object name's prefix, the enabled flag the text, and the alignment
    // the side of the label. Centred alignment gives a layout with no entries.
    void enabledLayout_data()
    {
        QTest::addColumn<int>("alignment");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("before");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::newRow("left, enabled, before") << int(Qt::AlignLeft) << true << true << "beforeEnabled" << "Enabled";
        QTest::newRow("right, disabled, after") << int(Qt::AlignRight) << false << false << "afterEnabled"
                                                << "Disabled";
        QTest::newRow("centred: empty") << int(Qt::AlignHCenter) << true << true << "" << "";
    }
    void enabledLayout()
    {
        QFETCH(int, alignment);
        QFETCH(bool, enabled);
        QFETCH(bool, before);
        QFETCH(QString, name);
        QFETCH(QString, text);
        QWidget holder;
        QHBoxLayout* layout = TLDiffSummaryItem::enabledLayout(enabled, before, Qt::AlignmentFlag(alignment));
        // The holder takes ownership of the layout and its label, so they are freed on the early
        // return too.
        holder.setLayout(layout);
        if (name.isEmpty()) {
            QCOMPARE(layout->count(), 0);
            return;
        }
        QCOMPARE(layout->count(), 2);
        // Left alignment puts the label at 0 and the spacer at 1, right alignment the reverse; 1 -
        // labelAt is thus the spacer's place.
        const int labelAt = alignment == Qt::AlignLeft ? 0 : 1;
        auto* label = qobject_cast<QLabel*>(layout->itemAt(labelAt)->widget());
        // The cast gives null for a spacer or another kind of widget, so this must come before the
        // label is read.
        QVERIFY(label);
        QCOMPARE(label->objectName(), name);
        QCOMPARE(label->text(), text);
        QVERIFY(layout->itemAt(1 - labelAt)->spacerItem());
    }
};

ZYV_TEST_MAIN(TestSummaryItems)
#include "tst_summaryitems.moc"
