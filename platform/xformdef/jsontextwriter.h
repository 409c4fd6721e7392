// Writes JSON values as indented text, byte for byte as QJsonDocument::toJson(Indented) does
// (members in the object's own key order, four spaces a level, the same escapes and number forms),
// but straight into one growing buffer: a definition of several megabytes is written in a fraction
// of the time, which is what Save waits for.
#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <string>

namespace ui::xform::def {

class JsonTextWriter
{
public:
    // The whole document for an object: "{", its members, "}" and a line feed.
    static QByteArray indented(const QJsonObject& object);

    // A value whose first line is already placed and whose closing bracket goes at indent levels.
    void writeValue(const QJsonValue& value, int indent);
    void writeObject(const QJsonObject& object, int indent);
    void writeArray(const QJsonArray& array, int indent);
    // A string between quotes, escaped as JSON needs; text not valid as UTF-16 becomes \u escapes.
    void writeString(const QString& text);
    QByteArray take();

private:
    void writeIndent(int indent) { text_.append(std::size_t(indent) * 4, ' '); }

    std::string text_;
};

} // namespace ui::xform::def
