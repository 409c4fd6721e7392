#include "actions/createcustomtransformeraction.h"

#include "canvas/tlcanvas.h"
#include "operations/customtransformercreatefromselectionoperation.h"
#include "operations/customtransformercreateoperation.h"
#include "widgets/qzyvinteraction.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlobject.h"
#include "wsmodel/tlsuperdoc.h"

#include <QInputDialog>
#include <QKeySequence>

CreateCustomTransformerAction::CreateCustomTransformerAction(QWidget* widget)
    : TLCanvasAction(tr("Create Cu&stom Transformer..."), QStringLiteral("CreateCustomTransformerAction"), widget),
      IAddToToolBarAction(false)
{
    if (!bindWidget(widget))
        return;
    initialize();
}

CreateCustomTransformerAction::CreateCustomTransformerAction(QWidget* canvas, const QList<unsigned long long>& ids,
                                                             QObject* parent)
    : TLCanvasAction(tr("Create Cu&stom Transformer..."), QStringLiteral("CreateCustomTransformerAction"),
                     TLCanvasActionTargets::parentOr(parent, canvas)),
      IAddToToolBarAction(false)
{
    if (!bindWidget(canvas))
        return;
    editTargets().setIds(ids);
    initialize();
}

void CreateCustomTransformerAction::initialize()
{
    setShortcut(QKeySequence(tr("Ctrl+T")));
    setToolTip(tr("Create Custom Transformer"));
    setStatusTip(tr("Create a custom transformer from the selected objects, or an empty one"));
    // An empty custom transformer needs no selection.
    setRequirements(TLCanvasActionTargets::NeedsWritableCanvas);
    finishSetup();
}

QString CreateCustomTransformerAction::unusedName(const TLSuperDoc* superDoc)
{
    const QString base = QStringLiteral("CustomTransformer");
    QString name = base;
    for (int n = 2; superDoc && superDoc->document(name); ++n)
        name = QStringLiteral("%1_%2").arg(base).arg(n);
    return name;
}

void CreateCustomTransformerAction::onTriggered()
{
    TLDoc* doc = targets().document();
    if (!doc || !targets().canvasWritable())
        return;
    targets().endEdits();
    const QString title = text().remove(QLatin1Char('&')).remove(QStringLiteral("..."));
    const QString suggested = unusedName(doc->parent());
    QString name;
    if (QZYVInteraction::isTestMode()) {
        QZYVInteractionRecord request;
        request.kind = QStringLiteral("input");
        request.title = title;
        request.text = tr("Transformer Name:");
        request.defaultAnswer = suggested;
        name = QZYVInteraction::ask(request);
    } else {
        bool ok = false;
        name = QInputDialog::getText(nullptr, title, tr("Transformer Name:"), QLineEdit::Normal, suggested, &ok);
        if (!ok)
            return;
    }
    name = name.trimmed();
    if (name.isEmpty())
        return;

    QList<unsigned long long> ids;
    for (const TLObject* object : targets().resolve(targets().targetIds()))
        ids.append(object->id());
    const QHash<QString, QString> metadata{{QStringLiteral("TITLE"), name}};
    const bool fromSelection = !CustomTransformerCreateFromSelectionOperation::selectionSet(doc, ids).isEmpty();
    TLSuperDocOperation* step = fromSelection
        ? static_cast<TLSuperDocOperation*>(new CustomTransformerCreateFromSelectionOperation(doc, false, metadata, ids))
        : new CustomTransformerCreateOperation(doc, metadata);
    TLCanvasActionTargets::execute(step, tr("Create Custom Transformer '%0'").arg(name));
}

#include "moc_createcustomtransformeraction.cpp"
