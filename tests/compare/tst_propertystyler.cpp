// The property comparison views of transformers and junctions with their differences highlighted: the
// version labels, parameters added, deleted and changed, the enabled and run-time order labels; and
// the table comparison.
#include "zyvtest.h"

#include "comparefixture.h"
#include "zyvtestcatalogue.h"

#include "compare/tldiffpropertiesstyler.h"
#include "compare/tldiffsummarykinditems.h"
#include "params/modelform.h"
#include "params/modelparameter.h"
#include "prompter/qzyvparameter.h"
#include "prompter/qzyvqueryview.h"

#include <QLabel>
#include <QStandardItemModel>

using namespace comparefixture;
namespace diff = ui::wksp::diff;

namespace {

// The container of one kind, standing in for the summary's roots.
class PsRoot : public TLDiffSummaryItem
{
public:
    // There is no parent item, so this is the top of its tree. The tests declare it on the stack
    // ahead of the item that gets its address; locals are destroyed in reverse order, so the root
    // outlives that item.
    explicit PsRoot(ChangeType type) : TLDiffSummaryItem(nullptr), type_(type) { }
    QString displayName() const override { return QString(); }
    // The kind is fixed at construction, so a test decides whether its item sits under Modified or
    // Added without building a whole summary.
    ChangeType changeType() const override { return type_; }

private:
    ChangeType type_;
};

// The labels below a widget whose style sheet gives them a background, by object name.
QStringList styledLabels(const QWidget& widget)
{
    QStringList names;
    // findChildren searches all levels below the widget but leaves out the widget itself. Labels
    // hidden from the user are found too.
    for (const QLabel* label : widget.findChildren<QLabel*>())
        if (label->styleSheet().contains(QLatin1String("background")))
            names.append(label->objectName());
    // Sorting makes the result independent of the order in which the labels were created, so
    // callers can compare against a fixed list.
    names.sort();
    return names;
}

// The fields of a view with a value or caption highlight, as "NAME:value colour/label colour".
QStringList highlightedFields(const QWidget& widget)
{
    QStringList fields;
    // findChild looks only at descendants, so a widget that is itself the query view has to be
    // tried first. oneSidedAndLabelOnlyParameters passes the views directly, the other tests a
    // page that contains one.
    const auto* view = qobject_cast<const QZYVQueryView*>(&widget);
    if (!view)
        view = widget.findChild<QZYVQueryView*>();
    // A page without a query view gives the same empty list as a view with no highlights. A test
    // that expects an empty list therefore also has to check that the view exists.
    if (!view)
        return fields;
    // A field is listed when either colour is valid. An invalid value colour still prints as
    // "#000000", the name of a default QColor, while an invalid caption colour prints as nothing.
    // A changed value thus reads "SORT_BY:#rrggbb/" and a changed caption alone
    // "NOTE:#000000/#rrggbb".
    for (const QZYVParameter* field : view->parameterWidgets())
        if (field->valueHighlight().isValid() || field->labelHighlight().isValid())
            fields.append(field->name() + QLatin1Char(':') + field->valueHighlight().name() + QLatin1Char('/')
                          + (field->labelHighlight().isValid() ? field->labelHighlight().name() : QString()));
    fields.sort();
    return fields;
}

} // namespace

