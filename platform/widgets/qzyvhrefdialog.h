// Asks for a link to insert into rich text: the address it leads to and the text that shows it.
#pragma once

#include "widgets/qzyvdialog.h"

class QLineEdit;

class QZYVHRefDialog : public QZYVDialog
{
    Q_OBJECT

public:
    explicit QZYVHRefDialog(QWidget* parent = nullptr);

    QString href() const;
    void sethref(const QString& href);
    QString displayString() const;
    void setDisplayString(const QString& text);

private:
    QLineEdit* href_;
    QLineEdit* display_;
};
