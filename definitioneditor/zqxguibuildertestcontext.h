// The context of Tools > Preview: the editor's own context plus a fixed set of test attributes (a plain
// one, a list, a structured list and nested lists), so that attribute-driven controls can be tried.
#pragma once

#include "zqxguibuildercontext.h"

#include <wsmodel/zqwattributedef.h>

class ZqxGuiBuilderTestContext : public ZqxGuiBuilderContext
{
public:
    // The attribute type the test attributes carry.
    static constexpr const char* kDefaultAttributeType = "zyv_varchar(200)";

    ZqxGuiBuilderTestContext() = default;

    // The seven test attributes, in their fixed order.
    static QList<zqw::AttributeDef> testAttributes();
    // Their names.
    QStringList getAttributeList() const override;
    // Appends the test attributes to attributes (what it held stays in front) and answers true.
    bool getAttributeList(const QString& portName, const ui::param::def::Parameter& parameter,
                          QList<zqw::AttributeDef>& attributes) const override;
};
