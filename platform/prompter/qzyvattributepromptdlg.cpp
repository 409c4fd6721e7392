/*
 * Asks for an attribute by writing two GUI definition lines, one for the name and one for the
 * type, and letting a form and a query view turn them into fields. The base dialog receives that
 * view ready made, and attributeDef() later finds the answers in its form through the same two
 * macro names. Texts are encoded on the way into the form and decoded on the way out, so both ends
 * have to change together.
 */
#include "prompter/qzyvattributepromptdlg.h"

#include "catalogue/zyvdatatypemgr.h"
#include "params/iuicontext.h"
#include "params/modelform.h"
#include "params/modelparameter.h"
#include "prompter/qzyvqueryview.h"
#include "uicore/core.h"
#include "uicore/parsabletext.h"

#include <QStringList>

const QString QZYVAttributePromptDlg::kNameMacro = QStringLiteral("ATTR_NAME");
const QString QZYVAttributePromptDlg::kTypeMacro = QStringLiteral("ATTR_TYPE");

namespace {

// A choice row of plain entries: each text encoded, so that no entry holds a separator.
QString choiceRow(const QStringList& entries)
{
    // Empty entries are dropped, so "a", "" and "b" give "a%b". A list with nothing usable gives
    // an empty string, which the caller tests for.
    QStringList encoded;
    for (const QString& entry : entries)
        if (!entry.isEmpty())
            encoded.append(ui::core::zyvParsableTextEncode(entry));
    return encoded.join(QLatin1Char('%'));
}

QZYVQueryView* attributeView(const zqw::AttributeDef& seed, const ui::param::def::IUIContext* context)
{
    const QStringList names = context ? context->getAttributeList() : QStringList();
    QStringList types;
    // Without a manager, or with one that lists no types, the default attribute type becomes the
    // only choice. The list is therefore never empty when first() is called on it below.
    if (std::unique_ptr<ZYVDataTypeMgr> manager = ZYVDataTypeMgr::create(seed.formatName, false))
        types = manager->formatTypeNames();
    if (types.isEmpty())
        types.append(QString::fromLatin1(ui::core::Core::kDefaultAttributeType));

    // With no names to offer, the name line falls back to a plain STRING field, which needs no
    // choice row between the macro name and the prompt.
    const QString nameRow = choiceRow(names);
    QStringList lines{
        (nameRow.isEmpty() ? QStringLiteral("GUI STRING ") + QZYVAttributePromptDlg::kNameMacro
                           : QStringLiteral("GUI STRING_OR_CHOICE ") + QZYVAttributePromptDlg::kNameMacro
                                 + QLatin1Char(' ') + nameRow)
            + QLatin1Char(' ') + QZYVAttributePromptDlg::tr("Attribute Name"),
        QStringLiteral("GUI STRING_OR_CHOICE ") + QZYVAttributePromptDlg::kTypeMacro + QLatin1Char(' ')
            + choiceRow(types) + QLatin1Char(' ') + QZYVAttributePromptDlg::tr("Attribute Type"),
    };
    auto* form = new ui::param::model::Form(lines, nullptr, nullptr);
    if (ui::param::model::Parameter* name = form->parameterByName(QZYVAttributePromptDlg::kNameMacro, false))
        name->setValue(ui::core::zyvParsableTextEncode(seed.name));
    if (ui::param::model::Parameter* type = form->parameterByName(QZYVAttributePromptDlg::kTypeMacro, false))
        type->setValue(ui::core::zyvParsableTextEncode(seed.type.isEmpty() ? types.first() : seed.type));
    auto* view = new QZYVQueryView(form, nullptr, true, true, false);
    view->fitToContents = true;
    return view;
}

} // namespace

// The base class is built before the members, so the view is made from the constructor's arguments
// and not from seed_, which does not exist yet at that point.
QZYVAttributePromptDlg::QZYVAttributePromptDlg(const zqw::AttributeDef& seed, const QList<int>& valueKinds,
                                               const ui::param::def::IUIContext* context, int mode, QWidget* parent)
    : QZYVQueryDialog(attributeView(seed, context), parent),
      seed_(seed),
      valueKinds_(valueKinds),
      mode_(mode)
{
    setObjectName(QStringLiteral("attributePrompt"));
}

QZYVAttributePromptDlg::~QZYVAttributePromptDlg() = default;

zqw::AttributeDef QZYVAttributePromptDlg::attributeDef() const
{
    const ui::param::model::Parameter* name = view()->form()->parameterByName(kNameMacro, false);
    const ui::param::model::Parameter* type = view()->form()->parameterByName(kTypeMacro, false);
    // Values are kept encoded, as the choices are (a name may hold blanks, commas or "%").
    const auto text = [](const ui::param::model::Parameter* field) {
        return field ? ui::core::zyvParsableTextDecode(field->value()).trimmed() : QString();
    };
    // A field missing from the form yields an empty text. The format name is taken from the seed
    // because the dialog has no field for it.
    return {text(name), text(type), seed_.formatName, QString()};
}

#include "moc_qzyvattributepromptdlg.cpp"
