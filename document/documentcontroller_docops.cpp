// DocumentController: the document operations the application shell and the controller rely on:
// writing the workspace, generation, the debugger's connection and adding a dataset.
#include "document/documentcontroller.h"
#include "document/documentcontroller_app.h"

#include "app/tlapp.h"
#include "app/tlfileextensions.h"
#include "catalogue/linkedtransformerlookup.h"
#include "catalogue/formatutil.h"
#include "document/tlsuperdocscopedoperation.h"
#include "mainwindow/tlmainwindow.h"
#include "navigator/tlsuperdocview.h"
#include "run/trellandebugger.h"
#include "uicore/textutil.h"
#include "widgets/qzyvmessagebox.h"
#include "widgets/qzyvscopedcursor.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/workspaceloader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <optional>

namespace {

// The reader (or writer) format whose file extensions include the suffix of every dataset.
QString docopsGuessFormat(const QStringList& datasets, bool reader)
{
    // The first match in the order of formatNames wins, which decides between formats that share
    // an extension. A null string means that none fits.
    ui::param::model::FormatUtil& formats = ui::param::model::FormatUtil::instance();
    for (const QString& name : formats.formatNames()) {
        if (reader ? !formats.isReader(name) : !formats.isWriter(name))
            continue;
        const QSet<QString> extensions = formats.formatExtensions(name);
        // One format has to cover all files: a.shp with b.csv matches only a format that lists
        // both. Only the last suffix counts, in lower case, so roads.tar.GZ is looked up as gz.
        const bool all = std::all_of(datasets.cbegin(), datasets.cend(), [&](const QString& dataset) {
            return extensions.contains(QFileInfo(dataset).suffix().toLower());
        });
        // all_of is true for an empty list, so this test keeps a format without extensions from
        // matching when there are no datasets.
        if (all && !extensions.isEmpty())
            return name;
    }
    return QString();
}

} // namespace

bool DocumentController::save()
{
    TLSuperDoc* doc = document();
    // A document that has no path yet gives false, because the overload refuses an empty path.
    return doc && save(doc->pathName());
}

// True means the save may go on. The content is judged before the name, so a workspace is
// recognised whatever its suffix; only a file that fails that test and has a known other kind
// leads to a question.
bool DocumentController::mayReplaceWithWorkspace(const QString& path)
{
    const QFileInfo file(path);
    if (!file.isFile())
        return true;
    QByteArray start;
    {
        // The inner block closes the file before the save writes to the same path. A file that
        // can't be opened leaves start empty and is then judged by its name alone.
        QFile read(path);
        if (read.open(QIODevice::ReadOnly))
            start = read.read(64);
    }
    // A workspace of any name (a custom format is one) is replaced as a save replaces it.
    if (start.startsWith("ZQW0001") || WorkspaceLoader::looksLikeJson(start))
        return true;
    const QString suffix = file.suffix().toLower();
    QString kind;
    if (!LinkedTransformerLookup::definitionName(path).isEmpty() || suffix == kTransformerExtension)
        kind = tr("a transformer definition");
    else if (suffix == kDatasourceExtension)
        kind = tr("a custom format definition");
    else if (suffix == kTransformerListExtension)
        kind = tr("a transformer list");
    else if (suffix == kZYVPackageFileExtension)
        kind = tr("a package");
    // Without a known kind there is nothing to name in the question, so a file such as notes.txt
    // is replaced without asking.
    if (kind.isEmpty())
        return true;
    qzyvmessagebox_optargs::ShowQuestion options;
    options.informativeText = tr("Saving writes the workspace over it, and what it holds is lost.");
    options.title = doccontroller::displayName();
    return QZYVMessageBox::showQuestion(doccontroller::mainParent(),
                                        tr("'%1' is %2, not a workspace. Replace it with the workspace?")
                                            .arg(QDir::toNativeSeparators(file.absoluteFilePath()), kind),
                                        options);
}

bool DocumentController::save(const QString& path)
{
    TLSuperDoc* doc = document();
    if (!doc || path.isEmpty())
        return false;
    // A transformer definition goes back into its file; anything else written as a workspace asks
    // before it replaces a file of another kind.
    const bool definitionFile = doc->documentType() == TLSuperDoc::TransformerDefinition
        && QFileInfo(path).suffix().compare(kTransformerExtension, Qt::CaseInsensitive) == 0;
    // Asking comes before the wait cursor and the preview image, so a refusal leaves nothing done.
    // A transformer definition saved under another suffix is treated as a workspace and does ask.
    if (!definitionFile && !mayReplaceWithWorkspace(path))
        return false;
    QZYVScopedCursor cursor(Qt::WaitCursor);
    // The preview image of the canvas goes with the saved workspace; a failed image does not stop the save.
    TLMainWindow* window = doccontroller::mainWindow();
    // Without a main window or a view the image is skipped and the save goes on.
    if (const TLSuperDocView* view = window ? window->superView() : nullptr)
        view->generatePreviewImage(std::nullopt);
    return doc->saveContent(path, 0);
}

ZYVCommClient* DocumentController::remoteConnection() const
{
    // Null as long as there is no debugger, so callers have to test the result.
    return debugger_ ? debugger_->connection() : nullptr;
}

// The format is both input and output: an empty one is filled in with the guess and keeps it even
// if the user then declines. False means that nothing was added.
bool DocumentController::getDataset(TLMainDoc* doc, const QString& datasets, const QString& role, bool ask,
                                    QString& format, QString& settings, QList<QString>& list)
{
    Q_UNUSED(settings);
    Q_UNUSED(list);
    if (!doc || datasets.isEmpty())
        return false;
    // Any role other than WRITER, in whatever case, counts as a reader, SCHEMA_READER included.
    const bool reader = role.compare(QLatin1String("WRITER"), Qt::CaseInsensitive) != 0;
    const QStringList files = ui::core::sdfStringToList(datasets, ',');
    if (format.isEmpty())
        format = docopsGuessFormat(files, reader);
    QWidget* parent = doccontroller::mainParent();
    const QString title = reader ? tr("Add Reader") : tr("Add Writer");
    // Still empty here means that no format covers all the files; a format given by the caller is
    // not checked against their suffixes.
    if (format.isEmpty()) {
        qzyvmessagebox_optargs::ShowError options;
        options.title = title;
        QZYVMessageBox::showError(parent, tr("No format reads %1.").arg(files.join(QStringLiteral(", "))), options);
        return false;
    }
    if (ask) {
        qzyvmessagebox_optargs::ShowQuestion options;
        options.title = title;
        options.informativeText = files.join(QLatin1Char('\n'));
        if (!QZYVMessageBox::showQuestion(parent,
                                          reader ? tr("Add a %1 reader for these files?").arg(format)
                                                 : tr("Add a %1 writer for these files?").arg(format),
                                          options))
            return false;
    }
    TLSuperDoc* superDoc = doc->parent();
    {
        // The block ends the scoped operation before the method returns, so the addition lies
        // wholly inside it. The dataset text is passed on undivided; the split list served only
        // for the guess and the messages.
        TLSuperDocScopedOperation scope(title, doc, superDoc);
        if (reader)
            doc->addReader(format, datasets);
        else
            doc->addWriter(format, datasets);
    }
    return true;
}
