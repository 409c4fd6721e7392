/*
 * Offers and runs the update of a reader or writer dataset. The state follows the active document,
 * the main window and the running translation. On the trigger the action settles which dataset is
 * meant, asks about collapsed bookmarks, starts listening for translation changes, downloads a
 * data-virtualization item and finally hands over to the document controller. The listening ends
 * with the first report that no translation runs.
 */
#include "updatedatasetaction.h"

#include "navigatoritemactionsupport.h"

#include "app/tlapp.h"
#include "document/documentcontroller.h"
#include "document/rundialog.h"
#include "document/sharedworkspacehelpers.h"
#include "mainwindow/tlmainwindow.h"
#include "navigator/tlsuperdocview.h"
#include "widgets/qzyvmessagebox.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocdelegate.h"

namespace {

TLMainDoc* updateActiveMainDocument()
{
    TLSuperDoc* doc = TLApp::instance_ ? TLApp::instance_->activeDocument() : nullptr;
    return doc ? doc->mainDocument() : nullptr;
}

TLMainWindow* updateMainWindow()
{
    return TLApp::instance_ ? TLApp::instance_->mainWindow() : nullptr;
}

} // namespace

UpdateDatasetAction::UpdateDatasetAction(bool reader, const QString& keyword, QObject* parent)
    : QZYVAbstractTriggeredAction(QStringLiteral("UpdateDataset"), parent),
      reader_(reader),
      keyword_(keyword)
{
    const TLMainDoc* doc = updateActiveMainDocument();
    // Looked up once, at construction, so the text does not change later with the active document.
    const bool dv = doc && doc->isDataVirtualizationDataset(keyword_);
    if (reader_) {
        setText(dv ? tr("&Update Reader") : tr("&Update Reader..."));
        setStatusTip(tr("Update existing reader"));
    } else {
        setText(dv ? tr("&Update Writer") : tr("&Update Writer..."));
        setStatusTip(tr("Update existing writer"));
    }
    updateState();
}

void UpdateDatasetAction::updateState()
{
    const TLMainDoc* doc = updateActiveMainDocument();
    const TLMainWindow* window = updateMainWindow();
    const TLSuperDocView* view = window ? window->superView() : nullptr;
    // A keyword-less action (the menu bar's) asks for the dataset when triggered.
    const bool enabled = doc && !tlnav::isTranslating() && (!view || view->isStartViewOrMainViewActive())
        && (keyword_.isEmpty() ? !(reader_ ? doc->readers() : doc->writers()).isEmpty() : doc->canUpdateDataset(keyword_))
        && !tlnav::currentCanvasReadOnly();
    setEnabled(enabled);
}

void UpdateDatasetAction::onTriggered()
{
    // A local copy keeps the member empty, so a menu bar action asks again at each trigger.
    QString keyword = keyword_;
    if (keyword.isEmpty()) {
        keyword = SelectKeywordPrompt(reader_ ? tr("Update Reader") : tr("Update Writer"), reader_);
        if (keyword.isEmpty())
            return;
    }
    // The document is fetched after the prompt, and the chosen keyword is checked against it,
    // because the enabled state of an action without a keyword does not test a particular dataset.
    TLMainDoc* doc = updateActiveMainDocument();
    if (!doc || !doc->canUpdateDataset(keyword))
        return;
    bool updateFeatureTypes = true;
    // Only readers are restricted in this way; a writer update goes on with its feature types.
    if (reader_ && doc->featureTypeInCollapsedContainer(keyword)) {
        qzyvmessagebox_optargs::ShowQuestion options;
        options.title = tr("Update Reader");
        options.informativeText =
            tr("<b>Reason:</b> One or more Feature Types from the selected Reader are part of a collapsed bookmark. "
               "The Bookmark must be expanded to allow for updating of Feature Types.<ul><li>Continue with just "
               "updating the Reader?</li><li>Cancel and try again after expanding the Bookmark?</li><ul><br>");
        options.yesButtonText = tr("Continue");
        if (!QZYVMessageBox::showQuestion(updateMainWindow(), tr("Update only the Reader not its associated Feature Types"),
                                          options))
            return;
        updateFeatureTypes = false;
    }
    // Connected before the update is started, so its first state change is not missed. The handle
    // prevents a second connection when the action is triggered again while still listening, which
    // would emit each signal twice.
    if (TLMainWindow* window = updateMainWindow(); window && !translationState_)
        translationState_ = connect(window, &TLMainWindow::translationStateChanged, this,
                                    &UpdateDatasetAction::onTranslationStateChanged);
    const bool dv = doc->isDataVirtualizationDataset(keyword);
    // A failed download is only logged.
    if (dv && !downloadDVItem(*doc, false, updateMainWindow())) {
        // The update goes on with the item as it is in the workspace's folder.
        if (TLSuperDocDelegate* delegate = doc->parent() ? doc->parent()->delegate() : nullptr)
            delegate->logWarning(tr("The data-virtualization item was not downloaded."));
    }
    if (DocumentController* controller = TLApp::instance_ ? TLApp::instance_->activeController() : nullptr)
        controller->updateDataset(doc, keyword, updateFeatureTypes, !dv);
}

void UpdateDatasetAction::onTranslationStateChanged()
{
    // Each report of a running translation emits beginUpdate() and keeps the connection.
    if (tlnav::isTranslating()) {
        emit beginUpdate();
        return;
    }
    emit endUpdate();
    disconnect(translationState_);
    // Clearing the handle lets the next trigger connect again.
    translationState_ = {};
}

#include "moc_updatedatasetaction.cpp"
