/*
 * Keeps the editable list of a transformer version's ports as rows of frames, inputs above
 * outputs, and feeds the chosen port to an editor. The layout decides the order: row 0 is the
 * header, the last item is a stretch, and sortFrameAndPortsLists brings frames_, inputs_ and
 * outputs_ into line after a row is added, moved or removed. The two port lists own the ports,
 * while the banners refer to them. Making a port's frame primary loads its editor and starts a
 * pending operation, which endOperation later pushes to the window's operation stack, puts back or
 * restarts. portListChanged tells listeners the current port names.
 */
#include "zqxportmgrwidget.h"

#include "qzyvportconfigurationoperation.h"
#include "qzyvportdeleteoperation.h"
#include "qzyvportpasteoperation.h"
#include "qzyvselectionframe.h"
#include "zqxeditorwindow.h"
#include "zqxinputportconfigurationwidget.h"
#include "zqxoutputportconfigurationwidget.h"
#include "zqxportconfigurationheader.h"
#include "zqxportconfigurationport.h"
#include "zqxportmimedata.h"
#include "zqxtransformerproperties.h"

#include <uicore/textutil.h>
#include <widgets/qzyvmessagebox.h>
#include <widgets/textwidthforwidget.h>
#include <widgets/qzyvversionnamefrombuild.h>
#include <xformdef/transformer.h>
#include <xformdef/zqxjwriter.h>

#include <QClipboard>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMimeData>
#include <QLabel>
#include <QHash>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

using ui::xform::def::BasePort;
using ui::xform::def::InputPort;
using ui::xform::def::OutputPort;

ZqxPortMgrWidget::ZqxPortMgrWidget(const ui::param::def::IUIContext& context, QWidget* parent) : QScrollArea(parent)
{
    setObjectName(QStringLiteral("PortManager"));
    setWidgetResizable(true);
    auto* content = new QWidget(this);
    auto* contentLayout = new QVBoxLayout(content);
    auto* compatibility = new QLabel(compatibilityText(), content);
    compatibility->setObjectName(QStringLiteral("compatibilityLabel"));
    contentLayout->addWidget(compatibility);
    auto* container = new QWidget(content);
    framesLayout_ = new QVBoxLayout(container);
    contentLayout->addWidget(container, 1);
    setWidget(content);
    // The four underscores add some slack to the width of the label text.
    setMinimumWidth(getTextWidthForWidget(compatibilityText() + QStringLiteral("____"), *this));

    createHeader();
    framesLayout_->setSpacing(0);
    framesLayout_->setContentsMargins(1, 0, 1, 0);

    propertiesView_ = new ZqxTransformerProperties(false, parent);
    portEditorStack_ = new QStackedWidget(this);
    portEditorStack_->setObjectName(QStringLiteral("PortConfiguration"));
    inputPortEditor_ = new ZqxInputPortConfigurationWidget(context, portEditorStack_);
    outputPortEditor_ = new ZqxOutputPortConfigurationWidget(context, portEditorStack_);
    portEditorStack_->addWidget(inputPortEditor_);
    portEditorStack_->addWidget(outputPortEditor_);
    propertiesView_->conserveHorizontalSpace();
    // What does not fit the dock scrolls sideways rather than being cut off.
    propertiesView_->setHorizontalScroll(Qt::ScrollBarAsNeeded);

    // An edit retitles the banner at once through these signals, while the port itself is written
    // later, by setInputPort or setOutputPort.
    connect(inputPortEditor_, &ZqxBasePortConfigurationWidget::portChanged, this, &ZqxPortMgrWidget::onPortNameChanged);
    connect(outputPortEditor_, &ZqxBasePortConfigurationWidget::portChanged, this, &ZqxPortMgrWidget::onPortNameChanged);
    connect(inputPortEditor_, &ZqxInputPortConfigurationWidget::portOptionalityChanged, this,
            &ZqxPortMgrWidget::onPortOptionalityChanged);
    // The manager listens to its own signal, so emitting portListChanged also refreshes the output
    // editor's input names and the banner outlines. The lists must be sorted before it is emitted,
    // since both slots read them.
    connect(this, &ZqxPortMgrWidget::portListChanged, this, &ZqxPortMgrWidget::updateInputPortNames);
    connect(this, &ZqxPortMgrWidget::portListChanged, this, &ZqxPortMgrWidget::outlineAndRoundBanners);
}

ZqxPortMgrWidget::~ZqxPortMgrWidget()
{
    // The pending operation was built with both editors, so it goes before they do.
    pending_.reset();
    // The panes may live under another parent (the Configuration dock); they are this manager's all the same.
    delete propertiesView_.data();
    delete portEditorStack_.data();
}

