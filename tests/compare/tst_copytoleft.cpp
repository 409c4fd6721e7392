// Copy to Left: the checked changes of a summary merged into the left document as one undoable
// step, and the questions that can stop it.
#include "zyvtest.h"
#include "wsmodel/tlfeatlink.h"
#include "wsmodel/tlnetworknode.h"
#include "wsmodel/tlfeatport.h"

#include "comparefixture.h"

#include "compare/tldiffsplitsummaryview.h"
#include "compare/tldiffsummarycardmodel.h"
#include "compare/tldiffsummarycardproxymodel.h"
#include "compare/tldiffsummarymodel.h"
#include "compare/tldiffsummaryview.h"
#include "compare/tldiffview.h"
#include "operations/tlmergeoperation.h"
#include "widgets/qzyvinteraction.h"
#include "wsmodel/tlannotationnode.h"
#include "wsmodel/tlsuperdocoperationstack.h"

using namespace comparefixture;
namespace diff = ui::wksp::diff;

namespace {

// Rows of the summary tree of a main document.
constexpr int kCtlDeletedRoot = 0;
constexpr int kCtlModifiedRoot = 1;
constexpr int kCtlAddedRoot = 2;
constexpr int kCtlTransformers = 5;
constexpr int kCtlWriterFeatureTypes = 6;

int ctlChanges(const Sides& sides)
{
    const diff::Workspace result = compare(sides);
    return result.mainDocument()->count(diff::kAllChanges);
}

QString ctlSortBy(const TLDoc& doc)
{
    TLTransformerNode* sort = transformer(doc, QStringLiteral("Sort"));
    return sort ? sort->getParameterValue(QStringLiteral("SORT_BY")) : QString();
}

void ctlCheck(TLDiffSummaryModel& model, int root, int container, int row = 0)
{
    const QModelIndex leaf = model.index(row, 0, model.index(container, 0, model.index(root, 0)));
    QVERIFY(leaf.isValid());
    QVERIFY(model.setData(leaf, int(Qt::Checked), Qt::CheckStateRole));
}

// The sample on both sides, the right side's "Sort" sorting by another attribute, compared.
struct CtlSortEdited
{
    CtlSortEdited() : n(buildNetwork(original)), s(sidesOf(original))
    {
        same(s.a(), n.sort)->setParameterValue(QStringLiteral("SORT_BY"), QStringLiteral("name"));
        result.emplace(compare(s));
        model = std::make_unique<TLDiffSummaryModel>(diff::DocumentDiff(std::cref(*result->mainDocument())),
                                                     std::function<TLCanvas*(TLFeatLink*)>(), nullptr);
    }
    TLSuperDoc original;
    Network n;
    Sides s;
    std::optional<diff::Workspace> result;
    std::unique_ptr<TLDiffSummaryModel> model;
};

} // namespace

class TestCopyToLeft : public QObject
{
    Q_OBJECT

private slots:
    // A modified transformer merged: one step "Merged 1 changes", then the sides compare
    // identical; undo gives the left side its own version back.
    void modifiedTransformer()
    {
        CtlSortEdited edited;
        const Sides& s = edited.s;
        TLDiffSummaryModel& model = *edited.model;
        ctlCheck(model, kCtlModifiedRoot, kCtlTransformers);

        TLSuperDocOperationStack& stack = s.before->operationStack();
        const int steps = stack.count();
        TLMergeOperation merge(model, &s.b(), &s.a(), {});
        QCOMPARE(merge.changeCount(), 1);
        merge.exec();
        QCOMPARE(stack.count(), steps + 1);
        QCOMPARE(stack.undoText(), QStringLiteral("Merged 1 changes"));
        QCOMPARE(ctlSortBy(s.b()), QStringLiteral("name"));
        QCOMPARE(ctlChanges(s), 0);

        stack.undo();
        QCOMPARE(ctlSortBy(s.b()), QStringLiteral("id"));
        QCOMPARE(ctlChanges(s), 1);
        stack.redo();
        QCOMPARE(ctlSortBy(s.b()), QStringLiteral("name"));
    }

