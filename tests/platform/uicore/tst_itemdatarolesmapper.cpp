/*
 * Checks that a mapper placed under a window writes to each model below that window a property
 * listing its role names and numbers. Models that exist when the mapper is made have the property
 * at once; one added later gets it from the event loop. The objects are parented to a window on
 * the stack, which deletes them when the test ends.
 */
#include "zyvtest.h"

#include "uicore/itemdatarolesmapper.h"

#include <QSignalSpy>
#include <QStandardItemModel>
#include <QStringListModel>

namespace {

// A model with roles of its own beside the standard ones.
class NamedRolesModel : public QStringListModel
{
public:
    using QStringListModel::QStringListModel;
    // Adds one name to those of the base class, so the standard roles remain.
    QHash<int, QByteArray> roleNames() const override
    {
        QHash<int, QByteArray> names = QStringListModel::roleNames();
        names.insert(Qt::UserRole + 3, QByteArrayLiteral("featureCount"));
        return names;
    }
};

} // namespace

using ui::core::ItemDataRolesMapper;

class TestItemDataRolesMapper : public QObject
{
    Q_OBJECT

private slots:
    void mapsEveryModelUnderTheWindow()
    {
        QObject window;
        QObject view(&window);
        auto* direct = new QStandardItemModel(&window);
        // This model hangs below view and not directly below the window, so it is found only if
        // the search goes down through all levels.
        auto* nested = new NamedRolesModel(&view);
        QStringListModel outside; // not under the window

        auto* mapper = new ItemDataRolesMapper(&window);
        QCOMPARE(mapper->objectName(), QStringLiteral("ItemDataRolesMapper"));
        // The map leads from role name to role number, and is read straight after construction
        // without an event loop running in between.
        const QVariantMap directRoles = direct->property(ItemDataRolesMapper::kRolesProperty).toMap();
        QCOMPARE(directRoles.value(QStringLiteral("display")).toInt(), int(Qt::DisplayRole));
        QCOMPARE(directRoles.value(QStringLiteral("toolTip")).toInt(), int(Qt::ToolTipRole));
        const QVariantMap nestedRoles = nested->property(ItemDataRolesMapper::kRolesProperty).toMap();
        QCOMPARE(nestedRoles.value(QStringLiteral("featureCount")).toInt(), int(Qt::UserRole + 3));
        QCOMPARE(nestedRoles, ItemDataRolesMapper::rolesOf(*nested));
        QVERIFY(!outside.property(ItemDataRolesMapper::kRolesProperty).isValid());
    }

    // A model made after the mapper (the window still being built) is mapped when the event loop runs.
    void mapsModelsMadeLaterOnTheNextRound()
    {
        QObject window;
        auto* mapper = new ItemDataRolesMapper(&window);
        // The spy is in place before the event loop first runs, so the signal cannot be missed.
        QSignalSpy mapped(mapper, &ItemDataRolesMapper::mapped);
        auto* later = new NamedRolesModel(&window);
        QVERIFY(!later->property(ItemDataRolesMapper::kRolesProperty).isValid());
        QVERIFY(mapped.wait(5000));
        // The signal's argument is 1, matching the single model under the window.
        QCOMPARE(mapped.last().first().toInt(), 1);
        QVERIFY(later->property(ItemDataRolesMapper::kRolesProperty).toMap().contains(QStringLiteral("featureCount")));
    }
};

ZYV_TEST_MAIN(TestItemDataRolesMapper)
#include "tst_itemdatarolesmapper.moc"
