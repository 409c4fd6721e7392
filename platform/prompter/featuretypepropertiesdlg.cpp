/*
 * Wraps the properties editor of one feature type in a dialog whose OK button follows the validity
 * of the edit. Each change the editor signals runs updateValidity, which shows the problem it
 * finds and disables OK while there is one. No records are collected during editing: accept
 * repeats the check and only then takes them from the editor, and the dialog keeps them until it
 * is destroyed or accepted again. Scripted values go through the same edit fields and so meet the
 * same check.
 */
#include "prompter/featuretypepropertiesdlg.h"

#include "catalogue/formatutil.h"
#include "catalogue/zyvformat.h"
#include "params/iuicontext.h"
#include "params/modelform.h"
#include "prompter/featuretypeproperties.h"
#include "prompter/featuretypepropsinfo.h"
#include "prompter/qzyvqueryview.h"
#include "prompter/zyvschema.h"
#include "widgets/qzyvinteraction.h"
#include "wsmodel/tlzyvformat.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

QStringList FeatureTypePropertiesDlg::featureTypeParameterLines(const ZYVSchema* schema, const QList<ZYVFormat*>& formats,
                                                                bool source)
{
    if (source)
        return {};
    for (const ZYVFormat* format : formats) {
        const auto* dataset = dynamic_cast<const TLZYVFormat*>(format);
        if (!dataset || dataset->keyword() != schema->getKeyword())
            continue;
        const std::optional<FormatDefinition> definition = ui::param::model::FormatUtil::instance().definition(format->formatName());
        // The first dataset with the schema's keyword ends the search. If its format has no
        // definition, the result is empty even when a later dataset shares the keyword.
        return definition ? definition->featureTypeParameters : QStringList();
    }
    return {};
}

FeatureTypePropertiesDlg::FeatureTypePropertiesDlg(zyv::v1_1::ISession* session, ZYVSchema* schema,
                                                   const QList<ZYVSchema*>& otherSchemas,
                                                   const QList<ZYVFormat*>& keywordFormats,
                                                   const QList<ZYVFormat*>& readerFormats, bool source,
                                                   ui::param::def::IUIContext* context, QWidget* parent)
    : QZYVDialog({}, parent), session_(session), schema_(schema), otherSchemas_(otherSchemas), context_(context)
{
    setObjectName(QStringLiteral("FeatureTypePropertiesDlg"));
    setWindowTitle(tr("Feature Type"));
    auto* layout = new QVBoxLayout(this);
    properties_ = new FeatureTypeProperties(schema, keywordFormats, source,
                                            featureTypeParameterLines(schema, keywordFormats, source), context, this);
    properties_->setOtherSchemas(otherSchemas);
    properties_->setReaderFormats(readerFormats);
    layout->addWidget(properties_);
    problem_ = new QLabel(this);
    problem_->setObjectName(QStringLiteral("ValidationMessage"));
    problem_->setWordWrap(true);
    layout->addWidget(problem_);
    buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // The edits may also go to other feature types of the side; they are applied with OK.
    applyToOthers_ = new QPushButton(tr("Apply to Other Feature Types..."), this);
    applyToOthers_->setObjectName(QStringLiteral("ApplyToOthersButton"));
    applyToOthers_->setEnabled(!otherSchemas.isEmpty());
    buttons_->addButton(applyToOthers_, QDialogButtonBox::ActionRole);
    applyTargets_ = new QLabel(this);
    applyTargets_->setObjectName(QStringLiteral("ApplyTargets"));
    applyTargets_->setWordWrap(true);
    applyTargets_->hide();
    layout->addWidget(applyTargets_);
    layout->addWidget(buttons_);
    connect(applyToOthers_, &QPushButton::clicked, this, &FeatureTypePropertiesDlg::chooseOtherFeatureTypes);
    connect(buttons_, &QDialogButtonBox::accepted, this, &FeatureTypePropertiesDlg::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &FeatureTypePropertiesDlg::reject);
    connect(properties_, &FeatureTypeProperties::changed, this, &FeatureTypePropertiesDlg::updateValidity);
    // The connection above hears only later changes, so the first message and OK state are set
    // here.
    updateValidity();
}

