#include "zqxguibuildercontext.h"

#include "zqxeditorwindow.h"
#include "zqxportmgrwidget.h"

#include <params/defparameter.h>

QStringList ZqxGuiBuilderContext::getInputPorts() const
{
    QStringList names;
    if (ZqxEditorWindow* window = ZqxEditorWindow::instance())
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