    // A user parameter whose value alone differs (LIMIT 10 on the left, 20 on the right) is listed as
    // modified and merged over: one step, then the sides compare identical; undo gives 10 back.
    void modifiedUserParameterValue()
    {
        TLSuperDoc original;
        buildNetwork(original);
        Sides s = sidesOf(original);
        s.a().globalParameterManager()->setParameterValue(QStringLiteral("LIMIT"), QStringLiteral("20"));
        const diff::Workspace result = compare(s);
        QCOMPARE(result.mainDocument()->count(diff::kAllChanges), 1);
        TLDiffSummaryModel model(diff::DocumentDiff(std::cref(*result.mainDocument())),
                                 std::function<TLCanvas*(TLFeatLink*)>(), nullptr);
        constexpr int kUserParameters = 4;
        const QModelIndex container = model.index(kUserParameters, 0, model.index(kCtlModifiedRoot, 0));
        QCOMPARE(model.rowCount(container), 1);
        const QModelIndex limit = model.index(0, 0, container);
        QCOMPARE(model.getItem(limit)->parameterName(), QStringLiteral("LIMIT"));
        QVERIFY(model.setData(limit, int(Qt::Checked), Qt::CheckStateRole));

        TLMergeOperation merge(model, &s.b(), &s.a(), {});
        QCOMPARE(merge.changeCount(), 1);
        merge.exec();
        const auto limitOf = [](TLDoc& doc) {
            return doc.globalParameterManager()->getParameterValue(QStringLiteral("LIMIT"));
        };
        QCOMPARE(limitOf(s.b()), QStringLiteral("20"));
        QCOMPARE(ctlChanges(s), 0);
        s.before->operationStack().undo();
        QCOMPARE(limitOf(s.b()), QStringLiteral("10"));
        QCOMPARE(ctlChanges(s), 1);
    }

    // The connection changes a Copy to Left of a node leaves behind are named in its question: the
    // bridge made where the node was deleted, the connections of a node only the right side has; the
    // connections a deleted node takes with it are not.
    void connectionChangesApart_data()
    {
        QTest::addColumn<int>("edit"); // on the right: 0 Fix deleted, 1 Fix deleted and bridged, 2 Extra added and linked
        QTest::addColumn<QString>("node");
        QTest::addColumn<QStringList>("apart");
        QTest::newRow("deleted alone") << 0 << "Fix" << QStringList();
        QTest::newRow("deleted and bridged") << 1 << "Fix" << QStringList{"J"};
        QTest::newRow("added and linked") << 2 << "Extra" << QStringList{"Extra", "Extra"};
    }
    void connectionChangesApart()
    {
        QFETCH(int, edit);
        QFETCH(QString, node);
        QFETCH(QStringList, apart);
        TLSuperDoc original;
        const Network n = buildNetwork(original);
        Sides s = sidesOf(original);
        TLMainDoc* right = dynamic_cast<TLMainDoc*>(&s.a());
        QVERIFY(right);
        if (edit < 2) {
            TLTransformerNode* fix = same(s.a(), n.fix);
            const TLObjectID from = fix->connectedLinks(TLNetworkNode::Upstream).first()->fromPort()->id();
            const TLObjectID to = fix->connectedLinks(TLNetworkNode::Downstream).first()->toPort()->id();
            right->deleteObjects({fix->id()});
            if (edit == 1)
                QVERIFY(right->addFeatureLink(from, to));
        } else {
            TLTransformerNode* extra = right->addTransformer(QStringLiteral("Counter"), QStringLiteral("Extra"));
            TLTransformerNode* sort = same(s.a(), n.sort);
            QVERIFY(right->addFeatureLink(sort->outputs().first()->id(), extra->inputs().first()->id()));
            QVERIFY(right->addFeatureLink(extra->outputs().first()->id(), same(s.a(), n.destination)->inputs().first()->id()));
        }
        const diff::Workspace result = compare(s);
        TLDiffSummaryModel model(diff::DocumentDiff(std::cref(*result.mainDocument())),
                                 std::function<TLCanvas*(TLFeatLink*)>(), nullptr);
        const QModelIndex root = model.index(edit == 2 ? kCtlAddedRoot : kCtlDeletedRoot, 0);
        QModelIndex chosen;
        for (int kind = 0; kind < model.rowCount(root) && !chosen.isValid(); ++kind)
            for (int row = 0; row < model.rowCount(model.index(kind, 0, root)); ++row) {
                const QModelIndex at = model.index(row, 0, model.index(kind, 0, root));
                if (model.getItem(at)->displayName() == node)
                    chosen = at;
            }
        QVERIFY(chosen.isValid());
        const QStringList named = TLDiffSplitSummaryView::connectionChangesApart(model, chosen);
        QCOMPARE(named.size(), apart.size());
        for (int i = 0; i < named.size(); ++i)
            QVERIFY2(named.at(i).contains(apart.at(i)), qPrintable(named.join('|')));
        // Checked instead of asked for alone: the same names.
        QVERIFY(model.setData(chosen, int(Qt::Checked), Qt::CheckStateRole));
        QCOMPARE(TLDiffSplitSummaryView::connectionChangesApart(model, QModelIndex()), named);
    }

