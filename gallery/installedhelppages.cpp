/*
 * Turns the transformer catalogue, the format definitions and the engine's function list into
 * linked HTML pages, and writes them to a folder. build() makes a map from file name to page text
 * without touching the disk; write() then brings the folder in line with that map. While build()
 * goes through the transformers it also gathers the categories and the rows of the reference page,
 * so those pages come after the loop. The helpers at the top make the fragments: plain text is
 * escaped when it enters a fragment, and page() puts the common frame around the finished body.
 */
#include "gallery/installedhelppages.h"

#include "catalogue/formatdefinition.h"
#include "catalogue/formatutil.h"
#include "catalogue/transformercfg.h"
#include "catalogue/transformerdefinition.h"
#include "catalogue/transformermgr.h"
#include "engine/zyvexpression.h"
#include "engine/zyvtransformerrules.h"
#include "gallery/qzyvtgutilities.h"
#include "params/defform.h"
#include "params/defparameter.h"
#include "params/formbuilder.h"
#include "params/parametersettings.h"
#include "toolkit/atomicfile.h"
#include "wsmodel/tltransformernode.h"

#include <QDir>
#include <QFile>
#include <QSet>

#include <algorithm>

namespace {

// Plain text passes through here once on its way into HTML. A second pass would show the reader
// the escapes themselves, as "&amp;" would become "&amp;amp;".
QString esc(const QString& text)
{
    return text.toHtmlEscaped();
}

// Escapes the text but not the topic. The target is the topic plus ".html", the same name fileOf()
// gives the page, so the two must stay in step.
QString link(const QString& topic, const QString& text)
{
    return QStringLiteral("<a href=\"%1.html\">%2</a>").arg(topic, esc(text));
}

// The title is expected as plain text and is escaped here, while the body must already be HTML.
// Passing the values to a single arg() call fills the places in one pass, so a "%1" that happens
// to stand in the body is left as it is.
QString page(const QString& title, const QString& body)
{
    return QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>%1</title></head><body>\n"
                          "<h1>%1</h1>\n%2\n<p>%3 &middot; %4</p>\n</body></html>\n")
        .arg(esc(title), body, link(QString::fromLatin1(InstalledHelpPages::kReferenceTopic), QStringLiteral("Transformer reference")),
             link(QStringLiteral("tl_index"), QStringLiteral("Workspace editor help")));
}

// A prompt as the dialog shows it: without its closing colon.
QString caption(const QString& prompt)
{
    // Trimmed first, so that "Name: " also loses its colon and becomes "Name". One colon at most
    // is removed.
    QString text = prompt.trimmed();
    if (text.endsWith(QLatin1Char(':')))
        text.chop(1);
    return text;
}

// The choices of a parameter as the dialog lists them.
QStringList choiceTexts(const ui::param::def::Parameter& parameter)
{
    // Entries whose value is a row of dashes are left out, as they are not values to pick. A
    // parameter without choice settings gives an empty list.
    QStringList texts;
    if (const auto& settings = parameter.choiceSettings())
        for (const auto& choice : settings->choiceList())
            if (choice.value() != QLatin1String("-----"))
                texts.append(choice.display()); // as the dialog shows it
    return texts;
}

// Turns a stored value into the text the dialog shows for it, used for defaults. The first entry
// with that value wins; a value not in the list comes back unchanged.
QString choiceText(const ui::param::def::Parameter& parameter, const QString& value)
{
    if (const auto& settings = parameter.choiceSettings())
        for (const auto& choice : settings->choiceList())
            if (choice.value() == value)
                return choice.display();
    return value;
}

QString number(double value)
{
    // Up to 12 significant digits without trailing zeros: 100 gives "100" and 0.5 gives "0.5",
    // while 1000000000000 has 13 digits and turns into "1e+12".
    return QString::number(value, 'g', 12);
}

