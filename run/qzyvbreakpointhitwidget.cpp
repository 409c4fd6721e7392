/*
 * Lays out the choice between stopping always and stopping on a hit count, and converts it to and
 * from a text clause in the breakpoint's settings. The conditional radio button governs the rest:
 * its toggled signal enables the operator and number fields, and getValues writes a clause only
 * while it is checked.
 */
#include "run/qzyvbreakpointhitwidget.h"

#include "uicore/displaytext.h"
#include "widgets/qzyvcombobox.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

QZYVInspectionPointHitWidget::QZYVInspectionPointHitWidget(QWidget* parent) : QWidget(parent)
{
    // The two radio buttons exclude each other because they share this widget as parent.
    always_ = new QRadioButton(tr("Always"), this);
    always_->setChecked(true);
    conditional_ = new QRadioButton(tr("When hit count is"), this);
    conditional_->setToolTip(tr("Hit count is the number of times the \"Conditions\"\nare satisfied for this breakpoint"));
    operators_ = new QZYVComboBox(this);
    number_ = new QLineEdit(this);
    auto* current = new QLabel(ui::core::noPrompt(tr("Current hit count")), this);
    hits_ = new QLabel(QStringLiteral("0"), this);
    auto* row = new QHBoxLayout;
    row->addWidget(conditional_);
    row->addWidget(operators_);
    row->addWidget(number_);
    row->addSpacing(15);
    row->addStretch(1);
    row->addWidget(current);
    row->addWidget(hits_);
    auto* column = new QVBoxLayout(this);
    column->addWidget(always_);
    column->addLayout(row);
    // The item data, not the translated text, goes into the clause, and setValues looks the
    // operator up by the same string, so both directions depend on these codes.
    operators_->addItem(tr("equal to"), QStringLiteral("=="));
    operators_->addItem(tr("less than"), QStringLiteral("<"));
    operators_->addItem(tr("greater than"), QStringLiteral(">"));
    operators_->addItem(tr("a multiple of"), QStringLiteral("MOF"));
    connect(conditional_, &QRadioButton::toggled, this, &QZYVInspectionPointHitWidget::onConditionalToggled);
    // Called by hand once, since no toggled signal has come yet and the fields must start disabled
    // to match "Always".
    onConditionalToggled();
}

void QZYVInspectionPointHitWidget::onConditionalToggled()
{
    const bool on = conditional_->isChecked();
    operators_->setEnabled(on);
    number_->setEnabled(on);
}

void QZYVInspectionPointHitWidget::getValues(QHash<QString, QString>& values) const
{
    if (!conditional_->isChecked())
        return;
    // "greater than" with 5 in the number field gives "HITCOUNT > 5".
    values.insert(QStringLiteral("HITCOUNT"),
                  QStringLiteral("HITCOUNT ") + operators_->currentData().toString() + QLatin1Char(' ') + number_->text());
}

void QZYVInspectionPointHitWidget::setValues(const QHash<QString, QString>& values)
{
    const QString clause = values.value(QStringLiteral("HITCOUNT")).trimmed();
    if (!clause.isEmpty()) {
        // "HITCOUNT MOF 3" splits into the word itself, the operator and the number; a shorter
        // clause fills only the fields it has parts for.
        const QStringList parts = clause.split(QLatin1Char(' '));
        if (parts.size() >= 2) {
            const int index = operators_->findData(parts.at(1), Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive);
            operators_->setCurrentIndex(index);
            if (index > 0)
                operators_->setEnabled(true);
        }
        if (parts.size() >= 3) {
            number_->setText(parts.at(2));
            number_->setEnabled(true);
        }
        conditional_->setChecked(true);
    }
    // Handled apart from the clause, so the count is shown for a breakpoint without a hit
    // condition too.
    if (values.contains(QStringLiteral("HITS")))
        hits_->setText(values.value(QStringLiteral("HITS")));
}

void QZYVInspectionPointHitWidget::setHitCount(int count)
{
    hits_->setText(QString::number(count));
}

#include "moc_qzyvbreakpointhitwidget.cpp"
