// Drop-down fields: choices (CHOICE, LOOKUP_CHOICE, the ACTIVECHOICE forms, whose value switches other
// fields on), editable choices (STRING_OR_CHOICE…), coordinate systems, attribute names fed by the
// context and named connections. A lookup shows each choice's text and stores its value; a value that
// is not among the choices is still shown, so it is never lost.
#pragma once

#include "prompter/qzyvparameter.h"

class QComboBox;

class QZYVChoiceParameter : public QZYVParameter
{
    Q_OBJECT
public:
    QZYVChoiceParameter(ui::param::model::Parameter* parameter, const ui::param::def::IUIContext* context,
                        QWidget* parent);

    QString widgetKind() const override { return kind_; }
    QString widgetValue() const override;
    void updateFromParameterConfig() override;

    QComboBox* comboBox() const { return combo_; }
    // The values offered, in order (separators left out).
    QStringList choiceValues() const;

    // The coordinate systems offered when the definition names none.
    static QStringList builtInCoordinateSystems();

protected:
    void showValue(const QString& value) override;
    QWidget* valueWidget() const override;

private:
    void fillChoices();
    // For a connection choice: the names of the stored connections of its kind and family (database) or
    // services (web), which the list offers beside its own choices.
    QStringList storedConnections() const;
    void onEdited();

    QString kind_;
    QComboBox* combo_ = nullptr;
};