// What the value of one parameter is, from its type: the form the dialog's field takes.
QString valueForm(const ui::param::def::Parameter& parameter, const QString& type)
{
    using namespace ui::param::def;
    // True if either of the two flags is set. The extra words are added only in the branches for
    // numbers, multi-line text and plain text.
    const bool fromFeatures = parameter.supportedValueTypes() & (Parameter::AttributeValue | Parameter::ArithmeticValue);
    const QString features = fromFeatures ? QStringLiteral(", or a value from each feature (@Value, @Evaluate)")
                                          : QString();
    // The first branch that fits wins, and many tests look for a part of the type's name, so the
    // narrower ones must come first. STRING_OR_CHOICE also contains CHOICE; tested later, it would
    // lose the words about a text of your own.
    QString form;
    if (type.contains(QLatin1String("CHECKBOX"))) {
        const auto* box = parameter.settingsAs<CheckboxSettings>();
        // Without checkbox settings the words fall back to Yes and No.
        form = QStringLiteral("Ticked (%1) or not (%2).")
                   .arg(box ? box->checkedValue() : QStringLiteral("Yes"), box ? box->uncheckedValue() : QStringLiteral("No"));
    } else if (type.contains(QLatin1String("LISTBOX"))) {
        form = QStringLiteral("Any of: %1.").arg(choiceTexts(parameter).join(QStringLiteral(", ")));
    } else if (type.startsWith(QLatin1String("STRING_OR_")) && type.contains(QLatin1String("CHOICE"))) {
        form = QStringLiteral("One of: %1; or a text of your own.").arg(choiceTexts(parameter).join(QStringLiteral(", ")));
    } else if (type.contains(QLatin1String("CHOICE"))) {
        form = QStringLiteral("One of: %1.").arg(choiceTexts(parameter).join(QStringLiteral(", ")));
    } else if (const auto* range = parameter.settingsAs<RangeSettings>()) {
        // Range settings are tried before number settings, and a parameter that has them gets both
        // limits in one phrase, such as "A number from 0 to 100."
        form = QStringLiteral("A number from %1 to %2.").arg(number(range->minimum()), number(range->maximum()));
    } else if (const auto* numeric = parameter.settingsAs<NumberSettings>()) {
        // The sentence grows piece by piece. A whole number with a minimum of 1 that also takes
        // feature values reads "A whole number, at least 1, or a value from each feature (@Value,
        // @Evaluate)."
        form = numeric->integerMultipleOf() ? QStringLiteral("A whole number") : QStringLiteral("A number");
        if (numeric->has_minimum())
            form += QStringLiteral(", at least %1").arg(number(numeric->minimum()));
        if (numeric->has_maximum())
            form += QStringLiteral(", at most %1").arg(number(numeric->maximum()));
        form += features + QLatin1Char('.');
    } else if (type == QLatin1String("ATTRLIST")) {
        form = QStringLiteral("Attributes of the arriving features, ticked in a list.");
    } else if (type == QLatin1String("ATTR")) {
        form = QStringLiteral("An attribute of the arriving features.");
    } else if (type.startsWith(QLatin1String("FILENAME")) || type == QLatin1String("FILEMUSTEXIST")
               || type == QLatin1String("MULTIFILE")) {
        // Looking for MUSTEXIST covers FILEMUSTEXIST as well as a FILENAME type that carries the
        // same word.
        form = type.contains(QLatin1String("MUSTEXIST")) ? QStringLiteral("A file that exists.") : QStringLiteral("A file.");
    } else if (type.startsWith(QLatin1String("DIRNAME"))) {
        form = QStringLiteral("A folder.");
    } else if (type == QLatin1String("COORDSYS")) {
        form = QStringLiteral("A coordinate system: LL84 (also WGS84), UTM84-<zone>N or UTM84-<zone>S, EPSG:<code>, a PROJ "
                              "string or well-known text.");
    } else if (type.startsWith(QLatin1String("COLOR"))) {
        form = QStringLiteral("A colour, as its red, green and blue components (with RGBA also its opacity).");
    } else if (type.startsWith(QLatin1String("PASSWORD"))) {
        form = QStringLiteral("A password; it is never shown.");
    } else if (type == QLatin1String("DATETIME")) {
        form = QStringLiteral("A date and time, yyyyMMddHHmmss.");
    } else if (type == QLatin1String("DATE")) {
        form = QStringLiteral("A date, yyyyMMdd.");
    } else if (type == QLatin1String("TIME")) {
        form = QStringLiteral("A time of day, HHmmss.");
    } else if (type.startsWith(QLatin1String("NAMED_"))) {
        form = QStringLiteral("A named connection of the user's store.");
    } else if (type.startsWith(QLatin1String("TEXT_EDIT_")) && !type.contains(QLatin1String("_OR_"))) {
        // Reached by a type that has something after TEXT_EDIT_ but no _OR_ in it. Plain
        // TEXT_EDIT, and names such as TEXT_EDIT_OR_NUM, go on to the next branch.
        form = QStringLiteral("Text, edited in a code editor.");
    } else if (type.startsWith(QLatin1String("TEXT_EDIT"))) {
        form = QStringLiteral("Text of one or more lines") + features + QLatin1Char('.');
    } else {
        // A type no branch above recognises is described as text, so a new type still gets a row.
        form = QStringLiteral("Text") + features + QLatin1Char('.');
    }
    return form;
}

