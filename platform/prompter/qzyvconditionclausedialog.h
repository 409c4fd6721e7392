// The condition dialog: a condition edited as its clauses, one row each (the expression in its stored
// JSON form and the value chosen when it holds), and the value chosen when none holds. Rows are added,
// removed and moved; OK is enabled while every expression reads as one. No clause at all is no
// condition. In test mode a scripted answer's "values" set the form: {"clauses": [{"if": EXPRESSION,
// "then": VALUE}, ...], "else": VALUE}; the record gives the form the same way.
#pragma once

#include "prompter/qzyvconditionform.h"
#include "widgets/qzyvdialog.h"

#include <params/choicesettings.h>

#include <QVariantMap>

#include <vector>

class QComboBox;
class QDialogButtonBox;
class QTableWidget;

class QZYVConditionClauseDialog : public QZYVDialog
{
    Q_OBJECT

public:
    // choices: the values a clause or the else case may take (value and display text).
    QZYVConditionClauseDialog(const detail::Condition& condition, const QString& title,
                              const std::vector<ui::param::def::ChoiceElement>& choices, QWidget* parent);
    ~QZYVConditionClauseDialog() override;

    // The form as edited; expressions not edited are the ones given, unchanged.
    detail::Condition condition() const;
    bool isComplete() const;

    QTableWidget* clauseTable() const { return clauses_; }
    QComboBox* elseChoice() const { return else_; }
    void addClause(const QString& expression, const QString& value);
    void removeClause(int row);
    void moveClause(int row, int by);

    Q_INVOKABLE void applyScriptedValues(const QVariantMap& values);
    Q_INVOKABLE QVariantMap recordedValues() const;

private:
    QComboBox* valueBox(const QString& value) const;
    void setRow(int row, const QString& expression, const QString& value);
    void updateOk();

    std::vector<ui::param::def::ChoiceElement> choices_;
    // The expressions as given, by their text: a row whose text was not changed keeps its expression.
    std::vector<detail::Condition::Clause> given_;
    QTableWidget* clauses_;
    QComboBox* else_;
    QDialogButtonBox* buttons_;
};
