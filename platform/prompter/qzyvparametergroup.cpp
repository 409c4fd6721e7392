/*
 * Builds a framed group field that is radio, checkable or plain from construction on, with a fold
 * that can be added or removed later. User actions on the title tick or a radio button commit a
 * value, while showValue sets the same widgets with their signals blocked, so that displaying a
 * value does not commit it again. Radio buttons are made on demand and kept by member name, which
 * is also the value they stand for. The fold's button doubles as the record of whether the group
 * can fold and whether it is open.
 */
#include "prompter/qzyvparametergroup.h"

#include "params/defparameter.h"
#include "params/modelparameter.h"
#include "params/parametersettings.h"

#include <QButtonGroup>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLayout>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

QZYVParameterGroup::QZYVParameterGroup(ui::param::model::Parameter* parameter,
                                       const ui::param::def::IUIContext* context, QWidget* parent)
    : QZYVParameter(parameter, context, parent)
{
    bool expandable = false;
    if (const auto* settings = parameter->definition().settingsAs<ui::param::def::GroupSettings>()) {
        radio_ = settings->isRadioParameter();
        // Radio takes precedence over the checkable style, so the two flags are never both true
        // and later code may test them in either order.
        checkable_ = !radio_ && settings->style() == ui::param::def::GroupStyle::Checkable;
        expandable = settings->style() == ui::param::def::GroupStyle::Collapsible
            || (settings->has_collapse() && settings->collapse());
    }
    // Looked at even without group settings, so the type name alone can make the group foldable.
    const QString type = parameter->guiType().info().type;
    expandable = expandable || type.contains(QLatin1String("DISCLOSURE"));

    box_ = new QGroupBox(parameter->caption(), this);
    box_->setObjectName(QStringLiteral("editor"));
    box_->setCheckable(checkable_);
    auto* boxLayout = new QVBoxLayout(box_);
    boxLayout->setContentsMargins(6, 4, 6, 4);
    body_ = new QWidget(box_);
    body_->setObjectName(QStringLiteral("groupBody"));
    grid_ = new QGridLayout(body_);
    grid_->setContentsMargins(0, 0, 0, 0);
    grid_->setColumnStretch(1, 1);
    boxLayout->addWidget(body_);
    editorRow()->addWidget(box_, 1);
    if (checkable_)
        connect(box_, &QGroupBox::toggled, this,
                [this](bool on) { commitValue(on ? QStringLiteral("YES") : QStringLiteral("NO")); });
    // Must follow the building of the box layout and body_, because the fold button is inserted
    // into that layout and shows or hides that body.
    if (expandable)
        forceExpandable(true);
    finishSetup();
}

QString QZYVParameterGroup::widgetKind() const
{
    if (radio_)
        return QStringLiteral("radiogroup");
    if (checkable_)
        return QStringLiteral("activegroup");
    return toggle_ ? QStringLiteral("disclosuregroup") : QStringLiteral("group");
}

QString QZYVParameterGroup::widgetValue() const
{
    if (checkable_)
        return box_->isChecked() ? QStringLiteral("YES") : QStringLiteral("NO");
    if (radio_)
        for (auto it = radioByMember_.cbegin(); it != radioByMember_.cend(); ++it)
            if (it.value()->isChecked())
                return it.key();
    // Serves plain groups, and radio groups in which no button is checked, for instance before any
    // button has been made.
    return parameter()->value();
}

void QZYVParameterGroup::showValue(const QString& value)
{
    if (checkable_) {
        const QSignalBlocker blocker(box_);
        const QString upper = value.toUpper();
        // "yes" and "True" tick the box as "YES" does, and so does "1"; other values, the empty
        // one included, clear it.
        box_->setChecked(upper == QLatin1String("YES") || upper == QLatin1String("TRUE") || value == QLatin1String("1"));
    } else if (radio_) {
        // A value that names no existing button leaves the current choice alone. Blocking just the
        // chosen button is enough: the exclusive group unchecks the previous one, and the slot
        // ignores a button going off.
        if (QRadioButton* button = radioByMember_.value(value)) {
            const QSignalBlocker blocker(button);
            button->setChecked(true);
        }
    }
}

