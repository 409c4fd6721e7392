#include "zqxguibuildercontext.h"

#include "zqxeditorwindow.h"
#include "zqxportmgrwidget.h"


QStringList ZqxGuiBuilderContext::getInputPorts() const
{
    QStringList names;
    // While the window is being built there is no port list yet.
    if (ZqxEditorWindow* window = ZqxEditorWindow::instance(); window && window->hasPortManager())
        for (const auto& port : window->portManager()->inputPorts())
            names.append(port.name);
    return names;
}

// The value types this editor's forms offer: literal values; no parameter adds any of its own.
unsigned ZqxGuiBuilderContext::getSupportedValueTypes() const
{
    return 1u;
}

unsigned ZqxGuiBuilderContext::getSupportedValueTypes(const QString&) const
{
    return 0u;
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
