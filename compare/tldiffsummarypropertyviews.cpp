/*
 * Builds the property widgets of a transformer and of a junction. A transformer shows its name,
 * type and version, its enabled state, an optional run-time order and its parameter form; a
 * junction shows only the title and the enabled state. `before` tells which side of the comparison
 * the widget stands for, and the parameter view and version label are handed back through
 * references for later use. Once the view sits in a dialog, setDialogToResize() passes that dialog
 * to its parameter groups.
 */
#include "compare/tldiffsummarypropertyviews.h"

#include "compare/tldiffsummaryitem.h"
#include "catalogue/transformercfg.h"
#include "prompter/qzyvparameter.h"
#include "prompter/qzyvparametergroup.h"
#include "prompter/qzyvqueryview.h"
#include "widgets/qzyvlabel.h"
#include "wsmodel/tltransformernode.h"
#include "xformview/transformer.h"

#include <QDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace tldiffsummary {

namespace {

QString nameAndType(const TLTransformerNode& node)
{
    // The two-argument arg() fills both places in one pass, so a marker inside a name stays as it
    // is: the name "Rows%2" with the type Tester gives "Rows%2 (Tester)".
    return QCoreApplication::translate("QObject", "%1 (%2)").arg(node.name(), node.transformerTypeName());
}

// Names come from the compared files: shown as they are, never read as markup (links included).
QZYVLabel* plainLabel(const QString& objectName, const QString& text, QWidget* parent)
{
    auto* label = new QZYVLabel(objectName, text, parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

// The transformer's own name is the dialog's subject already.
void hideTransformerName(QZYVQueryView& view)
{
    // Where the group exists, hiding it is enough and the name is not looked up; a view with
    // neither parameter stays unchanged.
    if (QZYVParameter* group = view.parameterNamed(QStringLiteral("TRANSFORMER_GROUP")))
        group->setHiddenByView(true);
    else if (QZYVParameter* name = view.parameterNamed(QStringLiteral("XFORMER_NAME")))
        name->setHiddenByView(true);
}

} // namespace

QWidget* transformerView(const ui::param::def::IUIContext* context, const TLTransformerNode& node,
                         QZYVQueryView*& view, QZYVLabel*& version, bool before,
                         const std::optional<ui::wksp::diff::RunTimeOrder>& order)
{
    auto* container = new QWidget;
    auto* layout = new QVBoxLayout(container);
    layout->setContentsMargins(0, 0, 0, 0);

    auto* title = new QHBoxLayout;
    title->setContentsMargins(0, 0, 0, 0);
    title->addWidget(plainLabel(QStringLiteral("DiffPropsXformerName"), nameAndType(node), container), 0,
                     Qt::AlignLeft);
    // May be null; the node's name, type, version and state are still shown then, and only the
    // form is replaced by a message.
    const TransformerCfg* cfg = node.transformerCfg();
    version = new QZYVLabel(QStringLiteral("DiffPropsXformerVersion"),
                            QCoreApplication::translate("QObject", "Version %1").arg(node.version()), container);
    title->addWidget(version, 0, Qt::AlignRight);
    layout->addLayout(title);
    layout->addLayout(TLDiffSummaryItem::enabledLayout(node.isEnabled(), before, Qt::AlignRight));
    // Without an order the row is left out. A negative position is raised to 0 before the cast: -1
    // would otherwise wrap round to the largest unsigned value.
    if (order)
        layout->addLayout(
            TLDiffSummaryItem::runTimeOrderLayout(unsigned(std::max(0, before ? order->before : order->after)), before,
                                                  Qt::AlignRight));

    auto* box = new QGroupBox(container);
    auto* boxLayout = new QVBoxLayout(box);
    boxLayout->setContentsMargins(0, 0, 0, 0);
    // `view` ends up null both without a configuration and when no form view can be made, so
    // callers have to check it.
    view = cfg ? ui::xform::view::Transformer::createFormView(cfg, context, nullptr) : nullptr;
    if (view) {
        view->setReadOnly(true);
        view->maskSecrets();
        hideTransformerName(*view);
        boxLayout->addWidget(view, 0, Qt::AlignTop);
    } else {
        boxLayout->addWidget(new QZYVLabel(QStringLiteral("DiffPropsNoDefinition"),
                                           QCoreApplication::translate(
                                               "QObject", "The definition of this transformer is not available."),
                                           box),
                             0, Qt::AlignTop);
    }
    layout->addWidget(box, 2, Qt::AlignTop);
    return container;
}

// Has no version label and no form, hence no outputs beyond the returned widget.
QWidget* junctionView(const TLTransformerNode& node, bool before)
{
    auto* container = new QWidget;
    auto* layout = new QVBoxLayout(container);
    auto* title = new QHBoxLayout;
    title->addWidget(plainLabel(QStringLiteral("DiffPropsXformerName"), nameAndType(node), container), 0,
                     Qt::AlignCenter);
    layout->addLayout(title);
    layout->addLayout(TLDiffSummaryItem::enabledLayout(node.isEnabled(), before, Qt::AlignRight));
    return container;
}

void setDialogToResize(QZYVQueryView* view, QDialog& dialog)
{
    // transformerView() leaves its view null when the definition is not available, so null is an
    // expected argument and there is nothing to do.
    if (!view)
        return;
    for (QZYVParameter* widget : view->parameterWidgets())
        if (auto* group = qobject_cast<QZYVParameterGroup*>(widget))
            group->setDialogToResize(&dialog);
}

} // namespace tldiffsummary
