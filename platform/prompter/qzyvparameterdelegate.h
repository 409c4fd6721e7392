// A delegate that edits a cell as a parameter of a table kind: the cell holds the parameter's value in
// its text form (rows separated by blanks, the columns of a row by commas, each cell parsable-text
// encoded), edited in a line whose tool tip lists the choices of each column for that row, or as a
// table in a dialog (QZYVParameterTableDialog) with those choices. Rows whose text does not split into
// exactly the parameter's columns are marked invalid.
#pragma once

#include <params/defparameter.h>
#include <widgets/qzyvstyleditemdelegate.h>

#include <QHash>
#include <QStringList>

namespace ui::param::def {
class IUIContext;
}
namespace ui::param::model {
class FormList;
}

class QZYVParameterDelegate : public QZYVStyledItemDelegate
{
    Q_OBJECT

public:
    QZYVParameterDelegate(const ui::param::def::IUIContext* context, const ui::param::def::Parameter& definition,
                          QObject* parent);
    ~QZYVParameterDelegate() override;

    const ui::param::def::Parameter& definition() const { return definition_; }
    void updateDefinition(const ui::param::def::Parameter& definition) { definition_ = definition; }
    // The forms of the rows, one per row, each holding the row's parameter `name`: a row edits its cell
    // as its own parameter defines it (its columns' choices for that row). Not owned.
    void setFormList(const ui::param::model::FormList* forms, const QString& name);
    // The parameter as a row edits it: its form's, the common one for a row without form.
    const ui::param::def::Parameter& rowDefinition(int row) const;

    void setShowCellIcon(bool show) { showCellIcon_ = show; }
    bool showCellIcon() const { return showCellIcon_; }

    // The entries of the text form that do not hold exactly one unencoded comma per column boundary.
    QStringList malformedEntries(const QString& text) const;
    void refreshCellValidity(QAbstractItemModel* model, const QModelIndex& index) const override;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    using QZYVStyledItemDelegate::setModelData;

private:
    int columnCount() const;

    const ui::param::def::IUIContext* context_;
    ui::param::def::Parameter definition_;
    const ui::param::model::FormList* forms_ = nullptr;
    QString formParameter_;
    bool showCellIcon_ = true;
};