QString portName(const QString& port)
{
    return TLTransformerNode::featureTypeNameOfPort(port);
}

// The result is HTML that link() has already escaped, so callers put it in the body without esc().
QString categoryLinks(const QStringList& categories)
{
    QStringList links;
    for (const QString& category : categories)
        links.append(link(QZYVTgUtilities::categoryHelpKeyword(category), category));
    return links.join(QStringLiteral(", "));
}

// The file name of a topic's page.
QString fileOf(const QString& topic)
{
    return topic + QStringLiteral(".html");
}

// The kind is the key under which the format names this help topic. Its beginning selects the
// reader's settings or the writer's; any other kind shows both lists, and the title then gets no
// suffix.
QString formatPage(const FormatDefinition& format, const QString& kind)
{
    QString body = QStringLiteral("<p>%1 (%2).</p>\n").arg(esc(format.longName), esc(format.name));
    QStringList roles;
    if (format.reader)
        roles << QStringLiteral("read");
    if (format.writer)
        roles << QStringLiteral("written");
    body += QStringLiteral("<p>It can be %1.</p>\n").arg(roles.join(QStringLiteral(" and ")));
    if (!format.fileExtensions.isEmpty()) {
        QStringList patterns;
        // The text alternates labels and patterns, as a file dialog's filter does, so the patterns
        // sit at the odd places. "CSV|*.csv|Text|*.txt" gives "*.csv; *.txt"; a last label without
        // a pattern is passed over.
        const QStringList parts = format.fileExtensions.split(QLatin1Char('|'));
        for (qsizetype i = 1; i < parts.size(); i += 2)
            patterns.append(parts.at(i));
        body += QStringLiteral("<p>Files: %1.</p>\n").arg(esc(patterns.join(QStringLiteral("; "))));
    }
    const bool reader = kind.startsWith(QLatin1String("reader"));
    const bool writer = kind.startsWith(QLatin1String("writer"));
    const QStringList lines = reader ? format.readerParameters : writer ? format.writerParameters
                                                                        : format.readerParameters + format.writerParameters;
    // The builder is kept beside the form because the form supplies the prompts and settings,
    // while the type names are read from the builder under the same parameter name.
    ui::param::def::guitype::FormBuilder builder;
    builder.add(lines);
    const ui::param::def::Form form = builder.buildForm();
    QString rows;
    for (const QString& name : form.parameterNames(ui::param::def::Form::NameFlag::ValueParameters))
        if (const ui::param::def::Parameter* parameter = form.findParameterDefinition(name))
            rows += QStringLiteral("<tr><td><b>%1</b></td><td>%2</td></tr>\n")
                        .arg(esc(caption(parameter->prompt())), esc(valueForm(*parameter, builder.types().value(name).getType())));
    if (!rows.isEmpty())
        body += QStringLiteral("<h2>Settings</h2>\n<table cellpadding=\"3\">\n%1</table>\n").arg(rows);
    body += QStringLiteral("<p>See %1 and %2.</p>\n")
                .arg(link(QStringLiteral("tl_format_prompt_reader"), QStringLiteral("adding a reader")),
                     link(QStringLiteral("tl_format_prompt_writer"), QStringLiteral("adding a writer")));
    // Left unescaped, since page() does that.
    const QString title = format.longName + (reader ? QStringLiteral(" Reader") : writer ? QStringLiteral(" Writer") : QString());
    return page(title, body);
}

} // namespace

// The reverse of fileOf(): "tl_index.html" becomes "tl_index", the ending being 5 characters long.
// A name without that ending comes back unchanged.
QString InstalledHelpPages::topicOf(const QString& fileName)
{
    return fileName.endsWith(QLatin1String(".html")) ? fileName.chopped(5) : fileName;
}

