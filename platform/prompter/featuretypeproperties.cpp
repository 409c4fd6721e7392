/*
 * Edits one schema's properties on tabs and reports the edits as records, without writing to the
 * schema. The constructor fills the widgets from schema_ and remembers what they started from in
 * rowOrigins_, originalFormatAttributes_ and originalDefline_. Edits emit changed(), and problem()
 * names the first obstacle. changes() compares the widgets with schema_, and changesFor() carries
 * the same edits over to another schema. applyToAll() chooses those other schemas, and
 * takeChanges() collects the records, which has to happen while schema_ still holds the old
 * values.
 */
#include "prompter/featuretypeproperties.h"

#include "catalogue/formatutil.h"
#include "catalogue/zyvformat.h"
#include "params/guitype.h"
#include "params/modelform.h"
#include "params/modelparameter.h"
#include "prompter/featuretypepropertiesdlg.h"
#include "prompter/featuretypepropsinfo.h"
#include "prompter/qzyvparameter.h"
#include "prompter/qzyvqueryview.h"
#include "prompter/zyvschema.h"
#include "widgets/qzyvselectiondialog.h"
#include "wsmodel/tlzyvformat.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The schema-source value that takes the schema from the first feature.
constexpr char kSchemaFromFirstFeature[] = "SCHEMA_FROM_FIRST_FEATURE";

QLineEdit* featureTypeLineEdit(const QString& objectName, const QString& text, QWidget* parent)
{
    auto* edit = new QLineEdit(text, parent);
    edit->setObjectName(objectName);
    return edit;
}

QCheckBox* featureTypeCheckBox(const QString& objectName, const QString& text, bool checked, QWidget* parent)
{
    auto* box = new QCheckBox(text, parent);
    box->setObjectName(objectName);
    box->setChecked(checked);
    return box;
}

// Names given comma separated.
QList<QString> splitFeatureTypeNameList(const QString& text)
{
    QList<QString> names;
    // Blank parts are dropped and outer spaces trimmed: "a, ,b," gives "a" and "b".
    for (const QString& part : text.split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (!part.trimmed().isEmpty())
            names.append(part.trimmed());
    return names;
}

// Builds a combo whose entries carry their number as item data, so callers read currentData() and
// not the row. A current value that is not among the choices gives -1 from findData() and selects
// row 0, which is Automatic in the three lists built below.
QComboBox* dynamicSchemaChoiceCombo(const QString& objectName, const QList<std::pair<QString, int>>& choices, int current,
                              QWidget* parent)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(objectName);
    for (const auto& [text, value] : choices)
        combo->addItem(text, value);
    const int index = combo->findData(current);
    combo->setCurrentIndex(index < 0 ? 0 : index);
    return combo;
}

} // namespace

// Builds the pages and fills them from the schema, which must not be null and has to outlive this
// widget, because later comparisons read it again. The definition-line page exists only when there
// are lines for it.
FeatureTypeProperties::FeatureTypeProperties(ZYVSchema* schema, const QList<ZYVFormat*>& keywordFormats, bool source,
                                             const QStringList& deflineLines,
                                             const ui::param::def::IUIContext* context, QWidget* parent)
    : QWidget(parent), schema_(schema), source_(source), context_(context), keywordFormats_(keywordFormats)
{
    Q_ASSERT(schema);
    setObjectName(QStringLiteral("FeatureTypeProperties"));
    // Finds the format whose dataset keyword is the schema's. There is no break, so the last match
    // wins; without a match format_ is left as it was, and the methods that use it test it first.
    for (ZYVFormat* format : keywordFormats)
        if (auto* dataset = dynamic_cast<TLZYVFormat*>(format); dataset && dataset->keyword() == schema->getKeyword())
            format_ = format;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("FeatureTypeTabs"));
    layout->addWidget(tabs_);

    // The page order is relied on elsewhere: selectAttribute() switches to index 1, and
    // helpContexts() maps indexes 1, 2 and 3 to the help of the pages added here. A page put in
    // between would shift those numbers.
    auto* general = new QWidget(tabs_);
    buildGeneral(general, keywordFormats);
    tabs_->addTab(general, tr("Parameters"));
    auto* attributes = new QWidget(tabs_);
    buildAttributes(attributes);
    tabs_->addTab(attributes, tr("User Attributes"));
    auto* format = new QWidget(tabs_);
    buildFormatAttributes(format);
    tabs_->addTab(format, tr("Format Attributes"));
    if (!deflineLines.isEmpty()) {
        auto* defline = new QWidget(tabs_);
        buildDefline(defline, deflineLines);
        tabs_->addTab(defline, tr("Feature Type Parameters"));
    }
    connect(tabs_, &QTabWidget::currentChanged, this, [this] { emit helpContextChanged(helpContexts()); });
}

FeatureTypeProperties::~FeatureTypeProperties() = default;

