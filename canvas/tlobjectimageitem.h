// The themed image of a canvas object (the picture at the start of a node's banner): its name is
// the object's image property and its state "enabled" or "disabled"; it follows every refresh of
// the object's record.
#pragma once

#include "canvas/tlthemeimageitem.h"

#include <QObject>

class TLGraphicsItem;

class TLObjectImageItem : public QObject, public TLThemeImageItem
{
    Q_OBJECT

public:
    TLObjectImageItem(TLGUITheme* theme, TLGraphicsItem* item);

public Q_SLOTS:
    void updateInfo(TLObjProps* props);
};
