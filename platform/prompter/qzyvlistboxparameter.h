// List boxes (LISTBOX, LOOKUP_LISTBOX, and ATTRLIST fed by the context's attributes): every choice
// with a tick; the value is the ticked values joined by the definition's delimiter (a blank unless
// the definition names another), in the order of the choices.
#pragma once

#include "prompter/qzyvparameter.h"

class QListWidget;

class QZYVListboxParameter : public QZYVParameter
{
    Q_OBJECT
public:
    QZYVListboxParameter(ui::param::model::Parameter* parameter, const ui::param::def::IUIContext* context,
                         QWidget* parent);

    QString widgetKind() const override { return kind_; }
    QString widgetValue() const override;
    void updateFromParameterConfig() override;
    QListWidget* listWidget() const { return list_; }

protected:
    void showValue(const QString& value) override;
    QWidget* valueWidget() const override;

private:
    void fillChoices();
    QString delimiter() const;

    QString kind_;
    QListWidget* list_ = nullptr;
};
