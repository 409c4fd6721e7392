// The choices a parameter offers, made from its choice settings. Sets whose choices follow from the
// settings alone are made here: the explicit (user-defined) choices and the encodings the suite knows.
// The kinds that need a running workspace (attributes, readers, connections, coordinate systems...)
// are made by the dialogs that have one; createChoiceSet answers none for them.
#pragma once

#include "choicesettings.h"

#include <QList>

#include <memory>

namespace ui::param::model {

class ChoiceSet
{
public:
    virtual ~ChoiceSet() = default;

    // The choice set the settings describe, or null when the kind needs a workspace context.
    // withContext: whether a workspace is at hand (no kind uses one here yet).
    static std::unique_ptr<ChoiceSet> createChoiceSet(const ui::param::def::ChoiceSettings& settings, bool withContext);

    // The choices in their stored order, include and exclude lists not applied.
    const QList<ui::param::def::ChoiceElement>& choiceElements() const { return elements_; }

protected:
    explicit ChoiceSet(QList<ui::param::def::ChoiceElement> elements) : elements_(std::move(elements)) { }

private:
    QList<ui::param::def::ChoiceElement> elements_;
};

} // namespace ui::param::model
