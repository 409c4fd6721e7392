// Workspace texts in the shapes that once made loading quadratic: a body on one line with many
// comments, one feature type with many attributes, many feature types on one node, many datasets,
// and a flood of unknown elements. The benchmark times them per MB against a generated workspace;
// the loader's tests load them at a size that would take far too long if any step were quadratic.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QPair>

namespace zqwshapes {

inline QByteArray workspace(const QByteArray& objects, const QByteArray& datasets = QByteArray())
{
    return "ZQW0001\n#! LAST_SAVE_BUILD=\"26345\"\n<workspace version=\"1\" type=\"0\">\n"
           "<document role=\"main\" title=\"Main\">\n"
        + datasets + objects + "</document>\n</workspace>\n";
}

// The whole body on one line, a comment between every two transformers.
inline QByteArray oneLineWithComments(int comments)
{
    QByteArray body = "ZQW0001\n<workspace version=\"1\" type=\"0\"><document role=\"main\" title=\"Main\">";
    for (int i = 0; i < comments; ++i) {
        body += "<!-- a remark -->";
        if (i % 8 == 0)
            body += "<transformer id=\"" + QByteArray::number(i + 1) + "\" type=\"Logger\" name=\"L"
                + QByteArray::number(i) + "\"/>";
    }
    return body + "</document></workspace>\n";
}

inline QByteArray featureTypeWithAttributes(int attributes)
{
    QByteArray text = "<transformer id=\"1\" type=\"AttributeManager\" name=\"A\">\n"
                      "<featuretype id=\"1.1\" side=\"out\" name=\"Output\">\n<port id=\"1.2\"/>\n";
    for (int i = 0; i < attributes; ++i)
        text += "<attribute id=\"1." + QByteArray::number(i + 3) + "\" name=\"attr" + QByteArray::number(i)
            + "\" type=\"varchar(20)\"/>\n";
    return workspace(text + "</featuretype>\n</transformer>\n");
}

inline QByteArray nodeWithFeatureTypes(int featureTypes)
{
    QByteArray text = "<transformer id=\"1\" type=\"Tester\" name=\"T\">\n";
    for (int i = 0; i < featureTypes; ++i)
        text += "<featuretype id=\"1." + QByteArray::number(2 * i + 1) + "\" side=\"out\" name=\"out"
            + QByteArray::number(i) + "\">\n<port id=\"1." + QByteArray::number(2 * i + 2)
            + "\"/>\n</featuretype>\n";
    return workspace(text + "</transformer>\n");
}

inline QByteArray manyDatasets(int datasets)
{
    QByteArray text;
    for (int i = 0; i < datasets; ++i)
        text += "<dataset keyword=\"CSV_" + QByteArray::number(i + 1) + "\" reader=\"1\" format=\"CSV\"/>\n";
    return workspace(QByteArray(), text);
}

inline QByteArray elementFlood(qsizetype bytes)
{
    QByteArray text = "ZQW0001\n<workspace version=\"1\" type=\"0\">\n";
    text.reserve(bytes + 64);
    while (text.size() < bytes)
        text += "<a/>";
    return text + "\n</workspace>\n";
}

// The shapes that must load, named, at about the sizes the benchmark uses times `scale`.
inline QList<QPair<const char*, QByteArray>> loadable(double scale)
{
    return {
        {"one line, many comments", oneLineWithComments(int(80000 * scale))},
        {"one feature type, many attributes", featureTypeWithAttributes(int(40000 * scale))},
        {"one node, many feature types", nodeWithFeatureTypes(int(40000 * scale))},
        {"many datasets", manyDatasets(int(16000 * scale))},
    };
}

} // namespace zqwshapes
