// The property views of the other component kinds, built from a summary of two compared copies of the
// small network: user parameters (definition editors, the manager of each side), document parameters
// (the document-properties panel), loops (the iteration limit), connections (no canvas: the style
// read-only), feature types (the user attributes tab) and datasets (comparison key, run-time order).
#include "zyvtest.h"

#include "comparefixture.h"
#include "zyvtestcatalogue.h"

#include "compare/tldiffpropertiesstyler.h"
#include "compare/tldiffsummaryitem.h"
#include "compare/tldiffsummarymodel.h"
#include "compare/tldiffsummaryparameteritems.h"
#include "params/modelform.h"
#include "params/modelparameter.h"
#include "editors/qzyvdocumentpropertieswidget.h"
#include "editors/qzyvlinkeditorview.h"
#include "editors/qzyvloopeditorview.h"
#include "prompter/featuretypeproperties.h"
#include "prompter/qzyvparameter.h"
#include "prompter/qzyvparameterdefinitioneditor.h"
#include "prompter/qzyvqueryview.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QTableWidget>
#include <QLabel>

using namespace comparefixture;
namespace diff = ui::wksp::diff;
using Item = TLDiffSummaryItem;

namespace {

// Two copies of the network, the after side edited, compared and summarised.
struct PkSummary
{
    explicit PkSummary(const std::function<void(TLSuperDoc&, const Network&)>& before,
                       const std::function<void(const Sides&, const Network&)>& edit)
    {
        n = buildNetwork(original);
        if (before)
            before(original, n);
        s = sidesOf(original);
        edit(s, n);
        result.emplace(compare(s));
        model = std::make_unique<TLDiffSummaryModel>(diff::DocumentDiff(std::cref(*result->mainDocument())),
                                                     std::function<TLCanvas*(TLFeatLink*)>(), nullptr);
    }

    // The first leaf of that kind and change below the model's roots.
    const Item* leaf(Item::ComponentType type, Item::ChangeType change) const
    {
        std::function<const Item*(const QModelIndex&)> walk = [&](const QModelIndex& parent) -> const Item* {
            for (int row = 0; row < model->rowCount(parent); ++row) {
                const QModelIndex index = model->index(row, 0, parent);
                const Item* item = model->getItem(index);
                if (item && item->hasNoChildren() && item->componentType() == type && item->changeType() == change)
                    return item;
                if (const Item* found = walk(index))
                    return found;
            }
            return nullptr;
        };
        return walk(QModelIndex());
    }

    TLSuperDoc original;
    Network n;
    Sides s;
    std::optional<diff::Workspace> result;
    std::unique_ptr<TLDiffSummaryModel> model;
};

// A change-type root standing in for the summary's.
class PkRoot : public Item
{
public:
    explicit PkRoot(ChangeType type) : Item(nullptr), type_(type) { }
    QString displayName() const override { return QString(); }
    ChangeType changeType() const override { return type_; }

private:
    ChangeType type_;
};

struct PkViews
{
    explicit PkViews(const Item& item) { item.propertyComparisonView(before, after); }
    ~PkViews()
    {
        delete before;
        delete after;
    }
    QWidget* before = nullptr;
    QWidget* after = nullptr;
};

void addUserParameter(TLDoc& doc, const QString& name, const QString& prompt)
{
    doc.globalParameterManager()->addGlobalParameter(nullptr, name, QString(), -1,
                                                     comparefixture::def(name, QStringLiteral("TEXT"), prompt), 0, nullptr,
                                                     QStringLiteral("1"));
}

QStringList styledLabelNames(const QWidget& widget)
{
    QStringList names;
    for (const QLabel* label : widget.findChildren<QLabel*>())
        if (label->styleSheet().contains(QLatin1String("background")))
            names.append(label->objectName());
    names.sort();
    return names;
}

} // namespace