// The text is built on the first call and reused, so it stays in the language in force at that
// time.
QString ZqxPortMgrWidget::compatibilityText()
{
    static const QString text = tr("This transformer will be compatible with %1 or later release")
                                    .arg(QZYVVersionNameFromBuild(ui::xform::def::kZqxjEditorBuild));
    return text;
}

// Expects an empty layout, as in the constructor and in clearPorts.
void ZqxPortMgrWidget::createHeader()
{
    // The stretch goes in first and the header is then inserted at count() - 1, which is 0. Port
    // rows therefore start at 1 and are inserted ahead of the stretch.
    framesLayout_->addStretch(1);
    auto* header = new ZqxPortConfigurationHeader(this);
    headerBanner_ = header;
    // The null last argument leaves this frame without a port banner, which is how portOf and the
    // loops over frames_ tell the header from port rows.
    auto* frame = new QZYVSelectionFrame(*this, *header, *this, nullptr);
    frame->setObjectName(QStringLiteral("HeaderFrame"));
    frames_.push_back(frame);
    framesLayout_->insertWidget(framesLayout_->count() - 1, frame);
    connect(frame, &QZYVSelectionFrame::selected, this, &ZqxPortMgrWidget::onFrameSelected);
}

// Gives null for a null frame and for the header, so callers can pass selectedFrame() straight in.
// The port is the one owned by inputs_ or outputs_, not a copy.
BasePort* ZqxPortMgrWidget::portOf(const QZYVSelectionFrame* frame) const
{
    return frame && frame->portBanner() ? &frame->portBanner()->port() : nullptr;
}

// Returns -1 when the frame is not in the layout. rowsVisited_ grows by the rows a linear search
// looks at: index + 1 on a hit, the whole count on a miss.
int ZqxPortMgrWidget::layoutIndexOfFrame(const QZYVSelectionFrame* frame) const
{
    const int index = framesLayout_->indexOf(const_cast<QZYVSelectionFrame*>(frame));
    rowsVisited_ += index < 0 ? framesLayout_->count() : index + 1;
    return index;
}

// Replaces all rows with those of the given version. An unknown version leaves just the header
// with the transformer's name, and the empty port list is still reported.
void ZqxPortMgrWidget::setTransformer(const ui::xform::def::Transformer& transformer, const ui::param::def::Form&,
                                      int version)
{
    // Must come before the title is set, because it destroys the old header and createHeader
    // points headerBanner_ at a new one.
    clearPorts();
    headerBanner_->setText(transformer.info.name);
    if (const ui::xform::def::TransformerVersion* shown = transformer.version(version)) {
        propertiesView_->setProperties(transformer.info, *shown);
        // While this is set, addPort neither sorts, selects nor reports, so a load sorts once and
        // emits once instead of once per port.
        loading_ = true;
        PortIdentifier previous;
        for (const InputPort& port : shown->inputPorts) {
            addPort(std::make_unique<InputPort>(port), previous, true);
            previous = PortIdentifier(port);
        }
        previous = PortIdentifier();
        for (const OutputPort& port : shown->outputPorts) {
            addPort(std::make_unique<OutputPort>(port), previous, false);
            previous = PortIdentifier(port);
        }
        loading_ = false;
        sortFrameAndPortsLists();
    }
    for (QZYVSelectionFrame* frame : frames_)
        frame->deselect();
    emitPortListChanged();
}

