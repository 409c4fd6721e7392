/*
 * Maps an entry type to its label, icon, filter and object name, so the other toolbar classes need
 * only carry the type. A value outside the three types yields an empty string or no filter.
 */
#include "canvas/tlquickactionstoolbarelementtype.h"

#include "componentindex/tlquickaddfilter.h"
#include "resources/qzyvresicon.h"
#include "uicore/settingsmanager.h"

#include <QCoreApplication>
#include <QObject>

namespace tlquickactions {

QString elementLabel(TLQuickActionsToolbarElementType type)
{
    switch (type) {
    case AddSource: return QCoreApplication::translate("TLQuickActionsToolbarLabelRenderer", "Source");
    case AddDestination: return QCoreApplication::translate("TLQuickActionsToolbarLabelRenderer", "Destination");
    case AddTransformer: return QCoreApplication::translate("TLQuickActionsToolbarLabelRenderer", "Transformer");
    }
    return QString();
}

QString elementIcon(TLQuickActionsToolbarElementType type)
{
    switch (type) {
    case AddSource: return QString::fromLatin1(qzyvres::Icon::kReader);
    case AddDestination: return QString::fromLatin1(qzyvres::Icon::kWriter);
    case AddTransformer: return QString::fromLatin1(qzyvres::Icon::kTransformer);
    }
    return QString();
}

int elementFilter(TLQuickActionsToolbarElementType type)
{
    switch (type) {
    // The returned names are flags of the component index's filter, not entry types.
    case AddSource: return Source;
    case AddDestination: return Destination;
    case AddTransformer: return Transformer;
    }
    return NoFilters;
}

int animationDuration(int milliseconds)
{
    const ui::core::SettingsManager* settings = ui::core::SettingsManager::instance();
    // A duration of 0 makes an animation jump to its end value on start. Without a settings
    // manager the normal duration is kept.
    return settings && settings->testMode() ? 0 : milliseconds;
}

} // namespace tlquickactions

void setElementObjectName(TLQuickActionsToolbarElementType type, const QString& base, QObject& object)
{
    static const char* const suffixes[] = {"%0AddSource", "%0AddDestination", "%0AddTransformer"};
    // The type indexes the array above, so other values must be stopped here; the object then
    // keeps its name.
    if (type < AddSource || type > AddTransformer)
        return;
    object.setObjectName(QString::fromLatin1(suffixes[type]).replace(QStringLiteral("%0"), base));
}
