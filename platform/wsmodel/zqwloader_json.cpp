// ZQWLoader's JSON reader: the element tree of a JSON workspace or clip.
#include "zqwloader.h"

#include "zqwloadersession.h"

#include "breakpoint.h"
#include "zqwheader.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

#include <algorithm>

namespace {

// Turns JSON text into the ZQWElement tree of a workspace or clip. parseJson reports a syntax
// error by line and column, then tells three shapes apart: an object with a "body", a bare
// workspace element, and a list or single object, which it wraps as a clip. The recursive element
// reader fills in names, attributes and children for each of them. Only the clip path goes on to
// number what came without an id, first the top objects and then their components, whose ids build
// on the top ones.
void zqwloadJsonElement(const QJsonObject& object, ZQWElement& element, int depth, const QString& file)
{
    if (depth > 64)
        throw WorkspaceLoaderException(QStringLiteral("elements nested deeper than 64 levels"), file);
    element.name = object.value(QStringLiteral("element")).toString();
    if (element.name.isEmpty())
        throw WorkspaceLoaderException(QStringLiteral("a JSON element needs an \"element\" name"), file);
    QStringList keys = object.keys();
    // QJsonObject hands out its keys sorted, so attributes land in that order and not in the order
    // of the text.
    for (const QString& key : keys) {
        if (key == QLatin1String("element"))
            continue;
        const QJsonValue v = object.value(key);
        if (key == QLatin1String("children")) {
            if (!v.isArray())
                throw WorkspaceLoaderException(
                    QStringLiteral("\"children\" of <%1> must be an array").arg(element.name), file);
            for (const QJsonValue& c : v.toArray()) {
                if (!c.isObject())
                    throw WorkspaceLoaderException(
                        QStringLiteral("the children of <%1> must be objects").arg(element.name), file);
                element.children.emplace_back();
                // The reference to back() stays valid during the call, because the recursion adds
                // only to the child's own list.
                zqwloadJsonElement(c.toObject(), element.children.back(), depth + 1, file);
            }
            continue;
        }
        switch (v.type()) {
        case QJsonValue::String: element.attributes.append({key, v.toString()}); break;
        case QJsonValue::Bool: element.attributes.append({key, ZQWText::boolean(v.toBool())}); break;
        case QJsonValue::Double: {
            const double d = v.toDouble();
            // Whole numbers lose their fraction, so 3.0 becomes "3", while 2.5 goes through
            // ZQWText::number. Below 9.0e15 a double still holds each integer exactly, and the
            // cast to qint64 cannot overflow.
            element.attributes.append(
                {key, d == std::floor(d) && std::fabs(d) < 9.0e15 ? QString::number(qint64(d)) : ZQWText::number(d)});
            break;
        }
        // A null leaves the attribute out, as if the key were not there.
        case QJsonValue::Null: break;
        default:
            throw WorkspaceLoaderException(
                QStringLiteral("the value of \"%1\" in <%2> must be a text, number or truth value")
                    .arg(key, element.name),
                file);
        }
    }
}

// Objects written by hand for an import may leave out the numbers of their parts.
void zqwloadHighestComponent(const ZQWElement& e, qulonglong& highest)
{
    for (const ZQWElement& c : e.children) {
        const QString id = c.attribute(QStringLiteral("id"));
        const qsizetype dot = id.indexOf(QLatin1Char('.'));
        // What follows the first dot counts: "12.5" gives 5. An id without a dot changes nothing,
        // nor does a rest that is not a number, since it converts to 0.
        if (dot > 0)
            highest = std::max(highest, QStringView(id).mid(dot + 1).toULongLong());
        zqwloadHighestComponent(c, highest);
    }
}

void zqwloadNumberComponents(ZQWElement& e, const QString& top, qulonglong& next)
{
    static const QSet<QString> components = {QStringLiteral("featuretype"), QStringLiteral("port"),
                                             QStringLiteral("attribute"), QStringLiteral("breakpoint")};
    for (ZQWElement& c : e.children) {
        if (components.contains(c.name) && !c.hasAttribute(QStringLiteral("id"))) {
            // The prefix is the id of the top object at any depth, so a component nested in
            // another is still "7.3" and not "7.2.3".
            c.setAttribute(QStringLiteral("id"), top + QLatin1Char('.') + QString::number(next++));
            if (zqwloadIs(c.name, QLatin1String("featuretype")))
                ++next; // its port takes the next number
        }
        zqwloadNumberComponents(c, top, next);
    }
}

} // namespace

