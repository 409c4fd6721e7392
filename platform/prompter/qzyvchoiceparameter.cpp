/*
 * Shows a parameter's choices in a combo box whose entries pair a displayed text with a stored
 * value. The constructor settles the field's kind and whether it can be typed into, then
 * fillChoices() loads the entries, and a configuration change loads them again. User edits go
 * through onEdited() to commitValue(), whereas showValue() selects by stored value and commits
 * nothing. widgetValue() has to tell a chosen entry from typed text, because only an entry has
 * separate data.
 */
#include "prompter/qzyvchoiceparameter.h"

#include "connections/connectionstorageapi.h"
#include "params/choicesettings.h"
#include "params/defparameter.h"
#include "params/guitype.h"
#include "params/modelparameter.h"
#include "params/parametersettings.h"
#include "uicore/parsabletext.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>

using ui::param::def::guitype::Kind;

QZYVChoiceParameter::QZYVChoiceParameter(ui::param::model::Parameter* parameter,
                                         const ui::param::def::IUIContext* context, QWidget* parent)
    : QZYVParameter(parameter, context, parent)
{
    const Kind kind = parameter->guiType().info().kind;
    const auto* dropdown = parameter->definition().settingsAs<ui::param::def::DropdownSettings>();
    const bool editable = dropdown && dropdown->editable();
    // The kind of the GUI type wins over editability: an editable attribute field still reports
    // "attribute", and only the remaining kinds are split into "editablechoice" and "choice".
    switch (kind) {
    case Kind::CoordinateSystem: kind_ = QStringLiteral("coordsys"); break;
    case Kind::Attribute: kind_ = QStringLiteral("attribute"); break;
    case Kind::NamedConnection: kind_ = QStringLiteral("connection"); break;
    default: kind_ = editable ? QStringLiteral("editablechoice") : QStringLiteral("choice"); break;
    }
    combo_ = new QComboBox(this);
    combo_->setObjectName(QStringLiteral("editor"));
    combo_->setEditable(editable || kind == Kind::CoordinateSystem);
    // The width hint follows the minimum length set below and not the longest entry, so a long
    // choice does not widen the whole form.
    combo_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo_->setMinimumContentsLength(12);
    fillChoices();
    // activated and textEdited are emitted for user actions only, so filling the list or showing a
    // value does not commit anything. The line edit exists only once the combo box is editable,
    // hence the order here.
    connect(combo_, &QComboBox::activated, this, [this](int) { onEdited(); });
    if (combo_->isEditable())
        connect(combo_->lineEdit(), &QLineEdit::textEdited, this, [this](const QString&) { onEdited(); });
    editorRow()->addWidget(combo_, 1);
    finishSetup();
}

QStringList QZYVChoiceParameter::builtInCoordinateSystems()
{
    return {QStringLiteral("LL84"),      QStringLiteral("LL-WGS84"),  QStringLiteral("EPSG:4326"),
            QStringLiteral("EPSG:3857"), QStringLiteral("EPSG:4269"), QStringLiteral("UTM83-10"),
            QStringLiteral("UTM84-33N")};
}

void QZYVChoiceParameter::fillChoices()
{
    const QSignalBlocker blocker(combo_);
    combo_->clear();
    // The blank entry lets the user go back to no value. Its data is an empty string, so
    // showValue() finds it when the value is empty.
    if (parameter()->optional() || kind_ == QLatin1String("coordsys"))
        combo_->addItem(QString(), QString());
    const QList<ui::param::def::ChoiceElement> choices = parameter()->choices();
    for (const ui::param::def::ChoiceElement& choice : choices) {
        if (choice.isSeparator()) {
            combo_->insertSeparator(combo_->count());
            continue;
        }
        // Texts inside definition lines are parsable-text encoded ("Extra<space>Thick").
        combo_->addItem(ui::core::zyvParsableTextDecode(choice.display()), choice.value());
    }
    if (choices.isEmpty() && kind_ == QLatin1String("coordsys")) {
        for (const QString& system : builtInCoordinateSystems())
            combo_->addItem(system, system);
    }
    // A connection is chosen among the stored connections it may be.
    for (const QString& connection : storedConnections())
        if (combo_->findData(connection) < 0)
            combo_->addItem(connection, connection);
}

