/*
 * Offers the input ports of a custom transformer as targets for one of its loop ports, or a
 * message when there are none. The port is kept as a document and an id and looked up again at
 * each refill, so a port that is gone leaves an empty list. Refilling is silent; a later change of
 * the choice emits viewChanged. Nothing here writes to the model: the chosen name is only handed
 * out by getSelectedInputNode.
 */
#include "editors/qzyvioloopdetails.h"

#include "uicore/displaytext.h"
#include "widgets/qzyvcombobox.h"
#include "wsmodel/tlsubdoc.h"
#include "wsmodel/tlsubdocionode.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSignalBlocker>

QZYVIOLoopDetails::QZYVIOLoopDetails(TLSubDocIONode* node, QWidget* parent)
    : QWidget(parent),
      doc_(node ? node->document() : nullptr),
      id_(node ? node->id() : 0)
{
    setObjectName(QStringLiteral("loopIODetails"));
    group_ = new QGroupBox(this);
    message_ = new QLabel(QObject::tr("There are no available inputs to loop to."), this);
    message_->setObjectName(QStringLiteral("noLoopInputs"));
    message_->setWordWrap(true);
    prompt_ = new QLabel(ui::core::noPrompt(tr("Loop to")), group_);
    combo_ = new QZYVComboBox(QStringLiteral("Loop to"), group_);
    updateFromNode();

    auto* groupGrid = new QGridLayout(group_);
    groupGrid->addWidget(prompt_, 0, 0, Qt::AlignRight);
    groupGrid->addWidget(combo_, 0, 1);
    groupGrid->setColumnStretch(1, 1);
    auto* grid = new QGridLayout(this);
    grid->addWidget(group_, 0, 0);
    grid->addWidget(message_, 1, 0);
    grid->setRowStretch(2, 1);

    connect(combo_, &QComboBox::currentIndexChanged, this, &QZYVIOLoopDetails::viewChanged);
}

QZYVIOLoopDetails::~QZYVIOLoopDetails() = default;

TLSubDocIONode* QZYVIOLoopDetails::node() const
{
    return doc_ ? dynamic_cast<TLSubDocIONode*>(doc_->objectWithID(id_)) : nullptr;
}

void QZYVIOLoopDetails::updateFromNode()
{
    // Clearing and refilling the combo box would otherwise emit viewChanged as if the user had
    // made a choice. The blocker holds until the method returns, on the early returns too.
    const QSignalBlocker blocker(combo_);
    combo_->clear();
    TLSubDocIONode* port = node();
    auto* sub = port ? dynamic_cast<TLSubDoc*>(port->document()) : nullptr;
    if (!sub)
        return;
    QStringList inputs;
    for (TLSubDocIONode* io : sub->subDocNodes())
        if (io->ioType() == TLSubDocIONode::Input)
            inputs.append(io->name());
    // The message and the group exclude each other. With no inputs the combo box stays empty, so
    // getSelectedInputNode returns an empty string.
    noInputs_ = inputs.isEmpty();
    message_->setVisible(noInputs_);
    group_->setVisible(!noInputs_);
    if (noInputs_)
        return;
    combo_->addItems(inputs);
    // The loop port's name names its target; a name that matches no input leaves the first current.
    combo_->setCurrentText(port->name());
    combo_->recomputeMinimumPopupWidth();
}

void QZYVIOLoopDetails::setReadOnly(bool readOnly)
{
    combo_->setEnabled(!readOnly);
}

QString QZYVIOLoopDetails::getSelectedInputNode() const
{
    return combo_->currentText();
}

#include "moc_qzyvioloopdetails.cpp"
