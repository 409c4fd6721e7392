/*
 * Builds a checkable list of names and reads every answer back from the widgets, so the user's
 * choices are stored nowhere else. The writers row exists only when writers may be chosen and at
 * least one was passed. Its line edit holds the chosen descriptions as one string joined with
 * spaces, which the browse button rewrites and the getters split again. Descriptions turn into
 * writers through the two parallel lists given to the constructor. Scripted values go into the
 * same widgets, and recordedValues() reads them out under the same keys.
 */
#include "dialogs/qzyvimportfeattypedlg.h"

#include "catalogue/formatterms.h"
#include "uicore/textutil.h"
#include "widgets/qzyvselectiondialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

QZYVImportFeatTypeDlg::QZYVImportFeatTypeDlg(const QList<QString>& featureTypes, const QList<QString>& writers,
                                             const QList<QString>& writerDescriptions, const QString& format,
                                             const QList<QString>& ticked, bool writersSelectable, QWidget* parent)
    : QZYVDialog({}, parent), featureTypes_(featureTypes), writers_(writers), writerDescriptions_(writerDescriptions)
{
    setObjectName(QStringLiteral("ImportFeatureTypesDialog"));
    // The term is fetched with true for the title and with false for the tool tips. An empty term
    // drops the bracketed part of the title and makes the tool tips say Feature Type.
    const QString term = ui::core::formatFeatureTypeName(format, true);
    setWindowTitle(term.isEmpty() ? tr("Select Feature Types") : tr("Select Feature Types (%0)").replace(QStringLiteral("%0"), term));
    const QString itemTerm = term.isEmpty() ? tr("Feature Type") : ui::core::formatFeatureTypeName(format, false);

    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox(this);
    auto* groupLayout = new QVBoxLayout(group);
    list_ = new QListWidget(group);
    list_->setObjectName(QStringLiteral("selectionList"));
    const QIcon newIcon = style()->standardIcon(QStyle::SP_FileDialogNewFolder);
    const QIcon existingIcon = style()->standardIcon(QStyle::SP_FileIcon);
    for (const QString& name : featureTypes_) {
        const bool isMarked = ticked.contains(name);
        // A tick means new when writersSelectable is true and existing when it is false, so
        // comparing the two flags gives the answer. With writersSelectable false, a ticked name
        // gives true == false, hence existing, and an unticked one gives false == false, hence
        // new. Icon and tool tip are settled here and don't follow later ticks.
        const bool isNew = isMarked == writersSelectable;
        auto* item = new QListWidgetItem(isNew ? newIcon : existingIcon, name, list_);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(isMarked ? Qt::Checked : Qt::Unchecked);
        item->setToolTip(isNew ? tr("New %1").arg(itemTerm) : tr("Existing %1").arg(itemTerm));
        item->setData(Qt::UserRole, isNew);
    }
    groupLayout->addWidget(list_);
    sort_ = new QCheckBox(tr("Sort"), group);
    sort_->setObjectName(QStringLiteral("sortCheck"));
    connect(sort_, &QCheckBox::toggled, this, [this](bool on) {
        // Clearing the box only switches sorting off: the rows stay as sorted and don't return to
        // the order of featureTypes_.
        list_->setSortingEnabled(on);
        if (on)
            list_->sortItems();
    });
    groupLayout->addWidget(sort_);
    layout->addWidget(group);

    // Without this row writersLine_ stays null, which the getters and the scripted-value methods
    // test for.
    if (writersSelectable && !writers_.isEmpty()) {
        auto* writersBox = new QGroupBox(tr("Writers"), this);
        auto* row = new QHBoxLayout(writersBox);
        auto* label = new QLabel(tr("Add to writers"), writersBox);
        label->setObjectName(QStringLiteral("writer"));
        row->addWidget(label);
        writersLine_ = new QLineEdit(writersBox);
        writersLine_->setObjectName(QStringLiteral("writerLe"));
        writersLine_->setReadOnly(true);
        writersLine_->setPlaceholderText(tr("No writers selected."));
        row->addWidget(writersLine_);
        auto* button = new QToolButton(writersBox);
        button->setObjectName(QStringLiteral("button"));
        button->setText(QString(QChar(0x2026)));
        connect(button, &QToolButton::clicked, this, &QZYVImportFeatTypeDlg::onBrowseClicked);
        row->addWidget(button);
        layout->addWidget(writersBox);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QZYVDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

QZYVImportFeatTypeDlg::~QZYVImportFeatTypeDlg() = default;

// Names come in the list's current order, so sorting changes the result as well as the display.
QList<QString> QZYVImportFeatTypeDlg::GetSelectedFeatTypes() const
{
    QList<QString> out;
    for (int i = 0; i < list_->count(); ++i)
        if (list_->item(i)->checkState() == Qt::Checked)
            out.append(list_->item(i)->text());
    return out;
}

bool QZYVImportFeatTypeDlg::sorted() const
{
    return sort_->isChecked();
}

QList<QString> QZYVImportFeatTypeDlg::GetSelectedWriterDescriptions() const
{
    if (!writersLine_)
        return {};
    return ui::core::stringToList(writersLine_->text(), QStringLiteral(" "));
}

QList<QString> QZYVImportFeatTypeDlg::GetSelectedWriters() const
{
    QList<QString> out;
    for (const QString& description : GetSelectedWriterDescriptions()) {
        // The index of a description is also the index of its writer: with descriptions a, b and
        // writers W1, W2, the entry b is found at 1 and gives W2. An entry that matches no
        // description, or whose index lies past the end of writers_, is left out.
        const qsizetype at = writerDescriptions_.indexOf(description);
        if (at >= 0 && at < writers_.size())
            out.append(writers_.at(at));
    }
    return out;
}

void QZYVImportFeatTypeDlg::onBrowseClicked()
{
    QStringList chosen;
    // The line is rewritten only when select() returns true. The space joining the descriptions
    // must be the separator GetSelectedWriterDescriptions() splits at, or the choice could not be
    // read back.
    if (QZYVSelectionDialog::select(writerDescriptions_, GetSelectedWriterDescriptions(), tr("Writers"), chosen, this,
                                    QString()))
        writersLine_->setText(ui::core::listToString(chosen, QStringLiteral(" "), true, false));
}

void QZYVImportFeatTypeDlg::applyScriptedValues(const QVariantMap& values)
{
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        // Yes counts in any letter case; every other value, an empty one included, clears the
        // tick.
        const bool yes = it.value().toString().compare(QLatin1String("Yes"), Qt::CaseInsensitive) == 0;
        if (it.key() == QLatin1String("sorted")) {
            sort_->setChecked(yes);
        } else if (it.key() == QLatin1String("writers")) {
            if (writersLine_)
                writersLine_->setText(it.value().toString());
        } else {
            // Any other key is taken as a feature type name and compared exactly. The loop runs to
            // the end, so all items with that text get the state, and a key matching none changes
            // nothing.
            for (int i = 0; i < list_->count(); ++i)
                if (list_->item(i)->text() == it.key())
                    list_->item(i)->setCheckState(yes ? Qt::Checked : Qt::Unchecked);
        }
    }
}

QVariantMap QZYVImportFeatTypeDlg::recordedValues() const
{
    QVariantMap out;
    for (int i = 0; i < list_->count(); ++i)
        out.insert(list_->item(i)->text(), list_->item(i)->checkState() == Qt::Checked ? QStringLiteral("Yes")
                                                                                       : QStringLiteral("No"));
    // The two fixed keys go in after the names: insert() replaces an equal key, so they keep the
    // meaning applyScriptedValues() gives them.
    out.insert(QStringLiteral("sorted"), sorted() ? QStringLiteral("Yes") : QStringLiteral("No"));
    if (writersLine_)
        out.insert(QStringLiteral("writers"), writersLine_->text());
    return out;
}

#include "moc_qzyvimportfeattypedlg.cpp"