void ZqxPortMgrWidget::clearPorts()
{
    inputs_.clear();
    outputs_.clear();
    frames_.clear();
    // takeAt hands over the layout item but leaves its widget alone, so both are deleted. The
    // stretch has no widget, and deleting null does nothing.
    while (QLayoutItem* item = framesLayout_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    createHeader();
}

void ZqxPortMgrWidget::setVersionParameters(const ui::param::def::Form& form)
{
    propertiesView_->setVersionParameters(form);
}

void ZqxPortMgrWidget::updateParameterNames(const QList<QString>& names)
{
    outputPortEditor_->updateParameterNames(names);
}

void ZqxPortMgrWidget::updateInputPortNames()
{
    QStringList names;
    for (const auto& port : inputs_)
        names.append(port->name);
    outputPortEditor_->updateInputPortNames(names);
}

// Example: with rows header, B, A, X and stretch, where A and B are inputs and X is an output, the
// places are B 1, A 2 and X 3. An inputs_ list that still read A, B becomes B, A.
void ZqxPortMgrWidget::sortFrameAndPortsLists()
{
    // The layout is the order. Each frame's and each port's place is read from it once, so that the
    // lists follow it in one pass and a sort instead of a search of the layout per comparison.
    QHash<const QZYVSelectionFrame*, int> framePlace;
    framePlace.reserve(framesLayout_->count());
    rowsVisited_ += framesLayout_->count() + qint64(frames_.size());
    // The stretch has no widget, so the cast gives null and it gets no place.
    for (int i = 0; i < framesLayout_->count(); ++i)
        if (auto* frame = qobject_cast<QZYVSelectionFrame*>(framesLayout_->itemAt(i)->widget()))
            framePlace.insert(frame, i);
    QHash<const BasePort*, int> portPlace;
    portPlace.reserve(qsizetype(frames_.size()));
    for (const QZYVSelectionFrame* frame : frames_)
        if (const BasePort* port = portOf(frame))
            portPlace.insert(port, framePlace.value(frame, -1));
    frames_.sort([&](const QZYVSelectionFrame* a, const QZYVSelectionFrame* b) {
        return framePlace.value(a, -1) < framePlace.value(b, -1);
    });
    // The ports are keyed by address. Sorting moves the owning pointers and not the ports, so the
    // references held by the banners stay valid.
    const auto byPlace = [&](const auto& a, const auto& b) { return portPlace.value(a.get(), -1) < portPlace.value(b.get(), -1); };
    std::stable_sort(inputs_.begin(), inputs_.end(), byPlace);
    std::stable_sort(outputs_.begin(), outputs_.end(), byPlace);
}

void ZqxPortMgrWidget::makeFramePrimary(QZYVSelectionFrame* frame)
{
    if (!frame)
        return;
    frame->select(true);
}

// Takes ownership of the port. A null port is ignored, and isInput must match the port's real
// type, since the casts below rely on it. Without a usable predecessor of the same kind the port
// goes to the front of its kind: with two inputs present, a new input lands in row 1 and a new
// output in row 3.
void ZqxPortMgrWidget::addPort(std::unique_ptr<BasePort> port, const PortIdentifier& after, bool isInput)
{
    if (!port)
        return;
    // The banner gets a reference to the port before it is released into its list. Releasing
    // changes the owner but not the address, so the reference holds.
    auto* banner = new ZqxPortConfigurationPort(this, *this, isInput, *port);
    auto* frame = new QZYVSelectionFrame(*this, *banner, *this, banner);
    int insertAt = isInput ? 1 : int(inputs_.size()) + 1;
    // The row is worked out before the port joins its list, so the sizes count just the earlier
    // ports. Loading inputs A and B and then output X gives rows 1, 2 and 2 + 0 + 1 = 3.
    if (loading_) {
        // A load adds each port after the one before it: at the end of its kind's rows, and the lists
        // stay in layout order (sorted once the load is done).
        insertAt = isInput ? int(inputs_.size()) + 1 : int(inputs_.size() + outputs_.size()) + 1;
    } else if (QZYVSelectionFrame* afterFrame = getFrame(after); afterFrame && after.isInput() == isInput) {
        insertAt = layoutIndexOfFrame(afterFrame) + 1;
    }
    if (isInput)
        inputs_.emplace_back(static_cast<InputPort*>(port.release()));
    else
        outputs_.emplace_back(static_cast<OutputPort*>(port.release()));
    frames_.push_back(frame);
    framesLayout_->insertWidget(insertAt, frame);
    connect(frame, &QZYVSelectionFrame::selected, this, &ZqxPortMgrWidget::onFrameSelected);
    if (loading_)
        return; // nothing ends up selected after a load, and the list is reported once
    // Sorting comes before selecting and reporting, because the reported names and the choice of
    // the bottom banner follow the order of the lists.
    sortFrameAndPortsLists();
    makeFramePrimary(frame);
    emitPortListChanged();
}

// Removes the frame first and the port after it, since the frame's banner refers to the port. An
// identifier that matches nothing removes nothing, but the list is still reported.
void ZqxPortMgrWidget::deletePort(const PortIdentifier& port)
{
    QZYVSelectionFrame* frame = getFrame(port);
    // The neighbour is chosen while the frame still has its row, since the choice is made from its
    // position.
    if (frame)
        selectNextFrame(layoutIndexOfFrame(frame));
    if (frame) {
        framesLayout_->removeWidget(frame);
        frames_.remove(frame);
        delete frame;
    }
    // Generic because the two lists hold different port types. It erases the first match.
    auto erase = [&](auto& list) {
        const auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return port == *p; });
        if (it != list.end())
            list.erase(it);
    };
    if (port.isInput())
        erase(inputs_);
    else
        erase(outputs_);
    if (!selectedFrame())
        portEditorStack_->hide();
    sortFrameAndPortsLists();
    emitPortListChanged();
}