void QZYVParameterGroup::removeRadioButtonFor(const QString& member)
{
    // take() drops the map entry first, so widgetValue no longer meets the button. A member
    // without a button gives null and nothing happens.
    QRadioButton* button = radioByMember_.take(member);
    if (!button)
        return;
    if (radios_)
        radios_->removeButton(button);
    if (QLayout* layout = button->parentWidget() ? button->parentWidget()->layout() : nullptr)
        layout->removeWidget(button);
    // Deleted at once, so pointers obtained earlier from radioButtonFor for this member become
    // invalid.
    delete button;
}

QRadioButton* QZYVParameterGroup::radioButtonFor(const QString& member, const QString& caption)
{
    // A repeated call returns the same button and ignores the new caption.
    if (QRadioButton* existing = radioByMember_.value(member))
        return existing;
    if (!radios_) {
        radios_ = new QButtonGroup(this);
        radios_->setExclusive(true);
    }
    auto* button = new QRadioButton(caption, body_);
    button->setObjectName(member + QStringLiteral("_radio"));
    radios_->addButton(button);
    radioByMember_.insert(member, button);
    // Going from A to B fires once for A going off and once for B going on; reacting to "on" alone
    // commits B a single time.
    connect(button, &QRadioButton::toggled, this, [this, member](bool on) {
        if (on)
            commitValue(member);
    });
    // The value may have been shown before this button existed, when showValue found nothing to
    // check. The slot is already connected, hence the blocker.
    if (parameter()->value() == member) {
        const QSignalBlocker blocker(button);
        button->setChecked(true);
    }
    return button;
}

bool QZYVParameterGroup::isExpanded() const
{
    return !toggle_ || toggle_->isChecked();
}

void QZYVParameterGroup::setExpanded(bool expanded)
{
    // Goes through the toggled signal, so the arrow, the body and the dialog size follow. A group
    // without a fold ignores the call.
    if (toggle_)
        toggle_->setChecked(expanded);
}

void QZYVParameterGroup::forceExpandable(bool expandable)
{
    // Nothing to do when the fold is already as asked, so repeated calls do not add a second
    // button.
    if (expandable == (toggle_ != nullptr))
        return;
    if (!expandable) {
        delete toggle_;
        toggle_ = nullptr;
        // The group may have been folded, and without the button nothing would be left to open it
        // again.
        body_->setVisible(true);
        return;
    }
    toggle_ = new QToolButton(box_);
    toggle_->setObjectName(QStringLiteral("disclosure"));
    toggle_->setCheckable(true);
    // Set before the connection is made, so the slot does not run during set-up.
    toggle_->setChecked(true);
    toggle_->setArrowType(Qt::DownArrow);
    toggle_->setAutoRaise(true);
    toggle_->setToolTip(tr("Show or hide the group's parameters"));
    // The cast holds because the constructor gives box_ a QVBoxLayout; index 0 puts the button
    // above the body.
    static_cast<QVBoxLayout*>(box_->layout())->insertWidget(0, toggle_, 0, Qt::AlignLeft);
    connect(toggle_, &QToolButton::toggled, this, [this](bool open) {
        toggle_->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
        body_->setVisible(open);
        // Null when no dialog was set or when it has since been destroyed.
        if (dialogToResize_)
            dialogToResize_->adjustSize();
    });
}

void QZYVParameterGroup::setDialogToResize(QDialog* dialog)
{
    dialogToResize_ = dialog;
}

void QZYVParameterGroup::forceGroupVisible()
{
    forcedVisible_ = true;
    show();
}

QWidget* QZYVParameterGroup::valueWidget() const
{
    return box_;
}

#include "moc_qzyvparametergroup.cpp"
