/*
 * Holds the macro table and turns it into the lookup structures of one shared object. The
 * constructor sorts the names into the standard and server sets, translates the descriptions, and
 * then builds the GUI lines from them. After that the object is only read: lookupMacro strips the
 * suffixes from a name before searching a set, and undoUserTyped edits the caller's text using the
 * short list of user-typed names. A new macro needs only a new row, unless its user-typed form is
 * to be undone as well.
 */
#include "builtinmacros.h"

#include <QCoreApplication>

namespace ui::core {

namespace {

// One macro as plain literals, so the table needs no QString until the constructor runs.
struct BuiltInMacroRow
{
    const char* name;
    // Picks the set the name goes into: true for the server set, false for the standard one. A
    // name belongs to one row and so to one set.
    bool server;
    // Source text only. QT_TRANSLATE_NOOP marks it for extraction without translating it; its
    // context must match the one the constructor passes to translate(), or the translation is not
    // found.
    const char* description;
    // Must end with a space, because the description is joined on directly.
    const char* guiLine; // without the description that follows it; null when none
};

// In the order the names are entered.
const BuiltInMacroRow kBuiltInMacroRows[] = {
    {"ZYV_HOME", false,
     QT_TRANSLATE_NOOP("BuiltInMacros",
                       "ZYV Installation Folder, with native path separators. Includes a trailing separator character."),
     nullptr},
    {"ZYV_HOME_UNIX", false,
     QT_TRANSLATE_NOOP("BuiltInMacros", "ZYV Installation Folder, with UNIX path separators. Does not include a "
                                        "trailing separator character."),
     nullptr},
    {"ZYV_MF_NAME", false,
     QT_TRANSLATE_NOOP("BuiltInMacros", "Name of the file used for translation. Could be a workspace, custom "
                                        "transformer or custom format."),
     nullptr},
    {"ZYV_MF_DIR", false,
     QT_TRANSLATE_NOOP("BuiltInMacros",
                       "Name of the folder in which the current file resides. This file is usually a workspace, but "
                       "could be the file defining a custom transformer or custom format. Includes a trailing "
                       "separator character."),
     nullptr},
    {"ZYV_MF_DIR_UNIX", false,
     QT_TRANSLATE_NOOP("BuiltInMacros", "Same as the ZYV_MF_DIR but with UNIX path separators. Does not include a "
                                        "trailing separator character."),
     nullptr},
    {"ZYV_PRODUCT_NAME", false, QT_TRANSLATE_NOOP("BuiltInMacros", "ZYV Product Name"), nullptr},
    {"ZYV_BUILD_DATE", false, QT_TRANSLATE_NOOP("BuiltInMacros", "ZYV Product Build Date"), nullptr},
    {"ZYV_BUILD_NUM", false, QT_TRANSLATE_NOOP("BuiltInMacros", "ZYV Build Number"), nullptr},
    {"ZYV_OS", false, QT_TRANSLATE_NOOP("BuiltInMacros", "Operating System"), nullptr},
    {"WORKSPACE_NAME", false,
     QT_TRANSLATE_NOOP("BuiltInMacros",
                       "Primary workspace name. Usually the workspace filename without the zqw extension."),
     nullptr},
    {"ZYV_WORKSPACE_NAME", false,
     QT_TRANSLATE_NOOP("BuiltInMacros", "Name of the primary workspace file used for the translation."), nullptr},
    {"ZYV_WORKSPACE_DIR", false,
     QT_TRANSLATE_NOOP("BuiltInMacros", "Name of the folder in which the primary workspace resides. Includes a "
                                        "trailing separator character."),
     nullptr},
    {"ZYV_WORKSPACE_DIR_UNIX", false,
     QT_TRANSLATE_NOOP("BuiltInMacros", "Same as the ZYV_WORKSPACE_DIR but with UNIX path separators. Does not "
                                        "include a trailing separator character."),
     nullptr},
    {"ZYV_RUN_TIMESTAMP", false, QT_TRANSLATE_NOOP("BuiltInMacros", "Timestamp for running workspace"), nullptr},
    {"ZYV_DATA_REPOSITORY", true, QT_TRANSLATE_NOOP("BuiltInMacros", "ZYV Corvix Data Repository"), nullptr},
    {"ZYV_SECURITY_ROLES", true, QT_TRANSLATE_NOOP("BuiltInMacros", "ZYV Corvix Security Roles"), nullptr},
    {"ZYV_SECURITY_USER", true, QT_TRANSLATE_NOOP("BuiltInMacros", "ZYV Corvix Security User"), nullptr},
    {"ZYV_ENGINE", true, QT_TRANSLATE_NOOP("BuiltInMacros", "ZYV Corvix Engine"), nullptr},
    {"ZYV_JOB_ID", true, QT_TRANSLATE_NOOP("BuiltInMacros", "ZYV Corvix Job ID"), nullptr},
    {"ZYV_TOPIC", true, QT_TRANSLATE_NOOP("BuiltInMacros", "ZYV Corvix Topic"), nullptr},
    {"ZYV_TOPIC_MESSAGE", true, QT_TRANSLATE_NOOP("BuiltInMacros", "ZYV Corvix Topic Message"),
     "GUI OPTIONAL FILEMUSTEXIST ZYV_TOPIC_MESSAGE All_Files(*)|* "},
    {"ZYV_SERVER_HOST", true, QT_TRANSLATE_NOOP("BuiltInMacros", "ZYV Corvix Host"), nullptr},
    {"ZYV_SERVER_PORT", true, QT_TRANSLATE_NOOP("BuiltInMacros", "ZYV Corvix Port"), nullptr},
    {"ZYV_SERVER_WEB_URL", true, QT_TRANSLATE_NOOP("BuiltInMacros", "ZYV Corvix Web URL"), nullptr},
    {"ZYV_SERVER_REQUEST_HEADERS", true, QT_TRANSLATE_NOOP("BuiltInMacros", "ZYV Corvix Request Headers"), nullptr},
    {"ZYV_SERVER_REQUEST_URI", true, QT_TRANSLATE_NOOP("BuiltInMacros", "ZYV Corvix Request URI"), nullptr},
    {"ZYV_SERVER_REQUEST_METHOD", true, QT_TRANSLATE_NOOP("BuiltInMacros", "ZYV Corvix Request Method"), nullptr},
    {"ZYV_SHAREDRESOURCE_BACKUP", true, QT_TRANSLATE_NOOP("BuiltInMacros", "ZYV Corvix Backup Directory"),
     "GUI OPTIONAL DIRNAME_SRC ZYV_SHAREDRESOURCE_BACKUP "},
    {"ZYV_SHAREDRESOURCE_DASHBOARD", true, QT_TRANSLATE_NOOP("BuiltInMacros", "ZYV Corvix Dashboards Directory"),
     "GUI OPTIONAL DIRNAME_SRC ZYV_SHAREDRESOURCE_DASHBOARD "},
    {"ZYV_SHAREDRESOURCE_DATA", true, QT_TRANSLATE_NOOP("BuiltInMacros", "ZYV Corvix Data Directory"),
     "GUI OPTIONAL DIRNAME_SRC ZYV_SHAREDRESOURCE_DATA "},
    {"ZYV_SHAREDRESOURCE_ENGINE", true, QT_TRANSLATE_NOOP("BuiltInMacros", "ZYV Corvix Engine Directory"),
     "GUI OPTIONAL DIRNAME_SRC ZYV_SHAREDRESOURCE_ENGINE "},
    {"ZYV_SHAREDRESOURCE_LOG", true, QT_TRANSLATE_NOOP("BuiltInMacros", "ZYV Corvix Logs Directory"),
     "GUI OPTIONAL DIRNAME_SRC ZYV_SHAREDRESOURCE_LOG "},
    {"ZYV_SHAREDRESOURCE_SYSTEM", true, QT_TRANSLATE_NOOP("BuiltInMacros", "ZYV Corvix System Directory"),
     "GUI OPTIONAL DIRNAME_SRC ZYV_SHAREDRESOURCE_SYSTEM "},
    {"ZYV_SHAREDRESOURCE_TEMP", true, QT_TRANSLATE_NOOP("BuiltInMacros", "ZYV Corvix Temporary Resource Directory"),
     "GUI OPTIONAL DIRNAME_SRC ZYV_SHAREDRESOURCE_TEMP "},
    {"ZYV_SERVER_DEST_DIR", true, QT_TRANSLATE_NOOP("BuiltInMacros", "ZYV Corvix Destination Directory"),
     "GUI OPTIONAL DIRNAME_SRC ZYV_SERVER_DEST_DIR "},
    {"ZYV_SERVER_REQUEST_PARAMETERS", true, QT_TRANSLATE_NOOP("BuiltInMacros", "ZYV Corvix Request Parameters"),
     nullptr},
    {"ZYV_SERVER_RUNTIME_USER_ID", true, QT_TRANSLATE_NOOP("BuiltInMacros", "ZYV Corvix Runtime User Id"), nullptr},
    {"ZYV_SERVER_RUNTIME_USER", true, QT_TRANSLATE_NOOP("BuiltInMacros", "ZYV Corvix Runtime User"), nullptr},
};

} // namespace

const BuiltInMacros& BuiltInMacros::instance()
{
    // Initialised once, even when several threads arrive together. The descriptions are translated
    // at that moment, so a translator installed after the first call has no effect on them.
    static const BuiltInMacros macros;
    return macros;
}

BuiltInMacros::BuiltInMacros()
{
    // The conditional expression selects the set itself, by reference, so the insert changes the
    // member and not a copy.
    for (const BuiltInMacroRow& row : kBuiltInMacroRows)
        (row.server ? server_ : standard_).insert(QString::fromLatin1(row.name));
    for (const BuiltInMacroRow& row : kBuiltInMacroRows)
        descriptions_.insert(QString::fromLatin1(row.name),
                             QCoreApplication::translate("BuiltInMacros", row.description));
    // Both names are standard macros. This list drives undoUserTyped alone; lookupMacro does not
    // consult it.
    userTyped_ = {QStringLiteral("ZYV_MF_DIR"), QStringLiteral("ZYV_HOME")};
    // Has to follow the loop that fills descriptions_: value() returns an empty text for a name
    // not yet entered, and the GUI line would then lose its description. The description in the
    // line is therefore the translated one. Rows with a null guiLine get no entry, which guiLine()
    // reports as an empty text.
    for (const BuiltInMacroRow& row : kBuiltInMacroRows)
        if (row.guiLine)
            guiLines_.insert(QString::fromLatin1(row.name),
                             QString::fromLatin1(row.guiLine) + descriptions_.value(QString::fromLatin1(row.name)));
}

// For example, "$(ZYV_HOME_USERTYPED)/data" becomes "$(ZYV_HOME)/data", while
// "$(ZYV_OS_USERTYPED)" stays, since ZYV_OS is not on the list.
void BuiltInMacros::undoUserTyped(QString& text) const
{
    static const QString kUserTyped = QStringLiteral("_USERTYPED");
    // Spares texts without the suffix the building and searching of a pattern per name.
    if (!text.contains(kUserTyped))
        return;
    // The pattern covers the whole reference, from "$(" to the closing bracket, so ZYV_HOME does
    // not touch "$(ZYV_HOME_UNIX_USERTYPED)" and the suffix in ordinary text is left alone.
    for (const QString& name : userTyped_)
        text.replace(QStringLiteral("$(") + name + kUserTyped + QLatin1Char(')'),
                     QStringLiteral("$(") + name + QLatin1Char(')'));
}

// Accepts the suffixes on any name in the set, not just on the user-typed ones: ZYV_OS_USERTYPED
// is found among the standard macros.
bool BuiltInMacros::lookupMacro(const QSet<QString>& set, const QString& name) const
{
    QString base = name;
    // 8 is the length of "_ENCODED", as 10 below is that of "_USERTYPED"; each number must change
    // with its suffix.
    if (base.endsWith(QLatin1String("_ENCODED")))
        base.chop(8);
    // Tested on what the first step left. ZYV_HOME_USERTYPED_ENCODED comes down to ZYV_HOME and is
    // found; ZYV_HOME_ENCODED_USERTYPED stops at ZYV_HOME_ENCODED and is not.
    if (base.endsWith(QLatin1String("_USERTYPED")))
        base.chop(10);
    return set.contains(base);
}

} // namespace ui::core
