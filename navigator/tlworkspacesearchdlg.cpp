/*
 * Asks for a search text and one of three ways to match it. The mode travels inside the returned
 * string as a two-character prefix: "**" for wildcard, "''" for advanced, none for an exact
 * substring. The constructor strips these prefixes for display and searchText() puts the right one
 * back, so both places must agree on them.
 */
#include "tlworkspacesearchdlg.h"

#include "uicore/displaytext.h"
#include "widgets/qzyvcombobox.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

const QString TLWorkspaceSearchDlg::kHelpWorkspaceSearch = QStringLiteral("tl_ws_search");

// Removes one prefix at most, and leaves text without a prefix unchanged: "**s*tcl" becomes
// "s*tcl".
QString TLWorkspaceSearchDlg::removePrefix(const QString& text)
{
    if (text.startsWith(QLatin1String("**")) || text.startsWith(QLatin1String("''")))
        return text.mid(2);
    return text;
}

TLWorkspaceSearchDlg::TLWorkspaceSearchDlg(const QString& text, const QList<QString>& history, SearchOptions option,
                                           QWidget* parent)
    : QZYVDialog({{kHelpWorkspaceSearch, QString()}}, parent)
{
    findLabel_ = new QLabel(ui::core::noPrompt(tr("&Find")), this);
    findLabel_->setObjectName(QStringLiteral("lblWorkspaceFind"));
    searchText_ = new QZYVComboBox(QStringLiteral("cmbSearchText"), this);
    searchText_->setEditable(true);
    findLabel_->setBuddy(searchText_);
    exact_ = new QRadioButton(tr("&Exact Substring"), this);
    exact_->setObjectName(QStringLiteral("rbDefaultOption"));
    exact_->setToolTip(tr("<p style='white-space:pre'>Exact substring match. '<b>ce re</b>' will find "
                          "Sour<b><big>ce Re</big></b>direct:"));
    wildcard_ = new QRadioButton(tr("&Wildcard"), this);
    wildcard_->setObjectName(QStringLiteral("rbWildcardOption"));
    wildcard_->setToolTip(tr("<p style='white-space:pre'><b>s*tcl</b> will find <b>S</b>tartup <b>T</b>cl Script:"));
    advanced_ = new QRadioButton(tr("&Advanced"), this);
    advanced_->setObjectName(QStringLiteral("rbExtendedOption"));
    advanced_->setToolTip(tr("<p style='white-space:pre'>Allows use of <b>AND</b>, <b>OR</b> and <b>NOT</b> "
                             "operators between search terms. See help for more information."));

    for (const QString& entry : history) {
        const QString bare = removePrefix(entry);
        // An entry that was nothing but a prefix is empty once stripped and is not listed.
        if (!bare.isEmpty())
            searchText_->addItem(bare);
    }
    const QString initial = removePrefix(text);
    // The first match wins, as "tcl" and "**tcl" in the history both strip to "tcl". Text that is
    // not in the history leaves -1.
    int current = -1;
    for (int i = 0; i < searchText_->count(); ++i)
        if (searchText_->itemText(i) == initial) {
            current = i;
            break;
        }
    // Needed even for -1, because a combo box selects its first item by itself when it is filled.
    // The edit field is then emptied too.
    searchText_->setCurrentIndex(current);
    if (current < 0)
        searchText_->setEditText(QString());

    auto* layout = new QVBoxLayout(this);
    auto* findBox = new QGroupBox(this);
    auto* form = new QFormLayout(findBox);
    form->addRow(findLabel_, searchText_);
    layout->addWidget(findBox);
    auto* options = new QGroupBox(tr("Options"), this);
    auto* row = new QHBoxLayout(options);
    row->addWidget(exact_);
    row->addWidget(wildcard_);
    row->addWidget(advanced_);
    row->addStretch();
    layout->addWidget(options);
    layout->addStretch();
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(addHelpButton());
    bottom->addSpacing(15);
    bottom->addStretch(1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    bottom->addWidget(buttons);
    layout->addLayout(bottom);

    (option == WildcardOption ? wildcard_ : option == ExtendedOption ? advanced_ : exact_)->setChecked(true);
    setWindowTitle(tr("Workspace Search"));
    // Lets the dialog grow in width only. It has to follow the layout code, since the size hint
    // depends on the finished contents.
    setMaximumHeight(sizeHint().height());
    searchText_->setFocus();
}

TLWorkspaceSearchDlg::~TLWorkspaceSearchDlg() = default;

// With wildcard checked, "s*tcl" is returned as "**s*tcl". An empty field then still gives "**",
// so an empty result means an empty exact search.
QString TLWorkspaceSearchDlg::searchText() const
{
    const QString text = searchText_->currentText();
    if (wildcard_->isChecked())
        return QStringLiteral("**") + text;
    if (advanced_->isChecked())
        return QStringLiteral("''") + text;
    return text;
}

TLWorkspaceSearchDlg::SearchOptions TLWorkspaceSearchDlg::searchOption() const
{
    if (wildcard_->isChecked())
        return WildcardOption;
    if (advanced_->isChecked())
        return ExtendedOption;
    return DefaultOption;
}

#include "moc_tlworkspacesearchdlg.cpp"
