// Keys of the requests that the view-data and open-folder actions hand on.
#pragma once

#include <QString>

// View-data requests.
inline const QString kInspectFormat = QStringLiteral("FORMAT");
inline const QString kInspectDataset = QStringLiteral("DATASET");
inline const QString kInspectRuntimeMacros = QStringLiteral("RUNTIME_MACROS");

// Open-folder requests.
inline const QString kOpenFolderPath = QStringLiteral("PATH");
inline const QString kOpenFolderFormat = QStringLiteral("FORMAT");
