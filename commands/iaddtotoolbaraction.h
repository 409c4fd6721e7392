// Mixin of the commands that may be placed on the main toolbar. The toolbar lists every such command
// whose addToToolBar() is true in its catalogue, under the title of the menu that holds it, and puts
// the ones whose default-toolbar flag is set on the default toolbar.
#pragma once

class IAddToToolBarAction
{
public:
    explicit IAddToToolBarAction(bool addToDefaultToolBar = false) : addToDefaultToolBar_(addToDefaultToolBar) { }
    virtual ~IAddToToolBarAction() = default;

    virtual bool addToToolBar() { return true; }
    virtual bool addToDefaultToolBar() const { return addToDefaultToolBar_; }

protected:
    // Set by each command's constructor.
    bool addToDefaultToolBar_ = false;
};
