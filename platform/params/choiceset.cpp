#include "choiceset.h"

#include "uicore/encodingsdb.h"

namespace ui::param::model {

namespace {

class ListedChoiceSet : public ChoiceSet
{
public:
    explicit ListedChoiceSet(QList<ui::param::def::ChoiceElement> elements) : ChoiceSet(std::move(elements)) { }
};

QList<ui::param::def::ChoiceElement> encodingChoices()
{
    QList<ui::param::def::ChoiceElement> elements;
    const ui::core::EncodingsDB& database = ui::core::EncodingsDB::instance();
    for (const QString& name : database.encodingsMatchingPattern(QStringLiteral("*"))) {
        QString canonical, description;
        int mib = 0;
        if (database.encodingInfo(name, canonical, description, mib) && canonical == name)
            elements.append(ui::param::def::makeChoiceElement(name, description));
    }
    return elements;
}

} // namespace

std::unique_ptr<ChoiceSet> ChoiceSet::createChoiceSet(const ui::param::def::ChoiceSettings& settings, bool withContext)
{
    Q_UNUSED(withContext);
    using Settings = ui::param::def::ChoiceSettings;
    if (std::holds_alternative<Settings::UserDefinedChoiceSet>(settings.choiceSetSettings))
        return std::make_unique<ListedChoiceSet>(settings.choiceList());
    if (std::holds_alternative<Settings::EncodingChoiceSet>(settings.choiceSetSettings))
        return std::make_unique<ListedChoiceSet>(encodingChoices());
    return nullptr;
}

} // namespace ui::param::model