// Puts the page together from top to bottom. A part with nothing to say is left out, except Ports
// and Parameters, which then read "None." The catalogue is needed just for the version history;
// the rest comes from the configuration passed in.
QString InstalledHelpPages::transformerPage(const TransformerCfg& cfg, const TransformerMgr& transformers)
{
    const TransformerDefinition& definition = cfg.definition();
    QString body;
    if (cfg.isDeprecated()) {
        // An empty name, or the transformer's own, means there is no other page to point to.
        // Otherwise the link relies on the replacement's page being filed under "zqx_" and its
        // name, while build() takes the file name from the first help context, so the two must
        // agree.
        const QString replacement = cfg.upgradeTransformerName();
        body += QStringLiteral("<p><b>Deprecated</b>: kept so that older workspaces open; ");
        body += replacement.isEmpty() || replacement == cfg.getName()
                    ? QStringLiteral("it is not offered for new workspaces.</p>\n")
                    : QStringLiteral("upgrading it makes it a %1 (%2).</p>\n")
                          .arg(link(QStringLiteral("zqx_") + replacement, replacement),
                               link(QStringLiteral("tl_transformer_upgrading"), QStringLiteral("upgrading transformers")));
    }
    for (const QString& line : cfg.getDescription())
        body += QStringLiteral("<p>%1</p>\n").arg(esc(line));
    if (!cfg.getCategories().isEmpty())
        body += QStringLiteral("<p>%1: %2.</p>\n")
                    .arg(cfg.getCategories().size() == 1 ? QStringLiteral("Category") : QStringLiteral("Categories"),
                         categoryLinks(cfg.getCategories()));
    // The refused types are asked about first, so a type that is refused and also has no rule gets
    // the fuller explanation, and never both paragraphs.
    if (ZYVTransformerRules::refusedTypes().contains(cfg.getName()))
        body += QStringLiteral("<p><b>The engine of this suite does not run it</b>: it would run a script or another "
                               "program, reach the network, or draw with a renderer the engine does not have. A "
                               "workspace that holds it is refused before the run starts.</p>\n");
    else if (!ZYVTransformerRules::hasRule(cfg.getName()))
        body += QStringLiteral("<p><b>The engine of this suite has no rule for it</b>: a workspace that holds it is "
                               "refused before the run starts.</p>\n");

    // Ports, as the canvas shows them.
    QString ports;
    for (const auto& port : definition.inputPorts) {
        // The notes are joined into one bracket after the port's name: an optional port once
        // called IN shows " (optional; earlier IN)". Without notes no bracket appears.
        QStringList notes;
        if (port.optional())
            notes << QStringLiteral("optional");
        const QStringList earlier = definition.portExtras(port.name, true).aliases;
        if (!earlier.isEmpty())
            notes << QStringLiteral("earlier %1").arg(earlier.join(QStringLiteral(", ")));
        ports += QStringLiteral("<tr><td>Input</td><td><b>%1</b>%2</td></tr>\n")
                     .arg(esc(portName(port.name)), notes.isEmpty() ? QString() : esc(QStringLiteral(" (") + notes.join(QStringLiteral("; ")) + QLatin1Char(')')));
    }
    for (const auto& port : definition.outputPorts)
        ports += QStringLiteral("<tr><td>Output</td><td><b>%1</b></td></tr>\n").arg(esc(portName(port.name)));
    body += QStringLiteral("<h2>Ports</h2>\n");
    body += ports.isEmpty() ? QStringLiteral("<p>None.</p>\n")
                            : QStringLiteral("<table cellpadding=\"3\">\n%1</table>\n").arg(ports);

    // Parameters, in the dialog's order: what each one's value is.
    QString rows;
    // Becomes true with the first parameter that can take a feature's value and stays true, so the
    // page gets its link to the functions once, below the table.
    bool computed = false;
    const ui::param::def::Form& form = cfg.form();
    for (const QString& name : form.parameterNames(ui::param::def::Form::NameFlag::All)) {
        const ui::param::def::Parameter* parameter = form.findParameterDefinition(name);
        if (!parameter || parameter->isMessage())
            continue;
        // A group has no value of its own. It becomes a heading across both columns, or nothing if
        // it has no prompt.
        if (parameter->isGroup()) {
            if (!parameter->prompt().isEmpty())
                rows += QStringLiteral("<tr><td colspan=\"2\"><i>%1</i></td></tr>\n").arg(esc(caption(parameter->prompt())));
            continue;
        }
        const QString type = definition.types.value(name).getType();
        QString what = name == QLatin1String(TransformerCfg::kTransformerNameParameter)
                           ? QStringLiteral("The name the transformer has on the canvas.")
                           : valueForm(*parameter, type);
        // Added as plain text, because the whole description is escaped when the row is made.
        const QString help = cfg.parameterHelp(name);
        if (!help.isEmpty())
            what += QLatin1Char(' ') + help;
        // The help text counts as well as the flags, so a parameter whose help mentions @Value
        // brings the link even if its flags do not allow feature values.
        computed = computed || help.contains(QLatin1String("@Value"))
                   || (parameter->supportedValueTypes()
                       & (ui::param::def::Parameter::AttributeValue | ui::param::def::Parameter::ArithmeticValue));
        QStringList notes;
        if (definition.types.value(name).isOptional())
            notes << QStringLiteral("Optional.");
        // Shown through choiceText(), so that the reader sees the wording of the dialog and not
        // the stored value. An empty default is not mentioned.
        const QString byDefault = cfg.defaultValue(name);
        if (!byDefault.isEmpty())
            notes << QStringLiteral("Default: %1.").arg(choiceText(*parameter, byDefault));
        rows += QStringLiteral("<tr><td valign=\"top\"><b>%1</b></td><td>%2%3</td></tr>\n")
                    .arg(esc(caption(parameter->prompt())), esc(what),
                         notes.isEmpty() ? QString() : QStringLiteral(" <i>%1</i>").arg(esc(notes.join(QLatin1Char(' ')))));
    }
    body += QStringLiteral("<h2>Parameters</h2>\n");
    body += rows.isEmpty() ? QStringLiteral("<p>None.</p>\n")
                           : QStringLiteral("<table cellpadding=\"3\">\n%1</table>\n").arg(rows);
    if (computed)
        body += QStringLiteral("<p>Values from each feature are written with the engine's functions: %1.</p>\n")
                    .arg(link(QString::fromLatin1(kFunctionsTopic), QStringLiteral("values from features")));
    body += QStringLiteral("<p>A value the engine cannot use keeps the parameter dialog's OK unavailable and the "
                           "dialog says why.</p>\n");

    // Versions, newest first.
    QList<int> versions = transformers.getTransformerVersions(cfg.getName());
    // Sorted here so that the page does not depend on the order the catalogue returns: 1, 3, 2 is
    // listed as 3, 2, 1.
    std::sort(versions.begin(), versions.end(), std::greater<int>());
    QString history;
    // A version the catalogue cannot supply is passed over. In the row the number is filled in
    // before the change log, so a "%1" within the log's own text is not replaced.
    for (int version : versions)
        if (const TransformerCfg* v = transformers.getTransformer(cfg.getName(), version))
            history += QStringLiteral("<li>Version %1: %2</li>\n")
                           .arg(version)
                           .arg(esc(v->definition().changeLog.join(QLatin1Char(' '))));
    if (!history.isEmpty())
        body += QStringLiteral("<h2>Versions</h2>\n<ul>\n%1</ul>\n").arg(history);
    if (!cfg.getAliases().isEmpty())
        body += QStringLiteral("<p>Also known as: %1.</p>\n").arg(esc(cfg.getAliases().join(QStringLiteral(", "))));
    return page(cfg.getDisplayName(), body);
}

