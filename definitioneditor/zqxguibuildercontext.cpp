#include "zqxguibuildercontext.h"

#include "zqxeditorwindow.h"
#include "zqxportmgrwidget.h"

#include <params/defparameter.h>

QStringList ZqxGuiBuilderContext::getInputPorts() const
{
    QStringList names;
    // While the window is being built there is no port list yet.
    if (ZqxEditorWindow* window = ZqxEditorWindow::instance(); window && window->hasPortManager())
        for (const auto& port : window->portManager()->inputPorts())
            names.append(port.name);
    return names;
}

unsigned ZqxGuiBuilderContext::getSupportedValueTypes() const
{
    return ui::param::def::Parameter::Literal | ui::param::def::Parameter::UserParameter;
}

unsigned ZqxGuiBuilderContext::getSupportedValueTypes(const QString&) const
{
    return getSupportedValueTypes();
}

QString ZqxGuiBuilderContext::transformerName() const
{
    ZqxEditorWindow* window = ZqxEditorWindow::instance();
    return window ? window->storedTransformer().info.name : QString();
}

QString ZqxGuiBuilderContext::filename() const
{
    ZqxEditorWindow* window = ZqxEditorWindow::instance();
    return window ? window->filePath() : QString();
}
