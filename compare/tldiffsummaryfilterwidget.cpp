/*
 * Offers two filters, a check list of component types and a name field, and announces each change
 * together with the number of selected filters. The translated names in the list serve both as
 * labels and as keys: acceptedComponentTypes() turns the selected names back into component types
 * by comparing text. The document context decides which names are visible and which of the two
 * document parameter names counts.
 */
#include "compare/tldiffsummaryfilterwidget.h"

#include "uicore/timedconnect.h"
#include "widgets/qzyvdisclosuregroupbox.h"
#include "widgets/qzyvlineedit.h"
#include "widgets/qzyvselectionwidget.h"

#include <QMap>
#include <QTimer>
#include <QVBoxLayout>

TLDiffSummaryFilterWidget::TLDiffSummaryFilterWidget(QWidget* parent) : QWidget(parent)
{
    // Registers the list type once per process under its name, which Qt needs to carry it through
    // queued connections.
    static const bool registered = [] {
        qRegisterMetaType<TLDiffComponentTypes>("TLDiffComponentTypes");
        return true;
    }();
    Q_UNUSED(registered);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    auto* typeGroup = new QZYVDisclosureGroupBox(tr("By Type of Component"), this);
    typeGroup->setObjectName(QStringLiteral("compTypeGrp"));
    auto* typeLayout = new QVBoxLayout(typeGroup);
    QZYVSelectionWidget::Options options;
    options.filterable = false;
    options.showSort = true;
    options.showCount = false;
    options.readOnly = false;
    options.mode = QZYVSelectionWidget::CompactCheckList;
    options.sorted = false;
    typeSelection_ = new QZYVSelectionWidget(QStringLiteral("compTypeSelect"), options, this);
    typeSelection_->setShowSort(false);
    typeSelection_->setSelectAll(true);
    // The map sorts its keys by text, so the intended order of the names travels in each entry's
    // order property instead.
    QMap<QString, IQZYVSelectionWidget::ItemProperties> items;
    const QStringList& names = allComponentTypes();
    for (int i = 0; i < names.size(); ++i) {
        IQZYVSelectionWidget::ItemProperties properties;
        properties.locked = false;
        properties.order = i;
        items.insert(names[i], properties);
    }
    typeSelection_->setItems(items);
    typeLayout->addWidget(typeSelection_);
    // Connected after the list has been filled and selected, so that this setup does not announce
    // a filter change of its own.
    connect(typeSelection_, &QZYVSelectionWidget::selectionChanged, this, [this] {
        emit componentTypeFilterChanged(acceptedComponentTypes());
        emit numSelectedFiltersChanged(numSelectedFilters());
    });

    auto* nameGroup = new QZYVDisclosureGroupBox(tr("By Component Name"), this);
    nameGroup->setObjectName(QStringLiteral("compNameGrp"));
    auto* nameLayout = new QVBoxLayout(nameGroup);
    nameEdit_ = new QZYVLineEdit(QStringLiteral("compNameLineEdit"), this);
    nameEdit_->setPlaceholderText(tr("Type component name"));
    nameLayout->addWidget(nameEdit_);
    // The slot reads the field when it runs, so it picks up the text as it stands at that moment.
    nameFilterTimer_ = ui::core::timedConnect(nameEdit_, &QLineEdit::textChanged, this,
                                              &TLDiffSummaryFilterWidget::onNameFilterTimeout, 100);

    layout->addWidget(typeGroup);
    layout->addWidget(nameGroup);
}

TLDiffSummaryFilterWidget::~TLDiffSummaryFilterWidget() = default;

const QStringList& TLDiffSummaryFilterWidget::allComponentTypes()
{
    // Translated at the first call and then kept, so the translator has to be installed before
    // that. Each name here needs a branch with the same text in acceptedComponentTypes(),
    // otherwise selecting it adds no type.
    static const QStringList names{tr("Inputs / Outputs"),       tr("Readers / Writers"),
                                   tr("Feature Types"),          tr("Transformers"),
                                   tr("User Parameters"),        tr("ZYV Corvix Parameters"),
                                   tr("Workspace Parameters"),   tr("Custom Transformer Parameters"),
                                   tr("Connection Paths"),       tr("Junctions"),
                                   tr("Loops")};
    return names;
}

