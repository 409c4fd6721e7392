// The suite's line edit: a grey default text while it is empty and an optional icon at its leading edge.
#pragma once

#include <QIcon>
#include <QLineEdit>

class QAction;

class QZYVLineEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit QZYVLineEdit(QWidget* parent = nullptr);
    ~QZYVLineEdit() override;

    // Shown while the field is empty (the placeholder text).
    void setDefaultText(const QString& text);
    QString defaultText() const { return placeholderText(); }
    // A null icon removes it.
    void setLeadingIcon(const QIcon& icon);
    QIcon leadingIcon() const;

private:
    QAction* leading_ = nullptr;
};