void ZqxPortMgrWidget::selectNextFrame(int position)
{
    const int count = framesLayout_->count();
    // count - 1 is the stretch, so the row below is taken if it holds a frame, else the row above.
    // With header 0, A 1, B 2 and stretch 3, position 1 gives B and position 2 gives A. With one
    // port at row 1 the header at 0 is chosen.
    const int target = position + 1 < count - 1 ? position + 1 : position - 1;
    if (target < 0)
        return;
    auto* frame = qobject_cast<QZYVSelectionFrame*>(framesLayout_->itemAt(target)->widget());
    makeFramePrimary(frame);
}

// Places the port right below the given one, or first among its kind when that identifier is empty
// or has no frame. An unknown port changes nothing.
void ZqxPortMgrWidget::movePort(const PortIdentifier& port, const PortIdentifier& after)
{
    QZYVSelectionFrame* frame = getFrame(port);
    if (!frame)
        return;
    // The frame leaves the layout before the target row is looked up, because the rows below it
    // shift up. Moving A after C in A 1, B 2, C 3 leaves C at 2, so A goes in at 3. Looked up
    // beforehand, the row would be 4, beyond the stretch.
    framesLayout_->removeWidget(frame);
    int position = port.isInput() ? 1 : int(inputs_.size()) + 1;
    if (!after.hasEmptyStrings()) {
        if (QZYVSelectionFrame* afterFrame = getFrame(after))
            position = layoutIndexOfFrame(afterFrame) + 1;
    }
    framesLayout_->insertWidget(position, frame);
    sortFrameAndPortsLists();
    // Called directly because a move does not emit portListChanged, which otherwise triggers it.
    outlineAndRoundBanners();
    emit selectionChanged();
    emit primarySelectionChanged();
}

// The name is the one the port has now; the new value may carry another. Assigning into the
// existing object keeps its address, so its banner goes on referring to it and shows the new text
// once refreshed below.
void ZqxPortMgrWidget::setInputPort(const QString& name, const InputPort& port)
{
    for (const auto& p : inputs_) {
        if (p->name == name)
            *p = port;
    }
    for (QZYVSelectionFrame* frame : frames_) {
        if (frame->portBanner() && frame->portBanner()->isInput()) {
            frame->portBanner()->setText(frame->portBanner()->port().displayText());
            frame->portBanner()->updateIcon(static_cast<const InputPort&>(frame->portBanner()->port()).optional());
        }
    }
    emitPortListChanged();
}

void ZqxPortMgrWidget::setOutputPort(const QString& name, const OutputPort& port)
{
    for (const auto& p : outputs_) {
        if (p->name == name)
            *p = port;
    }
    for (QZYVSelectionFrame* frame : frames_) {
        if (frame->portBanner() && !frame->portBanner()->isInput())
            frame->portBanner()->setText(frame->portBanner()->port().displayText());
    }
    emitPortListChanged();
}

// Carries an input's new name into the outputs that list it among the inputs whose attributes they
// preserve. Outputs without such settings and entries without a port list are skipped. The ports
// are changed in place and no signal is emitted.
void ZqxPortMgrWidget::updatePreservesInputsName(const QString& oldName, const QString& newName)
{
    for (const auto& output : outputs_) {
        if (!output->preserveAttributes)
            continue;
        for (OutputPort::PreservesAttributes& entry : *output->preserveAttributes) {
            if (!entry.inputPorts_)
                continue;
            for (QString& name : *entry.inputPorts_) {
                if (name == oldName)
                    name = newName;
            }
        }
    }
}

// Brings a port into the editor. If its frame is not yet primary, selecting it is enough; if it
// is, the editor is reloaded from the stored port.
void ZqxPortMgrWidget::setFrameToCurrent(const PortIdentifier& port)
{
    QZYVSelectionFrame* frame = getFrame(port);
    if (!frame)
        return;
    if (!frame->isPrimary()) {
        makeFramePrimary(frame);
        return;
    }
    if (const InputPort* input = getInputPort(port)) {
        // The pending operation takes the stored port as its starting state, so that what was just
        // applied does not count as a further edit.
        if (pending_)
            pending_->setPrev(*input);
        inputPortEditor_->setPortConfig(*input, true);
    } else if (const OutputPort* output = getOutputPort(port)) {
        if (pending_)
            pending_->setPrev(*output);
        outputPortEditor_->setPortConfig(*output, true);
    }
    if (ZqxEditorWindow* window = ZqxEditorWindow::instance())
        window->raiseConfigDockWidget();
    portEditorStack_->show();
}

std::vector<InputPort> ZqxPortMgrWidget::inputPorts() const
{
    std::vector<InputPort> ports;
    ports.reserve(inputs_.size());
    for (const auto& port : inputs_)
        ports.push_back(*port);
    return ports;
}

std::vector<OutputPort> ZqxPortMgrWidget::outputPorts() const
{
    std::vector<OutputPort> ports;
    ports.reserve(outputs_.size());
    for (const auto& port : outputs_)
        ports.push_back(*port);
    return ports;
}

