// Edits one condition whose result is one of two choices (a port's visibility, a table row's
// condition). The condition is typed in its stored JSON form ({"if": [...], "then": ..., ...}, as
// definition files hold it); an empty text means "no condition" (the default result). A text that is
// not a complete condition is reported by widgetContainsCompleteConditionStatement() and never read
// as one.
#pragma once

#include <params/dynamicproperty.h>

#include <QString>
#include <QWidget>

#include <optional>

class QLabel;
class QLineEdit;

class QZYVParameterCondExprEditorFacade : public QWidget
{
    Q_OBJECT

public:
    QZYVParameterCondExprEditorFacade(const QString& title, const QString& name, QWidget* parent = nullptr);
    ~QZYVParameterCondExprEditorFacade() override;

    // Set, with the reason, when the text typed so far is not a complete condition.
    std::optional<QString> widgetContainsCompleteConditionStatement() const;

    // The condition as text (empty: none) and back; setting emits conditionChanged when it differs.
    QString conditionText() const;
    void setConditionText(const QString& text);

    // The condition as a property; absent for an empty or incomplete text.
    std::optional<ui::param::def::DynamicProperty<bool>> getCondition() const;
    void setCondition(const std::optional<ui::param::def::DynamicProperty<bool>>& condition);

    // Puts the keyboard focus into the editor (the parameter name is not used by this editor).
    void focusOnParameter(const QString& name);

    // The stored text form of a condition, and back (null when the text is no condition).
    static QString toText(const std::optional<ui::param::def::DynamicProperty<bool>>& condition);
    static std::optional<ui::param::def::DynamicProperty<bool>> fromText(const QString& text, QString* problem = nullptr);

    // The condition dialog: edits condition (a text as above) under title and returns the edited text;
    // a cancelled dialog, or one left with an incomplete condition, returns condition unchanged.
    static QString execDlg(const QString& condition, const QString& title, QWidget* parent);

signals:
    void conditionChanged();

private:
    QLineEdit* edit_ = nullptr;
    QLabel* problem_ = nullptr;
};