    // The merged transformer stands where the right side has it, the annotation attached to it on the left
    // stays attached (to the copy that replaces it), and undo gives the left side back as it was, to the
    // byte; redo merges again to the same result.
    void mergedObjectKeepsItsPlaceAndAnnotations()
    {
        TLSuperDoc original;
        Network n = buildNetwork(original);
        n.sort->setLocation(QPointF(400, 0));
        original.mainDocument()->addAnnotation(QStringLiteral("Sorted by id"), n.sort->id())->setLocation(QPointF(380, 80));
        Sides s = sidesOf(original);
        TLTransformerNode* right = same(s.a(), n.sort);
        right->setParameterValue(QStringLiteral("SORT_BY"), QStringLiteral("name"));
        right->setLocation(QPointF(450, -60));
        const diff::Workspace result = compare(s);
        TLDiffSummaryModel model(diff::DocumentDiff(std::cref(*result.mainDocument())),
                                 std::function<TLCanvas*(TLFeatLink*)>(), nullptr);
        ctlCheck(model, kCtlModifiedRoot, kCtlTransformers);
        const QByteArray before = textOf(*s.before);

        // In the document and in the file written of it.
        const auto check = [&s] {
            std::unique_ptr<TLSuperDoc> saved = load(textOf(*s.before));
            for (const TLDoc* doc : {static_cast<const TLDoc*>(&s.b()), static_cast<const TLDoc*>(saved->mainDocument())}) {
                TLTransformerNode* merged = transformer(*doc, QStringLiteral("Sort"));
                QVERIFY(merged);
                QCOMPARE(merged->getParameterValue(QStringLiteral("SORT_BY")), QStringLiteral("name"));
                QCOMPARE(merged->location(), QPointF(450, -60));
                QList<const TLAnnotationNode*> notes;
                for (const TLObject* object : doc->topLevelObjects())
                    if (const auto* note = dynamic_cast<const TLAnnotationNode*>(object))
                        notes.append(note);
                QCOMPARE(notes.size(), 1);
                QCOMPARE(notes.first()->anchorID(), merged->id());
                QCOMPARE(notes.first()->location(), QPointF(380, 80));
            }
        };
        TLMergeOperation(model, &s.b(), &s.a(), {}).exec();
        check();
        TLSuperDocOperationStack& stack = s.before->operationStack();
        stack.undo();
        QCOMPARE(textOf(*s.before), before);
        stack.redo();
        check();
        // Merged again after an undo, it lands in the same place (a repeated paste moves on; a merge
        // does not).
        stack.undo();
        TLDiffSummaryModel again(diff::DocumentDiff(std::cref(*result.mainDocument())),
                                 std::function<TLCanvas*(TLFeatLink*)>(), nullptr);
        ctlCheck(again, kCtlModifiedRoot, kCtlTransformers);
        TLMergeOperation(again, &s.b(), &s.a(), {}).exec();
        check();
    }

