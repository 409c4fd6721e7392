/*
 * Fills two combo boxes from lookup tables that the constructor takes from the document: shown
 * text to writer keyword, and feature type name to node. Because the boxes hold the tables' keys,
 * a choice becomes its value by looking up the current text. The "Yes" radio button decides
 * whether the clone box is enabled and whether it counts. onOK checks the answers and stores them
 * before it accepts, so the results are to be read after acceptance. The scripted and recorded
 * values work on the same widgets, not on the stored results.
 */
#include "dialogs/qzyvautoconnectdlg.h"

#include "uicore/displaytext.h"
#include "uicore/naturalsort.h"
#include "widgets/qzyvcombobox.h"
#include "widgets/qzyvlabel.h"
#include "widgets/qzyvmessagebox.h"
#include "widgets/qzyvradiobutton.h"
#include "wsmodel/recordnodemgr.h"
#include "wsmodel/tlmaindoc.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The names in natural order (Roads2 before Roads10), an empty first entry when there is a choice to make.
void fillChoices(QZYVComboBox* combo, QStringList names)
{
    // The names come from hash keys, which have no fixed order, so without the sort the list could
    // differ from run to run. The list is taken by value, and the caller's copy stays as it was.
    std::sort(names.begin(), names.end(), ui::core::naturalStringCompare);
    // A single name gets no empty entry, as there is nothing to choose. Empty text counts as "not
    // chosen" in onOK, which also covers a box without names.
    if (names.size() > 1)
        combo->addItem(QString());
    combo->addItems(names);
}

} // namespace

QZYVAutoConnectDlg::QZYVAutoConnectDlg(TLMainDoc* doc, QWidget* parent) : QZYVDialog({}, parent), doc_(doc)
{
    setWindowTitle(tr("AutoConnect"));
    auto* writerLabel = new QZYVLabel(QStringLiteral("datasetLabel"), ui::core::noPrompt(tr("Writer to connect outputs to")), this);
    writers_ = new QZYVComboBox(QStringLiteral("datasetList"), this);
    auto* question = new QZYVLabel(
        QStringLiteral("radioLabel"),
        tr("If the transformer cannot match to a writer feature type,<br/>it can create new feature types if necessary. "
           "Do you want<br/>to create new feature types for unmatched outputs?"),
        this);
    cloneNo_ = new QZYVRadioButton(QStringLiteral("cloneNo"), this);
    cloneNo_->setText(tr("No, do not make new feature types"));
    cloneYes_ = new QZYVRadioButton(QStringLiteral("cloneYes"), this);
    cloneYes_->setText(tr("Yes, make new feature types"));
    cloneLabel_ = new QZYVLabel(QStringLiteral("cloneLabel"), ui::core::noPrompt(tr("Feature type to clone attributes from")), this);
    clones_ = new QZYVComboBox(QStringLiteral("cloneList"), this);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);

    auto* writerBox = new QGroupBox(tr("Writer"), this);
    auto* writerLayout = new QVBoxLayout(writerBox);
    writerLayout->addWidget(writerLabel);
    writerLayout->addWidget(writers_);
    auto* options = new QGroupBox(tr("Options"), this);
    auto* optionsLayout = new QVBoxLayout(options);
    for (QWidget* widget : std::initializer_list<QWidget*>{question, cloneNo_, cloneYes_, cloneLabel_, clones_})
        optionsLayout->addWidget(widget);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(writerBox);
    layout->addWidget(options);
    layout->addWidget(buttons);

    connect(buttons, &QDialogButtonBox::accepted, this, &QZYVAutoConnectDlg::onOK);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Watching one button is enough: the layout gives both the same parent, so they exclude each
    // other, and checking "No" switches this one off and sends toggled(false).
    connect(cloneYes_, &QAbstractButton::toggled, this, &QZYVAutoConnectDlg::onRadioChanged);

    // Without a document both tables and boxes stay empty, and onOK then stops at one of its
    // messages.
    if (doc_) {
        writerTable_ = doc_->keywordDescriptionDict(false, true);
        featureTypes_ = doc_->recordNodeMgr()->getUniqueNameDict(true, true);
    }
    fillChoices(writers_, writerTable_.keys());
    fillChoices(clones_, featureTypes_.keys());
    cloneYes_->setChecked(true);
    // Sets the state of the clone row directly, whether or not setChecked has sent a signal.
    onRadioChanged(true);
}

