/*
 * Supplies one translated label, shared by the check box and label lookups.
 */
#include "options/tlsettingstrellan.h"

#include <QCoreApplication>

QString TLSettingsTrellan::enableQuickActionsLabel()
{
    return QCoreApplication::translate("TLSettingsTrellan", "Show quick actions on the canvas");
}