QString InstalledHelpPages::categoryPage(const QString& category, const TransformerMgr& transformers)
{
    QString body;
    const QString description = transformers.getLocalizedCategoryDesc(category);
    if (!description.isEmpty())
        body += QStringLiteral("<p>%1</p>\n").arg(esc(description));
    QStringList inner;
    // The slash belongs to the prefix: for "Lists", "Lists/Sorting" is within it but "ListsOld" is
    // not. Deeper levels such as "Lists/Sorting/Fast" match too.
    for (const QString& other : transformers.getCategories())
        if (other.startsWith(category + QLatin1Char('/')))
            inner.append(other);
    if (!inner.isEmpty())
        body += QStringLiteral("<p>Categories within it: %1.</p>\n").arg(categoryLinks(inner));
    QString rows;
    // Each name is shown by its newest version, and a name without one gets no row. The links use
    // the same "zqx_" topic as the upgrade link on a transformer's page.
    for (const QString& name : transformers.getCategoryTransformers(category))
        if (const TransformerCfg* cfg = transformers.getTransformer(name, ITransformerMgr::NEWEST_VERSION))
            rows += QStringLiteral("<tr><td valign=\"top\">%1</td><td>%2</td></tr>\n")
                        .arg(link(QStringLiteral("zqx_") + name, cfg->getDisplayName()),
                             esc(cfg->getDescription().join(QLatin1Char(' '))));
    if (!rows.isEmpty())
        body += QStringLiteral("<table cellpadding=\"3\">\n%1</table>\n").arg(rows);
    return page(category, body);
}

