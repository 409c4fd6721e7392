// One element of a workspace body as read from a file or clip: its name, its attributes in the
// order written, its child elements and where it stood (line and column, 1-based). The loaders
// read workspaces through this tree, whether the text was XML or JSON.
#pragma once

#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QString>

#include <vector>

class ZQWElement
{
public:
    QString name;
    QList<QPair<QString, QString>> attributes;
    std::vector<ZQWElement> children;
    int line = 0;
    int column = 0;

    bool hasAttribute(QStringView key) const { return value(key) != nullptr; }
    // The attribute's value, or null when the element has none of that name.
    const QString* value(QStringView key) const;
    // The attribute's value, or `fallback` when the element has none of that name.
    QString attribute(QStringView key, const QString& fallback = QString()) const;
    void setAttribute(const QString& key, const QString& value);
    ZQWElement& addChild(const QString& childName);
    // The first child of that name, or null.
    const ZQWElement* firstChild(QStringView childName) const;
    // The number of elements in the tree below and including this one.
    qsizetype elementCount() const;
    // Frees the name, attributes and children; where the element stood is kept.
    void releaseContents();
};
