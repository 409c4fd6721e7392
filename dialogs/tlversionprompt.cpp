/*
 * Asks whether to create a new version of a transformer or edit one of those found in a file. The
 * constructor works out the next version number, fills the list and picks the starting choice from
 * the requested version and the new-version flag. The two radio buttons then decide what
 * getVersion() answers: the number prepared for a new version or the one selected in the list. A
 * requested version of -1 means that none was asked for.
 */
#include "dialogs/tlversionprompt.h"

#include "uicore/displaytext.h"
#include "widgets/qzyvcombobox.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <limits>

TLVersionPrompt::TLVersionPrompt(const QString& transformerName, const QList<int>& versions, bool newVersionFlag,
                                 int requestedVersion, QWidget* parent)
    : QZYVDialog({{QStringLiteral("tl_custom_transformers_versioning"), QString()}}, parent)
{
    setObjectName(QStringLiteral("TLVersionPrompt"));
    // Raises newVersion_ to one above the highest version, in whatever order they come. With 1, 3,
    // 2 it ends at 4, provided it starts at 4 or lower: 3 lifts it to 4 and 2 is then too small to
    // matter. The largest int is passed over, because adding one to it would overflow.
    for (int version : versions)
        if (version >= newVersion_ && version < std::numeric_limits<int>::max())
            newVersion_ = version + 1;

    auto* group = new QGroupBox(ui::core::noPrompt(tr("Do you wish to")), this);
    auto* grid = new QGridLayout(group);
    newVersionButton_ = new QRadioButton(tr("Create &New Version"), group);
    newVersionButton_->setObjectName(QStringLiteral("newVersionButton"));
    editButton_ = new QRadioButton(tr("Edit &Existing Version"), group);
    editButton_->setObjectName(QStringLiteral("editVersionButton"));
    auto* exclusive = new QButtonGroup(this);
    exclusive->addButton(newVersionButton_);
    exclusive->addButton(editButton_);
    versionList_ = new QZYVComboBox(QStringLiteral("versioncmb"), group);
    grid->addWidget(newVersionButton_, 0, 0, 1, 2);
    grid->addWidget(editButton_, 1, 0);
    grid->addWidget(versionList_, 1, 1);

    // Index 0 stands unless the requested version is found further on: for versions 1, 4, 7 and a
    // request for 4 it becomes 1. A version that isn't listed leaves the first entry selected.
    int current = 0;
    for (int i = 0; i < versions.size(); ++i) {
        versionList_->addItem(QString::number(versions.at(i)));
        if (versions.at(i) == requestedVersion && current == 0)
            current = i;
    }
    if (!versions.isEmpty())
        versionList_->setCurrentIndex(current);
    versionList_->setEnabled(requestedVersion != -1);
    connect(editButton_, &QRadioButton::toggled, this, &TLVersionPrompt::onRadioChange);

    // Creating is preselected only when it is allowed and no version was requested. With a
    // request, editing is preselected, though creating can still be chosen if the flag allows it.
    if (requestedVersion == -1 && newVersionFlag) {
        newVersionButton_->setEnabled(true);
        newVersionButton_->setChecked(true);
    } else {
        newVersionButton_->setEnabled(newVersionFlag);
        editButton_->setChecked(true);
    }
    // Called by hand because toggled is not emitted when a button's state doesn't change: if
    // creating was preselected, editButton_ was never checked and the list would not have been set
    // to match.
    onRadioChange();

    auto* buttonRow = new QHBoxLayout;
    buttonRow->addWidget(addHelpButton());
    buttonRow->addSpacing(15);
    buttonRow->addStretch();
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QZYVDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QZYVDialog::reject);
    buttonRow->addWidget(buttons);

    QString message;
    if (requestedVersion != -1)
        message = tr("Selected file contains some versions of transformer '%0' that are newer than the version you "
                     "requested to edit.");
    else if (newVersionFlag)
        message = tr("Selected file contains multiple versions of transformer '%0'.");
    else
        message = tr("Selected file contains some versions of transformer '%0' created in newer versions of trellan.");
    auto* label = new QLabel(message.replace(QLatin1String("%0"), transformerName), this);
    label->setObjectName(QStringLiteral("message"));
    // Plain text keeps a transformer name with angle brackets from being read as markup.
    label->setTextFormat(Qt::PlainText);
    message_ = label;

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addSpacing(10);
    layout->addWidget(group);
    layout->addLayout(buttonRow);
    setResizable(false);
    setWindowTitle(tr("Select Transformer Version"));
}

TLVersionPrompt::~TLVersionPrompt() = default;

void TLVersionPrompt::onRadioChange()
{
    versionList_->setEnabled(editButton_->isChecked());
}

int TLVersionPrompt::getVersion() const
{
    if (newVersionButton_->isChecked())
        return newVersion_;
    // An empty list has no current text, so the conversion fails and the answer is 0.
    bool ok = false;
    const int version = versionList_->currentText().toInt(&ok, 10);
    return ok ? version : 0;
}

void TLVersionPrompt::applyScriptedValues(const QVariantMap& values)
{
    const auto chosen = values.constFind(QStringLiteral("versioncmb"));
    if (chosen == values.cend())
        return;
    const int index = versionList_->findText(chosen->toString());
    // A version that isn't listed changes nothing, not even the radio buttons, which is why the
    // lookup comes first.
    if (index < 0)
        return;
    // Checking this button unchecks the other through their exclusive group and enables the list
    // through onRadioChange().
    editButton_->setChecked(true);
    versionList_->setCurrentIndex(index);
}

QVariantMap TLVersionPrompt::recordedValues() const
{
    // Records the effective answer, so with a new version chosen this is its number and not the
    // list's selection.
    return {{QStringLiteral("versioncmb"), getVersion()}, {QStringLiteral("message"), message_->text()}};
}

#include "moc_tlversionprompt.cpp"