// Finds the widgets by type among all descendants, so those on the definition-line page are
// reached too. Each kind is locked in its own way, and false puts the editing behaviour back.
void FeatureTypeProperties::setReadOnly(bool readOnly)
{
    readOnly_ = readOnly;
    for (QLineEdit* edit : findChildren<QLineEdit*>())
        edit->setReadOnly(readOnly);
    for (QAbstractItemView* view : findChildren<QAbstractItemView*>())
        view->setEditTriggers(readOnly ? QAbstractItemView::NoEditTriggers
                                       : QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    // Choices and ticks cannot be made read-only: they take no input instead (the text stays readable,
    // unlike a disabled field's).
    for (QWidget* choice : findChildren<QComboBox*>())
        choice->setAttribute(Qt::WA_TransparentForMouseEvents, readOnly);
    for (QWidget* tick : findChildren<QCheckBox*>())
        tick->setAttribute(Qt::WA_TransparentForMouseEvents, readOnly);
    // Ignoring the mouse is not enough, because a focused combo or check box still answers the
    // keyboard; without a focus policy it cannot be reached with Tab either.
    for (QWidget* widget : findChildren<QComboBox*>())
        widget->setFocusPolicy(readOnly ? Qt::NoFocus : Qt::StrongFocus);
    for (QWidget* widget : findChildren<QCheckBox*>())
        widget->setFocusPolicy(readOnly ? Qt::NoFocus : Qt::StrongFocus);
    for (QAbstractButton* button : findChildren<QToolButton*>())
        button->setEnabled(!readOnly);
    for (QAbstractButton* button : findChildren<QPushButton*>())
        button->setEnabled(!readOnly);
    // Ticks in a list belong to its items and not to check box widgets, so the checkable flag is
    // taken from or given to each item.
    for (QListWidget* list : findChildren<QListWidget*>())
        for (int row = 0; row < list->count(); ++row) {
            QListWidgetItem* item = list->item(row);
            item->setFlags(readOnly ? item->flags() & ~Qt::ItemIsUserCheckable : item->flags() | Qt::ItemIsUserCheckable);
        }
    // Comes last so that the view's own setting has the final say over its widgets, which the
    // loops above have already touched.
    if (deflineView_)
        deflineView_->setReadOnly(readOnly);
}

void FeatureTypeProperties::conserveHorizontalSpace()
{
    if (deflineView_)
        deflineView_->conserveHorizontalSpace();
    for (QFormLayout* form : findChildren<QFormLayout*>())
        form->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
}

// Marks a tab with a 10 by 10 square of the colour; an invalid colour gives a transparent square.
// markedTabs_ holds each marked index once, in ascending order: marking tab 2 and then tab 0
// leaves 0, 2. An index outside the tabs is ignored.
void FeatureTypeProperties::styleFeatureTypePropertiesTab(const QColor& colour, int index)
{
    if (!tabs_ || index < 0 || index >= tabs_->count())
        return;
    QPixmap mark(10, 10);
    mark.fill(colour.isValid() ? colour : QColor(Qt::transparent));
    tabs_->setTabIcon(index, QIcon(mark));
    if (!markedTabs_.contains(index)) {
        markedTabs_.append(index);
        std::sort(markedTabs_.begin(), markedTabs_.end());
    }
}

// Builds the first page. A source gets the merge settings and a destination the geometry and
// dynamic-schema settings, so just one of the two groups of widgets exists afterwards. Later code
// has to test source_ or the pointer before it touches them.
void FeatureTypeProperties::buildGeneral(QWidget* page, const QList<ZYVFormat*>& keywordFormats)
{
    auto* form = new QFormLayout(page);
    if (!keywordFormats.isEmpty()) {
        keyword_ = new QComboBox(page);
        keyword_->setObjectName(QStringLiteral("KeywordCombo"));
        for (ZYVFormat* format : keywordFormats) {
            auto* dataset = dynamic_cast<TLZYVFormat*>(format);
            const QString keyword = dataset ? dataset->keyword() : format->formatName();
            keyword_->addItem(QStringLiteral("%1 [%2]").arg(format->formatName(), keyword), keyword);
        }
        // A keyword that no offered format has is added as an entry of its own. Without it the
        // second findData() would give -1 and the combo would show no choice at all.
        const int current = keyword_->findData(schema_->getKeyword());
        if (current < 0)
            keyword_->addItem(schema_->getKeyword(), schema_->getKeyword());
        keyword_->setCurrentIndex(keyword_->findData(schema_->getKeyword()));
        connect(keyword_, &QComboBox::currentIndexChanged, this, &FeatureTypeProperties::changed);
        form->addRow(source_ ? tr("Reader:") : tr("Writer:"), keyword_);
    }
    name_ = featureTypeLineEdit(QStringLiteral("NameEdit"), schema_->getName(), page);
    qualifier_ = featureTypeLineEdit(QStringLiteral("QualifierEdit"), schema_->getNameQualifier(), page);
    form->addRow(tr("Feature Type Name:"), name_);
    form->addRow(tr("Name Qualifier:"), qualifier_);
    for (QLineEdit* edit : {name_, qualifier_})
        connect(edit, &QLineEdit::textChanged, this, &FeatureTypeProperties::changed);
    if (source_) {
        merge_ = featureTypeCheckBox(QStringLiteral("MergeCheck"), tr("Merge Feature Type"), schema_->getMerge(), page);
        mergeFilter_ = featureTypeLineEdit(QStringLiteral("MergeFilterEdit"), schema_->getMergeFilter(), page);
        mergeFilterType_ = new QComboBox(page);
        mergeFilterType_->setObjectName(QStringLiteral("MergeFilterTypeCombo"));
        mergeFilterType_->addItem(tr("Wildcard"), int(MergeFilterWildcard));
        mergeFilterType_->addItem(tr("Regular Expression"), int(MergeFilterRegularExpression));
        mergeFilterType_->setCurrentIndex(mergeFilterType_->findData(int(schema_->getMergeFilterType())));
        mergeCase_ = featureTypeCheckBox(QStringLiteral("MergeCaseCheck"), tr("Case Sensitive"),
                                         schema_->getMergeFilterCaseSensitive(), page);
        form->addRow(QString(), merge_);
        form->addRow(tr("Merge Filter:"), mergeFilter_);
        form->addRow(tr("Filter Type:"), mergeFilterType_);
        form->addRow(QString(), mergeCase_);
        // The filter fields matter only while merging is on. The lambda is run once by hand, since
        // toggled reports later changes and not the state at the start.
        auto follow = [this] {
            mergeFilter_->setEnabled(merge_->isChecked());
            mergeFilterType_->setEnabled(merge_->isChecked());
            mergeCase_->setEnabled(merge_->isChecked());
        };
        follow();
        connect(merge_, &QCheckBox::toggled, this, follow);
        for (QCheckBox* box : {merge_, mergeCase_})
            connect(box, &QCheckBox::toggled, this, &FeatureTypeProperties::changed);
        connect(mergeFilter_, &QLineEdit::textChanged, this, &FeatureTypeProperties::changed);
        connect(mergeFilterType_, &QComboBox::currentIndexChanged, this, &FeatureTypeProperties::changed);
        return;
    }
    featureTypeName_ = featureTypeLineEdit(QStringLiteral("FeatureTypeNameEdit"), schema_->featureTypeName(), page);
    geometryType_ = featureTypeLineEdit(QStringLiteral("GeometryTypeEdit"), schema_->getGeometryType(), page);
    // A geometry definition that is in use decides the geometry itself.
    geometryType_->setEnabled(!schema_->usesGeometryDefinition().has_value());
    dynamicSchema_ = featureTypeCheckBox(QStringLiteral("DynamicSchemaCheck"), tr("Dynamic Schema Definition"),
                                         schema_->getDynamicSchema(), page);
    // Schema sources: the workspace's readers (and the first feature), ticked; see setReaderFormats.
    schemaSources_ = new QListWidget(page);
    schemaSources_->setObjectName(QStringLiteral("SchemaSourcesList"));
    schemaSources_->setMaximumHeight(120);
    // With no readers given yet, the list holds the schema's own sources, ticked, and the
    // first-feature entry. A later call with the readers keeps the ticks made by then.
    setReaderFormats({});
    buildDynamicSchemaDefinition(page);
    // Both widgets have to exist before this runs, which is why the dynamic-schema box is built
    // above. Turning the setting off disables them but keeps their contents.
    auto followDynamic = [this](bool on) {
        schemaSources_->setEnabled(on);
        dynamicDefinition_->setEnabled(on);
    };
    followDynamic(dynamicSchema_->isChecked());
    connect(dynamicSchema_, &QCheckBox::toggled, this, followDynamic);
    form->addRow(tr("Port Name:"), featureTypeName_);
    form->addRow(tr("Geometry:"), geometryType_);
    form->addRow(QString(), dynamicSchema_);
    form->addRow(tr("Schema Sources:"), schemaSources_);
    form->addRow(dynamicDefinition_);
    for (QLineEdit* edit : {featureTypeName_, geometryType_})
        connect(edit, &QLineEdit::textChanged, this, &FeatureTypeProperties::changed);
    connect(schemaSources_, &QListWidget::itemChanged, this, &FeatureTypeProperties::changed);
    connect(dynamicSchema_, &QCheckBox::toggled, this, &FeatureTypeProperties::changed);
}

// Rebuilds the list of schema sources for the given readers while keeping the ticks and their
// order. Does nothing for a source, which has no such list. The list's signals are blocked, so a
// refill is not taken for an edit.
void FeatureTypeProperties::setReaderFormats(const QList<ZYVFormat*>& readerFormats)
{
    if (!schemaSources_)
        return;
    const QSignalBlocker blocker(schemaSources_);
    // Ticked as they are before any edit; the current sources come first, in their order, so that an
    // untouched list answers the same sources.
    const QList<QString> current = schemaSources_->count() ? schemaSourcesChosen() : schema_->schemaSources();
    // The ticked values had to be read above, before this empties the list. After the first call
    // the list has at least the first-feature entry, so a list with nothing ticked stays that way
    // and does not fall back to the schema's sources.
    schemaSources_->clear();
    QList<std::pair<QString, QString>> offered; // (value, text)
    for (ZYVFormat* format : readerFormats) {
        auto* dataset = dynamic_cast<TLZYVFormat*>(format);
        const QString keyword = dataset ? dataset->keyword() : format->formatName();
        offered.append({keyword, QStringLiteral("%1 [%2]").arg(format->formatName(), keyword)});
    }
    offered.append({QString::fromLatin1(kSchemaFromFirstFeature), tr("Schema From First Feature")});
    auto textOf = [&offered](const QString& value) {
        for (const auto& [v, text] : offered)
            if (v == value)
                return text;
        return value; // a source the workspace no longer has stays, as it is
    };
    // Constructing the item with the list appends it there and gives the list ownership. The value
    // goes into the user role, because the text shown may also have the format's name in it.
    auto addSource = [this](const QString& value, const QString& text, bool ticked) {
        auto* item = new QListWidgetItem(text, schemaSources_);
        item->setData(Qt::UserRole, value);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        item->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
    };
    // With readers A and B and current source B, the rows become B ticked, A unticked and the
    // first-feature entry unticked.
    for (const QString& value : current)
        addSource(value, textOf(value), true);
    for (const auto& [value, text] : std::as_const(offered))
        if (!current.contains(value))
            addSource(value, text, false);
}

QList<QString> FeatureTypeProperties::schemaSourcesChosen() const
{
    QList<QString> sources;
    if (!schemaSources_)
        return sources;
    for (int i = 0; i < schemaSources_->count(); ++i)
        if (schemaSources_->item(i)->checkState() == Qt::Checked)
            sources.append(schemaSources_->item(i)->data(Qt::UserRole).toString());
    return sources;
}

// Ticks or unticks the first row with that value and tells whether one was found. The list's
// signals are not blocked here, so a real change of state reaches changed() as a click would.
bool FeatureTypeProperties::setSchemaSourceChosen(const QString& source, bool chosen)
{
    for (int i = 0; schemaSources_ && i < schemaSources_->count(); ++i)
        if (schemaSources_->item(i)->data(Qt::UserRole).toString() == source) {
            schemaSources_->item(i)->setCheckState(chosen ? Qt::Checked : Qt::Unchecked);
            return true;
        }
    return false;
}

void FeatureTypeProperties::buildDynamicSchemaDefinition(QWidget* page)
{
    const DynamicSchemaInfo definition = schema_->getDynamicSchemaDefinition();
    dynamicDefinition_ = new QGroupBox(tr("Dynamic Schema Definition"), page);
    dynamicDefinition_->setObjectName(QStringLiteral("DynamicSchemaDefinition"));
    auto* form = new QFormLayout(dynamicDefinition_);
    const QString automatic = tr("Automatic");
    const QString fromAttribute = tr("From Attribute");
    dsFeatureType_ = dynamicSchemaChoiceCombo(QStringLiteral("DynamicFeatureTypeCombo"),
                                        {{automatic, DynamicSchemaAuto}, {tr("Named"), DynamicSchemaNamed},
                                         {fromAttribute, DynamicSchemaFromAttribute}},
                                        definition.featureType(), dynamicDefinition_);
    dsFeatureTypeName_ = featureTypeLineEdit(QStringLiteral("DynamicFeatureTypeNameEdit"), definition.featureTypeName(),
                                             dynamicDefinition_);
    dsSchema_ = dynamicSchemaChoiceCombo(QStringLiteral("DynamicSchemaCombo"),
                                   {{automatic, DynamicSchemaAuto}, {tr("Named Schema"), DynamicSchemaNamed},
                                    {tr("From Reader Feature Type"), DynamicSchemaFromReader},
                                    {fromAttribute, DynamicSchemaFromAttribute}},
                                   definition.schemaDefinition(), dynamicDefinition_);
    dsSchemaName_ = featureTypeLineEdit(QStringLiteral("DynamicSchemaNameEdit"), definition.schemaDefinitionName(),
                                        dynamicDefinition_);
    dsGeometry_ = dynamicSchemaChoiceCombo(QStringLiteral("DynamicGeometryCombo"),
                                     {{automatic, DynamicSchemaAuto}, {tr("Named"), DynamicSchemaNamed},
                                      {fromAttribute, DynamicSchemaFromAttribute}},
                                     definition.geometry(), dynamicDefinition_);
    dsGeometryName_ = featureTypeLineEdit(QStringLiteral("DynamicGeometryNameEdit"), definition.geometryName(),
                                          dynamicDefinition_);
    dsAttributesToRemove_ = featureTypeLineEdit(QStringLiteral("AttributesToRemoveEdit"),
                                                QStringList(definition.getAttributesToRemove()).join(QStringLiteral(", ")),
                                                dynamicDefinition_);
    // The two arrays run in parallel and the loop bound is written out, so a further pair needs an
    // entry in both and a higher bound.
    const std::pair<QComboBox*, QLineEdit*> rows[] = {
        {dsFeatureType_, dsFeatureTypeName_}, {dsSchema_, dsSchemaName_}, {dsGeometry_, dsGeometryName_}};
    const QString labels[] = {tr("Feature Type Name:"), tr("Schema Definition:"), tr("Geometry:")};
    for (int i = 0; i < 3; ++i) {
        auto* line = new QHBoxLayout;
        line->addWidget(rows[i].first);
        line->addWidget(rows[i].second, 1);
        form->addRow(labels[i], line);
        QComboBox* combo = rows[i].first;
        QLineEdit* name = rows[i].second;
        // The automatic choice takes no name.
        auto follow = [combo, name] { name->setEnabled(combo->currentData().toInt() != DynamicSchemaAuto); };
        // Sets the state for the loaded choice; the connection below covers later changes. The
        // lambda copies the two pointers, as the loop's variables are gone when it runs again.
        follow();
        connect(combo, &QComboBox::currentIndexChanged, this, follow);
        connect(combo, &QComboBox::currentIndexChanged, this, &FeatureTypeProperties::changed);
        connect(name, &QLineEdit::textChanged, this, &FeatureTypeProperties::changed);
    }
    form->addRow(tr("Attributes to Remove:"), dsAttributesToRemove_);
    connect(dsAttributesToRemove_, &QLineEdit::textChanged, this, &FeatureTypeProperties::changed);
}

// Starts from a copy of the base, so what the page has no field for, such as the sequence number,
// is not set here. Names are taken even when the automatic choice has disabled their field.
DynamicSchemaInfo FeatureTypeProperties::editedDynamicSchemaDefinition(const DynamicSchemaInfo& base) const
{
    DynamicSchemaInfo edited = base;
    edited.setFeatureType(DynamicSchemaProperty(dsFeatureType_->currentData().toInt()));
    edited.setFeatureTypeName(dsFeatureTypeName_->text());
    edited.setSchemaDefinition(DynamicSchemaProperty(dsSchema_->currentData().toInt()));
    edited.setSchemaDefinitionName(dsSchemaName_->text());
    edited.setGeometry(DynamicSchemaProperty(dsGeometry_->currentData().toInt()));
    edited.setGeometryName(dsGeometryName_->text());
    // The field was filled with the names joined by a comma and a space; splitting and trimming
    // gives the same list back, so an untouched field does not look edited. This holds for names
    // without commas or outer spaces.
    edited.setAttributesToRemove(splitFeatureTypeNameList(dsAttributesToRemove_->text()));
    return edited;
}

// Builds the table of user attributes with its buttons. Row r of the table and entry r of
// rowOrigins_ belong together: the entry is the name the schema has for that attribute, or empty
// for a row added here. Whatever inserts, removes or moves rows has to do the same to rowOrigins_.
void FeatureTypeProperties::buildAttributes(QWidget* page)
{
    auto* layout = new QVBoxLayout(page);
    attributes_ = new QTableWidget(0, 4, page);
    attributes_->setObjectName(QStringLiteral("UserAttributesTable"));
    attributes_->setHorizontalHeaderLabels({tr("Name"), tr("Type"), tr("Value"), tr("Exposed")});
    attributes_->horizontalHeader()->setStretchLastSection(true);
    attributes_->setSelectionBehavior(QAbstractItemView::SelectRows);
    layout->addWidget(attributes_);
    auto* buttons = new QHBoxLayout;
    layout->addLayout(buttons);
    auto button = [&](const QString& objectName, const QString& text) {
        auto* b = new QPushButton(text, page);
        b->setObjectName(objectName);
        buttons->addWidget(b);
        return b;
    };
    // Finds a free name first: with attribute and attribute1 in the table the new row becomes
    // attribute2.
    connect(button(QStringLiteral("AddAttributeButton"), tr("Add")), &QPushButton::clicked, this, [this] {
        const QStringList names = attributeNames();
        const QSet<QString> used(names.cbegin(), names.cend());
        QString name = QStringLiteral("attribute");
        for (int n = 1; used.contains(name); ++n)
            name = QStringLiteral("attribute%1").arg(n);
        attributes_->setCurrentCell(addAttribute(name, QStringLiteral("varchar(200)")), NameColumn);
    });
    connect(button(QStringLiteral("RemoveAttributeButton"), tr("Remove")), &QPushButton::clicked, this,
            [this] { removeAttribute(attributes_->currentRow()); });
    connect(button(QStringLiteral("MoveUpButton"), tr("Move Up")), &QPushButton::clicked, this,
            [this] { moveAttribute(attributes_->currentRow(), true); });
    connect(button(QStringLiteral("MoveDownButton"), tr("Move Down")), &QPushButton::clicked, this,
            [this] { moveAttribute(attributes_->currentRow(), false); });
    buttons->addStretch(1);

    // All rows at once: a row inserted at a time makes the table move every row after it and tell its
    // view each time, which a feature type of a thousand attributes feels.
    const QStringList names = schema_->getAttrList(true, false);
    attributes_->setRowCount(int(names.size()));
    for (int row = 0; row < names.size(); ++row) {
        const QString& name = names.at(row);
        attributes_->setItem(row, NameColumn, new QTableWidgetItem(name));
        attributes_->setItem(row, TypeColumn, new QTableWidgetItem(schema_->getAttrType(name)));
        attributes_->setItem(row, ValueColumn, new QTableWidgetItem(schema_->attributeValue(name)));
        auto* check = new QTableWidgetItem;
        check->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        check->setCheckState(schema_->attributeExposed(name) ? Qt::Checked : Qt::Unchecked);
        attributes_->setItem(row, ExposedColumn, check);
        // The origin stays with the row through renaming, which is how a rename is later told from
        // a removal and an addition.
        rowOrigins_.append(name);
    }
    // Connected last, because each setItem() above would otherwise emit changed().
    connect(attributes_, &QTableWidget::itemChanged, this, &FeatureTypeProperties::changed);
}

// Lists the schema's format attributes, ticked, and for a destination with a context also those of
// its sources, unticked unless the schema has them. If the schema has a and the sources have a and
// b, the list shows a ticked and b unticked. originalFormatAttributes_ keeps the starting set for
// later comparison.
void FeatureTypeProperties::buildFormatAttributes(QWidget* page)
{
    auto* layout = new QVBoxLayout(page);
    formatAttributes_ = new QListWidget(page);
    formatAttributes_->setObjectName(QStringLiteral("FormatAttributesList"));
    layout->addWidget(formatAttributes_);
    originalFormatAttributes_ = schema_->getAttrList(false, true);
    QStringList offered = originalFormatAttributes_;
    // A writer may take the format attributes of its sources.
    if (!source_ && context_)
        for (const QString& name : context_->getSourceAttrs(false, true))
            if (!offered.contains(name))
                offered.append(name);
    for (const QString& name : std::as_const(offered)) {
        auto* item = new QListWidgetItem(name, formatAttributes_);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(originalFormatAttributes_.contains(name) ? Qt::Checked : Qt::Unchecked);
    }
    connect(formatAttributes_, &QListWidget::itemChanged, this, &FeatureTypeProperties::changed);
}

// Builds the form for the definition-line parameters, then the view on it. The order matters: the
// values go in first, then the snapshot is taken, and the view is connected last.
void FeatureTypeProperties::buildDefline(QWidget* page, const QStringList& lines)
{
    auto* layout = new QVBoxLayout(page);
    deflineForm_ = new ui::param::model::Form(lines, context_, nullptr);
    QHash<QString, QString> values;
    // An empty stored value is left out, so the form keeps what it starts with for that parameter
    // instead of being set to an empty text.
    for (const QString& name : deflineForm_->parameterNames()) {
        const QString value = schema_->getDeflineParmValue(name);
        if (!value.isEmpty())
            values.insert(name, value);
    }
    deflineForm_->setValues(values);
    // The snapshot comes from the form and not from the schema. A parameter that the schema lacks
    // and the form starts at 10 is thus recorded as 10 and does not count as changed until the
    // user alters it.
    originalDefline_ = deflineForm_->toDict(true);
    deflineView_ = new QZYVQueryView(deflineForm_, page);
    deflineView_->setObjectName(QStringLiteral("DeflineParameters"));
    layout->addWidget(deflineView_);
    connect(deflineView_, &QZYVQueryView::parameterChanged, this, &FeatureTypeProperties::changed);
}

// Appends a row and returns its index. The table's signals are blocked while the cells go in, so a
// listener gets one changed() for the finished row, sent when rowOrigins_ matches the table again.
int FeatureTypeProperties::addAttribute(const QString& name, const QString& type, const QString& value, bool exposed)
{
    const QSignalBlocker blocker(attributes_);
    const int row = attributes_->rowCount();
    attributes_->insertRow(row);
    attributes_->setItem(row, NameColumn, new QTableWidgetItem(name));
    attributes_->setItem(row, TypeColumn, new QTableWidgetItem(type));
    attributes_->setItem(row, ValueColumn, new QTableWidgetItem(value));
    auto* check = new QTableWidgetItem;
    check->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
    check->setCheckState(exposed ? Qt::Checked : Qt::Unchecked);
    attributes_->setItem(row, ExposedColumn, check);
    // An empty origin marks the row as new; changesFor() appends such rows to the other schema.
    rowOrigins_.append(QString());
    emit changed();
    return row;
}

// Accepts a row that does not exist, such as the -1 that currentRow() gives without a current
// cell, and does nothing then. The origin goes with the row; otherwise the rows below would be
// paired with the wrong names.
void FeatureTypeProperties::removeAttribute(int row)
{
    if (row < 0 || row >= attributes_->rowCount())
        return;
    attributes_->removeRow(row);
    rowOrigins_.removeAt(row);
    emit changed();
}

// Swaps a row with its neighbour and tells whether it moved. Row 0 cannot go up, as the neighbour
// would be -1, and the last row cannot go down; both return false without a signal.
bool FeatureTypeProperties::moveAttribute(int row, bool up)
{
    const int other = up ? row - 1 : row + 1;
    if (row < 0 || row >= attributes_->rowCount() || other < 0 || other >= attributes_->rowCount())
        return false;
    const QSignalBlocker blocker(attributes_);
    // Both cells are emptied with takeItem() before either is set, because the table owns its
    // items and setItem() deletes the one it replaces. The same item objects move, so ticks and
    // flags go along with the text.
    for (int column = 0; column < attributes_->columnCount(); ++column) {
        QTableWidgetItem* a = attributes_->takeItem(row, column);
        QTableWidgetItem* b = attributes_->takeItem(other, column);
        attributes_->setItem(row, column, b);
        attributes_->setItem(other, column, a);
    }
    rowOrigins_.swapItemsAt(row, other);
    // The current cell follows the moved row, so pressing the button again moves the same
    // attribute further.
    attributes_->setCurrentCell(other, attributes_->currentColumn() < 0 ? 0 : attributes_->currentColumn());
    emit changed();
    return true;
}

// Sets a cell as typing would, so changed() follows through the table's own signal. For the
// exposed column the text Yes, in exactly that spelling, ticks the box and other text clears it. A
// cell that does not exist is left alone.
void FeatureTypeProperties::setAttribute(int row, Column column, const QString& text)
{
    if (column == ExposedColumn) {
        setAttributeExposed(row, text == QLatin1String("Yes"));
        return;
    }
    if (QTableWidgetItem* item = attributes_->item(row, column))
        item->setText(text);
}

void FeatureTypeProperties::setAttributeExposed(int row, bool exposed)
{
    if (QTableWidgetItem* item = attributes_->item(row, ExposedColumn))
        item->setCheckState(exposed ? Qt::Checked : Qt::Unchecked);
}

QString FeatureTypeProperties::cellText(int row, Column column) const
{
    const QTableWidgetItem* item = attributes_->item(row, column);
    return item ? item->text() : QString();
}

bool FeatureTypeProperties::cellExposed(int row) const
{
    const QTableWidgetItem* item = attributes_->item(row, ExposedColumn);
    return item && item->checkState() == Qt::Checked;
}

// Compares with the text now in the cells, not with the origins, so a renamed attribute is found
// under its new name. The first match counts and -1 means none.
int FeatureTypeProperties::attributeRow(const QString& name) const
{
    for (int row = 0; row < attributes_->rowCount(); ++row)
        if (cellText(row, NameColumn) == name)
            return row;
    return -1;
}

QStringList FeatureTypeProperties::attributeNames() const
{
    QStringList names;
    for (int row = 0; row < attributes_->rowCount(); ++row)
        names.append(cellText(row, NameColumn));
    return names;
}

bool FeatureTypeProperties::setFormatAttributeKept(const QString& name, bool kept)
{
    const QList<QListWidgetItem*> found = formatAttributes_->findItems(name, Qt::MatchExactly);
    if (found.isEmpty())
        return false;
    found.first()->setCheckState(kept ? Qt::Checked : Qt::Unchecked);
    return true;
}

void FeatureTypeProperties::selectAttribute(const QString& name, bool editValue)
{
    const int row = attributeRow(name);
    if (row < 0)
        return;
    tabs_->setCurrentIndex(1);
    attributes_->setCurrentCell(row, editValue ? ValueColumn : NameColumn);
}

// The tab is switched before the focus is set, since a widget on a hidden page would not get it at
// once. The view's parent is the page that was added to the tabs, which is what setCurrentWidget()
// needs.
void FeatureTypeProperties::selectParameter(const QString& name)
{
    if (!deflineView_ || !deflineView_->parameterNamed(name))
        return;
    tabs_->setCurrentWidget(deflineView_->parentWidget());
    deflineView_->parameterNamed(name)->setFocus();
}

// Returns the first obstacle as a text for the user, or an empty string when there is none. Names
// are tested for blankness after trimming but compared for duplicates as typed, so ID and id are
// two names. Duplicates matter because changes() keys its attribute records by name.
QString FeatureTypeProperties::problem() const
{
    if (name_->text().trimmed().isEmpty())
        return tr("The feature type needs a name.");
    QSet<QString> seen;
    for (const QString& name : attributeNames()) {
        if (name.trimmed().isEmpty())
            return tr("An attribute needs a name.");
        if (seen.contains(name))
            return tr("The attribute name '%1' is used more than once.").arg(name);
        seen.insert(name);
    }
    if (deflineView_) {
        QString message;
        if (!deflineView_->validator(&message))
            return message;
    }
    return QString();
}

// For a destination with a known format, the format returns the name to use, given the names taken
// so far; otherwise the name passes unchanged. The result joins the used set, so the next call
// takes it into account.
QString FeatureTypeProperties::validatedAttributeName(const QString& name, QSet<QString>& used) const
{
    const QString valid = format_ && !source_ ? format_->validateAttributeName(name, used) : name;
    used.insert(valid);
    return valid;
}

// Compares the widgets with the schema and returns a new record that the caller owns, or null if
// nothing differs. The general, user and format parts are filled in even when they hold no change;
// any tells whether there was a difference. Names should have passed problem() before.
FeatureTypePropsInfo* FeatureTypeProperties::changes() const
{
    auto info = std::make_unique<FeatureTypePropsInfo>();
    info->schema = schema_;
    bool any = false;

    // General properties.
    FeatureTypeGeneralInfo* general = nullptr;
    if (source_) {
        auto* s = new FeatureTypeGeneralSourceInfo;
        s->oldMerge = schema_->getMerge();
        s->oldMergeFilter = schema_->getMergeFilter();
        s->oldMergeFilterType = schema_->getMergeFilterType();
        s->oldMergeFilterCaseSensitive = schema_->getMergeFilterCaseSensitive();
        takeMergeSettings(s);
        general = s;
    } else {
        auto* d = new FeatureTypeGeneralDestInfo;
        d->oldFeatureTypeName = schema_->featureTypeName();
        d->newFeatureTypeName = featureTypeName_->text();
        if (d->oldFeatureTypeName != d->newFeatureTypeName)
            d->changed |= FeatureTypeGeneralInfo::FeatureTypeNameChanged;
        d->oldGeometryType = schema_->getGeometryType();
        d->newGeometryType = geometryType_->text();
        if (d->oldGeometryType != d->newGeometryType)
            d->changed |= FeatureTypeGeneralInfo::GeometryTypeChanged;
        d->oldDynamicSchema = schema_->getDynamicSchema();
        d->newDynamicSchema = dynamicSchema_->isChecked();
        if (d->oldDynamicSchema != d->newDynamicSchema)
            d->changed |= FeatureTypeGeneralInfo::DynamicSchemaChanged;
        d->oldSchemaSources = schema_->schemaSources();
        d->newSchemaSources = schemaSourcesChosen();
        if (d->oldSchemaSources != d->newSchemaSources)
            d->changed |= FeatureTypeGeneralInfo::SchemaSourcesChanged;
        d->oldDynamicSchemaDefinition = schema_->getDynamicSchemaDefinition();
        d->newDynamicSchemaDefinition = editedDynamicSchemaDefinition(d->oldDynamicSchemaDefinition);
        d->oldAttributesToRemove = d->oldDynamicSchemaDefinition.getAttributesToRemove();
        d->newAttributesToRemove = d->newDynamicSchemaDefinition.getAttributesToRemove();
        if (d->oldAttributesToRemove != d->newAttributesToRemove)
            d->changed |= FeatureTypeGeneralInfo::AttributesToRemoveChanged;
        if (d->oldDynamicSchemaDefinition != d->newDynamicSchemaDefinition)
            d->changed |= FeatureTypeGeneralInfo::DynamicSchemaDefinitionChanged;
        general = d;
    }
    general->oldKeyword = schema_->getKeyword();
    // newKeyword and, below, newName are set only when they differ; empty means no change. The
    // combo is not built when no formats were given, hence the test of keyword_.
    if (keyword_ && keyword_->currentData().toString() != general->oldKeyword)
        general->newKeyword = keyword_->currentData().toString();
    general->oldName = schema_->getName();
    if (name_->text() != general->oldName)
        general->newName = name_->text();
    // The qualifier may be cleared, so empty cannot mean unchanged here. Its new value is filled
    // in regardless, and the test below compares the two.
    general->oldNameQualifier = schema_->getNameQualifier();
    general->newNameQualifier = qualifier_->text();
    any = general->changed != 0 || !general->newKeyword.isEmpty() || !general->newName.isEmpty()
        || general->oldNameQualifier != general->newNameQualifier;
    info->generalInfo = general;

    // User attributes: the wanted list, from which the operation works out adds, changes and removals.
    auto* user = new FeatureTypeUserAttrInfo;
    info->userAttrInfo = user;
    user->rebuildFromOrder = true;
    // These are not edited on the pages, so old and new get the same value and show no difference.
    user->oldAttributeDefinition = user->newAttributeDefinition = schema_->attributeDefinition();
    user->oldReadSelectedAttributes = user->newReadSelectedAttributes = schema_->readSelectedAttributes();
    user->oldGeometries = user->newGeometries = schema_->geometries();
    user->oldUsesGeometryDefinition = user->newUsesGeometryDefinition = schema_->usesGeometryDefinition();
    user->oldDeprecatedDefParameters = user->newDeprecatedDefParameters = schema_->deprecatedDefParameters();
    QSet<QString> used;
    QStringList wanted;
    // A row still under its origin name keeps that name untouched; a renamed or added row has its
    // name validated against the rows above. With origins ID and Name and cells ID and Title, ID
    // is taken as it is and Title goes through validatedAttributeName().
    for (int row = 0; row < attributes_->rowCount(); ++row) {
        const QString origin = rowOrigins_.value(row);
        const QString name = origin == cellText(row, NameColumn) ? origin
                                                                  : validatedAttributeName(cellText(row, NameColumn), used);
        used.insert(name);
        wanted.append(name);
        user->attrOrder.append(name);
        user->attrInfos.insert(name, new FeatureTypeAttrInfo(cellText(row, TypeColumn), cellText(row, ValueColumn)));
        // Exposure is compared for rows that kept their name, since the schema is asked about it
        // by that name.
        if (!origin.isEmpty() && origin == name && schema_->attributeExposed(name) != cellExposed(row))
            user->exposedChanges.append(new FeatureTypeUserAttrExposedInfo{name, cellExposed(row)});
    }
    // One list comparison catches additions, removals, renames and moves, because wanted holds the
    // final names in row order: a, b against b, a already differs.
    const QStringList original = schema_->getAttrList(true, false);
    if (wanted != original || !user->exposedChanges.isEmpty())
        any = true;
    // Types and values are compared only while nothing else has changed. The names then equal the
    // schema's, so each wanted name can be looked up there. The loop ends at the first difference.
    for (int row = 0; row < attributes_->rowCount() && !any; ++row) {
        const QString& name = wanted.at(row);
        any = schema_->getAttrType(name) != cellText(row, TypeColumn)
            || schema_->attributeValue(name) != cellText(row, ValueColumn);
    }

    // Format attributes: kept ones stay after the user attributes, ticked new ones are added, unticked
    // ones removed.
    auto* format = new FeatureTypeFormatAttrInfo;
    info->formatAttrInfo = format;
    // Each item falls into one of four cases by had and kept. One that is neither needs no record.
    // One that stays is put in attrOrder without setting any; leaving it out would drop it from
    // the wanted list.
    for (int i = 0; i < formatAttributes_->count(); ++i) {
        const QListWidgetItem* item = formatAttributes_->item(i);
        const QString name = item->text();
        const bool kept = item->checkState() == Qt::Checked;
        const bool had = originalFormatAttributes_.contains(name);
        if (had && kept) {
            user->attrOrder.append(name);
            user->attrInfos.insert(name, new FeatureTypeAttrInfo(schema_->getAttrType(name), schema_->attributeValue(name)));
        } else if (had) {
            format->attrsToRemove.append(name);
            any = true;
        } else if (kept) {
            format->attrsToAdd.append(new FeatureTypeAttrToAddInfo(name, QStringLiteral("varchar(200)"), QString(), true));
            any = true;
        }
    }

    // Definition-line parameters.
    if (deflineForm_) {
        const QHash<QString, QString> now = deflineForm_->toDict(true);
        auto* values = new QList<FeatureTypeDeflineParmValue*>;
        // Compared with the snapshot, but the old value in the record is the schema's. A parameter
        // that was empty in the schema, shown as 10 and changed to 20, gives a record with an
        // empty old value and 20 as the new one.
        for (const QString& name : deflineForm_->parameterNames()) {
            if (!now.contains(name) || now.value(name) == originalDefline_.value(name))
                continue;
            values->append(new FeatureTypeDeflineParmValue{name, schema_->getDeflineParmValue(name), now.value(name)});
        }
        // parmsInfo is set only if a parameter changed; the empty list is freed here because
        // nothing else would own it.
        if (values->isEmpty()) {
            delete values;
        } else {
            info->parmsInfo = values;
            any = true;
        }
        if (!deflineForm_->createdUserParameters().isEmpty())
            info->createdParameters = new PromptReturn(deflineForm_->createdUserParameters());
    }
    return any ? info.release() : nullptr;
}

// The four old values have to be filled in before the call, since the flag comes from comparing
// them with the widgets. changes() passes the values of schema_, changesFor() those of the other
// schema. A single flag covers the four settings.
void FeatureTypeProperties::takeMergeSettings(FeatureTypeGeneralSourceInfo* info) const
{
    info->newMerge = merge_->isChecked();
    info->newMergeFilter = mergeFilter_->text();
    info->newMergeFilterType = MergeFilterType(mergeFilterType_->currentData().toInt());
    info->newMergeFilterCaseSensitive = mergeCase_->isChecked();
    if (info->oldMerge != info->newMerge || info->oldMergeFilter != info->newMergeFilter
        || info->oldMergeFilterType != info->newMergeFilterType
        || info->oldMergeFilterCaseSensitive != info->newMergeFilterCaseSensitive)
        info->changed |= FeatureTypeGeneralInfo::MergeChanged;
}

// Lets the user tick other feature types and remembers them in applyTargets_ for the next
// takeChanges(). Returns false if there are no others, the dialog is cancelled or nothing is
// ticked; earlier targets are cleared first, so none are left over then.
bool FeatureTypeProperties::applyToAll()
{
    applyTargets_.clear();
    if (otherSchemas_.isEmpty())
        return false;
    // Feature types are shown with their dataset: two datasets may each have one of a name.
    QStringList items;
    for (const ZYVSchema* other : std::as_const(otherSchemas_))
        items.append(QStringLiteral("%1 [%2]").arg(other->getName(), other->getKeyword()));
    QZYVSelectionDialog dialog(items, items, tr("Apply to Other Feature Types"), QString(), this);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // Row numbers of the dialog's list serve as indexes into otherSchemas_, so the items must be
    // in the same order and number.
    for (int row = 0; row < otherSchemas_.size(); ++row)
        if (dialog.listWidget()->item(row)->checkState() == Qt::Checked)
            applyTargets_.append(otherSchemas_.at(row));
    return !applyTargets_.isEmpty();
}

// Builds a record that repeats this widget's edits on another schema. As a rule a setting goes
// over if it was edited here and the other does not already have the new value; otherwise old and
// new stay equal. Returns null for a null schema, for schema_ itself and when nothing would
// change, otherwise a record that the caller owns.
FeatureTypePropsInfo* FeatureTypeProperties::changesFor(ZYVSchema* other) const
{
    if (!other || other == schema_)
        return nullptr;
    auto info = std::make_unique<FeatureTypePropsInfo>();
    info->schema = other;
    bool any = false;

    // General properties: only what was edited here is copied; names and the dataset stay the other's.
    FeatureTypeGeneralInfo* general = nullptr;
    if (source_) {
        auto* s = new FeatureTypeGeneralSourceInfo;
        s->oldMerge = s->newMerge = other->getMerge();
        s->oldMergeFilter = s->newMergeFilter = other->getMergeFilter();
        s->oldMergeFilterType = s->newMergeFilterType = other->getMergeFilterType();
        s->oldMergeFilterCaseSensitive = s->newMergeFilterCaseSensitive = other->getMergeFilterCaseSensitive();
        const auto filterType = MergeFilterType(mergeFilterType_->currentData().toInt());
        // The merge settings go over as a group. If just the filter was edited here, the other
        // also gets this page's merge tick, filter type and case setting; MergeChanged is set only
        // if one of the four differs from what it had.
        const bool edited = schema_->getMerge() != merge_->isChecked() || schema_->getMergeFilter() != mergeFilter_->text()
            || schema_->getMergeFilterType() != filterType
            || schema_->getMergeFilterCaseSensitive() != mergeCase_->isChecked();
        if (edited)
            takeMergeSettings(s);
        general = s;
    } else {
        auto* d = new FeatureTypeGeneralDestInfo;
        d->oldGeometryType = d->newGeometryType = other->getGeometryType();
        // Three conditions: the geometry was edited here, the other has a different one, and no
        // geometry definition decides it there. A change from point to line reaches a schema that
        // has area but sets no flag for one that already has line.
        if (geometryType_->text() != schema_->getGeometryType() && geometryType_->text() != d->oldGeometryType
            && !other->usesGeometryDefinition().has_value()) {
            d->newGeometryType = geometryType_->text();
            d->changed |= FeatureTypeGeneralInfo::GeometryTypeChanged;
        }
        d->oldDynamicSchema = d->newDynamicSchema = other->getDynamicSchema();
        if (dynamicSchema_->isChecked() != schema_->getDynamicSchema() && dynamicSchema_->isChecked() != d->oldDynamicSchema) {
            d->newDynamicSchema = dynamicSchema_->isChecked();
            d->changed |= FeatureTypeGeneralInfo::DynamicSchemaChanged;
        }
        d->oldSchemaSources = d->newSchemaSources = other->schemaSources();
        const QList<QString> sources = schemaSourcesChosen();
        if (sources != schema_->schemaSources() && sources != d->oldSchemaSources) {
            d->newSchemaSources = sources;
            d->changed |= FeatureTypeGeneralInfo::SchemaSourcesChanged;
        }
        // The dynamic-schema definition goes over whole when it was edited; the other keeps its number.
        d->oldDynamicSchemaDefinition = d->newDynamicSchemaDefinition = other->getDynamicSchemaDefinition();
        d->oldAttributesToRemove = d->newAttributesToRemove = d->oldDynamicSchemaDefinition.getAttributesToRemove();
        const DynamicSchemaInfo ownBefore = schema_->getDynamicSchemaDefinition();
        const DynamicSchemaInfo ownAfter = editedDynamicSchemaDefinition(ownBefore);
        if (ownAfter != ownBefore) {
            DynamicSchemaInfo copied = ownAfter;
            // The other's number goes in before the comparison, so a different number alone does
            // not make the definitions differ.
            copied.setSequenceNumber(d->oldDynamicSchemaDefinition.sequenceNumber());
            if (copied != d->oldDynamicSchemaDefinition) {
                d->newDynamicSchemaDefinition = copied;
                d->newAttributesToRemove = copied.getAttributesToRemove();
                d->changed |= FeatureTypeGeneralInfo::DynamicSchemaDefinitionChanged;
                if (d->newAttributesToRemove != d->oldAttributesToRemove)
                    d->changed |= FeatureTypeGeneralInfo::AttributesToRemoveChanged;
            }
        }
        general = d;
    }
    general->oldKeyword = other->getKeyword();
    general->oldName = other->getName();
    general->oldNameQualifier = general->newNameQualifier = other->getNameQualifier();
    info->generalInfo = general;
    any = general->changed != 0;

    // User attributes: removals, renames, type and value edits and exposure apply where the other
    // feature type has the attribute; added attributes are appended where it lacks them.
    QList<QString> order = other->getAttrList(true, false);
    const QList<QString> otherOriginal = order;
    QHash<QString, std::pair<QString, QString>> typeValue;
    for (const QString& name : std::as_const(order))
        typeValue.insert(name, {other->getAttrType(name), other->attributeValue(name)});
    auto* user = new FeatureTypeUserAttrInfo;
    info->userAttrInfo = user;
    user->rebuildFromOrder = true;
    user->oldAttributeDefinition = user->newAttributeDefinition = other->attributeDefinition();
    user->oldReadSelectedAttributes = user->newReadSelectedAttributes = other->readSelectedAttributes();
    user->oldGeometries = user->newGeometries = other->geometries();
    user->oldUsesGeometryDefinition = user->newUsesGeometryDefinition = other->usesGeometryDefinition();
    user->oldDeprecatedDefParameters = user->newDeprecatedDefParameters = other->deprecatedDefParameters();
    // A changed type or value leaves the order of names as it was, so it needs a flag of its own
    // for the test further down.
    bool attributesEdited = false;
    // Walks the attributes the schema had at the start. The place in the other schema is at, and
    // row is the place in the table, found by origin. Positions are looked up anew each time,
    // because removals shift order as the loop goes on.
    for (const QString& origin : schema_->getAttrList(true, false)) {
        const qsizetype at = order.indexOf(origin);
        const int row = int(rowOrigins_.indexOf(origin));
        if (at < 0)
            continue;
        // No row has this origin any more, so the attribute was removed here and is removed there
        // too.
        if (row < 0) {
            order.removeAt(at);
            typeValue.remove(origin);
            continue;
        }
        // The reference is good until the hash changes; the rename below inserts into it, so tv
        // must not be used after that.
        std::pair<QString, QString>& tv = typeValue[origin];
        if (cellText(row, TypeColumn) != schema_->getAttrType(origin) && cellText(row, TypeColumn) != tv.first) {
            tv.first = cellText(row, TypeColumn);
            attributesEdited = true;
        }
        if (cellText(row, ValueColumn) != schema_->attributeValue(origin) && cellText(row, ValueColumn) != tv.second) {
            tv.second = cellText(row, ValueColumn);
            attributesEdited = true;
        }
        const QString renamed = cellText(row, NameColumn);
        // A rename is skipped if the other already has the new name, which would otherwise occur
        // twice in order. Type and value move to the new key, since the final loop looks them up
        // by name.
        if (renamed != origin && !renamed.isEmpty() && !order.contains(renamed)) {
            order[at] = renamed;
            typeValue.insert(renamed, typeValue.take(origin));
        } else if (renamed == origin && cellExposed(row) != schema_->attributeExposed(origin)
                   && cellExposed(row) != other->attributeExposed(origin)) {
            user->exposedChanges.append(new FeatureTypeUserAttrExposedInfo{origin, cellExposed(row)});
        }
    }
    // Rows with an origin were dealt with above, so this leaves the added ones. They go to the end
    // in table order, where the other has no attribute of that name.
    for (int row = 0; row < attributes_->rowCount(); ++row) {
        const QString name = cellText(row, NameColumn);
        if (!rowOrigins_.value(row).isEmpty() || name.isEmpty() || order.contains(name))
            continue;
        order.append(name);
        typeValue.insert(name, {cellText(row, TypeColumn), cellText(row, ValueColumn)});
    }
    for (const QString& name : std::as_const(order)) {
        user->attrOrder.append(name);
        const std::pair<QString, QString> tv = typeValue.value(name);
        user->attrInfos.insert(name, new FeatureTypeAttrInfo(tv.first, tv.second));
    }
    any = any || attributesEdited || order != otherOriginal || !user->exposedChanges.isEmpty();

    // Format attributes ticked or unticked here.
    auto* format = new FeatureTypeFormatAttrInfo;
    info->formatAttrInfo = format;
    const QList<QString> otherFormat = other->getAttrList(false, true);
    // The edit here is described by had and kept, the other schema by otherFormat. A removal needs
    // the attribute to be there and an addition needs it to be absent; an item whose tick was not
    // altered adds nothing.
    for (int i = 0; i < formatAttributes_->count(); ++i) {
        const QListWidgetItem* item = formatAttributes_->item(i);
        const bool kept = item->checkState() == Qt::Checked;
        const bool had = originalFormatAttributes_.contains(item->text());
        if (had && !kept && otherFormat.contains(item->text()))
            format->attrsToRemove.append(item->text());
        else if (!had && kept && !otherFormat.contains(item->text()))
            format->attrsToAdd.append(new FeatureTypeAttrToAddInfo(item->text(), QStringLiteral("varchar(200)"), QString(), true));
    }
    // attrOrder is the full wanted list, so the other's remaining format attributes follow its
    // user attributes, with the types and values they have there.
    for (const QString& name : otherFormat)
        if (!format->attrsToRemove.contains(name)) {
            user->attrOrder.append(name);
            user->attrInfos.insert(name, new FeatureTypeAttrInfo(other->getAttrType(name), other->attributeValue(name)));
        }
    any = any || !format->attrsToRemove.isEmpty() || !format->attrsToAdd.isEmpty();

    // Feature-type parameters, where the other feature type's format has them too.
    if (deflineForm_) {
        QSet<QString> offered;
        // Collects the parameter names that the other's own lines define. Lines that do not begin
        // with GUI and a space are passed over.
        for (const QString& line : FeatureTypePropertiesDlg::featureTypeParameterLines(other, keywordFormats_, source_))
            if (line.startsWith(QLatin1String("GUI ")))
                offered.insert(ui::param::def::guitype::Type::fromGuiLine(line, true).getName());
        const QHash<QString, QString> now = deflineForm_->toDict(true);
        auto values = std::make_unique<QList<FeatureTypeDeflineParmValue*>>();
        for (const QString& name : deflineForm_->parameterNames()) {
            // A parameter goes over if it differs from the snapshot, the other offers it and its
            // value there is not already the new one. The old value recorded is the other's.
            if (!now.contains(name) || now.value(name) == originalDefline_.value(name) || !offered.contains(name)
                || other->getDeflineParmValue(name) == now.value(name))
                continue;
            values->append(new FeatureTypeDeflineParmValue{name, other->getDeflineParmValue(name), now.value(name)});
        }
        if (!values->isEmpty()) {
            info->parmsInfo = values.release();
            any = true;
        }
    }
    return any ? info.release() : nullptr;
}

// Returns this schema's record first, if there is one, then one for each target that needs
// changes; the caller owns them. The targets are used up, so a second call without a new
// applyToAll() covers this schema alone. Both kinds are worked out against schema_, so take them
// before its old values are replaced.
QList<FeatureTypePropsInfo*> FeatureTypeProperties::takeChanges()
{
    QList<FeatureTypePropsInfo*> records;
    if (FeatureTypePropsInfo* own = changes())
        records.append(own);
    for (ZYVSchema* other : std::as_const(applyTargets_))
        if (FeatureTypePropsInfo* copied = changesFor(other))
            records.append(copied);
    applyTargets_.clear();
    return records;
}

// Chooses the help for the current tab, then adds the format's own help if there is any. The tab
// numbers follow the order in which the constructor adds the pages; other tabs get the general
// feature type help.
FeatureTypeProperties::HelpEntries FeatureTypeProperties::helpContexts() const
{
    HelpEntries entries;
    const QString formatName = format_ ? format_->formatName() : QString();
    const int tab = tabs_->currentIndex();
    if (tab == 1) {
        entries.append({QStringLiteral("tl_ft_user_attributes"), tr("User Attributes Help")});
    } else if (tab == 2) {
        entries.append({QStringLiteral("tl_ft_format_attributes"), tr("Format Attributes Help")});
    } else if (tab == 3 && deflineView_) {
        QString context = ui::param::model::FormatUtil::helpContext(formatName, ui::param::model::FormatUtil::WriterParametersHelp);
        if (context.isEmpty())
            context = QStringLiteral("tl_feature_type_writer");
        entries.append({context, tr("Feature Type Parameters Help")});
    } else {
        entries.append({source_ ? QStringLiteral("tl_feature_type_reader") : QStringLiteral("tl_feature_type_writer"),
                        tr("Feature Type Help")});
    }
    // Without a format there is no name to look up, so the format's entry and the one of
    // underscores before it are left out.
    const QString formatHelp = formatName.isEmpty() ? QString()
        : ui::param::model::FormatUtil::helpContext(formatName, source_ ? ui::param::model::FormatUtil::ReaderHelp
                                                                        : ui::param::model::FormatUtil::WriterHelp);
    if (!formatHelp.isEmpty()) {
        entries.append({QStringLiteral("_"), QStringLiteral("_")});
        entries.append({formatHelp, tr("'%0' Format Help").replace(QStringLiteral("%0"), formatName)});
    }
    return entries;
}

#include "moc_featuretypeproperties.cpp"
