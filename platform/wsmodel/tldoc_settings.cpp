/*
 * Matches Python and Quarnis compatibility settings through two constant tables, and hands
 * transformer checks, default values and deployment parameter notices to the super document's
 * delegate. The lookups work on the stored setting values, while the display names from the same
 * tables serve the user-facing text. Without a parent or delegate, a transformer is accepted, and
 * notices and defaults are skipped.
 */
#include "tldoc.h"

#include "params/choicesettings.h"
#include "params/defparameter.h"
#include "globalparametermgr.h"
#include "tlsuperdoc.h"
#include "tlsuperdocdelegate.h"
#include "tlsubdoc.h"
#include "tltransformernode.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

struct QuarnisRelease
{
    const char* value;
    const char* display;
    const char* python; // the Python compatibility the release runs with
};

// Newest last: the first Python match from the end is the newest release for it.
const QuarnisRelease kQuarnisReleases[] = {
    {"quarnis34", "Quarn Quarnis 3.4", "python39"},
    {"quarnis36", "Quarn Quarnis 3.6", "python311"},
    {"quarnis40", "Quarn Quarnis 4.0", "python312"},
};

struct PythonRelease
{
    const char* value;
    const char* display;
};

// Values listed here take part in the compatibility check even when no Quarnis row names them, as
// with python310.
const PythonRelease kPythonReleases[] = {
    {"python39", "Python 3.9"},
    {"python310", "Python 3.10"},
    {"python311", "Python 3.11"},
    {"python312", "Python 3.12"},
};

const QuarnisRelease* findQuarnisRelease(const QString& value)
{
    for (const QuarnisRelease& release : kQuarnisReleases)
        if (value == QLatin1String(release.value))
            return &release;
    return nullptr;
}

bool knownPythonRelease(const QString& value)
{
    for (const PythonRelease& release : kPythonReleases)
        if (value == QLatin1String(release.value))
            return true;
    return false;
}

} // namespace

// Rejects a pair only when both values are in the tables and differ from the row's Python. For
// example, quarnis36 with python311 passes and with python310 fails, while an empty or unknown
// value on either side passes.
bool TLDoc::isPythonQuarnisCompatible(const QString& python, const QString& quarnis)
{
    const QuarnisRelease* release = findQuarnisRelease(quarnis);
    if (!release || python.isEmpty() || !knownPythonRelease(python))
        return true;
    return python == QLatin1String(release->python);
}

QString TLDoc::compatibleQuarnis(const QString& python)
{
    // Walking backwards matters once two rows share a Python: the later row then wins. With the
    // present rows, python311 gives quarnis36 and python310 gives an empty string.
    for (auto it = std::rbegin(kQuarnisReleases); it != std::rend(kQuarnisReleases); ++it)
        if (python == QLatin1String(it->python))
            return QString::fromLatin1(it->value);
    return QString(); // no Quarnis release runs with it: none
}

// An unknown or empty release gives an empty string, which isPythonQuarnisCompatible in turn
// accepts as a Python value.
QString TLDoc::compatiblePython(const QString& quarnis)
{
    const QuarnisRelease* release = findQuarnisRelease(quarnis);
    return release ? QString::fromLatin1(release->python) : QString();
}

QString TLDoc::pythonCompatibilityDisplayName(const QString& value)
{
    if (value.isEmpty())
        return QCoreApplication::translate("TLDoc", "Default");
    for (const PythonRelease& release : kPythonReleases)
        if (value == QLatin1String(release.value))
            return QString::fromLatin1(release.display);
    // A value outside the table is shown as stored, so a setting this table doesn't list stays
    // visible.
    return value;
}

QString TLDoc::quarnisCompatibilityDisplayName(const QString& value)
{
    if (value.isEmpty())
        return QCoreApplication::translate("TLDoc", "None");
    if (const QuarnisRelease* release = findQuarnisRelease(value))
        return QString::fromLatin1(release->display);
    return value;
}

QString TLDoc::helpContext(const QString& name) const
{
    return QStringLiteral("tl_docParameter_") + name;
}

