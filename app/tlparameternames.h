// Names of workspace, transformer and dataset parameters, their fixed values and the dataset roles.
#pragma once

#include <QString>

// Workspace parameters.
inline const QString kParmTitle = QStringLiteral("TITLE");
inline const QString kParmPassword = QStringLiteral("PASSWORD");
// The document identifier is read from this parameter first; the prior one below counts only when
// this is empty.
inline const QString kParmDocGuid = QStringLiteral("ZYV_DOCUMENT_GUID");
// Holds a comma-separated list, of which the identifier lookup takes the last entry. PRIORGUID is
// written as one word.
inline const QString kParmDocPriorGuid = QStringLiteral("ZYV_DOCUMENT_PRIORGUID");
inline const QString kPythonCompatibility = QStringLiteral("PYTHON_COMPATIBILITY");
inline const QString kQuarnisCompatibility = QStringLiteral("QUARNIS_COMPATIBILITY");
inline const QString kParmAIContextEnabled = QStringLiteral("AI_CONTEXT_ENABLED");
inline const QString kParmLogFile = QStringLiteral("LOG_FILE");
// The default log file is the folder part immediately followed by the file part.
inline const QString kDefaultLogDirValue = QStringLiteral("$(ZYV_MF_DIR)");
// Joined to the folder part this gives "$(ZYV_MF_DIR)$(WORKSPACE_NAME).log". No slash stands
// between the two, so the folder's value has to end with its own separator.
inline const QString kDefaultLogFileValue = QStringLiteral("$(WORKSPACE_NAME).log");
inline const QString kParmBeginPython = QStringLiteral("BEGIN_PYTHON");
inline const QString kParmEndPython = QStringLiteral("END_PYTHON");
inline const QString kParmPythonScriptsEnabled = QStringLiteral("PYTHON_SCRIPTS_ENABLED");
// The word has no VALUES in it, unlike the constant's name.
inline const QString kParmSaveValuesOnPromptAndRun = QStringLiteral("SAVE_ON_PROMPT_AND_RUN");
inline const QString kParmEditHeader = QStringLiteral("EDIT_HEADER");
inline const QString kParmRedirectTerminators = QStringLiteral("REDIRECT_TERMINATORS");
// The word ends at REJECTED, without the ports of the constant's name.
inline const QString kParmTerminateRejectedPorts = QStringLiteral("TERMINATE_REJECTED");
inline const QString kParmSource = QStringLiteral("SOURCE");
// Begins with the whole of "SOURCE", so the two names are told apart only by a full comparison.
// The destination pair below is built the same way.
inline const QString kParmSourceRoutingFile = QStringLiteral("SOURCE_ROUTING_FILE");
inline const QString kParmDestination = QStringLiteral("DESTINATION");
inline const QString kParmDestinationRoutingFile = QStringLiteral("DESTINATION_ROUTING_FILE");

// Redirect values of the source and destination parameters.
inline const QString kParmValueDataset = QStringLiteral("NONE");
inline const QString kParmValueKDQ = QStringLiteral("KDQ");
// The four letters "NULL", not a null or empty string. It is also distinct from "NONE", the
// dataset value above.
inline const QString kParmValueNULL = QStringLiteral("NULL");
inline const QString kParmValueViewer = QStringLiteral("VISUALIZER");

// Values of yes/no parameters.
inline const QString kParmValueYes = QStringLiteral("Yes");
// QString's == respects case, so "NO" or "no" does not equal this value.
inline const QString kParmValueNo = QStringLiteral("No");

inline const QString kAlwaysCreateFeatureTypesKey = QStringLiteral("ALWAYS_CREATE_FEATURE_TYPES");
inline const QString kZYVGeometryEnhanced = QStringLiteral("Enhanced");

// Transformer parameters.
inline const QString kTokenXformName = QStringLiteral("XFORMER_NAME");
inline const QString kTokenGroupBy = QStringLiteral("GROUP_BY");
inline const QString kTokenXformGroupName = QStringLiteral("TRANSFORMER_GROUP");
inline const QString kSubDocNameParm = QStringLiteral("SUB_DOC_NAME");
// Written in mixed case, unlike the upper-case names around it.
inline const QString kSubDocXformName = QStringLiteral("SubDocumentTransformer");
inline const QString kParmBlockedLooping = QStringLiteral("BLOCKED_LOOPING");
inline const QString kParmMaxLoopIteration = QStringLiteral("MAX_LOOP_ITERATIONS");
// A different word from ITERATION_NUM_ATTR further down; the two constants cannot stand in for
// each other.
inline const QString kParmIterationCountAttr = QStringLiteral("ITERATION_COUNT_ATTR");
// Contains the whole of "GROUP_BY", so a substring search for that parameter would find this one
// too.
inline const QString kParmProcessGroupBy = QStringLiteral("ZYV_PROCESS_GROUP_BY");
inline const QString kParmProcessCount = QStringLiteral("ZYV_PROCESS_COUNT");
inline const QString kParmProcessGroupsOrdered = QStringLiteral("ZYV_PROCESS_GROUPS_ORDERED");
inline const QString kParmNoParallelism = QStringLiteral("NO_PARALLELISM");
// One word, without an underscore.
inline const QString kParmCreateAtEnd = QStringLiteral("ATEND");

namespace ui::param::def::guitype {
// A parameter type containing this suffix is an encoded type.
inline const QString kParmSuffixEncoded = QStringLiteral("_ENCODED");
} // namespace ui::param::def::guitype

// Dataset parameters and dataset names, private to this header.
namespace {
// The unnamed namespace gives each source file that includes this header its own copies. Compare
// them by value, never by address, and keep them out of inline functions defined in headers, which
// would then refer to different objects in different source files.
const QString kParmCoordSys = QStringLiteral("COORDSYS");
const QString kParmFeatTypesToRead = QStringLiteral("FEATURE_TYPES");
const QString kSourceDatasetName = QStringLiteral("SourceDataset");
const QString kDestDatasetName = QStringLiteral("DestDataset");
// The dataset name plus an underscore. A parameter "SourceDataset_ABC" starts with both constants;
// taking off these 14 characters leaves "ABC", while taking off the 13 of the bare name leaves
// "_ABC".
const QString kReaderDatasetParameterPrefix = QStringLiteral("SourceDataset_");
// Used in the same way, but 12 characters long.
const QString kWriterDatasetParameterPrefix = QStringLiteral("DestDataset_");
} // namespace

// Dataset roles.
inline const QString kTagDatasetRoleReader = QStringLiteral("READER");
inline const QString kTagDatasetRoleWriter = QStringLiteral("WRITER");
// Ends with the whole of "READER", so roles need a full comparison.
inline const QString kTagDatasetRoleSchemaReader = QStringLiteral("SCHEMA_READER");

inline const QString kTagFanoutGroup = QStringLiteral("FANOUT_GROUP");
inline const QString kTagFanoutExpression = QStringLiteral("FANOUT_EXPRESSION");
// Separate from MAX_LOOP_ITERATIONS above, which is a different word.
inline const QString kTagLoopLimit = QStringLiteral("LOOP_LIMIT");
inline const QString kTagIterationNumAttr = QStringLiteral("ITERATION_NUM_ATTR");
// Password of a workspace being loaded; same word as kParmPassword, used only by the loader's prompt.
inline const QString kTagPassword = QStringLiteral("PASSWORD");