    // An added transformer and a deleted writer feature type: one step for both; undo restores
    // the feature type and removes the copied transformer.
    void addedAndDeletedInOneStep()
    {
        TLSuperDoc original;
        const Network n = buildNetwork(original);
        const Sides s = sidesOf(original);
        s.a().addTransformer(QStringLiteral("Sorter"), QStringLiteral("Extra"));
        s.b().addFeatureType(same(s.b(), n.destination)->keyword(), QStringLiteral("extra_out"));
        const diff::Workspace result = compare(s);
        QCOMPARE(result.mainDocument()->count(diff::kAllChanges), 2);
        TLDiffSummaryModel model(diff::DocumentDiff(std::cref(*result.mainDocument())), {}, nullptr);
        ctlCheck(model, kCtlAddedRoot, kCtlTransformers);
        ctlCheck(model, kCtlDeletedRoot, kCtlWriterFeatureTypes);

        TLSuperDocOperationStack& stack = s.before->operationStack();
        const int steps = stack.count();
        TLMergeOperation merge(model, &s.b(), &s.a(), {});
        merge.exec();
        QCOMPARE(stack.count(), steps + 1);
        QCOMPARE(stack.undoText(), QStringLiteral("Merged 2 changes"));
        QVERIFY(transformer(s.b(), QStringLiteral("Extra")));
        QCOMPARE(ctlChanges(s), 0);

        stack.undo();
        QVERIFY(!transformer(s.b(), QStringLiteral("Extra")));
        QCOMPARE(ctlChanges(s), 2);
    }

    // Nothing checked: no step; the parameter marks of both documents are reset all the same.
    void nothingChecked()
    {
        CtlSortEdited edited;
        const Sides& s = edited.s;
        TLDiffSummaryModel& model = *edited.model;
        s.b().setParameterDiffType(QStringLiteral("DESCRIPTION"), 3);
        const int steps = s.before->operationStack().count();
        TLMergeOperation merge(model, &s.b(), &s.a(), {});
        QVERIFY(!merge.hasOperation());
        merge.exec();
        QCOMPARE(s.before->operationStack().count(), steps);
        QCOMPARE(s.b().parameterDiffType(QStringLiteral("DESCRIPTION")), 0);
        QCOMPARE(ctlSortBy(s.b()), QStringLiteral("id"));
    }

    // An added user parameter goes over with the parameters it refers to that the target lacks,
    // all marked to be added; one the target has already is not marked.
    void userParameterDependencies_data()
    {
        QTest::addColumn<bool>("targetHasC");
        QTest::addColumn<QStringList>("marked");
        QTest::newRow("both dependencies missing") << false << QStringList{"A", "B", "C"};
        QTest::newRow("one dependency present") << true << QStringList{"A", "B"};
    }
    void userParameterDependencies()
    {
        QFETCH(bool, targetHasC);
        QFETCH(QStringList, marked);
        TLSuperDoc original;
        buildNetwork(original);
        const Sides s = sidesOf(original);
        const auto add = [](TLDoc& doc, const QString& name, const QString& value) {
            doc.globalParameterManager()->addGlobalParameter(nullptr, name, QString(), -1, def(name), 0, nullptr,
                                                             value);
        };
        add(s.a(), QStringLiteral("C"), QStringLiteral("c"));
        add(s.a(), QStringLiteral("B"), QStringLiteral("$(C)b"));
        add(s.a(), QStringLiteral("A"), QStringLiteral("$(B)-$(LIMIT)"));
        if (targetHasC)
            add(s.b(), QStringLiteral("C"), QStringLiteral("c"));
        const diff::Workspace result = compare(s);
        TLDiffSummaryModel model(diff::DocumentDiff(std::cref(*result.mainDocument())), {}, nullptr);
        constexpr int kUserParameters = 4;
        const QModelIndex container = model.index(kUserParameters, 0, model.index(kCtlAddedRoot, 0));
        QModelIndex a;
        for (int r = 0; r < model.rowCount(container); ++r)
            if (model.getItem(model.index(r, 0, container))->parameterName() == QLatin1String("A"))
                a = model.index(r, 0, container);
        QVERIFY(a.isValid());
        QCOMPARE(model.getItem(a)->componentType(), TLDiffSummaryItem::UserParameters);

        TLMergeOperation merge(model, a, &s.b(), &s.a(), {});
        QVERIFY(merge.hasOperation());
        const QHash<QString, int>& marks = s.a().globalParameterManager()->getParametersToMerge();
        QStringList names = marks.keys();
        names.sort();
        QCOMPARE(names, marked);
        for (const QString& name : marked)
            QCOMPARE(marks.value(name), int(GlobalParameterMgr::MergeAdd));
        merge.exec();
        QCOMPARE(s.before->operationStack().undoText(), QStringLiteral("Merged 1 changes"));
        for (const QString& name : marked)
            QVERIFY2(s.b().globalParameterManager()->getIsParameter(name), qPrintable(name));
    }