// Qt Test runs each private slot as a separate test. The tests share no members: each builds its
// own documents or forms, edits one side, and reads the colours and texts back through the two
// helpers above.
class TestPropertyStyler : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this slot once before the first test, so the catalogue is loaded by the time
    // any document is built.
    void initTestCase() { zyvtest::loadCatalogue(); }

    // Only the version differs: one change, and only the two version labels are highlighted.
    void versionOnlyHighlightsTheVersionLabels()
    {
        TLSuperDoc original;
        const Network n = buildNetwork(original);
        // The sides are taken once the network is complete, and the edits follow on s.a(), which
        // ends up as the "after" view. The original keeps its old values and can supply the
        // expected "before" texts.
        Sides s = sidesOf(original);
        same(s.a(), n.fix)->setVersion(2);
        const diff::Workspace w = compare(s);
        const auto& modified = w.mainDocument()->transformers().modified();
        // QCOMPARE leaves the test function on failure, so first() below is never called on an
        // empty list.
        QCOMPARE(modified.size(), 1);
        // With equal parameters the comparison leaves this member unset, so the views have to cope
        // with a modified transformer that has no parameter changes.
        QVERIFY(!modified.first().properties.parameters);

        PsRoot root(TLDiffSummaryItem::Modified);
        TLDiffSummaryModifiedTransformerItem item(modified.first(), false, &root);
        QCOMPARE(item.numChanges(), 1);
        QWidget* before = nullptr;
        QWidget* after = nullptr;
        // Both pointers are filled in by reference, and the test owns the two widgets from then
        // on.
        item.propertyComparisonView(before, after);
        QVERIFY(before && after);
        std::unique_ptr<QWidget> keepBefore(before);
        std::unique_ptr<QWidget> keepAfter(after);
        // The whole list is compared, so a second styled label would fail here as well. The match
        // also proves that the version label exists, which the findChild calls below depend on
        // when they use its text directly.
        QCOMPARE(styledLabels(*before), QStringList{"DiffPropsXformerVersion"});
        QCOMPARE(styledLabels(*after), QStringList{"DiffPropsXformerVersion"});
        QCOMPARE(highlightedFields(*before), QStringList());
        QCOMPARE(before->findChild<QLabel*>(QStringLiteral("DiffPropsXformerVersion"))->text(),
                 QStringLiteral("Version %1").arg(n.fix->version()));
        QCOMPARE(after->findChild<QLabel*>(QStringLiteral("DiffPropsXformerVersion"))->text(),
                 QStringLiteral("Version 2"));
        QCOMPARE(before->findChild<QLabel*>(QStringLiteral("DiffPropsXformerName"))->text(),
                 QStringLiteral("Fix (AttributeManager)"));
        // The transformer's own name is not shown among its parameters.
        const auto* view = before->findChild<QZYVQueryView*>();
        // This also gives the empty highlight list above its meaning, since that would be empty
        // without a view too.
        QVERIFY(view);
        // Both outcomes are accepted: the view has no such parameter, or it has one and hides it.
        if (QZYVParameter* name = view->parameterNamed(QStringLiteral("XFORMER_NAME")))
            QVERIFY(name->isHiddenByView());
    }

    // A changed value, the enabled state and the run-time order: the value on both sides, the
    // status labels on both sides; nothing else.
    void changedParameterEnabledAndOrder()
    {
        TLSuperDoc original;
        const Network n = buildNetwork(original);
        Sides s = sidesOf(original);
        // Two edits to the same transformer still give one entry in the modified list.
        same(s.a(), n.sort)->setParameterValue(QStringLiteral("SORT_BY"), QStringLiteral("name"));
        same(s.a(), n.sort)->setEnabled(false);
        const diff::Workspace w = compare(s);
        const auto& modified = w.mainDocument()->transformers().modified();
        QCOMPARE(modified.size(), 1);

        PsRoot root(TLDiffSummaryItem::Modified);
        TLDiffSummaryModifiedTransformerItem item(modified.first(), false, &root);
        QWidget* before = nullptr;
        QWidget* after = nullptr;
        item.propertyComparisonView(before, after);
        std::unique_ptr<QWidget> keepBefore(before);
        std::unique_ptr<QWidget> keepAfter(after);
        // The expected colour comes from the styler itself, so a different palette does not break
        // the test.
        const QString colour = TLDiffPropertiesStyler::modifiedHighlight().name();
        // Nothing follows the slash because the caption is the same on both sides and gets no
        // colour.
        QCOMPARE(highlightedFields(*before), QStringList{"SORT_BY:" + colour + "/"});
        QCOMPARE(highlightedFields(*after), QStringList{"SORT_BY:" + colour + "/"});
        // The version was left alone, so its label must be missing from these exact lists.
        QCOMPARE(styledLabels(*before), QStringList{"beforeEnabled"});
        QCOMPARE(styledLabels(*after), QStringList{"afterEnabled"});
        QCOMPARE(before->findChild<QLabel*>(QStringLiteral("beforeEnabled"))->text(), QStringLiteral("Enabled"));
        QCOMPARE(after->findChild<QLabel*>(QStringLiteral("afterEnabled"))->text(), QStringLiteral("Disabled"));
    }

    // Two forms: parameters on one side only take that side's colour, value and caption; a caption
    // that alone differs is highlighted without the value; a changed value without the caption.
    void oneSidedAndLabelOnlyParameters()
    {
        auto* beforeForm = new ui::param::model::Form(
            {QStringLiteral("GUI TEXT GONE Gone:"), QStringLiteral("GUI TEXT NOTE Note:"),
             QStringLiteral("GUI TEXT KEEP Keep:"), QStringLiteral("GUI TEXT EDITED Edited:")},
            nullptr, nullptr);
        auto* afterForm = new ui::param::model::Form(
            {QStringLiteral("GUI TEXT NOTE Remark:"), QStringLiteral("GUI TEXT KEEP Keep:"),
             QStringLiteral("GUI TEXT EDITED Edited:"), QStringLiteral("GUI TEXT NEW New:")},
            nullptr, nullptr);
        // The values are set before the views are built and the forms compared. "1" against "2" is
        // the only difference in value between parameters that both forms have.
        beforeForm->parameterByName(QStringLiteral("EDITED"))->setValue(QStringLiteral("1"));
        afterForm->parameterByName(QStringLiteral("EDITED"))->setValue(QStringLiteral("2"));
        QZYVQueryView beforeView(beforeForm);
        QZYVQueryView afterView(afterForm);
        const auto changes = TLDiffPropertiesStyler::ParameterChanges::compare(*beforeForm, *afterForm, false, false,
                                                                              QString(), QString(), {}, {});
        // The four are GONE, NEW, NOTE and EDITED. KEEP is identical in both forms and does not
        // count.
        QCOMPARE(changes.changeCount(), 4);
        TLDiffPropertiesStyler::styleParameters(changes, beforeView, afterView);
        const QString deleted = TLDiffPropertiesStyler::deletedHighlight().name();
        const QString added = TLDiffPropertiesStyler::addedHighlight().name();
        const QString changed = TLDiffPropertiesStyler::modifiedHighlight().name();
        // The name of an invalid colour is "#000000", which is what highlightedFields prints for
        // NOTE's value, as only its caption differs.
        const QString none = QColor().name();
        // The entries stand in alphabetical order because the helper sorts them. NEW has no field
        // on this side, just as GONE has none on the other.
        QCOMPARE(highlightedFields(beforeView),
                 (QStringList{"EDITED:" + changed + "/", "GONE:" + deleted + "/" + deleted,
                              "NOTE:" + none + "/" + changed}));
        QCOMPARE(highlightedFields(afterView), (QStringList{"EDITED:" + changed + "/", "NEW:" + added + "/" + added,
                                                           "NOTE:" + none + "/" + changed}));
    }

    // A junction's views always have their enabled labels highlighted; it offers no editing.
    void junctionEnabledLabels()
    {
        TLSuperDoc original;
        const Network n = buildNetwork(original);
        Sides s = sidesOf(original);
        // The enabled state is the only edit, and it is enough to list the junction as modified.
        same(s.a(), n.junction)->setEnabled(false);
        const diff::Workspace w = compare(s);
        const auto& modified = w.mainDocument()->junctions().modified();
        QCOMPARE(modified.size(), 1);
        PsRoot root(TLDiffSummaryItem::Modified);
        TLDiffSummaryModifiedJunctionItem item(modified.first(), false, &root);
        QVERIFY(!item.hasEditableProperties());
        QWidget* before = nullptr;
        QWidget* after = nullptr;
        item.propertyComparisonView(before, after);
        std::unique_ptr<QWidget> keepBefore(before);
        std::unique_ptr<QWidget> keepAfter(after);
        QCOMPARE(styledLabels(*before), QStringList{"beforeEnabled"});
        QCOMPARE(styledLabels(*after), QStringList{"afterEnabled"});
    }

    // An added transformer's view: built with the before-side labels, nothing highlighted; its name, as
    // the file gives it, is shown as text, never as markup with a link.
    void addedTransformerView()
    {
        TLSuperDoc original;
        buildNetwork(original);
        Sides s = sidesOf(original);
        // QLabel's default text format would recognise this as rich text and render a link, so the
        // name shows whether the title sets its format explicitly.
        const QString name = QStringLiteral("<a href=\"file:///etc/passwd\">Extra</a>");
        s.a().addTransformer(QStringLiteral("Counter"), name);
        const diff::Workspace w = compare(s);
        const auto& added = w.mainDocument()->transformers().added();
        QCOMPARE(added.size(), 1);
        PsRoot root(TLDiffSummaryItem::Added);
        TLDiffSummaryAddDeleteTransformerItem item(added.first(), false, &root);
        // An added transformer has no counterpart, so one widget is returned instead of a pair,
        // again owned by the caller.
        std::unique_ptr<QWidget> view(item.propertyView());
        QVERIFY(view);
        QVERIFY(view->findChild<QLabel*>(QStringLiteral("beforeEnabled")));
        QVERIFY(view->findChild<QZYVQueryView*>());
        QVERIFY(view->findChild<QZYVQueryView*>()->isReadOnly());
        QCOMPARE(styledLabels(*view), QStringList());
        QCOMPARE(highlightedFields(*view), QStringList());
        const auto* title = view->findChild<QLabel*>(QStringLiteral("DiffPropsXformerName"));
        QVERIFY(title);
        QCOMPARE(title->textFormat(), Qt::PlainText);
        // Only the start is compared because the title goes on after the name, as in "Fix
        // (AttributeManager)".
        QVERIFY(title->text().startsWith(name));
    }

    // Two tables: a changed cell on both sides, an extra row on the right in the added colour.
    void tables()
    {
        QStandardItemModel before(2, 2);
        QStandardItemModel after(3, 2);
        // The loop covers the larger table. Rows 0 and 1 go into both models, row 2 only into the
        // right one.
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 2; ++column) {
                const QString text = QStringLiteral("%1,%2").arg(row).arg(column);
                if (row < 2)
                    before.setItem(row, column, new QStandardItem(text));
                // Cell (1,1) holds "x" here and "1,1" on the left. Every other shared cell has
                // equal text, for example "1,0" on both sides. The models take ownership of the
                // items.
                after.setItem(row, column, new QStandardItem(row == 1 && column == 1 ? QStringLiteral("x") : text));
            }
        // The result is true when the tables differ. The colours are stored in the models
        // themselves under DiffHighlightRole, so both are modified by the call.
        QVERIFY(TLDiffPropertiesStyler::compareAndStyleModifiedTable(before, after));
        const int role = TLDiffPropertiesStyler::DiffHighlightRole;
        // The number itself is pinned, so renumbering the role fails here. It lies above
        // Qt::UserRole (256), clear of Qt's own roles.
        QCOMPARE(role, 309);
        QCOMPARE(before.index(1, 1).data(role).value<QColor>(), TLDiffPropertiesStyler::modifiedHighlight());
        QCOMPARE(after.index(1, 1).data(role).value<QColor>(), TLDiffPropertiesStyler::modifiedHighlight());
        QCOMPARE(after.index(2, 0).data(role).value<QColor>(), TLDiffPropertiesStyler::addedHighlight());
        QVERIFY(!before.index(0, 0).data(role).isValid());
        // This cell shares a row with the changed one and still has no colour, so highlighting
        // goes by cell and not by row.
        QVERIFY(!after.index(1, 0).data(role).isValid());

        QStandardItemModel same1(1, 1);
        QStandardItemModel same2(1, 1);
        same1.setItem(0, 0, new QStandardItem(QStringLiteral("a")));
        same2.setItem(0, 0, new QStandardItem(QStringLiteral("a")));
        // Equal tables give false, so a caller can tell from the result alone that there is
        // nothing to show.
        QVERIFY(!TLDiffPropertiesStyler::compareAndStyleModifiedTable(same1, same2));
    }
};

ZYV_TEST_MAIN(TestPropertyStyler)
#include "tst_propertystyler.moc"