ZQWElement ZQWLoader::parseJson(const QByteArray& text, QList<QPair<QString, QString>>* header, const QString& file)
{
    QJsonParseError error;
    const QJsonDocument json = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError) {
        int line = 1, column = 1;
        for (qsizetype i = 0; i < error.offset && i < text.size(); ++i) {
            if (text[i] == '\n') {
                ++line;
                column = 1;
            } else if ((static_cast<unsigned char>(text[i]) & 0xc0) != 0x80) {
                // UTF-8 continuation bytes (10xxxxxx) do not advance the column, so a two-byte
                // letter counts as one.
                ++column;
            }
        }
        throw WorkspaceLoaderException(error.errorString(), file, line, column);
    }
    ZQWElement root;
    auto wrapAsClip = [&](const QJsonArray& items) {
        root.name = QStringLiteral("workspace");
        root.attributes = {{QStringLiteral("version"), QStringLiteral("1")},
                           {QStringLiteral("clip"), QStringLiteral("1")}};
        ZQWElement& doc = root.addChild(QStringLiteral("document"));
        doc.setAttribute(QStringLiteral("role"), QStringLiteral("main"));
        for (const QJsonValue& v : items) {
            if (!v.isObject())
                throw WorkspaceLoaderException(QStringLiteral("a JSON clip lists objects"), file);
            doc.children.emplace_back();
            // The depth starts at 3 because the workspace and document around the object take
            // levels 1 and 2.
            zqwloadJsonElement(v.toObject(), doc.children.back(), 3, file);
        }
        qulonglong next = 1;
        // New ids start above the highest top id given: with "7" and "9" listed, the next is 10.
        // This needs a full pass first, as a given id may follow an object without one.
        for (const ZQWElement& added : doc.children)
            next =
                std::max(next, added.attribute(QStringLiteral("id")).section(QLatin1Char('.'), 0, 0).toULongLong() + 1);
        for (ZQWElement& added : doc.children) {
            if (!added.hasAttribute(QStringLiteral("id")))
                added.setAttribute(QStringLiteral("id"), QString::number(next++));
            // Component numbers start again for each top object, one above the highest it already
            // uses.
            qulonglong highest = 0;
            zqwloadHighestComponent(added, highest);
            ++highest;
            zqwloadNumberComponents(added, added.attribute(QStringLiteral("id")), highest);
        }
    };
    if (json.isArray()) {
        wrapAsClip(json.array());
        return root;
    }
    const QJsonObject object = json.object();
    if (object.contains(QStringLiteral("body"))) {
        if (object.value(QStringLiteral("format")).toString() != QLatin1String("zyv-workspace"))
            throw WorkspaceLoaderException(QStringLiteral("not a workspace: \"format\" is not \"zyv-workspace\""),
                                           file);
        if (object.contains(QStringLiteral("header")) && !object.value(QStringLiteral("header")).isArray())
            throw WorkspaceLoaderException(QStringLiteral("the header is not a list"), file);
        // The header is parsed even when the caller passes no list to receive it.
        const QList<QPair<QString, QString>> tags =
            ZQWHeader::fromJson(object.value(QStringLiteral("header")).toArray(), file);
        if (header)
            *header = tags;
        // A body that is not an object turns into an empty one here and fails for want of an
        // element name.
        zqwloadJsonElement(object.value(QStringLiteral("body")).toObject(), root, 1, file);
        return root;
    }
    if (object.value(QStringLiteral("element")).toString() == QLatin1String("workspace")) {
        zqwloadJsonElement(object, root, 1, file);
        return root;
    }
    wrapAsClip(QJsonArray{object});
    return root;
}