// The pointer refers to the manager's own port, so it must not be kept across a deletion or a new
// load. Null means no match.
const InputPort* ZqxPortMgrWidget::getInputPort(const PortIdentifier& port) const
{
    for (const auto& p : inputs_) {
        if (port == *p)
            return p.get();
    }
    return nullptr;
}

const OutputPort* ZqxPortMgrWidget::getOutputPort(const PortIdentifier& port) const
{
    for (const auto& p : outputs_) {
        if (port == *p)
            return p.get();
    }
    return nullptr;
}

PortIdentifier ZqxPortMgrWidget::lastPort(bool isInput) const
{
    if (isInput)
        return inputs_.empty() ? PortIdentifier() : PortIdentifier(*inputs_.back());
    return outputs_.empty() ? PortIdentifier() : PortIdentifier(*outputs_.back());
}

// Matches by name and remembers the port before it. For inputs A, B, C, asking for B gives A,
// while A itself or an unknown name gives an identifier with empty strings and the same kind.
// movePort reads such an identifier as the front of the kind.
PortIdentifier ZqxPortMgrWidget::getPrevPort(const PortIdentifier& port) const
{
    PortIdentifier result(QString(), QString(), QString(), port.isInput());
    auto walk = [&](const auto& list) {
        for (const auto& p : list) {
            if (p->name == port.name())
                return result;
            result = PortIdentifier(*p);
        }
        return PortIdentifier(QString(), QString(), QString(), port.isInput());
    };
    return port.isInput() ? walk(inputs_) : walk(outputs_);
}

// The last port and an unknown port both give a default identifier, so the result does not tell
// the two apart.
PortIdentifier ZqxPortMgrWidget::getNextPort(const PortIdentifier& port) const
{
    auto walk = [&](const auto& list) {
        for (size_t i = 0; i < list.size(); ++i) {
            if (port == *list[i])
                return i + 1 < list.size() ? PortIdentifier(*list[i + 1]) : PortIdentifier();
        }
        return PortIdentifier();
    };
    return port.isInput() ? walk(inputs_) : walk(outputs_);
}

QList<QString> ZqxPortMgrWidget::getInputPortDisplayNames() const
{
    QList<QString> names;
    for (const auto& port : inputs_)
        names.append(port->displayText());
    return names;
}

QList<QString> ZqxPortMgrWidget::getOutputPortDisplayNames() const
{
    QList<QString> names;
    for (const auto& port : outputs_)
        names.append(port->displayText());
    return names;
}

QList<QString> ZqxPortMgrWidget::getInputPortNames() const
{
    QList<QString> names;
    for (const auto& port : inputs_)
        names.append(port->name);
    return names;
}

QList<QString> ZqxPortMgrWidget::getOutputPortNames() const
{
    QList<QString> names;
    for (const auto& port : outputs_)
        names.append(port->name);
    return names;
}

QSet<QString> ZqxPortMgrWidget::getPortNames() const
{
    QSet<QString> names;
    for (const auto& port : inputs_)
        names.insert(port->name);
    for (const auto& port : outputs_)
        names.insert(port->name);
    return names;
}

// The names of inputs and outputs are pooled, so a new name is checked against both kinds.
QString ZqxPortMgrWidget::getUniquePortName(const QString& base) const
{
    return ui::core::findNewName(base, getPortNames(), 0, QLatin1Char('_'));
}

bool ZqxPortMgrWidget::mappingExists(const QString& name, bool isInput) const
{
    if (isInput)
        return std::any_of(inputs_.begin(), inputs_.end(), [&](const auto& p) { return p->name == name; });
    return std::any_of(outputs_.begin(), outputs_.end(), [&](const auto& p) { return p->name == name; });
}

// Looks at inputs alone. An empty name counts as no template and gives false.
bool ZqxPortMgrWidget::templateExists(const QString& templateName) const
{
    if (templateName.isEmpty())
        return false;
    return std::any_of(inputs_.begin(), inputs_.end(),
                       [&](const auto& p) { return p->templateName_ && *p->templateName_ == templateName; });
}

// Searches row by row and returns null when nothing matches. The kind is compared as well, which
// keeps an input and an output of the same name apart, and the header is passed over because it
// has no port.
QZYVSelectionFrame* ZqxPortMgrWidget::getFrame(const PortIdentifier& port) const
{
    for (QZYVSelectionFrame* frame : frames_) {
        ++rowsVisited_;
        const BasePort* p = portOf(frame);
        if (p && p->isInput() == port.isInput() && port == *p)
            return frame;
    }
    return nullptr;
}

