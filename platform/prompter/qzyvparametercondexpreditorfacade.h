// Edits one condition whose result is one of two choices (a port's visibility, a table row's
// condition). The condition is typed in its stored JSON form ({"if": [...], "then": ..., ...}, as
// definition files hold it); an empty text means "no condition" (the default result). A text that is
// not a complete condition is reported by widgetContainsCompleteConditionStatement() and never read
// as one.
#pragma once

#include "prompter/qzyvconditionform.h"

#include <params/choicesettings.h>
#include <params/conditionlist.h>
#include <params/dynamicproperty.h>

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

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

    // Brings the editor to the condition of the named parameter; with an empty name, back to its start.
    // The keyboard focus stays where it is: the editor is filled as another part of the window is
    // chosen (a port selected, a paste), and that part keeps the keys (Ctrl+Z undoes there).
    void focusOnParameter(const QString& name);

    // The stored text form of a condition, and back (null when the text is no condition).
    static QString toText(const std::optional<ui::param::def::DynamicProperty<bool>>& condition);
    static std::optional<ui::param::def::DynamicProperty<bool>> fromText(const QString& text, QString* problem = nullptr);

    // The condition dialog over a condition cell's text (conditionlist.h): its clauses, each taking one
    // of the choices, and the choice taken when none holds. Returns the edited text (empty for a
    // condition without clauses); a cancelled dialog returns condition unchanged. The two numbers are
    // not used by this dialog.
    static QString execDlg(const QString& condition, const QString& title,
                           const std::vector<ui::param::def::ChoiceElement>& choices, int, int,
                           const ui::param::def::IUIContext& context, QWidget* parent);

    // A condition cell's text as a property (absent for no clause), and back.
    template <typename T>
    static std::optional<ui::param::def::DynamicProperty<T>>
    conditionStringToDynamicProperty(const QString& text, const T& baseValue, std::function<T(const QString&)> fromString,
                                     const ui::param::def::IUIContext& context)
    {
        const detail::Condition form =
            detail::conditionListToStruct(ui::param::def::conditionStringToList(text), context);
        return detail::conditionToDynamicProperty<T>(baseValue, std::move(fromString), form);
    }
    template <typename T>
    static QString conditionDynamicPropertyToString(const std::optional<ui::param::def::DynamicProperty<T>>& condition,
                                                    const T& baseValue, std::function<QString(const T&)> toString)
    {
        return ui::param::def::conditionListToString(
            detail::conditionStructToList(
                detail::dynamicPropertyToCondition<T>(condition, baseValue, std::move(toString), false)),
            false);
    }

signals:
    void conditionChanged();

private:
    QLineEdit* edit_ = nullptr;
    QLabel* problem_ = nullptr;
};
