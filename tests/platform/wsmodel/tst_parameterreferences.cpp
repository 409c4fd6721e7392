/*
 * Checks how the parameter manager answers which owners, attributes and other parameters refer to
 * a global parameter. ReferenceSample builds a small document with known references and turns the
 * manager's answers into lines that can be compared. The table-driven test applies one change to
 * two such samples, one of them inside a reference scope, and expects equal answers. The other
 * tests cover what deletion and renaming do to the referring values, and a parameter that must not
 * be listed as unreferenced.
 */
#include "zyvtest.h"

#include "wsmodel/globalparametermgr.h"
#include "wsmodel/tlattribute.h"
#include "wsmodel/tlfeaturetype.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlmodelerror.h"
#include "wsmodel/tlparameterdef.h"
#include "wsmodel/tlrecordnode.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tltransformernode.h"

#include <functional>

namespace {

// Fix uses A, the value of C uses B, and nothing uses C, so C alone starts out unreferenced. The
// attribute starts with no reference; tests give it one.
struct ReferenceSample
{
    TLSuperDoc sd;
    // Members are initialised in the order they are declared, so sd must stand before main, and
    // main before mgr.
    TLMainDoc* main = sd.mainDocument();
    GlobalParameterMgr* mgr = main->globalParameterManager();
    TLTransformerNode* fix = nullptr;
    TLAttribute* attribute = nullptr;

    ReferenceSample()
    {
        for (const QString& name : {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}) {
            TLParameterDef def;
            def.name = name;
            // The values are the lower-case names a, b and c, so a resolved reference shows which
            // parameter it came from.
            mgr->addGlobalParameter(nullptr, name, QString(), -1, def, 0, nullptr, name.toLower());
        }
        // Replaces the value c from the loop and makes one global parameter refer to another.
        mgr->setParameterValue(QStringLiteral("C"), QStringLiteral("$(B)"));
        fix = main->addTransformer(QStringLiteral("AttributeManager"), QStringLiteral("Fix"), QPointF());
        fix->setParameterValue(QStringLiteral("ATTR_TABLE"), QStringLiteral("$(A)"));
        // The writer comes first because the feature type below is added under its name, CSV_2.
        main->addWriter(QStringLiteral("CSV"), QStringLiteral("/out"), QStringLiteral("CSV_2"));
        TLRecordNode* out = main->addFeatureType(QStringLiteral("CSV_2"), QStringLiteral("out"), QPointF(0, 300));
        attribute = out->recordFeatureType()->addAttribute(zqw::AttributeDef{QStringLiteral("x"), QStringLiteral("buffer"),
                                                                            QString(), QString()});
    }

    // What the manager answers about references, one line each.
    QStringList answers() const
    {
        // For an unchanged sample this line reads "unreferenced C".
        QStringList lines{QStringLiteral("unreferenced ") + mgr->getUnreferencedParameters().join(QLatin1Char(' '))};
        for (const QString& name : {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}) {
            QStringList owners;
            for (const TLParameterOwnerEntry& entry : mgr->getOwners(name))
                owners.append(entry.owner()->ownerLabel() + QLatin1Char('.') + entry.name());
            // Attributes are counted apart from owners. Unchanged, the line for A names ATTR_TABLE
            // of Fix as owner and ends in "attributes 0".
            lines.append(name + QStringLiteral(" owners ") + owners.join(QLatin1Char(' ')) + QStringLiteral(" attributes ")
                         + QString::number(mgr->getAttributeReferences(name).size()));
        }
        return lines;
    }
};

} // namespace

// QTest keeps column values in QVariant, which needs the type declared. The macro has to stand
// outside any namespace.
Q_DECLARE_METATYPE(std::function<void(ReferenceSample&)>)

// What refers to a global parameter, asked while a reference scope keeps what it found: the answers
// are those found afresh, whatever changes in between.
class TestParameterReferences : public QObject
{
    Q_OBJECT

private slots:
    void keptReferencesFollowChanges_data()
    {
        using Change = std::function<void(ReferenceSample&)>;
        QTest::addColumn<Change>("change");
        QTest::newRow("another owner's value") << Change([](ReferenceSample& s) {
            // Moves the reference from A to C, so A becomes unreferenced and C no longer is.
            s.fix->setParameterValue(QStringLiteral("ATTR_TABLE"), QStringLiteral("$(C)"));
        });
        QTest::newRow("an attribute's value")
            << Change([](ReferenceSample& s) { s.attribute->setValue(QStringLiteral("$(A)-$(C)")); });
        // Fix holds the only reference to A, which goes with it.
        QTest::newRow("an object that goes") << Change([](ReferenceSample& s) { s.main->deleteObject(s.fix->id()); });
        QTest::newRow("an object that comes") << Change([](ReferenceSample& s) {
            s.main->addTransformer(QStringLiteral("AttributeManager"), QStringLiteral("New"), QPointF())
                ->setParameterValue(QStringLiteral("ATTR_TABLE"), QStringLiteral("$(B)"));
        });
        // Here the referring side is itself a global parameter: C gives up $(B), the only
        // reference to B.
        QTest::newRow("a user parameter's own value")
            << Change([](ReferenceSample& s) { s.mgr->setParameterValue(QStringLiteral("C"), QStringLiteral("c")); });
        QTest::newRow("a user parameter deleted") << Change([](ReferenceSample& s) {
            // Changes two things at once: A leaves the list of parameters, and the value in Fix
            // that referred to it is rewritten.
            s.mgr->deleteParameter(QStringLiteral("A"));
        });
    }