int ZqxPortMgrWidget::layoutIndexOf(const PortIdentifier& port) const
{
    QZYVSelectionFrame* frame = getFrame(port);
    return frame ? layoutIndexOfFrame(frame) : -1;
}

// The result follows frames_, so it runs from top to bottom. With primaryFirst the primary frame
// moves to the front and the others keep their order. The header is included when selected;
// selectedPorts drops it.
QList<QZYVSelectionFrame*> ZqxPortMgrWidget::selectedFrames(bool primaryFirst) const
{
    QList<QZYVSelectionFrame*> result;
    for (QZYVSelectionFrame* frame : frames_) {
        if (frame->isSelected())
            result.append(frame);
    }
    if (primaryFirst) {
        for (qsizetype i = 0; i < result.size(); ++i) {
            if (result.at(i)->isPrimary()) {
                result.move(i, 0);
                break;
            }
        }
    }
    return result;
}

QList<PortIdentifier> ZqxPortMgrWidget::selectedPorts(bool primaryFirst) const
{
    QList<PortIdentifier> result;
    for (QZYVSelectionFrame* frame : selectedFrames(primaryFirst)) {
        if (const BasePort* port = portOf(frame))
            result.append(PortIdentifier(*port));
    }
    return result;
}

PortIdentifier ZqxPortMgrWidget::selectedPort() const
{
    const BasePort* port = portOf(selectedFrame());
    return port ? PortIdentifier(*port) : PortIdentifier();
}

// The primary frame, which can be the header. In that case selectedPort gives a default identifier
// although a frame is returned here.
QZYVSelectionFrame* ZqxPortMgrWidget::selectedFrame() const
{
    for (QZYVSelectionFrame* frame : frames_) {
        if (frame->isPrimary())
            return frame;
    }
    return nullptr;
}

bool ZqxPortMgrWidget::canCopySelected() const
{
    const QList<PortIdentifier> selection = selectedPorts(false);
    // Checking the two ends is enough because the selection is in layout order, with inputs above
    // outputs: if both ends are of one kind, so is everything between them.
    return !selection.isEmpty() && selection.first().isInput() == selection.last().isInput();
}

// Needs a selection of one kind. Moving up is possible when the topmost selected port is not first
// among its kind, moving down when the lowest is not last.
bool ZqxPortMgrWidget::canMove(bool up) const
{
    const QList<PortIdentifier> selection = selectedPorts(false);
    if (selection.isEmpty())
        return false;
    const bool input = selection.first().isInput();
    for (const PortIdentifier& port : selection) {
        if (port.isInput() != input)
            return false;
    }
    QList<PortIdentifier> list;
    if (input)
        for (const auto& p : inputs_)
            list.append(PortIdentifier(*p));
    else
        for (const auto& p : outputs_)
            list.append(PortIdentifier(*p));
    const bool atEnd = up ? selection.first() == list.first() : selection.last() == list.last();
    if (!atEnd)
        return true;
    // At the end: movable only when the selection has a gap to close.
    const qsizetype start = list.indexOf(selection.first());
    // Compares the selection with an unbroken run from its first port. For inputs A, B, C and a
    // selection of A and C, the second step finds B instead of C, so a move can close the gap. A
    // and B match throughout and cannot move up.
    for (qsizetype i = 0; i < selection.size(); ++i) {
        if (start + i >= list.size() || list.at(start + i) != selection.at(i))
            return true;
    }
    return false;
}

QWidget* ZqxPortMgrWidget::getCurrentPortConfigurationWidget() const
{
    return portEditorStack_->currentWidget();
}

void ZqxPortMgrWidget::deselectAll()
{
    for (QZYVSelectionFrame* frame : frames_)
        frame->deselect();
}

// The header is row 0. The dock is raised even if the header is already primary and no selection
// takes place.
void ZqxPortMgrWidget::selectHeader()
{
    if (QLayoutItem* item = framesLayout_->itemAt(0)) {
        auto* frame = qobject_cast<QZYVSelectionFrame*>(item->widget());
        if (frame && !frame->isPrimary())
            frame->select(true);
    }
    if (ZqxEditorWindow* window = ZqxEditorWindow::instance())
        window->raiseConfigDockWidget();
}

void ZqxPortMgrWidget::showPortConfigurationWidget()
{
    if (ZqxEditorWindow* window = ZqxEditorWindow::instance())
        window->raiseConfigDockWidget();
    portEditorStack_->show();
}

