// What a transformer definition file (.zqx) holds once read: its header tags and one record per
// version section, each with its content signature, plus the problems met while reading.
#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace ui::xform::def {

struct ZqxFile
{
    // One problem of the file, at a line (1 for the first; -1 when the whole file is concerned).
    struct Error
    {
        int line = -1;
        QString message;
        bool operator==(const Error&) const = default;
    };

    // One version section between "# TRANSFORMER_BEGIN" and "# TRANSFORMER_END".
    struct Version
    {
        QString name; // the name after the begin marker
        int number = 0; // VERSION
        int firstLine = 0; // line of the begin marker
        QStringList changeLog; // CHANGE_LOG lines, decoded
        QString upgradeWarning; // UPGRADE_WARNING, decoded
        QStringList inputPorts; // INPUT_PORT and OPTIONAL_INPUT_PORT, in order
        QStringList optionalInputPorts;
        QStringList outputPorts;
        QString dataProcessingType; // "source", "destination", "both" or "neither"
        QStringList definitionLines; // GUI, DEFAULT_VALUE and DEFAULT_MACRO lines, in order
        QStringList body; // lines between BODY_BEGIN and BODY_END
        QStringList content; // every line between the markers, as read
        QString signature; // SHA-256 of the content, lower-case hexadecimal
    };

    QString path;
    QList<QPair<QString, QString>> header; // tags in file order, values decoded
    QList<Version> versions; // in file order
    QList<Error> errors;

    // The transformer's name: TITLE, or the begin-marker name when TITLE is missing.
    QString name() const;
    // The value of a header tag, or defaultValue when the tag is absent.
    QString headerValue(const QString& tag, const QString& defaultValue = QString()) const;
    bool hasHeader(const QString& tag) const;
    // The version with that number, or null.
    const Version* version(int number) const;
    // The highest version, or null for a file without versions.
    const Version* newestVersion() const;
    bool isValid() const { return errors.isEmpty(); }
};

} // namespace ui::xform::def
