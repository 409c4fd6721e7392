/*
 * Edits a condition as a table with one row for a clause: the expression as JSON text in column 0,
 * a combo box for its value in column 1, and a separate combo box for the else value. The widgets
 * hold the state being edited, and condition and recordedValues read it back from them. The
 * constructor, the Add button and scripted values build rows through addClause and setRow, so
 * readers can rely on a box in column 1. Changes to the expressions lead to updateOk, which sets
 * the OK button from isComplete.
 */
#include "prompter/qzyvconditionclausedialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

QString expressionText(const ui::param::def::Expression& expression)
{
    // QJsonObject keeps its keys sorted and the compact form has no whitespace, so equal
    // expressions give equal text; condition() relies on this to recognise unedited rows.
    return QString::fromUtf8(
        QJsonDocument(ui::param::def::conditionToJson(expression).toObject()).toJson(QJsonDocument::Compact));
}

bool readsAsExpression(const QString& text)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    // Tests the JSON form, not the meaning of the keys: "", "[]" and "{}" are refused.
    return error.error == QJsonParseError::NoError && document.isObject() && !document.object().isEmpty();
}

} // namespace

QZYVConditionClauseDialog::QZYVConditionClauseDialog(const detail::Condition& condition, const QString& title,
                                                     const std::vector<ui::param::def::ChoiceElement>& choices,
                                                     QWidget* parent)
    : QZYVDialog({}, parent),
      choices_(choices),
      given_(condition.clauses),
      clauses_(new QTableWidget(0, 2, this)),
      else_(nullptr),
      buttons_(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this))
{
    setObjectName(QStringLiteral("ConditionDialog"));
    setWindowTitle(title);
    clauses_->setObjectName(QStringLiteral("ConditionClauses"));
    clauses_->setHorizontalHeaderLabels({tr("If"), tr("Then")});
    clauses_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    clauses_->verticalHeader()->hide();
    else_ = valueBox(condition.elseText);
    else_->setParent(this);
    else_->setObjectName(QStringLiteral("ConditionElse"));

    auto* add = new QPushButton(tr("Add Clause"), this);
    add->setObjectName(QStringLiteral("AddClause"));
    auto* remove = new QPushButton(tr("Remove Clause"), this);
    remove->setObjectName(QStringLiteral("RemoveClause"));
    auto* up = new QPushButton(tr("Up"), this);
    auto* down = new QPushButton(tr("Down"), this);
    connect(add, &QPushButton::clicked, this, [this] {
        // A new clause has no expression, which keeps OK disabled until one is typed, and takes
        // the first choice as its value.
        addClause(QString(), choices_.empty() ? QString() : choices_.front().value());
    });
    // With no current row, currentRow is -1, which removeClause and moveClause ignore.
    connect(remove, &QPushButton::clicked, this, [this] { removeClause(clauses_->currentRow()); });
    connect(up, &QPushButton::clicked, this, [this] { moveClause(clauses_->currentRow(), -1); });
    connect(down, &QPushButton::clicked, this, [this] { moveClause(clauses_->currentRow(), 1); });
    auto* rowButtons = new QHBoxLayout;
    for (QPushButton* button : {add, remove, up, down})
        rowButtons->addWidget(button);
    rowButtons->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(clauses_, 1);
    layout->addLayout(rowButtons);
    auto* form = new QFormLayout;
    form->addRow(tr("Else:"), else_);
    layout->addLayout(form);
    layout->addWidget(buttons_);
    connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(clauses_, &QTableWidget::cellChanged, this, &QZYVConditionClauseDialog::updateOk);

    for (const detail::Condition::Clause& clause : condition.clauses)
        addClause(expressionText(clause.expression), clause.text);
    // Needed for a condition without clauses, where the loop above does not reach addClause.
    updateOk();
}

QZYVConditionClauseDialog::~QZYVConditionClauseDialog() = default;

QComboBox* QZYVConditionClauseDialog::valueBox(const QString& value) const
{
    auto* box = new QComboBox;
    for (const ui::param::def::ChoiceElement& choice : choices_)
        box->addItem(choice.display(), choice.value());
    // The item data, not the display text, is the value. With choices "a" and "b", the value "c"
    // is appended and selected at index 2; an empty value that is no choice gets a blank entry, so
    // that the first choice is not selected in its place.
    int index = box->findData(value);
    if (index < 0 && !value.isEmpty()) {
        // A value that is none of the choices is kept as it is.
        box->addItem(value, value);
        index = box->count() - 1;
    }
    if (index < 0) {
        box->addItem(QString(), QString());
        index = box->count() - 1;
    }
    box->setCurrentIndex(index);
    return box;
}

void QZYVConditionClauseDialog::setRow(int row, const QString& expression, const QString& value)
{
    // The table owns the item and the box and disposes of those they replace. setItem fires
    // cellChanged, so updateOk can run before a new row has its box; isComplete must therefore
    // look at column 0 alone.
    clauses_->setItem(row, 0, new QTableWidgetItem(expression));
    QComboBox* box = valueBox(value);
    box->setObjectName(QStringLiteral("ConditionThen"));
    clauses_->setCellWidget(row, 1, box);
}

