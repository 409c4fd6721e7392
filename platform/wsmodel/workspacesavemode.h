// What a super-document saver writes. The workspace file and the clip always use Default; the JSON
// export for people and for the assistant chooses among the others.
#pragma once

enum WorkspaceSaveMode : int {
    // Everything the workspace holds.
    Default = 0,
    // As Default; JSON adds the comparison state of parameters, and a clip keeps the persistent ids
    // of its objects when it is pasted (the comparison's merge).
    WithDiffInfo = 1,
    // For the assistant: the main document without layout, identities or secrets.
    AIContext = 3,
    // For the assistant: the saver's current document only.
    AIContextActiveTab = 4,
    // For the assistant: the saver's object set in its current document only.
    AIContextActiveTabSelected = 5,
    // For the assistant: the main document and the custom-transformer definitions.
    AIContextWithSubDocs = 6,
};

inline bool isAIContextSaveMode(int mode)
{
    return mode >= AIContext && mode <= AIContextWithSubDocs;
}
