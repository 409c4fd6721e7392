/*
 * Pairs the sub-documents of two super documents by title while the object is being constructed,
 * and files every title in one of four lists. A title on both sides is compared and lands in the
 * identical or the modified list, depending on whether the comparison counts a change. A title on
 * one side only is compared with the other side's empty dummy, so that each entry has both a
 * before and an after. The lookups then scan these lists.
 */
#include "superdocumentmixin.h"

#include "runtimeordercache.h"

#include "wsmodel/tlsubdoc.h"
#include "wsmodel/tlsuperdoc.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFileInfo>
#include <QtCore/QThread>

#include <map>

namespace ui::wksp::diff {

namespace {

// Title to sub-document; of two sub-documents with one title the later one is compared.
std::map<QString, TLSubDoc*> sdmByTitle(const TLSuperDoc& superDoc)
{
    std::map<QString, TLSubDoc*> map;
    for (TLSubDoc* sub : superDoc.subDocuments())
        if (sub)
            map[sub->title()] = sub;
    return map;
}

// Linear search. The result refers to the entry inside the list, so it holds only as long as that
// list lives unchanged.
std::optional<std::reference_wrapper<const SubDocumentChange>> sdmFind(const Modified<TLSubDoc, SubDocument>& list,
                                                                       const QString& title, bool before)
{
    for (const SubDocumentChange& c : list)
        if ((before ? c.before.get() : c.after.get()).title() == title)
            return std::cref(c);
    return std::nullopt;
}

} // namespace

// Only the addresses of the super documents are kept, so both must outlive this object. The
// comparison runs in the body because it reads those members.
SuperDocumentMixin::SuperDocumentMixin(const TLSuperDoc& before, const TLSuperDoc& after)
    : beforeSuper_(&before),
      afterSuper_(&after),
      beforeFileName_(QFileInfo(before.pathName()).fileName()),
      afterFileName_(QFileInfo(after.pathName()).fileName())
{
    compareSubDocuments();
}

void SuperDocumentMixin::compareSubDocuments()
{
    const auto b = sdmByTitle(*beforeSuper_);
    const auto a = sdmByTitle(*afterSuper_);
    for (const auto& [title, sub] : b) {
        auto it = a.find(title);
        if (it == a.end())
            continue;
        // A named object, so that it lives through the comparison and the count below; an unnamed
        // temporary would be gone before the next line.
        const RunTimeOrderCache caches(*sub, *it->second);
        SubDocument diff(*sub, *it->second, Type::Modified);
        if (diff.count(kAllChanges) == 0)
            identical_.append({std::cref(*sub), std::cref(*it->second), std::move(diff)});
        else
            modified_.append({std::cref(*sub), std::cref(*it->second), std::move(diff)});
    }
    TLSubDoc* afterDummy = const_cast<TLSuperDoc*>(afterSuper_)->emptyDummySubDoc();
    TLSubDoc* beforeDummy = const_cast<TLSuperDoc*>(beforeSuper_)->emptyDummySubDoc();
    for (const auto& [title, sub] : b)
        if (!a.count(title))
            deleted_.append({std::cref(*sub), std::cref(*afterDummy), SubDocument(*sub, *afterDummy, Type::Deleted)});
    for (const auto& [title, sub] : a)
        if (!b.count(title))
            added_.append({std::cref(*beforeDummy), std::cref(*sub), SubDocument(*beforeDummy, *sub, Type::Added)});
}

std::optional<std::reference_wrapper<const SubDocumentChange>>
SuperDocumentMixin::identicalSubDoc(const QString& title) const
{
    return sdmFind(identical_, title, true);
}

std::optional<std::reference_wrapper<const SubDocumentChange>>
SuperDocumentMixin::deletedSubDoc(const QString& title) const
{
    return sdmFind(deleted_, title, true);
}

std::optional<std::reference_wrapper<const SubDocumentChange>>
SuperDocumentMixin::addedSubDoc(const QString& title) const
{
    // Added entries have the dummy as their before side, so the title has to be sought on the
    // after side; for deleted entries it is the reverse.
    return sdmFind(added_, title, false);
}

std::optional<std::reference_wrapper<const SubDocumentChange>>
SuperDocumentMixin::modifiedSubDoc(const QString& title) const
{
    return sdmFind(modified_, title, false);
}

const SubDocument* SuperDocumentMixin::findSubDocument(const QString& title) const
{
    for (auto find : {&SuperDocumentMixin::addedSubDoc, &SuperDocumentMixin::deletedSubDoc,
                      &SuperDocumentMixin::modifiedSubDoc, &SuperDocumentMixin::identicalSubDoc})
        if (auto entry = (this->*find)(title))
            return &entry->get().properties;
    return nullptr;
}

// Has to run on the thread that made the comparison, since Qt lets an object be pushed only from
// the thread it lives on. Does nothing without an application object or when already on its
// thread.
void SuperDocumentMixin::moveFormsToApplicationThread(const TLSuperDoc& before, const TLSuperDoc& after)
{
    QThread* target = QCoreApplication::instance() ? QCoreApplication::instance()->thread() : nullptr;
    if (!target || target == QThread::currentThread())
        return;
    for (const TLSuperDoc* super : {&before, &after}) {
        for (TLDoc* doc : super->documents())
            doc->moveAllDiffFormsToThread(target);
        const_cast<TLSuperDoc*>(super)->emptyDummySubDoc()->moveAllDiffFormsToThread(target);
    }
}

} // namespace ui::wksp::diff