class TestPropertyKinds : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { zyvtest::loadCatalogue(); }

    // Added and deleted user parameters show their definition, read-only with the configuration open,
    // each over its own side's manager; a changed prompt is highlighted on both definitions.
    void userParameters()
    {
        PkSummary summary(
            [](TLSuperDoc& original, const Network&) {
                addUserParameter(*original.mainDocument(), QStringLiteral("GONE"), QStringLiteral("Gone:"));
                addUserParameter(*original.mainDocument(), QStringLiteral("ASKED"), QStringLiteral("Asked:"));
            },
            [](const Sides& s, const Network&) {
                s.a().globalParameterManager()->deleteParameter(QStringLiteral("GONE"));
                s.a().globalParameterManager()->deleteParameter(QStringLiteral("ASKED"));
                addUserParameter(s.a(), QStringLiteral("ASKED"), QStringLiteral("Asked again:"));
                addUserParameter(s.a(), QStringLiteral("EXTRA"), QStringLiteral("Extra:"));
            });
        const Item* added = summary.leaf(Item::UserParameters, Item::Added);
        const Item* deleted = summary.leaf(Item::UserParameters, Item::Deleted);
        const Item* modified = summary.leaf(Item::UserParameters, Item::Modified);
        QVERIFY(added && deleted && modified);
        QCOMPARE(added->parameterName(), QStringLiteral("EXTRA"));
        QCOMPARE(added->globalParameterManager(), summary.s.a().globalParameterManager());
        QCOMPARE(deleted->globalParameterManager(), summary.s.b().globalParameterManager());
        for (const Item* item : {added, deleted}) {
            QVERIFY(item->propertyViewSupported());
            std::unique_ptr<QWidget> view(item->propertyView());
            auto* editor = qobject_cast<QZYVParameterDefinitionEditor*>(view.get());
            QVERIFY(editor);
            QVERIFY(editor->isReadOnly());
            QVERIFY(editor->view()->isReadOnly());
            QVERIFY(editor->isConfigurationOpen());
            QCOMPARE(editor->highlighted(), QStringList());
        }

        QCOMPARE(modified->parameterName(), QStringLiteral("ASKED"));
        PkViews views(*modified);
        auto* before = qobject_cast<QZYVParameterDefinitionEditor*>(views.before);
        auto* after = qobject_cast<QZYVParameterDefinitionEditor*>(views.after);
        QVERIFY(before && after);
        QCOMPARE(before->getDisclosureGroup()->objectName(), QStringLiteral("Configuration"));
        QVERIFY(before->highlighted().contains(QStringLiteral("PARAMETER_PROMPT")));
        QCOMPARE(before->highlighted(), after->highlighted());
        QCOMPARE(before->view()->parameterNamed(QStringLiteral("PARAMETER_PROMPT"))->widgetValue(),
                 QStringLiteral("Asked:"));
        QCOMPARE(after->view()->parameterNamed(QStringLiteral("PARAMETER_PROMPT"))->widgetValue(),
                 QStringLiteral("Asked again:"));
    }

    // A workspace description that differs is compared in two document-properties panels.
    void documentParameterInPanels()
    {
        PkSummary summary(nullptr, [](const Sides& s, const Network&) {
            s.a().setParameterValue(QStringLiteral("DESCRIPTION"), QStringLiteral("other roads"));
        });
        const Item* modified = summary.leaf(Item::DocumentParameters, Item::Modified);
        QVERIFY(modified);
        QVERIFY(modified->propertyViewSupported());
        PkViews views(*modified);
        QVERIFY(qobject_cast<QZYVDocumentPropertiesWidget*>(views.before));
        QVERIFY(qobject_cast<QZYVDocumentPropertiesWidget*>(views.after));
    }

    // Two history tables: the differing cells carry the highlight under the role table models take it
    // by, and nothing else of the panels is styled for "HISTORY".
    void historyCells()
    {
        QZYVDocumentPropertiesWidget before(QString(), false, QZYVDocumentPropertiesWidget::Workspace);
        QZYVDocumentPropertiesWidget after(QString(), false, QZYVDocumentPropertiesWidget::Workspace);
        before.setData({{QStringLiteral("HISTORY"), QStringLiteral("2024-01-01,ann,first")}});
        after.setData({{QStringLiteral("HISTORY"), QStringLiteral("2024-01-01,bob,first")}});
        QVERIFY(before.historyModel() && after.historyModel());
        TLDiffPropertiesStyler::styleDocumentProps(QStringLiteral("HISTORY"), before, after);
        const int role = TLDiffPropertiesStyler::DiffHighlightRole;
        QCOMPARE(before.historyModel()->index(0, 1).data(role).value<QColor>(), TLDiffPropertiesStyler::modifiedHighlight());
        QCOMPARE(after.historyModel()->index(0, 1).data(role).value<QColor>(), TLDiffPropertiesStyler::modifiedHighlight());
        QVERIFY(!before.historyModel()->index(0, 0).data(role).isValid());
    }

    // Added and deleted workspace and server parameters have no view of their own: their cards open no
    // empty dialog. A user parameter's has.
    void oneSidedParameterViews_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("supported");
        QTest::newRow("workspace parameter") << int(Item::MetaParamType) << false;
        QTest::newRow("server parameter") << int(Item::ServerParamType) << false;
        QTest::newRow("user parameter") << int(Item::UserParamType) << true;
    }
    void oneSidedParameterViews()
    {
        QFETCH(int, type);
        QFETCH(bool, supported);
        ui::param::model::Form form({QStringLiteral("GUI TEXT EXTRA Extra:")}, nullptr, nullptr);
        const diff::AddDeleteChange<ui::param::model::Parameter> change{
            std::cref(*form.parameterByName(QStringLiteral("EXTRA")))};
        PkRoot root(Item::Added);
        TLDiffSummaryAddDeleteParameterItem item(change, Item::RegularParamType(type), &root);
        QCOMPARE(item.propertyViewSupported(), supported);
        std::unique_ptr<QWidget> view(item.propertyView());
        QCOMPARE(view != nullptr, supported);
    }

    // A loop whose iteration limit differs: the limit highlighted in both loop editors, nothing else.
    void loopLimit()
    {
        PkSummary summary(nullptr, [](const Sides& s, const Network& n) {
            same(s.a(), n.loop)->setIterationLimit(QStringLiteral("9"));
        });
        const Item* modified = summary.leaf(Item::Loops, Item::Modified);
        QVERIFY(modified);
        PkViews views(*modified);
        for (QWidget* side : {views.before, views.after}) {
            auto* editor = side->findChild<QZYVLoopEditorView*>();
            QVERIFY(editor);
            QVERIFY(editor->isReadOnly());
            QStringList highlighted;
            for (const QZYVParameter* field : editor->parameterWidgets())
                if (field->valueHighlight().isValid())
                    highlighted.append(field->name());
            QCOMPARE(highlighted, QStringList{"LOOP_LIMIT"});
        }
    }

    // A connection disabled on the right: the enabled labels highlighted; without a canvas that draws
    // it the connection's style is shown all the same, read-only.
    void connectionWithoutCanvas()
    {
        PkSummary summary(nullptr, [](const Sides& s, const Network& n) {
            same(s.a(), n.sort)->outputs().first()->links().first()->setEnabled(false);
        });
        const Item* modified = summary.leaf(Item::ConnectionPaths, Item::Modified);
        QVERIFY(modified);
        PkViews views(*modified);
        QCOMPARE(styledLabelNames(*views.before), QStringList{"beforeEnabled"});
        QCOMPARE(styledLabelNames(*views.after), QStringList{"afterEnabled"});
        auto* style = views.before->findChild<QZYVLinkEditorView*>();
        QVERIFY(style);
        QVERIFY(style->isReadOnly());
        // Without a run-time order the enabled status is aligned left: its label, then the stretch.
        auto* status = qobject_cast<QBoxLayout*>(views.before->layout()->itemAt(0)->layout());
        QVERIFY(status);
        QVERIFY(qobject_cast<QLabel*>(status->itemAt(0)->widget()));
        QVERIFY(status->itemAt(1)->spacerItem());
    }

    // A reader feature type with one more attribute on the right: its user attributes tab is marked on
    // both sides, and the extra row has the added colour; the modified leaf shows the before name.
    void featureTypeAttributes()
    {
        PkSummary summary(nullptr, [](const Sides& s, const Network& n) {
            same(s.a(), n.source)
                ->recordFeatureType()
                ->addAttribute(zqw::AttributeDef{QStringLiteral("lanes"), QStringLiteral("zyv_int32"), {}, {}});
        });
        const Item* modified = summary.leaf(Item::ReaderFeatureTypes, Item::Modified);
        QVERIFY(modified);
        QCOMPARE(modified->displayName(), QStringLiteral("roads"));
        PkViews views(*modified);
        auto* before = views.before->findChild<FeatureTypeProperties*>(QStringLiteral("featureTypeProperties"));
        auto* after = views.after->findChild<FeatureTypeProperties*>(QStringLiteral("featureTypeProperties"));
        QVERIFY(before && after);
        QVERIFY(before->isReadOnly());
        QVERIFY(before->markedTabs().contains(1));
        QVERIFY(after->markedTabs().contains(1));
        const QAbstractItemModel* rows = after->attributeTable()->model();
        const int extra = after->attributeRow(QStringLiteral("lanes"));
        QVERIFY(extra >= 0);
        QCOMPARE(rows->index(extra, 0).data(TLDiffPropertiesStyler::DiffHighlightRole).value<QColor>(),
                 TLDiffPropertiesStyler::addedHighlight());
    }

    // Two readers swapped: the modified dataset is found by its comparison key, named by its format's
    // description, and shows each side's run-time order highlighted.
    void datasetRunTimeOrder()
    {
        QString secondKeyword;
        PkSummary summary(
            [&secondKeyword](TLSuperDoc& original, const Network&) {
                secondKeyword =
                    original.mainDocument()->addReader(QStringLiteral("CSV"), QStringLiteral("second.csv"))->keyword();
            },
            [&secondKeyword](const Sides& s, const Network&) { s.a().moveDataset(secondKeyword, 0); });
        const Item* modified = summary.leaf(Item::Readers, Item::Modified);
        QVERIFY(modified);
        QVERIFY(modified->hasRunTimeOrderDiff());
        DatasetMgr* dataset = modified->datasetManager();
        QVERIFY(dataset);
        QCOMPARE(modified->uniqueIdentifier(), dataset->diffComparisonKey());
        QCOMPARE(modified->displayName(), summary.s.b().keywordDescription(dataset->keyword(), true, -1));
        PkViews views(*modified);
        QVERIFY(styledLabelNames(*views.before).contains(QStringLiteral("RunTimeOrder")));
        QVERIFY(styledLabelNames(*views.after).contains(QStringLiteral("RunTimeOrder")));
        QVERIFY(views.before->findChild<QZYVQueryView*>());
    }
};

ZYV_TEST_MAIN(TestPropertyKinds)
#include "tst_propertykinds.moc"
