/*
 * Checks how canvas items take their names, types and bounds from the records of a delegate, here
 * a fake one holding them in memory. A test fills the delegate, builds a top-level item for object
 * 1, refreshes it and puts it into a scene. It then looks up a component by id or changes the
 * delegate's data, and sees what the next refresh or measurement makes of it.
 */
#include "zyvtest.h"

#include "fakeitemdelegate.h"

#include "canvas/tlcomponentgraphicsitem.h"
#include "canvas/tltoplevelgraphicsitem.h"

#include <QGraphicsScene>

using fakedelegate::FakeItemDelegate;

class TestTLGraphicsItem : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // What a refresh of the properties names the items after.
    void objectNames_data()
    {
        QTest::addColumn<unsigned>("type");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("portType");
        QTest::addColumn<QString>("componentName");
        // The title is preferred, then the name, then the id, which is 7 for the component in this
        // test. Feature types get a prefix from their port type instead: 1 gives "_input_" and 2
        // gives "_output_".
        QTest::newRow("title first") << 0x1000u << "Title" << "name" << 0 << "Title";
        QTest::newRow("name without a title") << 0x1000u << "" << "name" << 0 << "name";
        QTest::newRow("id without title and name") << 0x1000u << "" << "" << 0 << "7";
        QTest::newRow("input feature type") << 0x40000u << "" << "roads" << 1 << "_input_roads";
        QTest::newRow("output feature type") << 0xc0000u << "" << "roads" << 2 << "_output_roads";
    }
    void objectNames()
    {
        QFETCH(unsigned, type);
        QFETCH(QString, title);
        QFETCH(QString, name);
        QFETCH(int, portType);
        QFETCH(QString, componentName);
        FakeItemDelegate d;
        TLObjPropsRecord& node = d.add(1, TLObjProps::RecordNode, 0, {7});
        node.setName(QStringLiteral("Roads"));
        TLObjPropsRecord& entry = d.add(7, type, 1);
        entry.setTitle(title);
        entry.setName(name);
        // Rows with port type 0 leave the property unset instead of storing a zero.
        if (portType)
            entry.setProperty(TLObjProps::PortTypeProperty, portType);
        // The scene takes ownership of the item added to it. Being declared after the delegate, it
        // is destroyed first, so the items go while the delegate they point to still exists. The
        // other tests keep the same order.
        QGraphicsScene scene;
        auto* top = new TLTopLevelGraphicsItem(&d, 1);
        top->prepareForRefresh(TLObjProps::Modifications(0x143f));
        scene.addItem(top);
        TLGraphicsItem* component = d.graphicsItemForID(7);
        QVERIFY(component);
        component->prepareForRefresh(TLObjProps::PropertiesModified);
        QCOMPARE(component->objectName(), componentName);
        // Components of a node never rename the node's item; the node's own name does.
        QCOMPARE(top->objectName(), QStringLiteral("Roads"));
    }

    // An item may outlive the data behind it. When the delegate no longer knows the id, a refresh
    // must empty the name, type and position and not keep the last values read.
    void objectThatCannotBeReadHasNoTypeAndNoName()
    {
        FakeItemDelegate d;
        d.add(1, TLObjProps::Transformer, 0, {9});
        TLObjPropsRecord& entry = d.add(9, TLObjProps::InputAttribute, 1);
        entry.setName(QStringLiteral("speed"));
        entry.setLocation(QPointF(5, 6));
        QGraphicsScene scene;
        auto* top = new TLTopLevelGraphicsItem(&d, 1);
        top->prepareForRefresh(TLObjProps::Modifications(0x143f));
        scene.addItem(top);
        TLGraphicsItem* item = d.graphicsItemForID(9);
        QCOMPARE(item->objectName(), QStringLiteral("speed"));
        QCOMPARE(item->property("zyv_type").toString(), QStringLiteral("Attribute"));
        // Only the delegate's record goes; the item stays in the scene and learns of the loss at
        // its next refresh.
        d.remove(9);
        item->prepareForRefresh(TLObjProps::PropertiesModified);
        QVERIFY(!item->objectInfo());
        QCOMPARE(item->objectName(), QString());
        QCOMPARE(item->property("zyv_type").toString(), QString());
        QCOMPARE(item->property("zyv_usertypename").toString(), QString());
        QCOMPARE(item->topLeftInDocument(), QPointF());
        // Known again: the next read fills the record anew.
        d.add(9, TLObjProps::InputAttribute, 1).setName(QStringLiteral("back"));
        item->prepareForRefresh(TLObjProps::PropertiesModified);
        QCOMPARE(item->objectName(), QStringLiteral("back"));
    }

    void zeroWidthBoundsAreNeverCached()
    {
        FakeItemDelegate d;
        TLObjPropsRecord& node = d.add(1, TLObjProps::Transformer, 0, {});
        node.setSize(QSizeF(120, 40));
        QGraphicsScene scene;
        auto* top = new TLTopLevelGraphicsItem(&d, 1);
        top->prepareForRefresh(TLObjProps::Modifications(0x143f));
        scene.addItem(top);
        const QRectF first = top->boundingRect();
        QVERIFY(first.width() > 0);
        top->primaryItem()->hide();
        // Without this call the rectangle measured above could still be returned, and the hidden
        // state would go unnoticed.
        top->resize();
        QVERIFY(top->boundingRect().isEmpty());
        // No resize follows the show on purpose, so the full rectangle can only come back if the
        // empty one was never stored.
        top->primaryItem()->show();
        // The empty rectangle was not kept: the next call measures again.
        QCOMPARE(top->boundingRect(), first);
    }
};

ZYV_TEST_MAIN(TestTLGraphicsItem)
#include "tst_tlgraphicsitem.moc"