// The table is read from the engine's own list, so a function added there appears here without a
// change. The sentences around it are fixed text and have to be kept true by hand.
QString InstalledHelpPages::functionsPage()
{
    QString body = QStringLiteral(
        "<p>Where a parameter takes a value from each feature, its text may hold the engine's functions, which the "
        "run replaces for every feature. They are the only ones: a word written like a function that is none of "
        "them (<code>@round(...)</code>) stays as it is, and the parameter dialog refuses it.</p>\n<table cellpadding=\"3\">\n");
    for (const ZYVExpression::Function& function : ZYVExpression::functions())
        body += QStringLiteral("<tr><td valign=\"top\"><code>%1</code></td><td>%2</td></tr>\n")
                    .arg(esc(function.syntax), esc(function.description));
    body += QStringLiteral(
        "</table>\n<p>For example <code>@Evaluate(@Value(population) / 1000000)</code> gives a city's population in "
        "millions. A user parameter's value is written <code>$(NAME)</code>; it is replaced before the run starts.</p>\n");
    return page(QStringLiteral("Values from features"), body);
}

// Pages are keyed by file name, and a later insert replaces an earlier page of the same name. The
// transformer loop must run first, because it fills the category set and the reference rows used
// below it.
QMap<QString, QString> InstalledHelpPages::build(const TransformerMgr& transformers)
{
    QMap<QString, QString> pages;
    QSet<QString> categories;
    QMap<QString, QString> reference; // category to its rows
    QString deprecated;
    for (const QString& name : transformers.getTransformerNames()) {
        const TransformerCfg* cfg = transformers.getTransformer(name, ITransformerMgr::NEWEST_VERSION);
        // The file name comes from the first help context, so a transformer without one can have
        // no page.
        if (!cfg || cfg->getHelpContexts().isEmpty())
            continue;
        // Made before the checks below, so deprecated and hidden transformers have a page too and
        // links to them work, even though they are kept out of the lists by category.
        pages.insert(fileOf(cfg->getHelpContexts().first().first), transformerPage(*cfg, transformers));
        const QString row = QStringLiteral("<tr><td valign=\"top\">%1</td><td>%2</td></tr>\n")
                                .arg(link(cfg->getHelpContexts().first().first, cfg->getDisplayName()),
                                     esc(cfg->getDescription().join(QLatin1Char(' '))));
        // A deprecated transformer is listed in its own section at the end. Its categories are not
        // collected, so a category that holds nothing else gets no page from this loop.
        if (cfg->isDeprecated()) {
            deprecated += row;
            continue;
        }
        if (!cfg->isVisible())
            continue;
        // A transformer in two categories is listed under both.
        for (const QString& category : cfg->getCategories()) {
            reference[category] += row;
            // A nested category's parents have pages too (the gallery's folders).
            const QStringList parts = category.split(QLatin1Char('/'));
            // "A/B/C" adds "A", "A/B" and "A/B/C"; the set keeps one of each however many
            // transformers share them.
            for (qsizetype n = 1; n <= parts.size(); ++n)
                categories.insert(parts.mid(0, n).join(QLatin1Char('/')));
        }
    }
    // std::as_const keeps the loop from detaching, and so copying, the shared Qt container.
    for (const QString& category : std::as_const(categories))
        pages.insert(fileOf(QZYVTgUtilities::categoryHelpKeyword(category)), categoryPage(category, transformers));

    QString body = QStringLiteral("<p>Every transformer that ships with the suite, by category. Each page says what "
                                  "the transformer does, its ports, its parameters and the form their values take. "
                                  "Values computed for each feature use the %1.</p>\n")
                       .arg(link(QString::fromLatin1(kFunctionsTopic), QStringLiteral("engine's functions")));
    // The map runs in the order of its keys, so the headings come out sorted by category name.
    for (auto it = reference.cbegin(); it != reference.cend(); ++it)
        body += QStringLiteral("<h2>%1</h2>\n<table cellpadding=\"3\">\n%2</table>\n")
                    .arg(link(QZYVTgUtilities::categoryHelpKeyword(it.key()), it.key()), it.value());
    if (!deprecated.isEmpty())
        body += QStringLiteral("<h2>Deprecated</h2>\n<p>Kept so that older workspaces open; %1 replaces each.</p>\n"
                               "<table cellpadding=\"3\">\n%2</table>\n")
                    .arg(link(QStringLiteral("tl_transformer_upgrading"), QStringLiteral("upgrading")), deprecated);
    pages.insert(fileOf(QString::fromLatin1(kReferenceTopic)), page(QStringLiteral("Transformer reference"), body));
    // Added whatever the catalogue holds, because the reference page and the transformer pages
    // link to it.
    pages.insert(fileOf(QString::fromLatin1(kFunctionsTopic)), functionsPage());

    // Formats: a page for each help topic their definitions name.
    ui::param::model::FormatUtil& formats = ui::param::model::FormatUtil::instance();
    for (const QString& name : formats.formatNames()) {
        const std::optional<FormatDefinition> format = formats.definition(name);
        if (!format)
            continue;
        // Each kind can name its own topic and so gets its own page. If two kinds name the same
        // topic, the later one's page replaces the earlier. An empty topic gives no page.
        for (auto it = format->helpContexts.cbegin(); it != format->helpContexts.cend(); ++it)
            if (!it.value().isEmpty())
                pages.insert(fileOf(it.value()), formatPage(*format, it.key()));
    }

    return pages;
}