QZYVAutoConnectDlg::~QZYVAutoConnectDlg() = default;

// Each failed check returns before accept(), which keeps the dialog open for another try. The
// clone choice is checked first, so when both choices are missing the user is told about the
// feature type first.
void QZYVAutoConnectDlg::onOK()
{
    if (cloneYes_->isChecked()) {
        if (clones_->currentText().isEmpty()) {
            qzyvmessagebox_optargs::ShowError options;
            options.informativeText = tr("Please select a feature type whose schema will be copied onto any new writer "
                                         "feature types that need to be created.");
            QZYVMessageBox::showError(this, tr("No Feature Type Selected"), options);
            return;
        }
        clone_ = featureTypes_.value(clones_->currentText());
    } else {
        // An earlier try may have stored a feature type and then stopped at the missing writer;
        // switching to "No" has to clear it.
        clone_ = nullptr;
    }
    if (writers_->currentText().isEmpty()) {
        qzyvmessagebox_optargs::ShowError options;
        options.informativeText = tr("Please select the writer to whose feature types connections should be made.");
        QZYVMessageBox::showError(this, tr("No Writer Selected"), options);
        return;
    }
    const auto found = writerTable_.constFind(writers_->currentText());
    if (found == writerTable_.cend())
        return;
    // Stores the keyword, not the text that the box shows.
    writer_ = found.value();
    accept();
}

void QZYVAutoConnectDlg::onRadioChanged(bool yes)
{
    cloneLabel_->setEnabled(yes);
    clones_->setEnabled(yes);
}

// A key missing from the map leaves its widgets as they are, and so does a name that is not in the
// list, except that a non-empty "clone" still checks "Yes".
void QZYVAutoConnectDlg::applyScriptedValues(const QVariantMap& values)
{
    if (values.contains(QStringLiteral("writer"))) {
        const QString wanted = values.value(QStringLiteral("writer")).toString();
        int index = writers_->findText(wanted);
        // The shown text takes precedence: the loop over the keywords is entered only if findText
        // gave -1, and it ends at the first keyword whose text is in the box.
        for (auto it = writerTable_.cbegin(); index < 0 && it != writerTable_.cend(); ++it)
            if (it.value() == wanted)
                index = writers_->findText(it.key());
        if (index >= 0)
            writers_->setCurrentIndex(index);
    }
    if (values.contains(QStringLiteral("clone"))) {
        const QString wanted = values.value(QStringLiteral("clone")).toString();
        if (wanted.isEmpty()) {
            cloneNo_->setChecked(true);
        } else {
            cloneYes_->setChecked(true);
            const int index = clones_->findText(wanted);
            if (index >= 0)
                clones_->setCurrentIndex(index);
        }
    }
}

// Reads the widgets as they stand, so it also works before OK. With no writer chosen, the lookup
// yields an empty string.
QVariantMap QZYVAutoConnectDlg::recordedValues() const
{
    return {{QStringLiteral("writer"), writerTable_.value(writers_->currentText())},
            {QStringLiteral("clone"), cloneYes_->isChecked() ? clones_->currentText() : QString()}};
}

void QZYVAutoConnectDlg::setVisible(bool visible)
{
    // Has to be read before the base call, which changes the hidden state.
    const bool wasHidden = isHidden();
    QZYVDialog::setVisible(visible);
    // From its first showing on the dialog may grow in width, not in height.
    if (wasHidden && visible && maximumHeight() == QWIDGETSIZE_MAX)
        setMaximumHeight(height());
}
