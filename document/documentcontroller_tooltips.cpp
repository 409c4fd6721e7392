// DocumentController: the rich-text tooltips the canvas shows over transformers and loops, and the red
// error banner above the tooltip of a transformer in error. The canvas asks for them when a tooltip
// is about to show.
#include "document/documentcontroller.h"

#include "catalogue/transformercfg.h"
#include "catalogue/transformermgr.h"
#include "document/sharedworkspacehelpers.h"
#include "parameters/tltransformeruicontext.h"
#include "params/modelform.h"
#include "params/modelparameter.h"
#include "uicore/settingsmanager.h"
#include "uicore/textutil.h"
#include "wsmodel/tlloopnode.h"
#include "wsmodel/tlsubdoc.h"
#include "wsmodel/tltransformernode.h"
#include "xformview/transformer.h"

#include <memory>

namespace {

// Builds HTML strings from a node and its transformer definition and shows nothing itself; an
// empty string means that there is no tip. The transformer tooltip grows in one string: a mark for
// embedded or linked, then the definition's own lines or, without such lines, the parameters of a
// form, and last the details that settings switch on. The error banner is a separate string that
// ends in line breaks, so other text can follow it. Plain text is escaped first and has its spaces
// replaced afterwards, an order that the methods here have to keep.
const QString kTooltipBreak = QStringLiteral("<br>");
const QString kTooltipSpace = QStringLiteral("&nbsp;");

// Whether the node's transformer has a newer definition: the mark the upgrade commands go by.
bool tooltipNodeUpgradeable(const TLTransformerNode& node)
{
    // An embedded custom transformer is judged by the definition inside the workspace, the other
    // kinds by their configuration. A missing definition counts as not upgradeable.
    if (node.transformerKind() == TLTransformerNode::CustomTransformer) {
        const TLSubDoc* sub = node.subDocument();
        return sub && sub->isUpgradable();
    }
    const TransformerCfg* cfg = node.transformerCfg();
    return cfg && cfg->isAvailable() && cfg->needsUpgrade();
}

} // namespace

QString DocumentController::transformerNodeErrorTip(const TLTransformerNode* node)
{
    const QString error = node ? node->errorText() : QString();
    if (error.isEmpty())
        return QString();
    static const QString kErrorTip = QStringLiteral("<style>red{color:rgb(%0,%1,%2);}</style><big><red>%3</red></big>"
                                                    "<br><br>");
    const QColor red = invalidTooltipRed();
    // The text may come from a file: escaped before it enters rich text.
    QString text = error.toHtmlEscaped();
    // Must follow the escaping: "a < b" becomes "a&nbsp;&lt;&nbsp;b". The other way round, the
    // ampersand of each &nbsp; would be escaped and shown as text.
    text.replace(QLatin1Char(' '), kTooltipSpace);
    // All four values go in with one call, so a "%1" inside the error text stays as it is and is
    // not taken for a placeholder.
    return kErrorTip.arg(QString::number(red.red()), QString::number(red.green()), QString::number(red.blue()), text);
}

