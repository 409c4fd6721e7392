/*
 * Hands out one fixed set of attributes in the two forms callers ask for, full definitions and
 * bare names. Both forms are derived from testAttributes, so their names and order agree.
 */
#include "zqxguibuildertestcontext.h"

QList<zqw::AttributeDef> ZqxGuiBuilderTestContext::testAttributes()
{
    static const char* const kNames[] = {
        "testAttr",
        "testListAttr{}",
        "testStructuredListAttr{}.item1",
        "testStructuredListAttr{}.item2",
        "testNestedListAttr{}.nestedList{}",
        "testNestedListAttr{}.nestedStructuredList{}.item1",
        "testNestedListAttr{}.nestedStructuredList{}.item2",
    };
    QList<zqw::AttributeDef> attributes;
    for (const char* name : kNames)
        attributes.append({QString::fromLatin1(name), QString::fromLatin1(kDefaultAttributeType), {}, {}});
    return attributes;
}

bool ZqxGuiBuilderTestContext::getAttributeList(const QString&, const ui::param::def::Parameter&,
                                                QList<zqw::AttributeDef>& attributes) const
{
    // The port name and the parameter are ignored, so whichever port is asked about shows the same
    // attributes.
    attributes.append(testAttributes());
    return true;
}

QStringList ZqxGuiBuilderTestContext::getAttributeList() const
{
    QStringList names;
    for (const zqw::AttributeDef& attribute : testAttributes())
        names.append(attribute.name);
    return names;
}
