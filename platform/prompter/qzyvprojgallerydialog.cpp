/*
 * Shows a catalogue in a table with a filter line and gives back the codes of the selected rows.
 * The constructor reads the catalogue, applies the filter and then the preselection; exec() later
 * decides from the kept error text whether the dialog opens at all. Typing in the filter narrows
 * the model and updates the count. Selected view rows are looked up with the model's match(), so
 * the table must show the model directly, without a sorting layer between them.
 */
#include "prompter/qzyvprojgallerydialog.h"

#include "prompter/qzyvprojcataloguemodel.h"
#include "widgets/qzyvmessagebox.h"
#include "widgets/qzyvobjectname.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

QZYVProjGalleryDialog::QZYVProjGalleryDialog(QZYVProjCatalogue::Kind kind, int mode, const QString& title,
                                             const QStringList& headers, const QString& missingText,
                                             const QStringList& preselected, const QString& filterText,
                                             QWidget* parent)
    : QZYVDialog({}, parent),
      mode_(mode),
      missingText_(missingText)
{
    setWindowTitle(title);
    setResizable(true);
    // A failed read leaves the model empty and the reason in error_; the dialog is still built,
    // and exec() reports it.
    model_ = new QZYVProjCatalogueModel(QZYVProjCatalogue::read(kind, &error_), headers, this);

    filter_ = new QLineEdit(this);
    QZYVSetObjectName(filter_, QStringLiteral("GalleryFilter"));
    filter_->setPlaceholderText(tr("Filter"));
    filter_->setClearButtonEnabled(true);
    table_ = new QTableView(this);
    QZYVSetObjectName(table_, QStringLiteral("GalleryTable"));
    table_->setModel(model_);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(mode == kBrowseMode ? QAbstractItemView::SingleSelection
                                                 : QAbstractItemView::ExtendedSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->verticalHeader()->hide();
    // Rows of one height and columns sized by the header: nothing measures thousands of rows.
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->setColumnWidth(0, 110);
    table_->setColumnWidth(1, 320);
    count_ = new QLabel(this);
    QZYVSetObjectName(count_, QStringLiteral("GalleryCount"));

    // Qt gives Close the reject role, so the button of browse mode ends the dialog as rejected,
    // and accept is reached only through OK.
    auto* buttons = new QDialogButtonBox(
        mode == kBrowseMode ? QDialogButtonBox::Close : QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(filter_);
    layout->addWidget(table_, 1);
    layout->addWidget(count_);
    layout->addWidget(buttons);
    resize(720, 480);

    connect(filter_, &QLineEdit::textChanged, this, [this](const QString& text) {
        model_->setFilterText(text);
        updateCount();
    });
    // This comes after the connection so that the starting text filters the model just as typing
    // does, and before the preselection because a filter change resets the model and would clear
    // the selection.
    filter_->setText(filterText);
    if (!preselected.isEmpty()) {
        // The search covers all matches, not only the rows fetched so far. A preselected code that
        // the filter hides stays unselected.
        for (int row = 0; row < model_->matchCount(); ++row) {
            if (!preselected.contains(model_->match(row).code))
                continue;
            // A row the model has not handed out yet has no valid index. For match 600 the rows
            // grow from 256 past 512 in two fetches before the row can be selected.
            while (row >= model_->rowCount() && model_->canFetchMore({}))
                model_->fetchMore({});
            // Without a Clear flag each row adds to those already selected, and Rows extends it
            // over all columns, which selectedRows() requires.
            table_->selectionModel()->select(model_->index(row, 0),
                                             QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
    }
    // An empty starting filter emits no textChanged, so the label has to be filled here.
    updateCount();
}

QZYVProjGalleryDialog::~QZYVProjGalleryDialog() = default;

void QZYVProjGalleryDialog::updateCount()
{
    count_->setText(tr("%1 of %2").arg(model_->matchCount()).arg(model_->entryCount()));
}

QStringList QZYVProjGalleryDialog::selectedCodes() const
{
    QStringList codes;
    for (const QModelIndex& index : table_->selectionModel()->selectedRows())
        codes.append(model_->match(index.row()).code);
    return codes;
}

void QZYVProjGalleryDialog::applyScriptedValues(const QVariantMap& values)
{
    // Going through the line edit runs the same handler as typing, so the model and the count
    // follow.
    if (values.contains(QStringLiteral("filter")))
        filter_->setText(values.value(QStringLiteral("filter")).toString());
}

QVariantMap QZYVProjGalleryDialog::recordedValues() const
{
    QStringList codes;
    // The codes stop at 50 while the count stays complete: 600 matches record a count of 600 and
    // the first 50 codes, whatever the view has fetched.
    for (int i = 0; i < std::min(model_->matchCount(), 50); ++i)
        codes.append(model_->match(i).code);
    return {{QStringLiteral("filter"), filter_->text()},
            {QStringLiteral("count"), model_->matchCount()},
            {QStringLiteral("codes"), codes}};
}

int QZYVProjGalleryDialog::exec()
{
    // The message takes the place of the dialog and belongs to its parent, as the dialog itself is
    // not on screen. The caller gets the same result as for a cancelled dialog.
    if (!error_.isEmpty()) {
        qzyvmessagebox_optargs::ShowInformation options;
        options.title = windowTitle();
        options.informativeText = error_;
        QZYVMessageBox::showInformation(parentWidget(), missingText_, options);
        return QDialog::Rejected;
    }
    return QZYVDialog::exec();
}

#include "moc_qzyvprojgallerydialog.cpp"