// A secondary selection leaves the editor and the other frames alone and just reports the change.
// A primary one deselects the rest and switches the editor to the new port. For the header no
// operation is started and the editor stack stays as it is.
void ZqxPortMgrWidget::onFrameSelected(const QZYVSelectionFrame* frame, bool secondary)
{
    if (!secondary) {
        if (ZqxEditorWindow* window = ZqxEditorWindow::instance())
            window->raiseConfigDockWidget();
        for (QZYVSelectionFrame* other : frames_) {
            if (other != frame)
                other->deselect();
        }
        // This drops the pending operation without pushing it, so edits that are to be kept must
        // go through endOperation before the selection changes.
        pending_.reset();
        if (const BasePort* port = portOf(frame)) {
            if (port->isInput()) {
                // The page has to match the kind of the primary port, since onPortNameChanged and
                // getWarningMessage read the stack's current page.
                portEditorStack_->setCurrentWidget(inputPortEditor_);
                inputPortEditor_->setPortConfig(*port, true);
            } else {
                portEditorStack_->setCurrentWidget(outputPortEditor_);
                outputPortEditor_->setPortConfig(static_cast<const OutputPort&>(*port), true);
            }
            portEditorStack_->show();
            startPortConfigOperation(const_cast<QZYVSelectionFrame*>(frame));
        }
        emit primarySelectionChanged();
    }
    emit selectionChanged();
}

// Starts recording from the port's present state and replaces any earlier pending operation. For a
// null frame or the header, pending_ is left as it was.
void ZqxPortMgrWidget::startPortConfigOperation(QZYVSelectionFrame* frame)
{
    const BasePort* port = portOf(frame);
    if (!port)
        return;
    if (port->isInput())
        pending_ = std::make_unique<QZYVPortConfigurationOperation>(*this, static_cast<const InputPort&>(*port),
                                                                     *inputPortEditor_, *outputPortEditor_);
    else
        pending_ = std::make_unique<QZYVPortConfigurationOperation>(*this, static_cast<const OutputPort&>(*port),
                                                                     *inputPortEditor_, *outputPortEditor_);
}

bool ZqxPortMgrWidget::onRequestMimeDataForSelection(QMimeData& data) const
{
    std::vector<InputPort> inputs;
    std::vector<OutputPort> outputs;
    for (const PortIdentifier& port : selectedPorts(false)) {
        if (const InputPort* input = port.isInput() ? getInputPort(port) : nullptr)
            inputs.push_back(*input);
        else if (const OutputPort* output = port.isInput() ? nullptr : getOutputPort(port))
            outputs.push_back(*output);
    }
    // Equal means either nothing was selected or both kinds were. The data holds one kind of port,
    // so both cases are refused.
    if (inputs.empty() == outputs.empty())
        return false;
    if (!inputs.empty())
        zqxeditor::toMimeData(std::move(inputs), data);
    else
        zqxeditor::toMimeData(std::move(outputs), data);
    return true;
}

void ZqxPortMgrWidget::copySelectedPorts()
{
    auto data = std::make_unique<QMimeData>();
    // The clipboard takes ownership of the data, hence the release. When there is nothing to copy,
    // the pointer frees the data and the clipboard keeps its content.
    if (onRequestMimeDataForSelection(*data))
        QGuiApplication::clipboard()->setMimeData(data.release(), QClipboard::Clipboard);
}

void ZqxPortMgrWidget::cutSelectedPorts()
{
    copySelectedPorts();
    deleteSelectedPorts();
}

void ZqxPortMgrWidget::deleteSelectedPorts()
{
    ZqxEditorWindow* window = ZqxEditorWindow::instance();
    auto operation = std::make_unique<QZYVPortDeleteOperation>(*this, selectedPorts(false));
    // Without a window there is no operation stack, and without records there is nothing to undo;
    // in both cases the operation is discarded unexecuted.
    if (window && !operation->records().isEmpty())
        window->operationStack()->doOperation(std::move(operation));
    emit selectionChanged();
    emit primarySelectionChanged();
}

// The selected port is passed along with the pasted ones, as a default identifier if no port is
// primary. Clipboard content that yields no ports creates no operation.
void ZqxPortMgrWidget::pastePorts()
{
    ZqxEditorWindow* window = ZqxEditorWindow::instance();
    const QMimeData* data = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
    if (!window || !data)
        return;
    const zqxeditor::PortMimeData ports = zqxeditor::fromMimeData(*data);
    std::unique_ptr<QZYVApplicationOperation> operation;
    if (const auto* outputs = std::get_if<std::vector<OutputPort>>(&ports); outputs && !outputs->empty())
        operation = std::make_unique<QZYVPortPasteOperation>(*this, *outputs, selectedPort());
    else if (const auto* inputs = std::get_if<std::vector<InputPort>>(&ports); inputs && !inputs->empty())
        operation = std::make_unique<QZYVPortPasteOperation>(*this, *inputs, selectedPort());
    if (operation)
        window->operationStack()->doOperation(std::move(operation));
}

