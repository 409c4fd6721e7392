// The three entries of the quick-actions toolbar and what each stands for: its label, its icon, the
// quick-add filter it asks for and the object names of its parts.
#pragma once

#include <QString>

class QObject;

enum TLQuickActionsToolbarElementType : int { AddSource = 0, AddDestination = 1, AddTransformer = 2 };

namespace tlquickactions {

// The translated label ("Source", "Destination", "Transformer").
QString elementLabel(TLQuickActionsToolbarElementType type);
// The icon's resource path (the light icon, before the dark-mode variant is chosen).
QString elementIcon(TLQuickActionsToolbarElementType type);
// The quick-add filter of the entry: sources 512, destinations 1024, transformers 256.
int elementFilter(TLQuickActionsToolbarElementType type);
// In test mode the animations finish at once.
int animationDuration(int milliseconds);

} // namespace tlquickactions

// Names the object after the entry's type: base + "AddSource", "AddDestination" or "AddTransformer".
void setElementObjectName(TLQuickActionsToolbarElementType type, const QString& base, QObject& object);
