// Option words recognised on the editor's command line and written when it starts another instance of
// itself (each written as "-" followed by the word). Some words mix dashes and underscores on purpose.
#pragma once

#include <QString>

// The dash is not part of the constant: on the command line this one reads "-NEW-ETL-TOOL". Code
// that compares a raw argument has to take the dash off first.
inline const QString kNewETLToolArg = QStringLiteral("NEW-ETL-TOOL");
inline const QString kEditingETLToolArg = QStringLiteral("EDITING-ETL-TOOL");
inline const QString kOpenTempFlag = QStringLiteral("OPEN-TEMP");

// Saving as a custom format.
inline const QString kOpenAsZDSFlag = QStringLiteral("OPEN-AS-ZDS");
// OPEN-AS-ZDS and CONVERT-TO-ZDS are separate words.
inline const QString kConvertToZDSFlag = QStringLiteral("CONVERT-TO-ZDS");
inline const QString kZDSFormatNameFlag = QStringLiteral("ZDS-FORMAT-NAME");
inline const QString kZDSDescriptionFlag = QStringLiteral("ZDS-DESCRIPTION");

// Saving a custom transformer as a transformer definition.
inline const QString kConvertToZQXFlag = QStringLiteral("CONVERT-TO-ZQX");
inline const QString kZQXSubDocFlag = QStringLiteral("ZQX-SUBDOC");
// This word keeps TRANSFORMER, while the category, insert mode and location words below drop it
// although their constants have it in their names.
inline const QString kZQXTransformerNameFlag = QStringLiteral("ZQX-TRANSFORMER-NAME");
inline const QString kZQXTransformerCategory = QStringLiteral("ZQX-CATEGORY");
inline const QString kZQXTransformerInsertMode = QStringLiteral("ZQX-INSERT-MODE");
inline const QString kZQXTransformerLocation = QStringLiteral("ZQX-LOCATION");
inline const QString kZQXEnableBlockedLooping = QStringLiteral("ZQX-ENABLE-BLOCKED-LOOPING");
inline const QString kZQXTransformerOpenExported = QStringLiteral("ZQX-OPEN-EXPORTED");

// Comparison.
inline const QString kCompareArg = QStringLiteral("COMPARE");
// The word begins with the whole of "COMPARE", so options must be matched in full; a prefix test
// for COMPARE would also accept COMPARE-TITLE1 and COMPARE-BASE.
inline const QString kCompareTitle1Arg = QStringLiteral("COMPARE-TITLE1");
inline const QString kCompareTitle2Arg = QStringLiteral("COMPARE-TITLE2");
inline const QString kCompareBaseArg = QStringLiteral("COMPARE-BASE");
// COMPARE-BASE is likewise the beginning of this word.
inline const QString kCompareBaseTitleArg = QStringLiteral("COMPARE-BASE-TITLE");
inline const QString kMergeTargetArg = QStringLiteral("MERGE-TARGET");

inline const QString kTitleOverrideArg = QStringLiteral("TITLE-OVERRIDE");
// Spelled with an underscore, as are ZYV_VERSION, FORCE_OPEN and DONT_QUERY_ON_INSTALL below.
// "GUI-PASSTHRU" would be a different word.
inline const QString kGUIPassThruFlag = QStringLiteral("GUI_PASSTHRU");
inline const QString kImmediateShutdownFlag = QStringLiteral("IMMEDIATE-SHUTDOWN");
inline const QString kTL_ForceRecoveryFile = QStringLiteral("FORCE-RECOVERY-FILE");
inline const QString kVersionFlag = QStringLiteral("ZYV_VERSION");
// A dash here, but an underscore in ZYV_VERSION just above.
inline const QString kTempDirectoryArg = QStringLiteral("ZYV-TEMP");
inline const QString kForceOpenFlag = QStringLiteral("FORCE_OPEN");
inline const QString kDontQueryOnInstall = QStringLiteral("DONT_QUERY_ON_INSTALL");
// EXITCODE and DUMPFILE are each written as one word, with a single dash between them.
inline const QString kExitCodeDumpFile = QStringLiteral("EXITCODE-DUMPFILE");