    // Through the summary: the selected change is merged after the confirmation; differing name
    // encodings ask once more, and No there changes nothing.
    void encodingQuestion_data()
    {
        QTest::addColumn<bool>("sameEncoding");
        QTest::addColumn<QString>("confirm");
        QTest::addColumn<QString>("encoding");
        QTest::addColumn<bool>("merged");
        QTest::newRow("same encoding, confirmed") << true << "Yes" << "" << true;
        QTest::newRow("confirmation declined") << true << "No" << "" << false;
        QTest::newRow("mismatched encoding, go on") << false << "Yes" << "Yes" << true;
        QTest::newRow("mismatched encoding, stop") << false << "Yes" << "No" << false;
    }
    void encodingQuestion()
    {
        QFETCH(bool, sameEncoding);
        QFETCH(QString, confirm);
        QFETCH(QString, encoding);
        QFETCH(bool, merged);
        TLSuperDoc original;
        const Network n = buildNetwork(original);
        const Sides s = sidesOf(original);
        same(s.a(), n.sort)->setParameterValue(QStringLiteral("SORT_BY"), QStringLiteral("name"));
        if (!sameEncoding)
            s.a().setParameterValue(QStringLiteral("ZYV_NAMES_ENCODING"), QStringLiteral("ISO-8859-1"));
        const diff::SuperDocumentDiff result(compare(s));
        TLDiffView view(*s.before, *s.after, QStringLiteral("Left"), QStringLiteral("Right"), result, false, false,
                        false);
        TLDiffSplitSummaryView* summary = view.summaryView();
        const TLDiffSplitSummaryView::SummaryViews views = summary->activeSummaryViews();
        QVERIFY(views.isComplete());
        const QModelIndex leaf =
            views.model->index(0, 0, views.model->index(kCtlTransformers, 0, views.model->index(kCtlModifiedRoot, 0)));
        // The views show the leaf as a card, through the card model and its proxy.
        const QModelIndex card = views.cardProxyModel->mapFromSource(views.cardModel->mapFromSource(leaf));
        QVERIFY(card.isValid());
        views.leftView->selectionModel()->select(card, QItemSelectionModel::Select);
        QCOMPARE(views.model->data(leaf, Qt::CheckStateRole).toInt(), int(Qt::Checked));

        QZYVInteraction::pushAnswer(QStringLiteral("Replace selected components"), confirm);
        if (!encoding.isEmpty())
            QZYVInteraction::pushAnswer(QStringLiteral("mismatched encoding"), encoding);
        const int steps = s.before->operationStack().count();
        summary->merge(QModelIndex());
        QCOMPARE(QZYVInteraction::pendingAnswers(), 0);
        QVERIFY(QZYVInteraction::unexpected().isEmpty());
        QCOMPARE(s.before->operationStack().count(), steps + (merged ? 1 : 0));
        QCOMPARE(ctlSortBy(s.b()), merged ? QStringLiteral("name") : QStringLiteral("id"));
        if (merged)
            QCOMPARE(s.before->operationStack().undoText(), QStringLiteral("Merged 1 changes"));
    }
};

ZYV_TEST_MAIN(TestCopyToLeft)
#include "tst_copytoleft.moc"
