/*
 * Builds the panel's controls in setupUi and then moves a string table through them: setValues
 * spreads a table over the controls, values gathers it up again, and both hand the tabs their
 * share. Edits of the name, categories, markdown box and tabs end in the one dataChanged signal.
 * The component type has to be stored before setupUi runs, because it decides which controls are
 * created. The validator, version and Rename pointers stay null for types that have none, so code
 * using them has to test first. Presets go through the same two methods with presetForm true.
 */
#include "editors/qzyvdocumentpropertieswidget.h"

#include "editors/qzyvdocumentpropertiestabwidget.h"
#include "editors/qzyvtransformernamevalidator.h"
#include "params/choicesettings.h"
#include "params/defform.h"
#include "params/defparameter.h"
#include "params/modelform.h"
#include "params/modelparameter.h"
#include "params/parametersettings.h"
#include "prompter/qzyvlistboxparameter.h"
#include "prompter/qzyvparameter.h"
#include "prompter/qzyvparameterfactory.h"
#include "uicore/displaytext.h"
#include "widgets/qzyvdisclosuregroupbox.h"
#include "widgets/qzyvmessagebox.h"
#include "widgets/qzyvmessagebox_optargs.h"

#include <QCheckBox>
#include <QColor>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace {

const QString kTitleKey = QStringLiteral("TITLE");
const QString kCategoryKey = QStringLiteral("CATEGORY");
const QString kUseMarkdownPanelKey = QStringLiteral("USE_MARKDOWN");
const QString kVersionKey = QStringLiteral("ZYV_LINKED_TRANSFORMER_VERSION");

QLabel* propertiesPanelCaption(const QString& name, const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

} // namespace

QZYVDocumentPropertiesWidget::QZYVDocumentPropertiesWidget(const QString& initialFocus, bool editable,
                                                           ComponentType type, QWidget* parent)
    : QWidget(parent),
      type_(type)
{
    // The call is virtual but made from a constructor, so this class's setupUi runs even when a
    // subclass overrides it.
    setupUi(editable, true);
    applyInitialFocus(initialFocus);
}

QZYVDocumentPropertiesWidget::QZYVDocumentPropertiesWidget(const QString& initialFocus, ComponentType type,
                                                           const QList<QString>& categories, bool renameAllowed,
                                                           QWidget* parent)
    : QWidget(parent),
      categories_(categories),
      type_(type)
{
    setupUi(true, renameAllowed);
    applyInitialFocus(initialFocus);
}

QZYVDocumentPropertiesWidget::~QZYVDocumentPropertiesWidget() = default;

