/*
 * Keeps the settings form of one format together with its dataset text, and turns the form's
 * values into macro lists. The instance macro methods pass their own form to the static ones, and
 * metaMacros adds a side-and-format prefix before it calls runtimeMacros. createView tags a view
 * with its prompt and nearest climbs the widget tree to read that tag, which is how the static
 * methods reach the form on screen from any widget inside the view.
 */
#include "prompter/qzyvformatprompt.h"

#include "params/modelform.h"
#include "params/modelparameter.h"
#include "prompter/qzyvqueryview.h"
#include "prompter/zyvsettingsboxutils.h"
#include "uicore/textutil.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

namespace {

// The property by which a settings view names its prompt.
constexpr char kFormatPromptProperty[] = "zyvFormatPrompt";

} // namespace

QZYVFormatPrompt::QZYVFormatPrompt(QObject* parent) : QObject(parent) { }

QZYVFormatPrompt::QZYVFormatPrompt(const QString& format, bool isReader, const QString& datasets,
                                   const QString& runtimeMacros, QObject* parent)
    : QObject(parent), format_(format), datasets_(datasets), reader_(isReader)
{
    settings_ = ZYVSettingsBoxUtils::getSettingsBoxQuery(format, isReader,
                                                         ZYVSettingsBoxUtils::kCoordinateSystemParameterTypeZyv,
                                                         nullptr, this);
    if (!settings_)
        return;
    QHash<QString, QString> start;
    const QStringList macros = ui::core::sdfStringToList(runtimeMacros, ',');
    // Names and values alternate, so the loop takes pairs and drops a last name without a value:
    // "A,1,B" sets A to 1 and leaves B alone.
    for (qsizetype i = 0; i + 1 < macros.size(); i += 2)
        if (settings_->parameterByName(macros.at(i)))
            start.insert(macros.at(i), macros.at(i + 1));
    settings_->setValues(start);
}

QZYVFormatPrompt::~QZYVFormatPrompt() = default;

QStringList QZYVFormatPrompt::datasetList() const
{
    return ui::core::pathSplitter(datasets_, QLatin1Char(' '), QLatin1Char('"'));
}

QString QZYVFormatPrompt::datasetText(const QStringList& datasets)
{
    QStringList parts;
    for (const QString& dataset : datasets) {
        // Quotes inside a name are removed before the outer pair goes on: a b becomes "a b", while
        // ab stays bare.
        if (dataset.contains(QLatin1Char(' ')) || dataset.contains(QLatin1Char('"')))
            parts.append(QLatin1Char('"') + QString(dataset).remove(QLatin1Char('"')) + QLatin1Char('"'));
        else
            parts.append(dataset);
    }
    return parts.join(QLatin1Char(' '));
}

QWidget* QZYVFormatPrompt::createView(QWidget* parent) const
{
    if (!settings_)
        return nullptr;
    auto* view = new QZYVQueryView(settings_, parent);
    view->setObjectName(QStringLiteral("FormatPrompt"));
    // The QPointer turns null once the prompt is destroyed, so a view still on screen then yields
    // no prompt instead of a dangling pointer. The const_cast is there because QPointer<QObject>
    // holds a non-const object; nearest hands it out as const again.
    view->setProperty(kFormatPromptProperty, QVariant::fromValue(QPointer<QObject>(const_cast<QZYVFormatPrompt*>(this))));
    return view;
}

QString QZYVFormatPrompt::runtimeMacros() const
{
    return runtimeMacros(settings_, format_, QString(), nullptr, reader_, false);
}

QString QZYVFormatPrompt::metaMacros() const
{
    return metaMacros(settings_, format_, QString(), nullptr, reader_, false);
}

QString QZYVFormatPrompt::runtimeMacros(const ui::param::model::Form* form, const QString& format,
                                        const QString& prefix, const QWidget* prompt, bool isReader,
                                        bool includeInactive)
{
    Q_UNUSED(format);
    Q_UNUSED(isReader);
    // The prompt on screen wins over the form passed in, even when that form is null; without
    // either the result is empty.
    if (const QZYVFormatPrompt* shown = nearest(prompt); shown && shown->settings())
        form = shown->settings();
    if (!form)
        return QString();
    QStringList items;
    for (const ui::param::model::Parameter* parameter : form->parameters()) {
        if (parameter->isGroup() || parameter->isMessage() || parameter->name().isEmpty())
            continue;
        if (parameter->isInactive() && !includeInactive)
            continue;
        items << prefix + parameter->name() << parameter->value();
    }
    return ui::core::listToSdfString(items, ',');
}

QString QZYVFormatPrompt::metaMacros(const ui::param::model::Form* form, const QString& format, const QString& prefix,
                                     const QWidget* prompt, bool isReader, bool includeInactive)
{
    // A reader with format "csv" and prefix "P_" gives "SourceCSV_P_", so the setting NAME is
    // listed as "SourceCSV_P_NAME".
    const QString side = (isReader ? QStringLiteral("Source") : QStringLiteral("Dest")) + format.toUpper()
        + QLatin1Char('_') + prefix;
    return runtimeMacros(form, format, side, prompt, isReader, includeInactive);
}

const QZYVFormatPrompt* QZYVFormatPrompt::nearest(const QWidget* widget)
{
    for (const QWidget* current = widget; current; current = current->parentWidget()) {
        const QVariant tagged = current->property(kFormatPromptProperty);
        // A property that was not set reads as an invalid QVariant. A tag whose prompt is gone
        // does not end the search either: the walk goes on to the parent.
        if (!tagged.isValid())
            continue;
        if (auto* prompt = qobject_cast<const QZYVFormatPrompt*>(tagged.value<QPointer<QObject>>().data()))
            return prompt;
    }
    return nullptr;
}

#include "moc_qzyvformatprompt.cpp"
