// A table cell that is not typed into but chosen: the cell's editor shows its text read-only beside a
// "..." button, which hands the text to a chooser (a dialog) and takes what it answers. The output-port
// tables edit their condition, input-port and attribute-names cells so.
#pragma once

#include <QStyledItemDelegate>
#include <QWidget>

#include <functional>

class QLineEdit;

class ZqxCellChooserEdit : public QWidget
{
    Q_OBJECT

public:
    // Given the cell's text and the editor (as a dialog's parent), the text chosen.
    using Chooser = std::function<QString(const QString& text, QWidget* parent)>;

    // The text field and button are named prefix + "Text" and prefix + "Button".
    ZqxCellChooserEdit(const QString& prefix, Chooser chooser, QWidget* parent);

    QString text() const;
    void setText(const QString& text);
    // Opens the chooser now, as the button does.
    void choose();

private:
    Chooser chooser_;
    QLineEdit* edit_;
};

class ZqxCellChooserDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    ZqxCellChooserDelegate(const QString& prefix, ZqxCellChooserEdit::Chooser chooser, QObject* parent);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    QString prefix_;
    ZqxCellChooserEdit::Chooser chooser_;
};