FeatureTypePropertiesDlg::~FeatureTypePropertiesDlg()
{
    // Whoever applied a record has cleared the pointers it took, so this frees only what is left.
    qDeleteAll(changes_);
    // The editor's fields ask the context while they go.
    delete properties_;
}

void FeatureTypePropertiesDlg::updateValidity()
{
    QString message = properties_->problem();
    const QString name = properties_->nameEdit()->text();
    // The editor's own problem takes precedence over a name clash. The schema's present name
    // passes without a search; a new name clashes only if keyword and name both match, so "Roads"
    // under another keyword is free. The comparison is case-sensitive: "roads" and "Roads" differ.
    if (message.isEmpty() && name != schema_->getName())
        for (const ZYVSchema* other : std::as_const(otherSchemas_))
            if (other->getKeyword() == schema_->getKeyword() && other->getName() == name) {
                message = tr("The feature type name '%1' is already used.").arg(name);
                break;
            }
    problem_->setText(message);
    problem_->setVisible(!message.isEmpty());
    buttons_->button(QDialogButtonBox::Ok)->setEnabled(message.isEmpty());
}

void FeatureTypePropertiesDlg::chooseOtherFeatureTypes()
{
    // The targets are read back from the editor after the choice, and the label is rebuilt in
    // full, so it disappears again when no target remains.
    properties_->applyToAll();
    QStringList names;
    for (const ZYVSchema* other : properties_->applyTargets())
        names.append(other->getName());
    applyTargets_->setText(tr("Also applied to: %1").arg(names.join(QStringLiteral(", "))));
    applyTargets_->setVisible(!names.isEmpty());
}

void FeatureTypePropertiesDlg::editAttribute(const QString& name, bool flag)
{
    properties_->selectAttribute(name, flag);
}

void FeatureTypePropertiesDlg::editParameter(const QString& name)
{
    properties_->selectParameter(name);
}

void FeatureTypePropertiesDlg::accept()
{
    // As a public slot, accept can be called without a click on OK, so the button's state is
    // refreshed before it is used as the verdict.
    updateValidity();
    if (!buttons_->button(QDialogButtonBox::Ok)->isEnabled())
        return;
    // Records of an earlier accept are freed before the list is replaced.
    qDeleteAll(changes_);
    changes_ = properties_->takeChanges();
    QZYVDialog::accept();
}

// NAME and QUALIFIER fill their own fields; other keys are gathered and handed to the parameter
// view in one call, or dropped if there is no view. A missing key leaves its field as it was.
void FeatureTypePropertiesDlg::applyScriptedValues(const QVariantMap& values)
{
    QHash<QString, QString> parameters;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        if (it.key() == QLatin1String("NAME"))
            properties_->nameEdit()->setText(it.value().toString());
        else if (it.key() == QLatin1String("QUALIFIER"))
            properties_->qualifierEdit()->setText(it.value().toString());
        else
            parameters.insert(it.key(), it.value().toString());
    }
    if (properties_->deflineView() && !parameters.isEmpty())
        properties_->deflineView()->setQueryValues(parameters);
    updateValidity();
}

QVariantMap FeatureTypePropertiesDlg::recordedValues() const
{
    QVariantMap values;
    if (properties_->deflineView())
        values = properties_->deflineView()->recordValues();
    // Inserted after the view's values, so these two win over a parameter of the same name, just
    // as applyScriptedValues never passes these keys to the view.
    values.insert(QStringLiteral("NAME"), properties_->nameEdit()->text());
    values.insert(QStringLiteral("QUALIFIER"), properties_->qualifierEdit()->text());
    return values;
}

#include "moc_featuretypepropertiesdlg.cpp"
