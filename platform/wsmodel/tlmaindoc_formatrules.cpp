// TLMainDoc: the format rules and lookup tables a legacy control file gives a workspace.
#include "tlmaindoc.h"

#include "datasetmgr.h"

#include "uicore/parsabletext.h"

namespace {

// Shared by setListRule() and formatRuleList(); the two must keep the same separator, or stored
// lists no longer split into the words they were joined from.
const QString kRuleSeparator = QStringLiteral(" ");

// deflineAttrs() and formatNeedsDefs() compare with these exact spellings, so a change here must
// be made there too.
QString ruleFlag(bool on)
{
    return on ? QStringLiteral("Yes") : QStringLiteral("No");
}

// Every setter below ends here. A keyword without a dataset drops the rule silently, so the
// dataset must exist before its rules are set.
void setRule(const TLMainDoc& doc, const QString& keyword, const QString& rule, const QString& value)
{
    if (DatasetMgr* d = doc.datasetMgr(keyword))
        d->setFormatRule(rule, value);
}

// Stores the list as one encoded string under the rule; formatRuleList() is the matching reader.
void setListRule(const TLMainDoc& doc, const QString& keyword, const QString& rule, const QStringList& words)
{
    setRule(doc, keyword, rule, ui::core::zyvParsableTextEncodedJoin(words, kRuleSeparator));
}

} // namespace

void TLMainDoc::setDeflineParms(const QString& keyword, const QStringList& tokens)
{
    setListRule(*this, keyword, QStringLiteral("DEF_LINE_PARMS"), tokens);
}

void TLMainDoc::setAttributeIndexTypes(const QString& keyword, const QStringList& types)
{
    setListRule(*this, keyword, QStringLiteral("ATTR_INDEX_TYPES"), types);
}

void TLMainDoc::setDeflineTemplate(const QString& keyword, const QString& text)
{
    setRule(*this, keyword, QStringLiteral("DEFLINE_TEMPLATE"), text);
}

void TLMainDoc::setDeflineAttrs(const QString& keyword, bool on)
{
    setRule(*this, keyword, QStringLiteral("DEFLINE_ATTRS"), ruleFlag(on));
}

void TLMainDoc::setFormatNeedsDefs(const QString& keyword, bool on)
{
    setRule(*this, keyword, QStringLiteral("NEEDS_DEFS"), ruleFlag(on));
}

void TLMainDoc::setAllowedFeatureTypes(const QString& keyword, const QStringList& names)
{
    setListRule(*this, keyword, QStringLiteral("ALLOWED_FEATURE_TYPES"), names);
}

void TLMainDoc::setAttrCase(const QString& keyword, const QString& text)
{
    setRule(*this, keyword, QStringLiteral("ATTR_CASE"), text);
}

// Rules are held as text, so a length of 31 is stored as "31" and a reader has to convert it back.
void TLMainDoc::setAttrMaxLength(const QString& keyword, int length)
{
    setRule(*this, keyword, QStringLiteral("ATTR_MAX_LENGTH"), QString::number(length));
}

void TLMainDoc::setFeatureTypeCase(const QString& keyword, const QString& text)
{
    setRule(*this, keyword, QStringLiteral("FEATURE_TYPE_CASE"), text);
}

void TLMainDoc::setFeatureTypeInvalidChars(const QString& keyword, const QString& text)
{
    setRule(*this, keyword, QStringLiteral("FEATURE_TYPE_INVALID_CHARS"), text);
}

void TLMainDoc::setFeatureTypeMaxLength(const QString& keyword, int length)
{
    setRule(*this, keyword, QStringLiteral("FEATURE_TYPE_LENGTH"), QString::number(length));
}

void TLMainDoc::setAttrNameInvalidChars(const QString& keyword, const QString& text)
{
    setRule(*this, keyword, QStringLiteral("ATTR_NAMES_INVALID_CHARS"), text);
}

void TLMainDoc::setFeatTypeValidationScript(const QString& keyword, const QString& text)
{
    setRule(*this, keyword, QStringLiteral("FEATURE_TYPE_VALIDATION_SCRIPT"), text);
}

void TLMainDoc::setMultiGeomTypesAllowed(const QString& keyword, bool on)
{
    setRule(*this, keyword, QStringLiteral("MULTI_GEOM_ALLOWED"), ruleFlag(on));
}

void TLMainDoc::setSupportsFeatureTypeFanout(const QString& keyword, bool on)
{
    setRule(*this, keyword, QStringLiteral("FEATURE_TYPE_FANOUT"), ruleFlag(on));
}

// An unknown keyword gives a null string, so callers choose their own default, as
// formatNeedsDefs() does.
QString TLMainDoc::formatRule(const QString& keyword, const QString& rule) const
{
    const DatasetMgr* d = datasetMgr(keyword);
    return d ? d->formatRule(rule) : QString();
}

// Meant for rules written through setListRule(), since it decodes as well as splits.
QStringList TLMainDoc::formatRuleList(const QString& keyword, const QString& rule) const
{
    return ui::core::zyvParsableTextDecodedSplit(formatRule(keyword, rule), kRuleSeparator);
}

bool TLMainDoc::deflineAttrs(const QString& keyword) const
{
    const DatasetMgr* d = datasetMgr(keyword);
    // An explicit rule wins over the default below, and then only the exact text "Yes" counts as
    // true.
    if (d && d->hasFormatRule(QStringLiteral("DEFLINE_ATTRS")))
        return d->formatRule(QStringLiteral("DEFLINE_ATTRS")) == QLatin1String("Yes");
    // Without the rule, or without a dataset, the answer depends on whether the keyword is among
    // the writers.
    return writers().contains(keyword);
}

// True unless the rule is exactly "No": an unknown keyword yields a null string, which differs
// from "No", so definitions count as needed.
bool TLMainDoc::formatNeedsDefs(const QString& keyword) const
{
    return formatRule(keyword, QStringLiteral("NEEDS_DEFS")) != QLatin1String("No");
}

// --- lookup tables ----------------------------------------------------------------------------------

void TLMainDoc::createLookupTable(const QString& name)
{
    // Creating a table that exists keeps its entries. Names stay unique because this method and
    // addLookupTableEntry() both search before they append.
    for (const auto& table : std::as_const(lookupTables_))
        if (table.first == name)
            return;
    lookupTables_.append({name, {}});
}

// Creates the table on first use, so createLookupTable() is needed only for a table that may stay
// empty. Keys are not checked for duplicates: adding ("a", "1") and then ("a", "2") keeps both
// pairs in that order.
void TLMainDoc::addLookupTableEntry(const QString& name, const QString& key, const QString& value)
{
    for (auto& table : lookupTables_)
        if (table.first == name) {
            table.second.append({key, value});
            return;
        }
    lookupTables_.append({name, {{key, value}}});
}

// Names come in the order the tables were first created or filled.
QStringList TLMainDoc::lookupTableNames() const
{
    QStringList names;
    for (const auto& table : lookupTables_)
        names.append(table.first);
    return names;
}

// An unknown name and a table without entries both give an empty list; lookupTableNames() tells
// them apart.
QList<QPair<QString, QString>> TLMainDoc::lookupTable(const QString& name) const
{
    for (const auto& table : lookupTables_)
        if (table.first == name)
            return table.second;
    return {};
}
