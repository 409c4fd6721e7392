/*
 * Starts the whole application inside the test process with chosen arguments, and writes the
 * workspace files it can be given to compare. Each writer builds the network of comparefixture in
 * a document of its own and saves it. Where files must differ, one document is saved, edited and
 * saved again, so the order of saves and edits decides what each file holds.
 */
#include "diffmodefixture.h"

#include "comparefixture.h"

#include "mainwindow/tlmainwindow.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocrecoverymanager.h"
#include "wsmodel/tltransformernode.h"
#include "wsmodel/workspacepassword.h"
#include "wsmodel/workspacesaver.h"

#include <QTemporaryDir>

namespace diffmode {

DiffEditor::DiffEditor(const QStringList& arguments) : app(std::make_unique<TLApp>())
{
    // No test here looks at how long the progress dialog shows at least: its 600 ms floor is shortened.
    qputenv("ZYV_COMPARE_MIN_DISPLAY_MS", "20");
    // The parser is given a full command line, so the program name stands before the test's
    // arguments.
    app->commandLineInfo().parseCommandLine(QStringList{QStringLiteral("zyvtrellan")} + arguments);
    // Stays false when initialization fails or there is no main window. Check it before window()
    // or manager(), as manager() dereferences the window.
    ok = app->initialize() && app->mainWindow();
}

// Runs before the app member is destroyed, so the document can still be reached; without a ready
// document there is nothing to unlink.
DiffEditor::~DiffEditor()
{
    if (app->isDocumentReady())
        app->coreDoc()->recoveryManager().unlink();
}

TLMainWindow* DiffEditor::window() const
{
    return app->mainWindow();
}

TLDiffManager& DiffEditor::manager() const
{
    return *app->mainWindow()->diffManager();
}

bool writeNetwork(const QString& path)
{
    TLSuperDoc doc;
    comparefixture::buildNetwork(doc);
    return WorkspaceSaver(&doc, path).save();
}

FilePair writePair(const QTemporaryDir& dir, bool withBase)
{
    FilePair files;
    files.left = dir.filePath(QStringLiteral("left.zqw"));
    files.right = dir.filePath(QStringLiteral("right.zqw"));
    TLSuperDoc doc;
    const comparefixture::Network n = comparefixture::buildNetwork(doc);
    WorkspaceSaver(&doc, files.left).save();
    if (withBase) {
        files.base = dir.filePath(QStringLiteral("base.zqw"));
        // Saved before the edits below, so it matches the left file. Without withBase the path
        // stays empty.
        WorkspaceSaver(&doc, files.base).save();
    }
    // The network sorts by "id", so this is a real change. It comes after the left file is saved,
    // which keeps it out of that file.
    n.sort->setParameterValue(QStringLiteral("SORT_BY"), QStringLiteral("name"));
    doc.mainDocument()->addTransformer(QStringLiteral("Counter"), QStringLiteral("Extra"));
    WorkspaceSaver(&doc, files.right).save();
    return files;
}

FilePair writeOneChangePair(const QTemporaryDir& dir)
{
    FilePair files;
    files.left = dir.filePath(QStringLiteral("left.zqw"));
    files.right = dir.filePath(QStringLiteral("right.zqw"));
    TLSuperDoc doc;
    const comparefixture::Network n = comparefixture::buildNetwork(doc);
    WorkspaceSaver(&doc, files.left).save();
    n.sort->setParameterValue(QStringLiteral("SORT_BY"), QStringLiteral("name"));
    WorkspaceSaver(&doc, files.right).save();
    return files;
}

bool writeProtected(const QString& path, const QString& password)
{
    TLSuperDoc doc;
    comparefixture::buildNetwork(doc);
    return WorkspaceSaver(&doc, path, false, password).save();
}

} // namespace diffmode
