/*
 * Builds the dialog in its constructor and afterwards keeps all answers in the widgets themselves;
 * only the encoding flag and the connection texts are stored as members. Each list row carries two
 * strings, the feature type's name under a private role and the alias as its editable text, and
 * the answer methods read both back row by row. The static and dynamic radio buttons decide
 * whether the list can be used, but the list keeps its rows and ticks in either mode. Scripted and
 * recorded values pass through the same widgets, under the same keys.
 */
#include "prompter/qzyvfeaturetypestoreaddlg.h"

#include "uicore/parsabletext.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The alias of a row is kept beside its name; the row shows the alias when there is one.
constexpr int kFeatureTypeNameRole = Qt::UserRole + 1;

} // namespace

QZYVFeatureTypesToReadDlg::QZYVFeatureTypesToReadDlg(const QMultiHash<QString, QString>& baseList,
                                                     const QString& current, const QList<QString>& workspaceFeatureTypes,
                                                     const QString& parameterName, const QString& parameterPrompt,
                                                     const QString& connection1, const QString& connection2,
                                                     const QString& connection3, bool merge, bool dynamic, bool readOnly,
                                                     bool aliases, bool encoded, QWidget* parent)
    : QZYVDialog(HelpEntries{}, parent),
      encoded_(encoded)
{
    // The connection's third text (its connection parameters) is kept, never shown.
    connection_ = {connection1, connection2, connection3};
    setObjectName(QStringLiteral("FeatureTypesToRead"));
    setWindowTitle(tr("Feature Types to Read"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    name_ = new QLineEdit(parameterName, this);
    name_->setObjectName(QStringLiteral("name"));
    prompt_ = new QLineEdit(parameterPrompt, this);
    prompt_->setObjectName(QStringLiteral("prompt"));
    form->addRow(tr("Name:"), name_);
    form->addRow(tr("Prompt:"), prompt_);
    layout->addLayout(form);
    // Which dataset the list belongs to: its format and dataset.
    if (!connection1.isEmpty() || !connection2.isEmpty()) {
        // With format "CSV" and dataset "/data/a.csv" the label reads "/data/a.csv [CSV]"; without
        // a dataset it shows the format alone. Both texts go into one arg() call, so a "%1" inside
        // a path is not taken for a placeholder.
        auto* source = new QLabel(connection2.isEmpty() ? connection1 : tr("%1 [%2]").arg(connection2, connection1), this);
        source->setObjectName(QStringLiteral("connection"));
        // The default format guesses, so a path that looks like markup would be rendered as rich
        // text.
        source->setTextFormat(Qt::PlainText);
        source->setWordWrap(true);
        form->addRow(tr("Dataset:"), source);
    }
    static_ = new QRadioButton(tr("Choose from a list of feature types"), this);
    dynamic_ = new QRadioButton(tr("Read the feature types the reader finds when the workspace runs"), this);
    (dynamic ? dynamic_ : static_)->setChecked(true);
    layout->addWidget(static_);
    layout->addWidget(dynamic_);
    if (merge) {
        auto* note = new QLabel(tr("The reader merges feature types: the list names the merged feature types."), this);
        note->setWordWrap(true);
        layout->addWidget(note);
    }

    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("featureTypes"));
    const QStringList selected = current.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QList<QString> names;
    // A QMultiHash yields a key once for each of its values, so a name with two aliases comes up
    // twice and must be filtered to get one row. Its iteration order is arbitrary, hence the sort
    // below.
    for (auto it = baseList.cbegin(); it != baseList.cend(); ++it)
        if (!names.contains(it.key()))
            names.append(it.key());
    names.sort(Qt::CaseInsensitive);
    // These are added after the sort: workspace names missing from the base list stand at the end,
    // in the order given.
    for (const QString& name : workspaceFeatureTypes)
        if (!names.contains(name))
            names.append(name);
    for (const QString& name : std::as_const(names)) {
        // For a name with several aliases, value() answers the one inserted last. A workspace name
        // missing from the base list gets an empty alias and shows its own name.
        const QString alias = aliases ? baseList.value(name) : QString();
        auto* item = new QListWidgetItem(alias.isEmpty() ? name : alias, list_);
        // Renaming a row changes only its text. The name under this role stays fixed, which is
        // what lets the answers tell a name from its alias.
        item->setData(kFeatureTypeNameRole, name);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | (readOnly ? Qt::NoItemFlags : Qt::ItemIsEditable));
        // The names in the current value are compared in their stored form, so this must use the
        // same encoding as selectedValue(); otherwise ticks would be lost on reopening.
        const QString stored = encoded_ ? ui::core::zyvParsableTextEncode(name) : name;
        item->setCheckState(selected.contains(stored) ? Qt::Checked : Qt::Unchecked);
    }
    layout->addWidget(list_);
    // Listening to one button is enough, because the two radio buttons share a parent and exclude
    // each other. The direct call below sets the first state, since the initial choice was made
    // before the connection existed.
    auto setListEnabled = [this] { list_->setEnabled(static_->isChecked()); };
    connect(static_, &QRadioButton::toggled, this, setListEnabled);
    setListEnabled();
    if (readOnly) {
        name_->setReadOnly(true);
        prompt_->setReadOnly(true);
        static_->setEnabled(false);
        dynamic_->setEnabled(false);
    }

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

QZYVFeatureTypesToReadDlg::~QZYVFeatureTypesToReadDlg() = default;

QList<QString> QZYVFeatureTypesToReadDlg::offeredNames() const
{
    QList<QString> names;
    for (int i = 0; i < list_->count(); ++i)
        names.append(list_->item(i)->data(kFeatureTypeNameRole).toString());
    return names;
}

// Each name has one row, so the result holds one alias per name even where the list passed to the
// constructor held several.
QMultiHash<QString, QString> QZYVFeatureTypesToReadDlg::baseList() const
{
    QMultiHash<QString, QString> list;
    for (int i = 0; i < list_->count(); ++i)
        list.insert(list_->item(i)->data(kFeatureTypeNameRole).toString(), list_->item(i)->text());
    return list;
}

// Goes by the ticks alone, so a dynamic list still answers its ticked names; dynamicList() tells
// the two cases apart. The order is that of the rows, not of the value the dialog was opened with:
// unencoded "Roads Rivers" comes back as "Rivers Roads" when both are in the base list. A name
// that no row offers drops out.
QString QZYVFeatureTypesToReadDlg::selectedValue() const
{
    QStringList selected;
    for (int i = 0; i < list_->count(); ++i) {
        if (list_->item(i)->checkState() != Qt::Checked)
            continue;
        const QString name = list_->item(i)->data(kFeatureTypeNameRole).toString();
        selected.append(encoded_ ? ui::core::zyvParsableTextEncode(name) : name);
    }
    return selected.join(QLatin1Char(' '));
}

QString QZYVFeatureTypesToReadDlg::parameterName() const
{
    return name_->text().trimmed();
}

QString QZYVFeatureTypesToReadDlg::parameterPrompt() const
{
    return prompt_->text();
}

bool QZYVFeatureTypesToReadDlg::dynamicList() const
{
    return dynamic_->isChecked();
}

// Compares what the row shows with its name, so an alias taken over from the base list counts as
// well as one typed here.
bool QZYVFeatureTypesToReadDlg::userSpecifiedAlias() const
{
    for (int i = 0; i < list_->count(); ++i)
        if (list_->item(i)->text() != list_->item(i)->data(kFeatureTypeNameRole).toString())
            return true;
    return false;
}

// Changes only what the map mentions; a missing key leaves its field alone. "Yes" is matched in
// any case, and every other text means static for "dynamic" and unticked for a feature type.
void QZYVFeatureTypesToReadDlg::applyScriptedValues(const QVariantMap& values)
{
    if (values.contains(QStringLiteral("name")))
        name_->setText(values.value(QStringLiteral("name")).toString());
    if (values.contains(QStringLiteral("prompt")))
        prompt_->setText(values.value(QStringLiteral("prompt")).toString());
    if (values.contains(QStringLiteral("dynamic")))
        (values.value(QStringLiteral("dynamic")).toString().compare(QLatin1String("Yes"), Qt::CaseInsensitive) == 0
             ? dynamic_
             : static_)
            ->setChecked(true);
    // Rows are looked up by their fixed name, so a script still finds a row that shows an alias.
    // Ticks can be set this way while the list is disabled.
    for (int i = 0; i < list_->count(); ++i) {
        const QString name = list_->item(i)->data(kFeatureTypeNameRole).toString();
        if (values.contains(name))
            list_->item(i)->setCheckState(
                values.value(name).toString().compare(QLatin1String("Yes"), Qt::CaseInsensitive) == 0 ? Qt::Checked
                                                                                                     : Qt::Unchecked);
    }
}

// Writes the keys that applyScriptedValues() reads, with an entry for every row, ticked or not, so
// replaying a record also clears ticks. Aliases are not part of it.
QVariantMap QZYVFeatureTypesToReadDlg::recordedValues() const
{
    QVariantMap values;
    values.insert(QStringLiteral("name"), parameterName());
    values.insert(QStringLiteral("prompt"), parameterPrompt());
    values.insert(QStringLiteral("dynamic"), dynamicList() ? QStringLiteral("Yes") : QStringLiteral("No"));
    for (int i = 0; i < list_->count(); ++i)
        values.insert(list_->item(i)->data(kFeatureTypeNameRole).toString(),
                      list_->item(i)->checkState() == Qt::Checked ? QStringLiteral("Yes") : QStringLiteral("No"));
    return values;
}

#include "moc_qzyvfeaturetypestoreaddlg.cpp"