// Works in a fixed order: remove pages that are no longer made, write the changed ones, then the
// list of names. The first failure ends it with false and, if the caller passed a string, the
// reason. Pages written up to then stay, and the old list stays in place for the next try.
bool InstalledHelpPages::write(const QString& folder, const QMap<QString, QString>& pages, QString* error)
{
    QDir dir(folder);
    if (!dir.exists() && !QDir().mkpath(folder)) {
        if (error)
            *error = QStringLiteral("%1: the folder cannot be made").arg(folder);
        return false;
    }
    // Pages of the build before that this one does not make go; hand-written pages are never listed.
    QFile previous(dir.filePath(QString::fromLatin1(kManifest)));
    // On a first run there is no list to open, so nothing is removed.
    if (previous.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : previous.readAll().split('\n')) {
            const QString file = QString::fromUtf8(line.trimmed());
            // If the old list holds a.html and b.html and the new pages are a.html and c.html,
            // only b.html is removed. Empty lines and names with a slash are passed over.
            if (!file.isEmpty() && !file.contains(QLatin1Char('/')) && !pages.contains(file))
                dir.remove(file);
        }
        previous.close();
    }
    for (auto it = pages.cbegin(); it != pages.cend(); ++it) {
        QFile existing(dir.filePath(it.key()));
        // Compared as UTF-8 bytes, the same form in which the page is written.
        const QByteArray bytes = it.value().toUtf8();
        // An unchanged page keeps its file (and its time), so that nothing rebuilds for it.
        if (existing.open(QIODevice::ReadOnly) && existing.readAll() == bytes)
            continue;
        QString reason;
        if (!vxk::AtomicFile::writeFile(dir.filePath(it.key()), bytes, &reason)) {
            if (error)
                *error = QStringLiteral("%1: %2").arg(dir.filePath(it.key()), reason);
            return false;
        }
    }
    // The map's keys are sorted, so the same set of pages gives the same list. The line break at
    // the end leaves an empty last line, which the reading loop above skips.
    QStringList names = pages.keys();
    QString reason;
    // Written last and on every successful run, even when no page changed, so that it names
    // exactly the pages of this run.
    if (!vxk::AtomicFile::writeFile(dir.filePath(QString::fromLatin1(kManifest)), (names.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8(),
                                &reason)) {
        if (error)
            *error = reason;
        return false;
    }
    return true;
}
