// One edit of one port made in the Configuration dock's port editors. It reads the edited port from the
// editor once, before it is first done; do and undo then swap whole ports in the port manager, and an
// input-port rename follows into the output ports' preserved-attribute entries.
#pragma once

#include <uicore/qzyvapplicationoperation.h>
#include <xformdef/inputport.h>
#include <xformdef/outputport.h>

#include <variant>

class ZqxInputPortConfigurationWidget;
class ZqxOutputPortConfigurationWidget;
class ZqxPortMgrWidget;

class QZYVPortConfigurationOperation : public QZYVApplicationOperation
{
public:
    using AnyPort = std::variant<ui::xform::def::InputPort, ui::xform::def::OutputPort>;

    QZYVPortConfigurationOperation(ZqxPortMgrWidget& ports, const ui::xform::def::InputPort& previous,
                                   ZqxInputPortConfigurationWidget& inputWidget,
                                   ZqxOutputPortConfigurationWidget& outputWidget);
    QZYVPortConfigurationOperation(ZqxPortMgrWidget& ports, const ui::xform::def::OutputPort& previous,
                                   ZqxInputPortConfigurationWidget& inputWidget,
                                   ZqxOutputPortConfigurationWidget& outputWidget);
    ~QZYVPortConfigurationOperation() override;

    bool isInput() const { return previous_.index() == 0; }
    const ui::xform::def::BasePort& getBasePrev() const;
    const ui::xform::def::BasePort& getBaseChanged() const;
    // Replace the previous port when it is of the same kind (the port manager reloaded the frame).
    void setPrev(const ui::xform::def::InputPort& port);
    void setPrev(const ui::xform::def::OutputPort& port);
    // Whether the editor of the port's kind now shows a port that differs from the previous one.
    bool isChanged() const;

    void preDoOperation() override;
    void doOperation() override;
    void undoOperation() override;

private:
    AnyPort readFromEditor() const;
    void apply(const AnyPort& from, const AnyPort& to);

    ZqxPortMgrWidget& ports_;
    ZqxInputPortConfigurationWidget& inputWidget_;
    ZqxOutputPortConfigurationWidget& outputWidget_;
    AnyPort previous_;
    AnyPort changed_;
};
