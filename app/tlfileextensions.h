// File extensions of the suite's file kinds, without the leading dot; compared with a file's suffix.
#pragma once

#include <QString>

inline const QString kWorkspaceExtension = QStringLiteral("zqw");
inline const QString kTrellanTemplateExtension = QStringLiteral("zqwt");
inline const QString kDatasourceExtension = QStringLiteral("zds"); // custom-format definitions
inline const QString kMappingFileExtension = QStringLiteral("zyv"); // legacy mapping files
inline const QString kTransformerExtension = QStringLiteral("zqx"); // transformer definitions
inline const QString kTransformerListExtension = QStringLiteral("zqxlist");
inline const QString kZYVPackageFileExtension = QStringLiteral("zpkg");
