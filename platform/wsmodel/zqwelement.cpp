/*
 * Searches and edits an element tree in which each element owns its children by value. Attributes
 * are a list searched from the front, so the first of equal names counts for reading and for
 * replacing.
 */
#include "zqwelement.h"

const QString* ZQWElement::value(QStringView key) const
{
    // Names are short: compared here rather than through a call per name of the same length.
    const qsizetype n = key.size();
    const QChar* k = key.data();
    for (const auto& a : attributes) {
        // Equal lengths are needed for the loop below, which checks only n before it reads both
        // names.
        if (a.first.size() != n)
            continue;
        const QChar* c = a.first.constData();
        qsizetype i = 0;
        while (i < n && c[i] == k[i])
            ++i;
        if (i == n)
            return &a.second;
    }
    return nullptr;
}

QString ZQWElement::attribute(QStringView key, const QString& fallback) const
{
    const QString* v = value(key);
    return v ? *v : fallback;
}

void ZQWElement::setAttribute(const QString& key, const QString& value)
{
    for (auto& a : attributes)
        if (a.first == key) {
            a.second = value;
            return;
        }
    attributes.append({key, value});
}

ZQWElement& ZQWElement::addChild(const QString& childName)
{
    // Growing the vector may move the children, so references from earlier calls on this element
    // can become invalid.
    children.emplace_back();
    children.back().name = childName;
    return children.back();
}

const ZQWElement* ZQWElement::firstChild(QStringView childName) const
{
    for (const ZQWElement& c : children)
        if (c.name == childName)
            return &c;
    return nullptr;
}

qsizetype ZQWElement::elementCount() const
{
    qsizetype n = 1;
    for (const ZQWElement& c : children)
        n += c.elementCount();
    return n;
}

void ZQWElement::releaseContents()
{
    name = QString();
    attributes = QList<QPair<QString, QString>>();
    // Swapping with an empty vector gives the memory back; clear() would keep the capacity.
    std::vector<ZQWElement>().swap(children);
}
