/*
 * Defines the virtual destructor through which containers delete their items.
 */
#include "gallery/qzyvtgitem.h"

QZYVTgItem::~QZYVTgItem() = default;