    void keptReferencesFollowChanges()
    {
        QFETCH(std::function<void(ReferenceSample&)>, change);
        ReferenceSample kept;
        ReferenceSample fresh;
        // Covers only kept and lasts to the end of the test, so both of its answers are given
        // inside the scope. The other sample has no scope.
        const GlobalParameterMgr::ReferenceScope scope(kept.mgr);
        // Needed for more than equality: this first round of questions gives the scope something
        // to keep, which the change could then make stale.
        QCOMPARE(kept.answers(), fresh.answers());
        change(kept);
        change(fresh);
        QCOMPARE(kept.answers(), fresh.answers());
    }

    // A deleted parameter leaves nothing referring to it: each reference becomes the value it stood for.
    void deletionResolvesReferences()
    {
        ReferenceSample s;
        s.attribute->setValue(QStringLiteral("$(A)x"));
        // Works on a copy and hands it back through setParameterDefinition, so the change of the
        // default passes through the manager.
        TLParameterDef def = *s.mgr->parameterDefinition(QStringLiteral("C"));
        def.defaultValue = QStringLiteral("$(B)/d");
        s.mgr->setParameterDefinition(def);
        // A is held by Fix and the attribute, B by the value and the default of C.
        QCOMPARE(s.mgr->getUnreferencedParameters(), QStringList{"C"});
        QVERIFY(s.mgr->deleteParameter(QStringLiteral("A")));
        QVERIFY(s.mgr->deleteParameter(QStringLiteral("B")));
        // Only the reference is replaced and the text around it stays: $(A)x becomes ax, and the
        // default $(B)/d becomes b/d.
        QCOMPARE(s.fix->getParameterValue(QStringLiteral("ATTR_TABLE")), QStringLiteral("a"));
        QCOMPARE(s.attribute->value(), QStringLiteral("ax"));
        QCOMPARE(s.mgr->getParameterValue(QStringLiteral("C")), QStringLiteral("b"));
        QCOMPARE(s.mgr->parameterDefinition(QStringLiteral("C"))->defaultValue, QStringLiteral("b/d"));
        // Deleting a name that is gone returns false and does not throw.
        QVERIFY(!s.mgr->deleteParameter(QStringLiteral("A")));
    }

    // A parameter parked under a braced UUID is referred to like any other, and can take a name again.
    void temporaryNames()
    {
        ReferenceSample s;
        const QString parked = QStringLiteral("{0b5c2a3e-1f4d-4c6b-9a8e-2d3c4b5a6f70}");
        s.mgr->renameParameter(QStringLiteral("A"), parked);
        // The value in Fix is rewritten with the braces inside the markup, giving $({...}).
        QCOMPARE(s.fix->getParameterValue(QStringLiteral("ATTR_TABLE")), QStringLiteral("$(") + parked + QLatin1Char(')'));
        QCOMPARE(s.mgr->getOwners(parked).size(), 1);
        QVERIFY(!s.mgr->getUnreferencedParameters().contains(parked));
        s.mgr->renameParameter(parked, QStringLiteral("A2"));
        QCOMPARE(s.fix->getParameterValue(QStringLiteral("ATTR_TABLE")), QStringLiteral("$(A2)"));
        // Braces alone do not make a name valid; what they enclose must be a UUID.
        QVERIFY_THROWS_EXCEPTION(TLModelError, s.mgr->renameParameter(QStringLiteral("A2"), QStringLiteral("{not-a-uuid}")));
        // A rename to a name in use throws, whereas adding a parameter under such a name picks a
        // free one.
        QVERIFY_THROWS_EXCEPTION(TLModelError, s.mgr->renameParameter(QStringLiteral("A2"), QStringLiteral("B")));
    }

    // A parameter of the run's scope is never offered as unreferenced (a deletion would leave it).
    void runScopeIsNotUnreferenced()
    {
        ReferenceSample s;
        TLParameterDef def;
        def.name = QStringLiteral("RUN");
        // The sample passes 0 where this call passes 2. Nothing refers to RUN, so a parameter
        // added like the others would be listed beside C.
        s.mgr->addGlobalParameter(nullptr, QString(), QString(), -1, def, 2);
        QCOMPARE(s.mgr->getUnreferencedParameters(), QStringList{"C"});
    }
};

ZYV_TEST_MAIN(TestParameterReferences)
#include "tst_parameterreferences.moc"
