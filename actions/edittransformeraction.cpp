/*
 * Settles at construction which of two things an edit would open, a sub-document or a file with a
 * version, and opens it when triggered. Both constructors hand a definition to initialize(), which
 * fills the matching members and makes the action visible; when neither target is found it stays
 * hidden. onTriggered() then branches on sub_ alone, so a set sub-document takes precedence over
 * the file.
 */
#include "edittransformeraction.h"

#include "app/tlapp.h"
#include "app/tlcommandlineoptions.h"
#include "canvas/tlcanvas.h"
#include "catalogue/compoundtransformercfg.h"
#include "catalogue/transformercfg.h"
#include "operations/subdocshowoperation.h"
#include "widgets/qzyvpasswordpromptdialog.h"
#include "widgets/runzyvcommand.h"
#include "wsmodel/subdoctransformercfg.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlsubdoc.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocdelegate.h"
#include "wsmodel/tltransformernode.h"

#include <QFileInfo>

EditTransformerAction::EditTransformerAction(TLCanvas* canvas, unsigned long long nodeId, QObject* parent)
    : QZYVAbstractTriggeredAction(tr("&Edit..."), QStringLiteral("EditTransformer"), parent),
      canvas_(canvas)
{
    TLDoc* doc = canvas ? canvas->document() : nullptr;
    TLNode* found = doc ? doc->nodeWithID(nodeId) : nullptr;
    auto* node = found && found->objectType() == TLObjProps::Transformer ? dynamic_cast<TLTransformerNode*>(found)
                                                                        : nullptr;
    // The sub-document is looked up for the custom kind alone. A null canvas, an unknown id or an
    // object of another type ends as a null definition, which initialize() leaves hidden.
    TLSubDoc* sub = node && node->transformerKind() == TLTransformerNode::CustomTransformer ? node->subDocument()
                                                                                             : nullptr;
    initialize(node ? node->transformerCfg() : nullptr, sub);
}

EditTransformerAction::EditTransformerAction(const TransformerCfg* definition, QObject* parent)
    : QZYVAbstractTriggeredAction(tr("&Edit..."), QStringLiteral("EditTransformer"), parent)
{
    const auto* embedded = dynamic_cast<const SubDocTransformerCfg*>(definition);
    initialize(definition, embedded ? const_cast<TLSubDoc*>(embedded->subDocument()) : nullptr);
    // Has to follow initialize(), which stores the definition's own version. With -1 the version
    // flag is left out: a gallery item of version 3 starts with the file and the force-open flag,
    // the same definition on a canvas also with version 3.
    version_ = -1;
}

void EditTransformerAction::initialize(const TransformerCfg* definition, TLSubDoc* sub)
{
    // Hidden first, so that each way out that finds no target leaves the entry invisible.
    setVisible(false);
    if (!definition)
        return;
    if (definition->isLinked()) {
        setText(tr("&Edit Linked Transformer..."));
        // A compound definition names its file through getTransformerFile(); other linked
        // definitions use their own file path.
        const auto* compound = dynamic_cast<const CompoundTransformerCfg*>(definition);
        file_ = compound ? compound->getTransformerFile() : definition->getFilePath();
        version_ = definition->getVersion();
        setVisible(true);
    } else if (definition->isEmbedded() && sub) {
        setText(tr("&Edit Embedded Transformer..."));
        sub_ = sub;
        setVisible(true);
    }
}

// Compares sub_ with the current sub-documents by pointer, without reading through it, so it can
// be asked before sub_ is used. With no canvas, as for a gallery item or once the canvas is
// destroyed, the active document is searched instead. Null means there is nothing to open.
TLSuperDoc* EditTransformerAction::owningSuperDoc() const
{
    TLSuperDoc* superDoc = nullptr;
    if (canvas_)
        superDoc = canvas_->document() ? canvas_->document()->parent() : nullptr;
    else if (TLApp::instance_)
        superDoc = TLApp::instance_->activeDocument();
    return superDoc && sub_ && superDoc->subDocuments().contains(sub_) ? superDoc : nullptr;
}

QStringList EditTransformerAction::linkedEditArguments(const QString& file, int version)
{
    // A path that begins with "-" would read as an option: it goes over as an absolute path.
    QStringList arguments{file.startsWith(QLatin1Char('-')) ? QFileInfo(file).absoluteFilePath() : file,
                          QLatin1Char('-') + kForceOpenFlag};
    // For example, "-a.txt" with version 2 gives the absolute path, the force-open flag, the
    // version flag and "2"; with -1 the list ends after the second entry.
    if (version != -1)
        arguments << QLatin1Char('-') + kVersionFlag << QString::number(version, 10);
    return arguments;
}

void EditTransformerAction::onTriggered()
{
    if (sub_) {
        // Comes before the first call on sub_, which is a plain pointer and is not cleared when
        // the sub-document goes away.
        TLSuperDoc* superDoc = owningSuperDoc();
        if (!superDoc)
            return;
        // A tab that is already open is just made active: no password is asked and no undo step is
        // made.
        if (sub_->isVisible()) {
            if (TLSuperDocDelegate* delegate = superDoc->delegate())
                delegate->notifyOfChangeActiveDoc(sub_);
            return;
        }
        QWidget* parent = TLApp::instance_ ? TLApp::instance_->getMainParent() : nullptr;
        const QString title = sub_->title();
        sub_->promptPassword([parent, title] {
            return QZYVPasswordPromptDialog::password(
                tr("The custom transformer '%1' is password-protected. Please enter the password to edit it.")
                    .arg(title),
                parent);
        });
        // The outcome of the prompt is read here, before the operation exists, so a password that
        // was not accepted leaves no step behind.
        if (!sub_->passwordCleared())
            return;
        auto* show = new SubdocShowOperation(*superDoc, sub_, true, true);
        show->setDescription(tr("Open Custom Transformer Tab"));
        show->execute(false);
        return;
    }
    if (file_.isEmpty() || !QFileInfo(file_).isFile())
        return;
    RunZYVCommand(kZYVTrellan, linkedEditArguments(file_, version_));
}

#include "moc_edittransformeraction.cpp"
