// The port list of the version being edited: a header row (the transformer's name; selecting it shows
// the transformer-properties form) above one row per input port and one per output port. The port
// manager owns the port objects, their rows, the selection, the two port editors of the Configuration
// dock and the pending configuration edit of the primary port. Port operations change the ports only
// through it; the window reads the ports from it when it builds the definition.
#pragma once

#include "izqxoperationwidget.h"
#include "portidentifier.h"
#include "zqxtransformerproperties.h"

#include <xformdef/inputport.h>
#include <xformdef/outputport.h>

#include <QList>
#include <QPointer>
#include <QScrollArea>
#include <QSet>
#include <QStackedWidget>

#include <list>
#include <memory>
#include <vector>

class QMimeData;
class QVBoxLayout;
class QZYVApplicationOperation;
class QZYVPortConfigurationOperation;
class QZYVSelectionFrame;
class ZqxBannerBase;
class ZqxInputPortConfigurationWidget;
class ZqxOutputPortConfigurationWidget;

namespace ui::param::def {
class Form;
class IUIContext;
}
namespace ui::xform::def {
struct Transformer;
}

class ZqxPortMgrWidget : public QScrollArea, public IZqxOperationWidget
{
    Q_OBJECT

public:
    ZqxPortMgrWidget(const ui::param::def::IUIContext& context, QWidget* parent = nullptr);
    ~ZqxPortMgrWidget() override;

    static QString compatibilityText();

    void setTransformer(const ui::xform::def::Transformer& transformer, const ui::param::def::Form& form, int version);
    void clearPorts();
    void setVersionParameters(const ui::param::def::Form& form);
    void updateParameterNames(const QList<QString>& names);
    void updateInputPortNames();

    void addPort(std::unique_ptr<ui::xform::def::BasePort> port, const PortIdentifier& after, bool isInput);
    void deletePort(const PortIdentifier& port);
    void movePort(const PortIdentifier& port, const PortIdentifier& after);
    void setInputPort(const QString& name, const ui::xform::def::InputPort& port);
    void setOutputPort(const QString& name, const ui::xform::def::OutputPort& port);
    void updatePreservesInputsName(const QString& oldName, const QString& newName);
    void setFrameToCurrent(const PortIdentifier& port);

    std::vector<ui::xform::def::InputPort> inputPorts() const;
    std::vector<ui::xform::def::OutputPort> outputPorts() const;
    const ui::xform::def::InputPort* getInputPort(const PortIdentifier& port) const;
    const ui::xform::def::OutputPort* getOutputPort(const PortIdentifier& port) const;
    bool isInputPort(const PortIdentifier& port) const { return getInputPort(port) != nullptr; }
    // The number of ports of a kind, and the identifier of the last one (null when there is none).
    int portCount(bool isInput) const { return int(isInput ? inputs_.size() : outputs_.size()); }
    PortIdentifier lastPort(bool isInput) const;
    bool isOutputPort(const PortIdentifier& port) const { return getOutputPort(port) != nullptr; }
    PortIdentifier getPrevPort(const PortIdentifier& port) const;
    PortIdentifier getNextPort(const PortIdentifier& port) const;
    QList<QString> getInputPortDisplayNames() const;
    QList<QString> getOutputPortDisplayNames() const;
    // The ports' names, in list order (what portListChanged carries).
    QList<QString> getInputPortNames() const;
    QList<QString> getOutputPortNames() const;
    QSet<QString> getPortNames() const;
    QString getUniquePortName(const QString& base) const;
    bool mappingExists(const QString& name, bool isInput) const;
    bool templateExists(const QString& templateName) const;
    QZYVSelectionFrame* getFrame(const PortIdentifier& port) const;
    int layoutIndexOf(const PortIdentifier& port) const;
    QList<QZYVSelectionFrame*> selectedFrames(bool primaryFirst) const;
    QList<PortIdentifier> selectedPorts(bool primaryFirst) const;
    PortIdentifier selectedPort() const;
    QZYVSelectionFrame* selectedFrame() const;
    bool canCopySelected() const;
    bool canMove(bool up) const;
    QWidget* getCurrentPortConfigurationWidget() const;

    void deselectAll();
    void selectHeader();
    void showPortConfigurationWidget();

    // The port clipboard (the Edit menu's Copy, Cut, Paste and Delete on the port list): copying takes
    // the selected ports when they are of one kind; pasting goes after the primary selected port.
    void copySelectedPorts();
    void cutSelectedPorts();
    void pastePorts();
    void deleteSelectedPorts();
    // Fills data with the selected ports; false, leaving it untouched, when none is selected or both
    // kinds are.
    bool onRequestMimeDataForSelection(QMimeData& data) const;

    int endOperation(bool& warned) override;
    QString getWarningMessage() const override;
    std::vector<std::unique_ptr<QZYVApplicationOperation>> takePendingOperations();
    QZYVPortConfigurationOperation* pendingOperation() const { return pending_.get(); }

    ZqxTransformerProperties* propertiesView() const { return propertiesView_; }
    QStackedWidget* portEditorStack() const { return portEditorStack_; }
    ZqxInputPortConfigurationWidget* inputPortEditor() const { return inputPortEditor_; }
    ZqxOutputPortConfigurationWidget* outputPortEditor() const { return outputPortEditor_; }
    ZqxBannerBase* headerBanner() const { return headerBanner_; }
    const std::list<QZYVSelectionFrame*>& frames() const { return frames_; }
    // The rows the manager's searches and sorts of its list have gone through since it was made: a
    // change of the list costs at most a few passes over it (tests hold it to that).
    qint64 rowsVisited() const { return rowsVisited_; }

signals:
    void selectionChanged();
    void primarySelectionChanged();
    // The ports changed: the names of the input and of the output ports, in list order.
    void portListChanged(const QList<QString>& inputPorts, const QList<QString>& outputPorts);

public slots:
    void onPortNameChanged();
    void onPortOptionalityChanged();
    void outlineAndRoundBanners();
    void onFrameSelected(const QZYVSelectionFrame* frame, bool secondary);

private:
    void createHeader();
    void sortFrameAndPortsLists();
    void selectNextFrame(int position);
    void makeFramePrimary(QZYVSelectionFrame* frame);
    void startPortConfigOperation(QZYVSelectionFrame* frame);
    bool showInvalidFieldError(const QString& message);
    void emitPortListChanged();
    ui::xform::def::BasePort* portOf(const QZYVSelectionFrame* frame) const;
    int layoutIndexOfFrame(const QZYVSelectionFrame* frame) const;

    QVBoxLayout* framesLayout_ = nullptr;
    ZqxInputPortConfigurationWidget* inputPortEditor_ = nullptr;
    ZqxOutputPortConfigurationWidget* outputPortEditor_ = nullptr;
    QPointer<QStackedWidget> portEditorStack_;
    // The Configuration dock takes both panes over; they may go before the manager.
    QPointer<ZqxTransformerProperties> propertiesView_;
    ZqxBannerBase* headerBanner_ = nullptr;
    std::unique_ptr<QZYVPortConfigurationOperation> pending_;
    // Set while setTransformer fills the list: the ports are added without selecting each in turn.
    bool loading_ = false;
    std::list<QZYVSelectionFrame*> frames_;
    std::vector<std::unique_ptr<ui::xform::def::InputPort>> inputs_;
    std::vector<std::unique_ptr<ui::xform::def::OutputPort>> outputs_;
    mutable qint64 rowsVisited_ = 0;
};
