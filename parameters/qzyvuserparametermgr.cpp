/*
 * Builds the dialog around one builder, which holds the form being edited and whose results the
 * dialog's accessors hand out. The context and the callback answer the builder's questions about
 * the document, and the operation stack serves undo and redo. Selection signals from the builder
 * set the context's current parameter and decide whether the toolbar is locked to undo and redo.
 * OK closes the dialog once the builder has committed its changes.
 */
#include "parameters/qzyvuserparametermgr.h"

#include "parameters/qzyvuserparametermgrcontext.h"
#include "parameters/qzyvuserparametertoolbar.h"
#include "parameters/qzyvuserparametertrellancallback.h"
#include "params/validator.h"
#include "prompter/qzyvenablewhenvalid.h"
#include "uicore/qzyvapplicationoperationstack.h"
#include "uicore/settingsmanager.h"
#include "uicore/textutil.h"
#include "wsmodel/globalparametermgr.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsuperdoc.h"

#include <QContextMenuEvent>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QSplitter>
#include <QVBoxLayout>

// The order matters: the builder takes references to the context and the callback, and the toolbar
// made in layOut() reads both the builder and the stack in its constructor.
QZYVUserParameterMgr::QZYVUserParameterMgr(const GlobalParameterMgr& manager, QWidget* parent)
    : QZYVDialog({}, parent),
      manager_(manager)
{
    setObjectName(QStringLiteral("UserParameterMgr"));
    context_ = std::make_unique<QZYVUserParameterMgrContext>(*this);
    callback_ = std::make_unique<QZYVUserParameterTrellanCallback>(*this);
    stack_ = new QZYVApplicationOperationStack(this);
    controller_ = new QZYVGuiBuilderController(*context_, *callback_, *this);
    setWindowTitle(tr("User Parameters for '%0'").arg(callback_->docName()));
    setHelpContexts({{QStringLiteral("tl_pp_add_param"), tr("User Parameter Manager")},
                     {QStringLiteral("tl_about_user_parameters"), tr("Working with User Parameters")}});
    layOut();
}

// Left to Qt, the builder would be deleted in the QObject base destructor, after the unique_ptr
// members it refers to are gone. Deleting a child by hand also takes it off its parent's list, so
// it is not deleted twice.
QZYVUserParameterMgr::~QZYVUserParameterMgr()
{
    // The builder is a child of the dialog and refers to the callback and the context: it goes first.
    delete controller_;
    // getForm() tests this pointer and falls back to an empty form during the rest of the
    // teardown.
    controller_ = nullptr;
    callback_.reset();
    context_.reset();
}

