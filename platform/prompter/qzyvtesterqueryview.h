// A query view over test conditions: each condition is a line "left operator right" in a text field,
// stored as the engine reads them, one "TEST <left> <operator> <right>" line each, with both sides in
// parsable text so that spaces survive. The conditions sit in a group named "CONDITION" together with
// "BOOL_OP" (how they combine: "OR" or "AND"); an active group switched off stores no condition.
#pragma once

#include "prompter/qzyvqueryview.h"

class QZYVTesterQueryView : public QZYVQueryView
{
    Q_OBJECT
public:
    QZYVTesterQueryView(ui::param::model::Form* form, const QStringList& operators, QWidget* parent = nullptr);
    ~QZYVTesterQueryView() override;

    // The operators a condition may use, the words the engine compares with.
    static QStringList defaultTesterOperatorSet();
    // The form lines of the condition group. separator: how the stored lines are separated ("\\n", as
    // two characters, stands for a line break); withBoolOperator: the choice of how conditions combine;
    // grouped: the lines sit in the group "CONDITION"; optional: an empty condition is accepted.
    static QStringList defaultGuiLines(const QStringList& operators, const QString& separator, bool withBoolOperator,
                                       bool grouped, bool optional);

    // Stored conditions to the text the field shows, and back; a line whose operator is not one of
    // `operators` is kept as the user wrote it.
    static QString clausesToText(const QString& stored);
    static QString textToClauses(const QString& text, const QStringList& operators);

    // As the plain view's, with the conditions shown as text and stored as the engine reads them.
    void setQueryValues(const QHash<QString, QString>& values, bool update = true);
    void queryValues(QHash<QString, QString>& newValues, QHash<QString, QString>& additional, bool keepInactive) const;

    QStringList operators() const { return operators_; }

private:
    QStringList operators_;
};
