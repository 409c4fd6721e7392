// "Create Custom Transformer...": asks for the new custom transformer's name and makes it, from the
// given objects or the canvas selection when there are any (they move into it, and an instance takes
// their place), else empty. The main window's Build menu holds the form that follows its current canvas.
#pragma once

#include "actions/tlcanvasaction.h"
#include "commands/iaddtotoolbaraction.h"

class CreateCustomTransformerAction : public TLCanvasAction, public IAddToToolBarAction
{
    Q_OBJECT

public:
    // The main window's form (any other widget makes it inert) and the canvas form.
    explicit CreateCustomTransformerAction(QWidget* widget);
    CreateCustomTransformerAction(QWidget* canvas, const QList<unsigned long long>& ids, QObject* parent);

    // A name no document of the workspace has yet: "CustomTransformer", then "CustomTransformer_2", ...
    static QString unusedName(const TLSuperDoc* superDoc);

public Q_SLOTS:
    void onTriggered() override;

private:
    void initialize();
};