QStringList QZYVChoiceParameter::storedConnections() const
{
    using Choices = ui::param::def::ChoiceSettings;
    const auto& settings = parameter()->definition().choiceSettings();
    if (!settings)
        return {};
    // Both opening the store and querying it are inside the try block, so a failure in either
    // leaves the field with its own choices.
    try {
        const ui::param::model::ConnectionStorageAPI store(0);
        if (const auto* database = std::get_if<Choices::DbConnectionSettings>(&settings->choiceSetSettings)) {
            // The family setting may name several families separated by "%": "A% B%" gives "A" and
            // "B", each trimmed.
            QStringList families;
            for (const QString& family : database->family().split(QLatin1Char('%'), Qt::SkipEmptyParts))
                families.append(family.trimmed());
            return store.getNamedConnections(true, families);
        }
        if (const auto* web = std::get_if<Choices::WebConnectionSettings>(&settings->choiceSetSettings))
            return store.getNamedConnections(false, web->services(), web->excludedServices());
    } catch (const ui::param::model::WebServiceException&) {
        // A store that cannot be read offers nothing; the value the field holds still shows.
    }
    return {};
}

QStringList QZYVChoiceParameter::choiceValues() const
{
    QStringList values;
    for (int i = 0; i < combo_->count(); ++i) {
        const QVariant data = combo_->itemData(i);
        // Separators have no data and the blank entry has an empty string, so this test leaves out
        // both.
        if (data.isValid() && !data.toString().isEmpty())
            values.append(data.toString());
    }
    return values;
}

void QZYVChoiceParameter::updateFromParameterConfig()
{
    // Clearing the list loses the current entry and any extra value showValue() had added, so the
    // parameter has to be shown again after the refill.
    fillChoices();
    updateFromParameter();
}

QString QZYVChoiceParameter::widgetValue() const
{
    const int index = combo_->currentIndex();
    if (combo_->isEditable()) {
        // Typing changes the text but leaves the current index where it was, so the index counts
        // only while its text still matches. For an entry shown as "Thick" with value "3", the
        // untouched entry gives "3", and editing it to "Thic" gives "Thic".
        const QString text = combo_->currentText();
        if (index >= 0 && combo_->itemText(index) == text)
            return combo_->itemData(index).toString();
        return text;
    }
    return index >= 0 ? combo_->itemData(index).toString() : QString();
}

void QZYVChoiceParameter::showValue(const QString& value)
{
    const QSignalBlocker blocker(combo_);
    // The lookup goes by stored value, not by displayed text. A value added below stays in the
    // list, and in choiceValues(), until the next fillChoices().
    int index = combo_->findData(value);
    if (index < 0 && !value.isEmpty() && !combo_->isEditable()) {
        // Keep a value that is not among the choices: the form marks it, the field shows it.
        combo_->addItem(value, value);
        index = combo_->count() - 1;
    }
    if (index >= 0) {
        combo_->setCurrentIndex(index);
    } else if (combo_->isEditable()) {
        // Deselecting clears the edit text, so the value must be written after it.
        combo_->setCurrentIndex(-1);
        combo_->setEditText(value);
    } else {
        // Only an empty value with no blank entry to match gets here, and the field then shows no
        // selection.
        combo_->setCurrentIndex(-1);
    }
}

void QZYVChoiceParameter::onEdited()
{
    commitValue(widgetValue());
}

QWidget* QZYVChoiceParameter::valueWidget() const
{
    return combo_;
}

#include "moc_qzyvchoiceparameter.cpp"