const QStringList& TLDiffSummaryFilterWidget::mainDocComponentTypes()
{
    // Leaves out the inputs and outputs and the custom transformer parameters, which are listed
    // for the sub-document context.
    static const QStringList names{tr("Readers / Writers"),    tr("Feature Types"),      tr("Transformers"),
                                   tr("User Parameters"),      tr("ZYV Corvix Parameters"), tr("Workspace Parameters"),
                                   tr("Connection Paths"),     tr("Junctions"),          tr("Loops")};
    return names;
}

const QStringList& TLDiffSummaryFilterWidget::subDocComponentTypes()
{
    // Shares names such as Transformers and Loops with the main list; setDiffContext() depends on
    // this overlap being handled in the right order.
    static const QStringList names{tr("Inputs / Outputs"),  tr("Transformers"),
                                   tr("User Parameters"),   tr("Custom Transformer Parameters"),
                                   tr("Connection Paths"),  tr("Junctions"),
                                   tr("Loops")};
    return names;
}

QStringList TLDiffSummaryFilterWidget::componentTypeNames(TLDiffSummaryItem::DiffContext context)
{
    switch (context) {
    case TLDiffSummaryItem::MainDoc:
        return mainDocComponentTypes();
    case TLDiffSummaryItem::SubDoc:
        return subDocComponentTypes();
    // Any other context gets the union of both lists.
    default:
        return allComponentTypes();
    }
}

TLDiffComponentTypes TLDiffSummaryFilterWidget::acceptedComponentTypes() const
{
    using Item = TLDiffSummaryItem;
    TLDiffComponentTypes types;
    // One name can stand for two types: selecting "Readers / Writers" and "Loops" yields Readers,
    // Writers and Loops. With nothing selected the result is empty.
    for (const QString& name : typeSelection_->selection(true)) {
        if (name == tr("Readers / Writers")) {
            types.push_back(Item::Readers);
            types.push_back(Item::Writers);
        } else if (name == tr("Feature Types")) {
            types.push_back(Item::ReaderFeatureTypes);
            types.push_back(Item::WriterFeatureTypes);
        } else if (name == tr("Transformers")) {
            types.push_back(Item::Transformers);
        } else if (name == tr("User Parameters")) {
            types.push_back(Item::UserParameters);
        } else if (name == tr("ZYV Corvix Parameters")) {
            // Both document parameter names stand for DocumentParameters, but only the one of the
            // current context is recognised. In the main document a selected "Custom Transformer
            // Parameters" matches no branch and adds nothing, so a hidden entry that is still
            // selected cannot let the type through.
            types.push_back(Item::ServerParameters);
        } else if (name == (diffContext_ == Item::MainDoc ? tr("Workspace Parameters")
                                                          : tr("Custom Transformer Parameters"))) {
            types.push_back(Item::DocumentParameters);
        } else if (name == tr("Connection Paths")) {
            types.push_back(Item::ConnectionPaths);
        } else if (name == tr("Junctions")) {
            types.push_back(Item::Junctions);
        } else if (name == tr("Inputs / Outputs")) {
            types.push_back(Item::Inputs);
            types.push_back(Item::Outputs);
        } else if (name == tr("Loops")) {
            types.push_back(Item::Loops);
        }
    }
    return types;
}

QString TLDiffSummaryFilterWidget::acceptedComponentNames() const
{
    return nameEdit_->text();
}

void TLDiffSummaryFilterWidget::setDiffContext(TLDiffSummaryItem::DiffContext context)
{
    // Stored before the list is touched, because acceptedComponentTypes() reads it to interpret
    // the document parameter names. Contexts other than the two below leave the visible entries as
    // they are.
    diffContext_ = context;
    if (context == TLDiffSummaryItem::MainDoc) {
        // Hide first, then show: the lists overlap, and in the reverse order shared names such as
        // Junctions would end up hidden.
        typeSelection_->hideItems(subDocComponentTypes(), true);
        typeSelection_->hideItems(mainDocComponentTypes(), false);
    } else if (context == TLDiffSummaryItem::SubDoc) {
        typeSelection_->hideItems(mainDocComponentTypes(), true);
        typeSelection_->hideItems(subDocComponentTypes(), false);
    }
}

int TLDiffSummaryFilterWidget::numSelectedFilters() const
{
    return int(typeSelection_->selection(true).size()) + (nameEdit_->text().isEmpty() ? 1 : 0);
}

void TLDiffSummaryFilterWidget::onNameFilterTimeout()
{
    // The name goes out before the number of filters, the same order as for a change of types.
    emit componentNameFilterChanged(nameEdit_->text());
    emit numSelectedFiltersChanged(numSelectedFilters());
}

#include "moc_tldiffsummaryfilterwidget.cpp"
