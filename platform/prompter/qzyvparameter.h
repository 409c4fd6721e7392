// One field of a generated parameter form: the widget that shows and edits one parameter of a
// ui::param::model::Form. The base keeps the field and the model parameter in step (the model is
// the one store of the value), shows the field's caption and the message under it ("A value is
// required", "'abc' is not a number"), follows the form's conditions (shown, hidden, greyed out) and
// offers the value kinds the context allows: a link to a user parameter, "Create User Parameter…".
// Each type of definition line has a subclass; QZYVParameterFactory picks it.
#pragma once

#include <QColor>
#include <QLabel>
#include <QPointer>
#include <QString>
#include <QIcon>
#include <QWidget>

class QHBoxLayout;
class QToolButton;

namespace ui::param::def {
class IUIContext;
}
namespace ui::param::model {
class Parameter;
}

class QZYVParameter : public QWidget
{
    Q_OBJECT
public:
    QZYVParameter(ui::param::model::Parameter* parameter, const ui::param::def::IUIContext* context,
                  QWidget* parent);
    ~QZYVParameter() override;

    ui::param::model::Parameter* parameter() const { return parameter_; }
    QString name() const;
    // The resource path of one of the fields' icons: 3 a user parameter, 4 a deployment parameter, 6 a
    // server parameter; any other number the plain parameter icon.
    static QString iconPath(int icon);
    // The icon at iconPath(icon).
    static QIcon icon(int icon);
    // What kind of field this is ("text", "number", "choice", …), for tests and the object name.
    virtual QString widgetKind() const = 0;
    // The value the field shows, as the model keeps it.
    virtual QString widgetValue() const = 0;
    // A problem the field itself sees beyond the model's checks (a confirmation that differs); empty
    // when none.
    virtual QString widgetProblem() const { return QString(); }

    // The caption shown beside the field; null for fields that show no caption (messages, groups). It has
    // no parent until a view places it: until then it is never shown (it would be a window of its own),
    // and it takes the field's shown state when it is placed.
    QLabel* label() const { return label_; }
    // The line under the field that tells what is wrong with its value.
    QLabel* messageLabel() const { return message_; }
    // The first problem of the value (the field's own, else the model's first error), empty when valid.
    QString validityMessage() const;
    bool isValueValid() const { return validityMessage().isEmpty(); }

    // Hides the field (and its caption) whatever the form's conditions say, as a view that shows
    // another field in its place does; a field so hidden is not checked.
    void setHiddenByView(bool hidden);
    bool isHiddenByView() const { return hiddenByView_; }

    // Sets the parameter's value and shows it.
    void setToValue(const QString& text);
    // Shows the model's value and state (enabled, shown, message).
    void updateFromParameter();
    // The definition's choices or configuration changed.
    virtual void updateFromParameterConfig() { updateFromParameter(); }
    // Highlights the value's background (comparison views mark differences so); an invalid colour
    // clears the highlight.
    void styleValue(const QColor& colour);
    // Highlights the caption's background the same way.
    void styleLabel(const QColor& colour);
    // The highlights given so far; invalid when none.
    QColor valueHighlight() const { return valueHighlight_; }
    QColor labelHighlight() const { return labelHighlight_; }
    virtual void setReadOnly(bool readOnly);
    bool isReadOnly() const { return readOnly_; }
    // Whether the field lets the user link a user parameter (the context allows it and the
    // definition takes one).
    bool offersUserParameters() const;
    // The button with the value kinds (user parameters, "Create User Parameter…"); null without one.
    QToolButton* valueKindButton() const { return valueKinds_; }
    // Links the parameter to a user parameter: the value becomes "$(name)".
    void linkToUserParameter(const QString& userParameter);
    // Asks the context for a new user parameter, adds it to the form's created parameters and links
    // the field to it. False when the context refused.
    bool createUserParameter();

signals:
    void valueEdited(const QString& name, const QString& value);

protected:
    // Puts a value into the field without reporting it back.
    virtual void showValue(const QString& value) = 0;
    // The widget whose text colour styleValue changes.
    virtual QWidget* valueWidget() const = 0;
    // A field edit: the model takes the value.
    void commitValue(const QString& value);
    // The row the subclass fills with its editor; the value-kind button is added after it.
    QHBoxLayout* editorRow() const { return row_; }
    // Call at the end of the subclass constructor.
    void finishSetup();
    const ui::param::def::IUIContext* context() const { return context_; }
    // Free-text fields show an encoded type's value decoded and store what is typed encoded; a
    // user-parameter reference stays as written.
    QString decoded(const QString& value) const;
    QString encoded(const QString& text) const;
    bool updating() const { return updating_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refreshState();
    bool isShownByState() const;
    void applyLabelState();

    ui::param::model::Parameter* parameter_ = nullptr;
    const ui::param::def::IUIContext* context_ = nullptr;
    QPointer<QLabel> label_;
    QLabel* message_ = nullptr;
    QHBoxLayout* row_ = nullptr;
    QToolButton* valueKinds_ = nullptr;
    QColor valueHighlight_;
    QColor labelHighlight_;
    bool updating_ = false;
    bool readOnly_ = false;
    bool hiddenByView_ = false;
};
