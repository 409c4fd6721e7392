// A search field as the suite's search bars show it: a QZYVLineEdit with a clear button, in a frame that
// names itself after its owner ("QuickSearch", ...). Its line edit is the field to connect to.
#pragma once

#include <QFrame>

class QZYVLineEdit;

namespace ui::ext {

class SearchBar : public QFrame
{
    Q_OBJECT

public:
    SearchBar(const QString& name, const QString& text, QWidget* parent);
    ~SearchBar() override;

    QZYVLineEdit* lineEdit() const { return lineEdit_; }
    QString text() const;

private:
    QZYVLineEdit* lineEdit_;
};

} // namespace ui::ext