QString DocumentController::transformerNodeTooltip(const TLTransformerNode* node)
{
    const TransformerCfg* cfg = node ? node->transformerCfg() : nullptr;
    if (!cfg)
        return QString();
    const QList<QString> lines = cfg->tooltipLines(true);
    QString result;
    if (cfg->transformerType() == TransformerCfg::EmbeddedTransformer)
        result = QStringLiteral("[Embedded]");
    else if (cfg->transformerType() == TransformerCfg::LinkedTransformer)
        result = QStringLiteral("[Linked]");

    if (!lines.isEmpty()) {
        for (QString line : lines) {
            // A line that already holds a break or a hard space is taken as finished HTML and
            // added unchanged; escaping it would show its tags as text. Other lines are
            // translated, escaped and spaced here.
            if (!line.contains(kTooltipBreak) && !line.contains(kTooltipSpace)) {
                line = TLlocalizedParameterTooltipLine(line).toHtmlEscaped();
                line.replace(QLatin1Char(' '), kTooltipSpace);
            }
            result += kTooltipBreak + line;
        }
    } else {
        // Declared before the form, so that it is destroyed after the form that was made with it.
        const TLTransformerUIContext context(node);
        std::unique_ptr<ui::param::model::Form> form(TransformerCfg::getQuery(&context, cfg));
        if (form) {
            QHash<QString, QString> values;
            QStringList omitted;
            QString extra;
            cfg->tooltipAdjustments(values, omitted, extra);
            form->beginBatchUpdate();
            // Removal comes before the values are set, so an adjusted value for a removed
            // parameter finds no parameter and is skipped.
            for (const QString& name : std::as_const(omitted))
                form->removeParameter(name);
            form->removeParameter(QString::fromLatin1(TransformerCfg::kTransformerNameParameter));
            const ui::param::model::Parameter* groupBy = form->parameterByName(QStringLiteral("GROUP_BY"), false);
            // Without grouping, the settings that depend on it say nothing, so all four are left
            // out. The test sees the form's own value, because the adjusted values are set only
            // afterwards.
            if (groupBy && groupBy->value().isEmpty()) {
                for (const QString& name : {QStringLiteral("GROUP_BY"), QStringLiteral("ZYV_PROCESS_COUNT") + "DISP",
                                            QStringLiteral("ZYV_PROCESS_GROUPS_ORDERED"), QStringLiteral("GROUP_BY_MODE")})
                    form->removeParameter(name);
            }
            for (auto it = values.cbegin(); it != values.cend(); ++it)
                if (ui::param::model::Parameter* parameter = form->parameterByName(it.key(), false))
                    parameter->setValue(it.value());
            form->endBatchUpdate();
            QString text = ui::xform::view::Transformer::createCustomTooltip(form.get(), cfg);
            // The transformer's custom text comes first; the form's general tooltip stands in when
            // there is none. A text that starts with a table gets no extra break, as a table
            // begins on a line of its own.
            if (text.isEmpty())
                text = form->toolTip(QString(), {});
            if (!text.isEmpty() && !text.startsWith(QLatin1String("<table")))
                text.prepend(kTooltipBreak);
            if (!extra.isEmpty())
                text += kTooltipBreak + extra;
            result += text;
        }
    }

    const ui::core::SettingsManager& settings = *ui::core::SettingsManager::instance();
    // The node needs no null test here: a null node has no configuration and left the method at
    // the top.
    if (node->transformerKind() == TLTransformerNode::LinkedCustomTransformer && settings.getShowTransformerFileName()
        && !cfg->getFilePath().isEmpty())
        result += kTooltipBreak + tr("File") + QStringLiteral(": ") + cfg->getFilePath().toHtmlEscaped();
    if (settings.getShowTransformerVersion()) {
        if (node->deprecated())
            result += kTooltipBreak + tr("Replaced by: %1").arg(cfg->upgradeTransformerName().toHtmlEscaped());
        // For an embedded copy the number comes from the installed definition with the same GUID;
        // if it has no GUID or none is installed, the line is left out. Other transformers are
        // looked up by name.
        if (tooltipNodeUpgradeable(*node)) {
            if (node->transformerKind() != TLTransformerNode::CustomTransformer) {
                result += kTooltipBreak + tr("Latest Version") + QStringLiteral(": ")
                    + QString::number(TransformerMgr::instance().currentTransformerVersion(cfg->getName()));
            } else if (const TLSubDoc* sub = node->subDocument(); sub && !sub->guid().isEmpty()) {
                // An embedded copy: the latest version is the installed definition's.
                if (const TransformerCfg* installed = TransformerMgr::instance().getTransformerWithGUID(sub->guid()))
                    result += kTooltipBreak + tr("Latest Version") + QStringLiteral(": ")
                        + QString::number(installed->getVersion());
            }
        }
    }
    const QString lastEdit = ui::core::SettingsManager::getInternalVornixDeveloperModeParam(
        QStringLiteral("TransformerTooltipShowLastEditBuild"), QStringLiteral("false"));
    if (ui::core::stringToBoolean(lastEdit))
        result += kTooltipBreak + tr("Last Edit: Build %0").replace(QLatin1String("%0"), QString::number(cfg->lastEditBuild()));
    return result;
}

QString DocumentController::loopNodeTooltip(const TLLoopNode* node)
{
    if (!node)
        return QString();
    // The form starts from the loop's parameter definition and is filled with the node's decoded
    // values. Names that the form does not know are skipped, and the form then writes the tooltip
    // itself.
    ui::param::model::Form form(node->generalParameterFormDef(), nullptr, nullptr);
    for (const QString& name : node->getParameters())
        if (ui::param::model::Parameter* parameter = form.parameterByName(name, false))
            parameter->setValue(node->getParameterValue(name, TLParameterOwner::kUnpackDecoded));
    return form.toolTip(QString(), {});
}