void QZYVUserParameterMgr::layOut()
{
    splitter_ = new QSplitter(this);
    splitter_->setChildrenCollapsible(false);
    auto* left = new QWidget(splitter_);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    toolbar_ = new QZYVUserParameterToolBar(*this, left);
    leftLayout->addWidget(toolbar_);
    leftLayout->addWidget(controller_->previewPane(), 1);
    splitter_->addWidget(left);
    splitter_->addWidget(controller_->configurationPane());
    // Qt multiplies these factors by the panes' initial sizes, so 1 and 2 share extra width as 1:2
    // only when both panes start equally wide.
    splitter_->setStretchFactor(0, 1);
    splitter_->setStretchFactor(1, 2);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(splitter_, 1);
    auto* row = new QHBoxLayout;
    row->addWidget(addHelpButton());
    row->addStretch(1);
    preview_ = new QPushButton(tr("Preview..."), this);
    preview_->setObjectName(QStringLiteral("previewButton"));
    // Push buttons in a dialog are auto-default unless told otherwise, and Enter could then open
    // the preview.
    preview_->setAutoDefault(false);
    row->addWidget(preview_);
    const QString json = ui::core::SettingsManager::getInternalVornixDeveloperModeParam(
        QStringLiteral("ShowUserParameterJsonEditor"), QStringLiteral("false"));
    if (ui::core::stringToBoolean(json)) {
        editJson_ = new QPushButton(tr("Edit JSON..."), this);
        editJson_->setObjectName(QStringLiteral("editJsonButton"));
        editJson_->setAutoDefault(false);
        row->addWidget(editJson_);
        connect(editJson_, &QPushButton::clicked, controller_, &QZYVGuiBuilderController::showJsonPreview);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    row->addWidget(buttons);
    layout->addLayout(row);
    connect(buttons, &QDialogButtonBox::accepted, this, &QZYVUserParameterMgr::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QZYVUserParameterMgr::reject);
    // Only OK depends on the validator, so an invalid form can still be left with Cancel.
    new QZYVEnableWhenValid(buttons->button(QDialogButtonBox::Ok), controller_->validator());

    connect(preview_, &QPushButton::clicked, this, &QZYVUserParameterMgr::onPreview);
    connect(controller_, &QZYVGuiBuilderController::primarySelectionChanged, this,
            &QZYVUserParameterMgr::onPrimarySelectionChanged);
    connect(controller_, &QZYVGuiBuilderController::selectionChanged, toolbar_, &QZYVUserParameterToolBar::updateState);
}

void QZYVUserParameterMgr::setForm(const ui::param::def::Form& form, const QString& name)
{
    // Undo steps recorded for the previous form would not fit the new one. The selection comes
    // last because the name belongs to the new form.
    stack_->clear();
    controller_->setForm(form, QString());
    if (!name.isEmpty())
        controller_->selectParameter(name);
}

const ui::param::def::Form& QZYVUserParameterMgr::getForm() const
{
    // Static, so that the returned reference stays valid after the call.
    static const ui::param::def::Form empty;
    return controller_ ? controller_->form() : empty;
}

const QHash<QString, QString>& QZYVUserParameterMgr::renameMap() const
{
    return controller_->renameMap();
}

const QSet<QString>& QZYVUserParameterMgr::addedDeploymentParams() const
{
    return controller_->addedDeploymentParams();
}

const QHash<QString, QString>& QZYVUserParameterMgr::addedDeploymentValues() const
{
    return controller_->addedDeploymentValues();
}

void QZYVUserParameterMgr::accept()
{
    // When the commit is refused, the dialog stays open.
    if (controller_->commitChanges(true))
        QZYVDialog::accept();
}

void QZYVUserParameterMgr::onPreview()
{
    // A context of its own starts without a current parameter, so the preview sees the whole form
    // and not just the part before the selected parameter.
    QZYVUserParameterMgrContext previewContext(*this);
    QString workspacePath;
    // The path stays empty when there is no document or when the owner is not a main document, as
    // for a custom transformer.
    if (const TLDoc* doc = manager_.ownerDocument(); dynamic_cast<const TLMainDoc*>(doc) && doc->parent())
        workspacePath = doc->parent()->pathName();
    controller_->showPreview(previewContext, workspacePath);
}

void QZYVUserParameterMgr::onPrimarySelectionChanged(const QString& name,
                                                     const QZYVGuiBuilderController::Selection& table)
{
    if (!name.isEmpty()) {
        context_->setGlobalParameterName(controller_->primarySelection());
        const auto* info = std::get_if<guibuilderutil::TableInfo>(&table);
        if (info && !info->table.isEmpty()) {
            // enableUndoAndRedoOnly() returns at once while the lock is set, so the lock is lifted
            // first. It is set again last, so that later clipboard, stack or selection signals
            // reaching updateState() cannot enable the other entries.
            toolbar_->setUndoAndRedoOnlyLock(false);
            toolbar_->enableUndoAndRedoOnly();
            toolbar_->setUndoAndRedoOnlyLock(true);
            return;
        }
    }
    // updateState() does nothing under the lock, so the lock has to go first.
    toolbar_->setUndoAndRedoOnlyLock(false);
    toolbar_->updateState();
}

void QZYVUserParameterMgr::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = toolbar_->getMenu();
    const int toggle = controller_->getGroupToggleState();
    // State 2 adds no entry; 0 offers Collapse and other values offer Open.
    if (toggle != 2) {
        QAction* first = menu->actions().isEmpty() ? nullptr : menu->actions().first();
        auto* action = new QAction(toggle == 0 ? tr("Collapse") : tr("Open"), menu);
        action->setObjectName(QStringLiteral("toggleGroupOpen"));
        connect(action, &QAction::triggered, controller_, &QZYVGuiBuilderController::toggleGroupOpenState);
        // Both insertions go before the old first entry, giving toggle, separator, Insert. With a
        // null `first` Qt appends instead.
        menu->insertAction(first, action);
        menu->insertSeparator(first);
    }
    menu->setObjectName(QStringLiteral("mgrContextMenu"));
    menu->exec(event->globalPos());
    // This frees the toggle action, a child of the menu, but not the toolbar's actions, which the
    // menu merely shows.
    delete menu;
}

void QZYVUserParameterMgr::saveSettings()
{
    saveSizeSettings(QLatin1String(kSettingsContext));
    std::unique_ptr<QSettings> settings(ui::core::SettingsManager::getZYVSettings());
    settings->beginGroup(QStringLiteral("GUI"));
    settings->setValue(QLatin1String(kSplitterLocationKey), splitter_->saveState());
    settings->endGroup();
}

void QZYVUserParameterMgr::loadSettings()
{
    // Without a size of its own the dialog opens at the size it asks for, within the screen (not at the
    // window system's two thirds of it, which leaves the panes narrower than their contents).
    if (!loadSizeSettings(QLatin1String(kSettingsContext)))
        resize(sizeHint().boundedTo(maximumZyvDialogSize(pos(), false)));
    std::unique_ptr<QSettings> settings(ui::core::SettingsManager::getZYVSettings());
    settings->beginGroup(QStringLiteral("GUI"));
    if (settings->contains(QLatin1String(kSplitterLocationKey))) {
        splitter_->restoreState(settings->value(QLatin1String(kSplitterLocationKey)).toByteArray());
    } else {
        // A hint 901 wide gives 450 and 450. The splitter shares out its real width in proportion,
        // so the two need not add up to it.
        const int half = int(sizeHint().width() * 0.5);
        splitter_->setSizes({half, half});
    }
    settings->endGroup();
}

QSize QZYVUserParameterMgr::sizeHint() const
{
    QSize hint = QZYVDialog::sizeHint();
    // A toolbar 300 wide asks for 1050: a base hint of 800 grows to that, or to the screen limit
    // if smaller, while one of 1200 stays. The toolbar is null until layOut() has made it.
    const double wanted = toolbar_ ? toolbar_->sizeHint().width() * 3.5 : 0.0;
    if (wanted > hint.width())
        hint.setWidth(std::min(int(wanted), QZYVDialog::maximumZyvDialogSize(pos(), false).width()));
    return hint;
}

#include "moc_qzyvuserparametermgr.cpp"