void QZYVConditionClauseDialog::addClause(const QString& expression, const QString& value)
{
    const int row = clauses_->rowCount();
    clauses_->insertRow(row);
    setRow(row, expression, value);
    clauses_->setCurrentCell(row, 0);
    updateOk();
}

void QZYVConditionClauseDialog::removeClause(int row)
{
    if (row < 0 || row >= clauses_->rowCount())
        return;
    clauses_->removeRow(row);
    // removeRow does not fire cellChanged, and losing the one unfinished row may make the form
    // complete.
    updateOk();
}

void QZYVConditionClauseDialog::moveClause(int row, int by)
{
    const int target = row + by;
    if (row < 0 || row >= clauses_->rowCount() || target < 0 || target >= clauses_->rowCount())
        return;
    // Both rows are read into copies before either is written, because setRow replaces items and
    // boxes. The rows swap: moving row 2 by -1 puts its contents in row 1 and those of row 1 in
    // row 2.
    auto read = [this](int r) {
        auto* box = static_cast<QComboBox*>(clauses_->cellWidget(r, 1));
        return std::pair{clauses_->item(r, 0) ? clauses_->item(r, 0)->text() : QString(), box->currentData().toString()};
    };
    const auto [moved, movedValue] = read(row);
    const auto [other, otherValue] = read(target);
    setRow(row, other, otherValue);
    setRow(target, moved, movedValue);
    clauses_->setCurrentCell(target, 0);
}

void QZYVConditionClauseDialog::updateOk()
{
    buttons_->button(QDialogButtonBox::Ok)->setEnabled(isComplete());
}

bool QZYVConditionClauseDialog::isComplete() const
{
    // A table without rows counts as complete, so OK can be used to clear the condition.
    for (int row = 0; row < clauses_->rowCount(); ++row) {
        if (!clauses_->item(row, 0) || !readsAsExpression(clauses_->item(row, 0)->text()))
            return false;
    }
    return true;
}

detail::Condition QZYVConditionClauseDialog::condition() const
{
    detail::Condition form;
    for (int row = 0; row < clauses_->rowCount(); ++row) {
        const QString text = clauses_->item(row, 0) ? clauses_->item(row, 0)->text() : QString();
        const QString value = static_cast<QComboBox*>(clauses_->cellWidget(row, 1))->currentData().toString();
        ui::param::def::Expression expression =
            ui::param::def::conditionFromJson(QJsonDocument::fromJson(text.toUtf8()).object());
        // An unedited row gets back the expression it was given instead of the one reread from
        // JSON. The match is on exact text, so even an added space selects the reread one; among
        // given clauses with equal text the first is taken.
        for (const detail::Condition::Clause& given : given_) {
            if (expressionText(given.expression) == text) {
                expression = given.expression;
                break;
            }
        }
        form.clauses.push_back({std::move(expression), value});
    }
    form.elseText = else_->currentData().toString();
    return form;
}

void QZYVConditionClauseDialog::applyScriptedValues(const QVariantMap& values)
{
    if (values.contains(QStringLiteral("clauses"))) {
        // The scripted list replaces the rows, while a missing key leaves its part of the form
        // alone. An entry without "if" becomes "{}", which keeps OK disabled.
        clauses_->setRowCount(0);
        for (const QVariant& clause : values.value(QStringLiteral("clauses")).toList()) {
            const QVariantMap entry = clause.toMap();
            const QJsonObject expression = QJsonObject::fromVariantMap(entry.value(QStringLiteral("if")).toMap());
            addClause(QString::fromUtf8(QJsonDocument(expression).toJson(QJsonDocument::Compact)),
                      entry.value(QStringLiteral("then")).toString());
        }
    }
    if (values.contains(QStringLiteral("else"))) {
        const QString value = values.value(QStringLiteral("else")).toString();
        int index = else_->findData(value);
        if (index < 0) {
            else_->addItem(value, value);
            index = else_->count() - 1;
        }
        else_->setCurrentIndex(index);
    }
    updateOk();
}

QVariantMap QZYVConditionClauseDialog::recordedValues() const
{
    QVariantList clauses;
    for (int row = 0; row < clauses_->rowCount(); ++row) {
        const QString text = clauses_->item(row, 0) ? clauses_->item(row, 0)->text() : QString();
        // Text that is not a JSON object is recorded as an empty "if".
        clauses.append(QVariantMap{
            {QStringLiteral("if"), QJsonDocument::fromJson(text.toUtf8()).object().toVariantMap()},
            {QStringLiteral("then"), static_cast<QComboBox*>(clauses_->cellWidget(row, 1))->currentData()}});
    }
    return {{QStringLiteral("clauses"), clauses}, {QStringLiteral("else"), else_->currentData()}};
}

#include "moc_qzyvconditionclausedialog.cpp"
