// The attribute names of a feature, in order. The features of one stream share one list (copies share
// it until one of them changes it), and a list of many names keeps an index by name, so that finding an
// attribute takes the same time however many a feature has.
#pragma once

#include <QtCore/QExplicitlySharedDataPointer>
#include <QtCore/QHash>
#include <QtCore/QSharedData>
#include <QtCore/QString>
#include <QtCore/QStringList>

class ZYVAttributeNames
{
public:
    // Lists longer than this keep an index by name.
    static constexpr qsizetype kIndexFrom = 12;

    ZYVAttributeNames() = default;
    ZYVAttributeNames(const QStringList& names);
    ZYVAttributeNames(std::initializer_list<QString> names) : ZYVAttributeNames(QStringList(names)) { }
    ZYVAttributeNames(const ZYVAttributeNames& other);
    ZYVAttributeNames& operator=(const ZYVAttributeNames& other);
    ZYVAttributeNames(ZYVAttributeNames&& other) noexcept = default;
    ZYVAttributeNames& operator=(ZYVAttributeNames&& other) noexcept = default;

    qsizetype size() const { return d_ ? d_->names.size() : 0; }
    bool isEmpty() const { return size() == 0; }
    const QString& at(qsizetype i) const { return d_->names.at(i); }
    qsizetype indexOf(const QString& name) const;
    bool contains(const QString& name) const { return indexOf(name) >= 0; }
    const QStringList& list() const;
    QStringList::const_iterator begin() const { return list().cbegin(); }
    QStringList::const_iterator end() const { return list().cend(); }

    // The same names in the same order.
    bool operator==(const ZYVAttributeNames& other) const;
    bool operator!=(const ZYVAttributeNames& other) const { return !(*this == other); }
    bool operator==(const QStringList& other) const { return list() == other; }
    // One shared list (not a copy): what lets writers and the feature stores compare lists in one step.
    const void* identity() const { return d_.data(); }
    bool isShared() const { return d_ && d_->ref.loadRelaxed() > 1; }

    // Changes; a shared list is copied first.
    void append(const QString& name);
    void removeAt(qsizetype i);
    void replace(qsizetype i, const QString& name);
    void reserve(qsizetype n);

private:
    struct Data : QSharedData
    {
        QStringList names;
        QHash<QString, qsizetype> index; // for lists of more than kIndexFrom names
        bool indexStale = false;         // removals shift positions: made again on the next look-up
        void rebuild();
    };
    void detach();
    // Makes a stale index again while the list is this object's alone (before it is shared).
    void refresh() const;

    QExplicitlySharedDataPointer<Data> d_;
};