const QList<QString>& TLDoc::metadataParameterNames()
{
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid.
    static const QList<QString> names{
        QStringLiteral("TITLE"),          QStringLiteral("CATEGORY"),
        QStringLiteral("KEYWORDS"),       QStringLiteral("USE_MARKDOWN"),
        QStringLiteral("DESCRIPTION"),    QStringLiteral("MARKDOWN_DESCRIPTION"),
        QStringLiteral("USAGE"),          QStringLiteral("MARKDOWN_USAGE"),
        QStringLiteral("HISTORY"),        QStringLiteral("LAST_SAVE_BUILD"),
        QStringLiteral("LAST_SAVE_DATE"), QStringLiteral("ZYV_LINKED_TRANSFORMER_VERSION"),
    };
    return names;
}

// Gathers display names for the setting values, then lets the delegate decide. With no
// configuration or no delegate there is nothing to ask, and the answer is yes.
bool TLDoc::acceptsTransformerCompatibility(const TransformerCfg* cfg) const
{
    TLSuperDoc* superDoc = parent();
    TLSuperDocDelegate* delegate = superDoc ? superDoc->delegate() : nullptr;
    if (!cfg || !delegate)
        return true;
    QHash<QString, QString> names;
    for (const PythonRelease& release : kPythonReleases)
        names.insert(QString::fromLatin1(release.value), QString::fromLatin1(release.display));
    for (const QuarnisRelease& release : kQuarnisReleases)
        names.insert(QString::fromLatin1(release.value), QString::fromLatin1(release.display));
    const TLDoc* primary = superDoc->primaryDocument();
    // The choices of the primary document go in after the table names, and insert replaces an
    // existing key, so a display name defined there wins over the built-in one. Choices with an
    // empty value or display are skipped and can't blank out a name.
    for (const QString& setting : {QStringLiteral("PYTHON_COMPATIBILITY"), QStringLiteral("QUARNIS_COMPATIBILITY")}) {
        const ui::param::def::Parameter* definition = primary ? primary->getParameterDefinition(setting) : nullptr;
        if (definition && definition->choiceSettings())
            for (const ui::param::def::ChoiceElement& choice : definition->choiceSettings()->choiceList())
                if (!choice.value().isEmpty() && !choice.display().isEmpty())
                    names.insert(choice.value(), choice.display());
    }
    // The Quarnis check runs only after the Python check has passed, so a refusal by the first
    // ends the matter.
    return delegate->checkPythonCompatibility(cfg, superDoc, names)
        && delegate->checkQuarnisCompatibility(cfg, superDoc, names);
}

// Returns the document's own deployment parameters that the offer lacks, in the document's order.
// Only the first part of each offered pair, the name, is compared: own A and B against an offer of
// B and C gives A. Offered names the document doesn't have are ignored.
QStringList TLDoc::syncDeploymentParameters(const QList<QPair<QString, QString>>& offered)
{
    // The published values are the server's, now.
    globalParameterManager()->forgetServerValues();
    const QStringList own = globalParameterManager()->getParameters(kDeploymentParameter);
    QStringList missing;
    for (const QString& name : own) {
        const bool found = std::any_of(offered.cbegin(), offered.cend(),
                                       [&name](const QPair<QString, QString>& p) { return p.first == name; });
        if (!found)
            missing.append(name);
    }
    // The notice depends on the document having deployment parameters, not on any being missing,
    // because the server values were dropped above in either case.
    if (!own.isEmpty() && parent() && parent()->delegate())
        parent()->delegate()->notifyOfChangedDeploymentParameters(this);
    return missing;
}

void TLDoc::applyNewTransformerDefaults(TLTransformerNode* node)
{
    TLSuperDoc* superDoc = parent();
    TLSuperDocDelegate* delegate = superDoc ? superDoc->delegate() : nullptr;
    if (!node || !delegate || !node->transformerCfg())
        return;
    // For a custom transformer the defaults of its definition are saved first, before the delegate
    // processes the node's configuration below. If no sub-document has that type name, this step
    // is skipped and processing still goes ahead.
    if (node->transformerKind() == TLTransformerNode::CustomTransformer)
        if (TLSubDoc* definition = superDoc->subDocument(node->transformerTypeName()))
            delegate->saveZYVDefaults(definition);
    delegate->processTransformerDefaults(node->transformerCfg(), true);
}
