// Type names of the transformers that the editor treats specially.
#pragma once

#include <QString>

inline const QString kVisualizerName = QStringLiteral("Inspector");
inline const QString kLoggerName = QStringLiteral("Logger");
inline const QString kTerminatorName = QStringLiteral("Terminator");
inline const QString kJunctionName = QStringLiteral("Junction");