void QZYVDocumentPropertiesWidget::setupUi(bool editable, bool renameAllowed)
{
    QLabel* caption = propertiesPanelCaption(QStringLiteral("name"), QString(), this);
    name_ = new QLineEdit(this);
    name_->setObjectName(QStringLiteral("Docname"));
    // textEdited fires for typing only, not for setText or clear, so loading a name is not
    // reported as an edit.
    connect(name_, &QLineEdit::textEdited, this, &QZYVDocumentPropertiesWidget::dataChanged);

    const bool transformer = type_ == LinkedTransformer || type_ == EmbeddedTransformer;
    if (transformer) {
        caption->setText(ui::core::makePrompt(ui::core::noPrompt(tr("Transformer Name"))));
        validator_ = new QZYVTransformerNameValidator(QString(), this);
        // textChanged also fires for setText, so the validator follows names loaded by code as
        // well as typed ones.
        connect(name_, &QLineEdit::textChanged, validator_, &QZYVTransformerNameValidator::setValue);
    } else if (type_ == Template) {
        caption->setText(ui::core::noPrompt(tr("Template Name")));
    } else {
        caption->setText(ui::core::noPrompt(tr("Workspace Name")));
    }

    // The name of a linked transformer starts locked even in an editable panel, and promptRename
    // unlocks it. With editable true and renameAllowed false there is no button and rename_ stays
    // null.
    if (type_ == LinkedTransformer) {
        name_->setReadOnly(true);
        if (editable && renameAllowed) {
            rename_ = new QPushButton(tr("Rename"), this);
            rename_->setObjectName(QStringLiteral("changename"));
            connect(rename_, &QPushButton::clicked, this, &QZYVDocumentPropertiesWidget::promptRename);
        }
        version_ = new QLineEdit(this);
        version_->setObjectName(QStringLiteral("versionField"));
        version_->setReadOnly(true);
        version_->setEnabled(false);
        versionLabel_ = propertiesPanelCaption(QStringLiteral("version"), tr("Version"), this);
    } else {
        name_->setReadOnly(!editable);
    }

    categoryBox_ = createCategoriesListbox(categories_, this);
    // A change of categories is an edit like any other: without it a category-only change would never
    // enable Apply and be lost.
    connect(categoryBox_, &QZYVParameter::valueEdited, this, &QZYVDocumentPropertiesWidget::dataChanged);

    auto* nameBox = new QGroupBox(this);
    nameBox->setSizePolicy(nameBox->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
    auto* grid = new QGridLayout(nameBox);
    grid->addWidget(caption, 0, 0);
    grid->addWidget(name_, 0, 1);
    if (rename_)
        grid->addWidget(rename_, 0, 2);
    // The Rename button adds a third column, so the fields below span two columns to end at the
    // same edge. A linked transformer with the button has its version in row 1 and its category in
    // row 2, both two columns wide; a workspace has its category in row 1, one column wide.
    const int span = rename_ ? 2 : 1;
    int row = 1;
    if (version_) {
        grid->addWidget(versionLabel_, row, 0);
        grid->addWidget(version_, row, 1, 1, span);
        ++row;
    }
    grid->addWidget(propertiesPanelCaption(QStringLiteral("category"), tr("Category"), this), row, 0);
    grid->addWidget(categoryBox_, row, 1, 1, span);

    QString groupTitle = tr("Workspace Description");
    if (transformer)
        groupTitle = tr("Transformer Description");
    else if (type_ == Template)
        groupTitle = tr("Template Description");
    descriptionGroup_ = new QZYVDisclosureGroupBox(groupTitle, this);
    auto* groupLayout = new QVBoxLayout(descriptionGroup_);
    markdown_ = new QCheckBox(tr("Use Markdown (Recommended for ZYV Pellox)"), descriptionGroup_);
    markdown_->setObjectName(QStringLiteral("markdown"));
    markdown_->setEnabled(editable);
    tabs_ = new QZYVDocumentPropertiesTabWidget(editable, descriptionGroup_);
    groupLayout->addWidget(markdown_);
    groupLayout->addWidget(tabs_);
    // Connected before dataChanged, so the tabs have already switched mode when a listener reacts
    // to the edit and reads the values.
    connect(markdown_, &QCheckBox::toggled, this, &QZYVDocumentPropertiesWidget::markdownModeChanged);
    connect(markdown_, &QCheckBox::toggled, this, &QZYVDocumentPropertiesWidget::dataChanged);
    connect(tabs_, &QZYVDocumentPropertiesTabWidget::dataChanged, this, &QZYVDocumentPropertiesWidget::dataChanged);
    descriptionGroup_->setCollapsible(false);
    descriptionGroup_->setExpanded(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(nameBox);
    layout->addWidget(descriptionGroup_);
}

// The list box needs a model parameter behind it, so a form with a single parameter is built for
// it. That form is handed to parent, and values reads the parameter later, so parent has to live
// as long as the box is in use. An empty category list gives a box without choices.
QZYVParameter* QZYVDocumentPropertiesWidget::createCategoriesListbox(const QList<QString>& categories,
                                                                      QWidget* parent)
{
    ui::param::def::ListboxSettings listbox;
    listbox.set_delimiter(QStringLiteral(","));
    ui::param::def::Parameter parameter(QLatin1String(kCategoriesParamName), listbox, tr("Category"));
    QList<ui::param::def::ChoiceElement> elements;
    for (const QString& category : categories)
        elements.append(ui::param::def::makeChoiceElement(category, category));
    ui::param::def::ChoiceSettings choices;
    choices.choices = elements;
    parameter.setChoiceSettings(choices);
    ui::param::def::Form definition;
    definition.append(parameter);
    auto* form = new ui::param::model::Form(definition, nullptr, parent);
    QZYVParameter* box =
        QZYVParameterFactory::create(form->parameterByName(QLatin1String(kCategoriesParamName)), nullptr, parent);
    box->setObjectName(QStringLiteral("categoryListbox"));
    return box;
}

void QZYVDocumentPropertiesWidget::applyInitialFocus(const QString& key)
{
    if (key == kTitleKey) {
        name_->setFocus(Qt::OtherFocusReason);
    } else if (key == kCategoryKey) {
        if (auto* listbox = qobject_cast<QZYVListboxParameter*>(categoryBox_))
            listbox->listWidget()->setFocus(Qt::OtherFocusReason);
        else
            categoryBox_->setFocus(Qt::OtherFocusReason);
    } else {
        tabs_->setInitialFocus(key);
    }
}

void QZYVDocumentPropertiesWidget::setData(const QHash<QString, QString>& values)
{
    setValues(values, false);
}

// A key missing from the table counts as empty: it clears the categories, unticks markdown and,
// outside the preset form, empties the name.
void QZYVDocumentPropertiesWidget::setValues(const QHash<QString, QString>& values, bool presetForm)
{
    {
        const QSignalBlocker blocker(categoryBox_);
        categoryBox_->setToValue(values.value(kCategoryKey));
    }
    // The match is exact: "YES" ticks the box, while "yes", "NO" and a missing key leave it
    // unticked.
    const bool useMarkdown = values.value(kUseMarkdownPanelKey) == QLatin1String("YES");
    // The raw text is kept because the box alone cannot tell a missing setting from "NO", and
    // values needs the difference.
    loadedUseMarkdown_ = values.value(kUseMarkdownPanelKey);
    markdown_->setChecked(useMarkdown);
    // Called directly as well, since toggled fires only when the tick changes; a table with the
    // same mode as before would otherwise not reach the tabs.
    tabs_->setUseMarkdown(useMarkdown);
    if (!presetForm) {
        name_->setText(values.value(kTitleKey));
        if (validator_) {
            // setText above may already have sent the text to the validator while it still held
            // the previous loaded name, so the text is passed again once the new one is set.
            validator_->setLoadedName(values.value(kTitleKey));
            validator_->setValue(name_->text());
        }
        // Only a missing key falls back to "1"; a version stored as an empty string is shown
        // empty.
        if (version_)
            version_->setText(values.contains(kVersionKey) ? values.value(kVersionKey) : QStringLiteral("1"));
    }
    tabs_->setValues(values, presetForm);
}

// Starts from the table of the tabs and adds the panel's own keys. The markdown key is inserted in
// each case, though its value can be null: loaded empty and left unticked gives a null string,
// loaded "YES" and then unticked gives "NO", and a ticked box gives "YES".
QHash<QString, QString> QZYVDocumentPropertiesWidget::values(bool presetForm) const
{
    QHash<QString, QString> table = tabs_->values(presetForm);
    table.insert(kCategoryKey, categoryBox_->parameter()->value());
    // Unticked where the setting was absent, it stays absent (opening the panel is no edit).
    table.insert(kUseMarkdownPanelKey, markdown_->isChecked()          ? QStringLiteral("YES")
                                       : loadedUseMarkdown_.isEmpty() ? QString()
                                                                      : QStringLiteral("NO"));
    if (!presetForm) {
        table.insert(kTitleKey, name_->text());
        if (version_)
            table.insert(kVersionKey, version_->text());
    }
    return table;
}

QHash<QString, QString> QZYVDocumentPropertiesWidget::systemDefaults(bool blankTexts) const
{
    return tabs_->systemDefaults(blankTexts);
}

QHash<QString, QString> QZYVDocumentPropertiesWidget::getCurrentValuesForPresets()
{
    return values(true);
}

void QZYVDocumentPropertiesWidget::setCurrentValuesFromPresets(const QHash<QString, QString>& values)
{
    setValues(values, true);
}

QString QZYVDocumentPropertiesWidget::getContext()
{
    return QStringLiteral("__zyv_metadata__");
}

QAbstractItemModel* QZYVDocumentPropertiesWidget::historyModel() const
{
    return tabs_ ? tabs_->historyModel() : nullptr;
}

// Keywords have no control here and are dropped instead of being passed to the tabs, and the
// version key is ignored where there is no version row. QColor::name gives the form #rrggbb, so
// red yields "QLineEdit { background-color: #ff0000; }".
void QZYVDocumentPropertiesWidget::styleProperty(const QString& key, const QColor& colour)
{
    const QString lineStyle = QStringLiteral("QLineEdit { background-color: %0; }").replace(QStringLiteral("%0"), colour.name());
    if (key == kCategoryKey)
        categoryBox_->styleValue(colour);
    else if (key == QLatin1String("KEYWORDS"))
        return;
    else if (key == kUseMarkdownPanelKey)
        markdown_->setStyleSheet(QStringLiteral("QCheckBox { background: %0 }").replace(QStringLiteral("%0"), colour.name()));
    else if (key == kTitleKey)
        name_->setStyleSheet(lineStyle);
    else if (key == kVersionKey) {
        if (version_)
            version_->setStyleSheet(lineStyle);
    } else
        tabs_->styleProperty(key, colour);
}

void QZYVDocumentPropertiesWidget::setReadOnly(bool readOnly)
{
    name_->setReadOnly(readOnly);
    categoryBox_->setReadOnly(readOnly);
    markdown_->setEnabled(!readOnly);
    tabs_->setReadOnly(readOnly);
}

void QZYVDocumentPropertiesWidget::showVersion(bool show)
{
    if (!version_ || !versionLabel_)
        return;
    version_->setVisible(show);
    versionLabel_->setVisible(show);
}

void QZYVDocumentPropertiesWidget::closeDescription()
{
    descriptionGroup_->setCollapsible(true);
    descriptionGroup_->setExpanded(false);
}

// Leaves the markdown box, the version and loadedUseMarkdown_ as they are.
void QZYVDocumentPropertiesWidget::clear()
{
    tabs_->clear();
    name_->clear();
    categoryBox_->setToValue(QString());
}

// Renames nothing itself: agreeing only unlocks the name field and gives it the focus, and the
// typed name then travels as an ordinary edit through textEdited. Declining leaves the field as it
// was.
void QZYVDocumentPropertiesWidget::promptRename()
{
    qzyvmessagebox_optargs::ShowQuestion options;
    options.informativeText = tr("Do you wish to continue and rename the transformer?");
    if (!QZYVMessageBox::showQuestion(
            this, tr("Renaming a custom transformer will cause all workspaces referencing this custom transformer to break."),
            options))
        return;
    name_->setEnabled(true);
    name_->setReadOnly(false);
    name_->setFocus(Qt::OtherFocusReason);
}

void QZYVDocumentPropertiesWidget::onDescriptionChanged(const QString& text)
{
    tabs_->setDescription(text);
}

// Switches the tabs only. A direct call does not tick the box, and values reads the box, so the
// stored setting follows the tick and not this call.
void QZYVDocumentPropertiesWidget::markdownModeChanged(bool useMarkdown)
{
    tabs_->setUseMarkdown(useMarkdown);
}

#include "moc_qzyvdocumentpropertieswidget.cpp"
