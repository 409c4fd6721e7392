// Single-purpose fixed values: the build number, program names, a separator entry, a theme
// image, the feature-count marker of unexpected inputs, the built-in custom formats and a list pattern.
#pragma once

#include "uicore/version.h"

#include <QRegularExpression>
#include <QSet>
#include <QString>

// The program's build number, stamped into every saved workspace.
inline constexpr int kZYV_buildNum = ui::core::kBuildNumber;
// The help topic of the question about missing attribute references in old workspaces.
inline const QString kHelpWarnIncompleteTransformers = QStringLiteral("tl_warn_incomplete_transformers");

inline const QString kZYVExecutable = QStringLiteral("zyv");
inline const QString kZYVWorkerExecutable = QStringLiteral("zyvworker");
inline const QString kSeparatorChoice = QStringLiteral("-----");
inline const QString kManualOvalImage = QStringLiteral("ManualDrawOval");

// Compared byte for byte with the 8-bit keys of feature-count messages.
inline constexpr char kLogCountUnexpectedInput[] = "UnexpectedInput";

// Braces holding a list index, such as "{0}" or "{12}". Compiled up front so that matching from any
// thread only reads it.
inline const QRegularExpression kListBracesWithIndex = [] {
    QRegularExpression re(QStringLiteral("\\{[0-9]+\\}"));
    re.optimize();
    return re;
}();

namespace ui::param::model {
// Formats defined as custom formats that are nonetheless listed with the built-in formats.
inline const QSet<QString> kBuiltInZDSFormats{
    QStringLiteral("FALCONVIEW"), QStringLiteral("GEOHASH"),     QStringLiteral("LANDONLINE"),
    QStringLiteral("GEONET"),     QStringLiteral("OGEOSMS"),     QStringLiteral("WKB"),
    QStringLiteral("WKT"),        QStringLiteral("RDB_PROJECT"), QStringLiteral("SEG-P1"),
};
} // namespace ui::param::model

// The products' downloads page, offered when a workspace comes from a newer release. A deployment may
// point elsewhere through the setting kSettingDownloadsUrl.
inline const QString kDownloadsUrl = QStringLiteral("https://downloads.zyv.invalid/");
inline const QString kSettingDownloadsUrl = QStringLiteral("Downloads URL");
// Whether opening a workspace last saved by an older release asks first (off by default).
inline const QString kSettingPromptOldWorkspaces = QStringLiteral("Prompt when old workspaces");
