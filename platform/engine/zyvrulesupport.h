// What many rules share: changing each feature and sending it to the main output, sending a feature the
// rule cannot handle to the rejected port with its reason, and list attributes ("name{0}", "name{1}.x").
#pragma once

#include "engine/zyvrulecontext.h"
#include "engine/zyvruleio.h"

#include <QtCore/QString>

class ZYVRuleSupport
{
public:
    // The attribute a rejected feature carries its reason in.
    static constexpr const char* kReasonAttribute = "_reason";

    // Every input feature, changed by `edit`, to the output `output` (the first output when the
    // transformer has none of that name).
    template <typename Edit>
    static void editEach(ZYVRuleIO& io, Edit edit, const QString& output = QStringLiteral("OUTPUT"))
    {
        const int port = io.output(output, true);
        ZYVFeatureList input = io.takeAll();
        io.reserve(port, input.size());
        for (ZYVFeature& feature : input) {
            edit(feature);
            io.send(port, std::move(feature));
        }
    }

    // Sends the feature to the "<REJECTED>" port with `_reason`; a transformer without that port fails
    // the run naming the feature (its position in the input, from 1) and the reason.
    static void reject(ZYVRuleIO& io, const ZYVRuleContext& context, ZYVFeature feature, const QString& reason,
                       qsizetype position);

    // The key of the feature's group: the values of the attributes it is grouped by.
    static QString groupKey(const ZYVFeature& feature, const QStringList& groupBy);

    // The name of element `index` of a list attribute, and of a field of it ("list{2}.x").
    static QString listElement(const QString& list, qsizetype index, const QString& field = QString());
    // The list's name without a trailing "{}".
    static QString listBase(const QString& list);
    // How many elements the list has in the feature (the first missing index).
    static qsizetype listLength(const ZYVFeature& feature, const QString& list);
};
