// MIME types of user parameters on the clipboard and in drag and drop.
#pragma once

#include <QString>

namespace ui::param::model::userparametermime {
inline const QString kTLPublishedParameterMimeData = QStringLiteral("application/x-zyv-published-parameter_v3");
// Older type, still accepted beside the current one.
inline const QString kTLPublishedParameterDeprecatedMimeData =
    QStringLiteral("application/x-zyv-published-parameter_v2");
} // namespace ui::param::model::userparametermime
