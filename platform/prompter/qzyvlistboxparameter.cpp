/*
 * Edits a parameter's value as a list of ticks, translating between one delimited string and
 * checkable rows. Each row shows a choice's display text and carries its value as user data. A
 * tick made by the user rebuilds the string from the ticked rows and commits it; a value coming
 * from the parameter is split and ticked back. The list's signals are blocked while code changes
 * the rows, so that only the user's ticks are committed.
 */
#include "prompter/qzyvlistboxparameter.h"

#include "params/choicesettings.h"
#include "params/defparameter.h"
#include "params/guitype.h"
#include "params/modelparameter.h"
#include "params/parametersettings.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QRegularExpression>

// kind_ and the list must be set before finishSetup(), which calls valueWidget() and showValue()
// of this class.
QZYVListboxParameter::QZYVListboxParameter(ui::param::model::Parameter* parameter,
                                           const ui::param::def::IUIContext* context, QWidget* parent)
    : QZYVParameter(parameter, context, parent)
{
    kind_ = parameter->guiType().info().kind == ui::param::def::guitype::Kind::Attribute
        ? QStringLiteral("attributelist")
        : QStringLiteral("listbox");
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("editor"));
    list_->setMaximumHeight(120);
    fillChoices();
    connect(list_, &QListWidget::itemChanged, this, [this](QListWidgetItem*) { commitValue(widgetValue()); });
    editorRow()->addWidget(list_, 1);
    finishSetup();
}

QString QZYVListboxParameter::delimiter() const
{
    if (const auto* settings = parameter()->definition().settingsAs<ui::param::def::ListboxSettings>())
        if (settings->has_delimiter() && !settings->delimiter().isEmpty())
            return settings->delimiter();
    return QStringLiteral(" ");
}

void QZYVListboxParameter::fillChoices()
{
    // Filling fires itemChanged, which would commit the still unticked list and wipe the
    // parameter's value.
    const QSignalBlocker blocker(list_);
    list_->clear();
    for (const ui::param::def::ChoiceElement& choice : parameter()->choices()) {
        if (choice.isSeparator())
            continue;
        auto* item = new QListWidgetItem(choice.display(), list_);
        item->setData(Qt::UserRole, choice.value());
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
}

// Refilling unticks all rows and drops the added ones, so the ticks are then put back from the
// parameter's value, which the refill has not touched.
void QZYVListboxParameter::updateFromParameterConfig()
{
    fillChoices();
    updateFromParameter();
}

QString QZYVListboxParameter::widgetValue() const
{
    // Row order decides, not the order of ticking: with rows a, b, c and a blank as delimiter,
    // ticking c and then a gives "a c".
    QStringList values;
    for (int i = 0; i < list_->count(); ++i)
        if (list_->item(i)->checkState() == Qt::Checked)
            values.append(list_->item(i)->data(Qt::UserRole).toString());
    return values.join(delimiter());
}

void QZYVListboxParameter::showValue(const QString& value)
{
    const QSignalBlocker blocker(list_);
    // An attribute list without a delimiter of its own is read as the engine reads it: names apart at
    // blanks or commas, so that a saved "rank,id" shows two ticked attributes, not one.
    const bool ownDelimiter = delimiter() != QLatin1String(" ");
    static const QRegularExpression namesApart(QStringLiteral("[\\s,]+"));
    const QStringList values = kind_ == QLatin1String("attributelist") && !ownDelimiter
        ? value.split(namesApart, Qt::SkipEmptyParts)
        : value.split(delimiter(), Qt::SkipEmptyParts);
    for (int i = 0; i < list_->count(); ++i)
        list_->item(i)->setCheckState(Qt::Unchecked);
    for (const QString& wanted : values) {
        QListWidgetItem* found = nullptr;
        for (int i = 0; i < list_->count() && !found; ++i)
            if (list_->item(i)->data(Qt::UserRole).toString() == wanted)
                found = list_->item(i);
        if (!found) {
            // A value the choices do not list (an attribute not arriving now): kept and shown.
            found = new QListWidgetItem(wanted, list_);
            // The row stays, unticked, when a later value lacks it, until fillChoices() rebuilds
            // the list.
            found->setData(Qt::UserRole, wanted);
            found->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        }
        found->setCheckState(Qt::Checked);
    }
}

QWidget* QZYVListboxParameter::valueWidget() const
{
    return list_;
}

#include "moc_qzyvlistboxparameter.cpp"
