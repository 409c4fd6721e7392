/*
 * Edits the text of one cell as a table in a dialog of its own. The constructor builds the columns
 * from the definition and loads the text through rowsOfText and setRows. Edits then stay in model_
 * until text() builds the new text from it, so nothing is committed from here. rowsOfText and
 * textOfRows are the two directions of one format, and scripted rows enter through the same
 * setRows as the text does.
 */
#include "prompter/qzyvparametertabledialog.h"

#include "params/parametersettings.h"
#include "uicore/parsabletext.h"
#include "widgets/qzyvblankrowmodel.h"
#include "widgets/qzyvchoicedelegate.h"
#include "widgets/qzyvsortabletableview.h"
#include "widgets/qzyvtablewidget.h"

#include <QDialogButtonBox>
#include <QStandardItemModel>
#include <QVBoxLayout>

QZYVParameterTableDialog::QZYVParameterTableDialog(const ui::param::def::Parameter& definition, const QString& text,
                                                   QWidget* parent)
    : QZYVDialog({}, parent)
{
    setObjectName(QStringLiteral("ParameterTableDialog"));
    setWindowTitle(definition.prompt().isEmpty() ? definition.name() : definition.prompt());
    auto* layout = new QVBoxLayout(this);
    const auto* settings = definition.settingsAs<ui::param::def::TableSettings>();
    const int columns = settings ? int(settings->columns.size()) : 1;
    table_ = new QZYVTableWidget(definition.name(), this);
    model_ = new QStandardItemModel(0, columns, table_);
    auto* rows = new QZYVBlankRowModel(table_);
    rows->setSourceModel(model_);
    table_->setModel(rows, nullptr);
    table_->view()->setSingleClickEditEnabled(true);
    QStringList headers;
    // Without table settings there is still one column but no column parameter to read, so the
    // loop must not run; that column then keeps the view's own delegate and default header.
    for (int column = 0; settings && column < columns; ++column) {
        const ui::param::def::Parameter& part = *settings->columns[size_t(column)];
        headers.append(part.prompt().isEmpty() ? part.name() : part.prompt());
        auto* delegate = new QZYVChoiceDelegate(table_->view());
        // A column without choices gets this delegate too, with the empty entry alone in its list.
        // Separators are left out because they only divide a list and are no values.
        QStringList choices{QString()};
        if (const auto& set = part.choiceSettings())
            for (const auto& choice : set->choiceList())
                if (!choice.isSeparator())
                    choices.append(choice.value());
        delegate->setChoices(choices);
        delegate->setEditable(true, nullptr);
        table_->view()->setItemDelegateForColumn(column, delegate);
    }
    model_->setHorizontalHeaderLabels(headers);
    layout->addWidget(table_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    setRows(rowsOfText(text));
}

QZYVParameterTableDialog::~QZYVParameterTableDialog() = default;

QList<QStringList> QZYVParameterTableDialog::rowsOfText(const QString& text)
{
    QList<QStringList> rows;
    // Blanks part the rows and commas the cells, both before decoding, so that either character
    // can come back inside a cell. Empty parts count between commas only: "a,,c d" gives a row of
    // three cells with an empty middle one, and a row of one cell.
    for (const QString& entry : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        QStringList cells;
        for (const QString& cell : entry.split(QLatin1Char(','), Qt::KeepEmptyParts))
            cells.append(ui::core::zyvParsableTextDecode(cell.trimmed()));
        rows.append(cells);
    }
    return rows;
}

QString QZYVParameterTableDialog::textOfRows(const QList<QStringList>& rows)
{
    QStringList entries;
    for (const QStringList& row : rows) {
        // Skipping these rows keeps entries made of nothing but commas out of the text. In a row
        // that stays, an empty cell holds its place through the commas around it.
        if (std::all_of(row.cbegin(), row.cend(), [](const QString& cell) { return cell.isEmpty(); }))
            continue;
        QStringList cells;
        for (const QString& cell : row)
            cells.append(ui::core::zyvParsableTextEncode(cell));
        entries.append(cells.join(QLatin1Char(',')));
    }
    return entries.join(QLatin1Char(' '));
}

void QZYVParameterTableDialog::setRows(const QList<QStringList>& rows)
{
    model_->removeRows(0, model_->rowCount());
    for (const QStringList& row : rows) {
        const int at = model_->rowCount();
        model_->insertRow(at);
        // Rows may be of any length: cells past the last column are dropped, and a short row
        // leaves its remaining cells empty.
        for (int column = 0; column < model_->columnCount() && column < row.size(); ++column)
            model_->setData(model_->index(at, column), row.at(column));
    }
}

QList<QStringList> QZYVParameterTableDialog::rows() const
{
    QList<QStringList> all;
    // Blank rows are returned as well, each with as many cells as the model has columns.
    // textOfRows drops them for text(), whereas recordedValues keeps them.
    for (int row = 0; row < model_->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < model_->columnCount(); ++column)
            cells.append(model_->index(row, column).data(Qt::DisplayRole).toString());
        all.append(cells);
    }
    return all;
}

QString QZYVParameterTableDialog::text() const
{
    return textOfRows(rows());
}

void QZYVParameterTableDialog::applyScriptedValues(const QVariantMap& values)
{
    // A missing key leaves the table as it is, while a "rows" entry with an empty list clears it.
    if (!values.contains(QStringLiteral("rows")))
        return;
    QList<QStringList> given;
    for (const QVariant& row : values.value(QStringLiteral("rows")).toList())
        given.append(row.toStringList());
    setRows(given);
}

QVariantMap QZYVParameterTableDialog::recordedValues() const
{
    QVariantList all;
    // Each row is wrapped as one variant holding a string list, the form applyScriptedValues
    // unpacks with toStringList, so recorded rows can be fed back in.
    for (const QStringList& row : rows())
        all.append(QVariant(row));
    return {{QStringLiteral("rows"), all}};
}
