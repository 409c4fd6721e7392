/*
 * Places a transformer in two stages: settle the version, then insert it. The constructor decides
 * whether the action shows at all and, in the deprecated form, collects the versions to offer.
 * When triggered, the plain form goes straight to the newest version, while the other asks through
 * a small form built from text lines. Both then share one path, which fetches the transformer if
 * need be and passes it to the gallery.
 */
#include "gallery/inserttransformerversionaction.h"

#include "app/tlapp.h"
#include "catalogue/itransformermgr.h"
#include "catalogue/transformercfg.h"
#include "catalogue/transformermgr.h"
#include "gallery/qzyvtgutilities.h"
#include "mainwindow/tlmainwindow.h"
#include "navigator/tlsuperdocview.h"
#include "params/modelform.h"
#include "params/modelparameter.h"
#include "prompter/qzyvquerydialog.h"
#include "prompter/qzyvqueryview.h"
#include "uicore/settingsmanager.h"
#include "uicore/textutil.h"

// Without an application, a window or a view the answer is false, so the actions that ask here
// stay enabled.
bool galleryCanvasReadOnly()
{
    TLMainWindow* window = TLApp::instance_ ? TLApp::instance_->mainWindow() : nullptr;
    TLSuperDocView* view = window ? window->superView() : nullptr;
    return view && view->currentCanvasReadOnly();
}

namespace {

// The application's catalogue, or the shared instance when no application object exists.
TransformerMgr& insertCatalogue()
{
    return TLApp::instance_ ? *TLApp::instance_->getTransformerMgr() : TransformerMgr::instance();
}

} // namespace

InsertTransformerVersionAction::InsertTransformerVersionAction(
    const QString& name, int version, bool plain, zyv::internal::_v0::telemetry::ActionContextComponent component_,
    QObject* parent)
    : QZYVAbstractTriggeredAction(QStringLiteral("insertVersion"), parent),
      transformerName(name),
      plainInsert(plain),
      component(component_)
{
    if (plainInsert) {
        setText(tr("Insert"));
    } else {
        if (!ui::core::stringToBoolean(ui::core::SettingsManager::getInternalVornixDeveloperModeParam(
                QStringLiteral("ShowDeprecatedTransformerVersions"), QStringLiteral("false")))) {
            // The list stays empty here, and the state need not be set for an action that is
            // hidden.
            setVisible(false);
            return;
        }
        setText(tr("Insert Deprecated Version..."));
        // The first entry stands for the newest version. With version 3, and 0 and 2 in the
        // catalogue, the list reads Current, 2, 0.
        versionList << tr("Current");
        for (int v = version - 1; v >= 0; --v)
            if (insertCatalogue().transformerExists(name, v))
                versionList << QString::number(v);
        // Only "Current" is in the list, so there is no older version to choose.
        if (versionList.size() < 2)
            setVisible(false);
    }
    updateState();
}

InsertTransformerVersionAction::~InsertTransformerVersionAction() = default;

void InsertTransformerVersionAction::updateState()
{
    const bool enable = !galleryCanvasReadOnly();
    if (isEnabled() != enable)
        setEnabled(enable);
}

void InsertTransformerVersionAction::onTriggered()
{
    int version = ITransformerMgr::NEWEST_VERSION;
    if (!plainInsert) {
        // The lines define a titled group, a choice with the collected versions joined by "%", and
        // the first entry as its default.
        const QStringList lines{
            QStringLiteral("GUI GROUP VERSION ") + tr("Insert %0 ").arg(transformerName),
            QStringLiteral("GUI CHOICE VERSION ") + ui::core::listToString(versionList, QStringLiteral("%"), true, false)
                + QStringLiteral(" ") + tr("Version"),
            QStringLiteral("DEFAULT_MACRO VERSION ") + versionList.value(0)};
        auto* form = new ui::param::model::Form(lines, nullptr, nullptr);
        form->setTitle(tr("Insert Transformer '%1'").arg(transformerName));
        QWidget* parent = TLApp::instance_ ? TLApp::instance_->getMainParent() : nullptr;
        QZYVQueryView view(form, parent, true, false, true);
        QZYVQueryDialog dialog(&view, parent);
        // Any other result ends here, before anything is fetched or placed.
        if (dialog.exec() != 1)
            return;
        const ui::param::model::Parameter* parameter = form->parameterByName(QStringLiteral("VERSION"), false);
        const QString value = parameter ? parameter->value() : QString();
        // This must be the same translated word the constructor put in the list. It leaves the
        // newest version set; "2" becomes 2, and text that is no number becomes 0.
        if (value != tr("Current")) {
            bool ok = false;
            version = value.toInt(&ok, 10);
            if (!ok)
                version = 0;
        }
    }
    QZYVTgUtilities* gallery = QZYVTgUtilities::instance();
    // A catalogue transformer that is not installed yet is downloaded (checked against the catalogue's hash)
    // and installed first; a refused download is logged by the fetcher, and nothing is placed.
    if (!gallery->subDocument(transformerName) && !insertCatalogue().transformerExists(transformerName, version)
        && TLApp::instance_ && !TLApp::instance_->loadRemoteTransformer(transformerName, version, false))
        return;
    // Looked up only after the download above, so that a transformer just installed is found.
    const TransformerCfg* cfg = insertCatalogue().getTransformer(transformerName, version);
    // A definition in the workspace wins over the catalogue, and a catalogue entry of type 2 takes
    // the same way; the version is not passed on there.
    if (gallery->subDocument(transformerName) || (cfg && cfg->transformerType() == 2))
        gallery->insertSubDocumentTransformer(transformerName, component);
    else
        gallery->insertTransformer(transformerName, version, component);
}

#include "moc_inserttransformerversionaction.cpp"
