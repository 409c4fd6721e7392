// One page of an OptionsDialog: a group of settings under a title. The page shows the stored values when
// it is made and writes what the user changed when the dialog is accepted.
#pragma once

#include <QString>
#include <QWidget>

class OptionsPage : public QWidget
{
    Q_OBJECT

public:
    using QWidget::QWidget;
    ~OptionsPage() override = default;

    virtual QString title() const = 0;
    // Writes the page's changes; false, with the reason in error, when they cannot be stored (the dialog
    // then stays open on that page).
    virtual bool apply(QString* error) = 0;
};