QString ZqxPortMgrWidget::getWarningMessage() const
{
    if (auto* editor = qobject_cast<ZqxBasePortConfigurationWidget*>(portEditorStack_->currentWidget()))
        return editor->getWarningMessage();
    return QString();
}

// Finishes the current edit. The result tells whether an operation was pushed, there was nothing
// to push, or the user chose to go on editing invalid fields. The warned flag is set to true when
// a warning was shown and is not cleared otherwise, so the caller has to initialise it.
int ZqxPortMgrWidget::endOperation(bool& warned)
{
    if (!pending_)
        return kNothingToPush;
    const QString message = getWarningMessage();
    // The operation is held locally while the question is open, so a nested call finds nothing
    // pending. The paths that do not push it must put it back.
    std::unique_ptr<QZYVPortConfigurationOperation> operation = std::move(pending_);
    if (!message.isEmpty()) {
        warned = true;
        if (!showInvalidFieldError(message)) {
            pending_ = std::move(operation);
            return kKeepEditing;
        }
        // Reverting uses the state from before the edit. Changes that remain afterwards are still
        // pushed below.
        if (operation->isInput())
            inputPortEditor_->revertInvalid(operation->getBasePrev());
        else
            outputPortEditor_->revertInvalid(static_cast<const OutputPort&>(operation->getBasePrev()));
    }
    if (operation->isChanged()) {
        if (ZqxEditorWindow* window = ZqxEditorWindow::instance())
            window->operationStack()->doOperation(std::move(operation));
        // The next edit is measured from the port as it stands after the push.
        startPortConfigOperation(selectedFrame());
        return kOperationPushed;
    }
    pending_ = std::move(operation);
    return kNothingToPush;
}

// True means the user agreed to revert; false means editing continues.
bool ZqxPortMgrWidget::showInvalidFieldError(const QString& message)
{
    const QString informative =
        tr("%1<br><br>Do you want to revert them to the previous valid state? Some fields might not be revertable and "
           "will be forced into a valid state.<br><br>Press No to continue editing.")
            .arg(message);
    return QZYVMessageBox::showQuestion(this, tr("Some of the inputs are invalid:"),
                                        {.informativeText = informative, .title = tr("Invalid Port Configuration")});
}

// Hands over the pending edit of the properties pane, if there is one. Port edits are not
// included; they go through endOperation.
std::vector<std::unique_ptr<QZYVApplicationOperation>> ZqxPortMgrWidget::takePendingOperations()
{
    std::vector<std::unique_ptr<QZYVApplicationOperation>> taken;
    if (std::unique_ptr<ZqxTransformerPropertiesOperation> properties = propertiesView_->takePendingOperation())
        taken.push_back(std::move(properties));
    return taken;
}

// Shows the title while the user types, without touching the stored port. The display name wins
// over the name, which is shown in camel case; an input with neither shows the default input name.
void ZqxPortMgrWidget::onPortNameChanged()
{
    QZYVSelectionFrame* frame = selectedFrame();
    if (!frame || !frame->portBanner())
        return;
    auto* editor = qobject_cast<ZqxBasePortConfigurationWidget*>(portEditorStack_->currentWidget());
    if (!editor)
        return;
    const QString name = editor->getName();
    const QString displayName = editor->getDisplayName();
    QString title;
    if (frame->portBanner()->isInput() && name.isEmpty() && displayName.isEmpty())
        title = QLatin1String(ui::xform::def::kDefaultInputName);
    else if (!displayName.isEmpty())
        title = displayName;
    else
        title = ui::xform::def::changeToCamelCase(name);
    frame->portBanner()->setText(title);
}

void ZqxPortMgrWidget::onPortOptionalityChanged()
{
    QZYVSelectionFrame* frame = selectedFrame();
    if (!frame || !frame->portBanner() || !frame->portBanner()->isInput())
        return;
    // The icon follows the editor's current state, as the stored port is not changed here.
    frame->portBanner()->updateIcon(inputPortEditor_->isOptional());
    emitPortListChanged();
}

// The last frame in frames_ gets the bottom outline, so the list must already be in layout order.
// A single port is drawn as the bottom one, directly under the header.
void ZqxPortMgrWidget::outlineAndRoundBanners()
{
    headerBanner_->drawTopBanner();
    for (QZYVSelectionFrame* frame : frames_) {
        if (!frame->portBanner())
            continue;
        if (frame == frames_.back())
            frame->portBanner()->drawBottomBanner();
        else
            frame->portBanner()->drawMiddleBanner();
    }
}

void ZqxPortMgrWidget::emitPortListChanged()
{
    // Port names, not the texts the banners show: the upgrade mappings that listen name ports by name,
    // as the definition stores and validation checks them.
    emit portListChanged(getInputPortNames(), getOutputPortNames());
}

#include "moc_zqxportmgrwidget.cpp"
