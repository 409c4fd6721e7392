/*
 * Gives callers one set of free functions over a comparison, whichever kind of file was compared
 * and whichever kind of document is asked about. Questions about the file pair go to the base that
 * both file kinds share, while questions about content go to the primary comparison: the main
 * document of a workspace or the definition of a custom transformer. When there is no primary
 * comparison, content functions answer with empty lists or shared empty sets, so callers need no
 * special case; only asking for the primary document itself throws. Most results are references
 * into the comparison, which must therefore outlive them.
 */
#include "superdocumentdiff.h"

#include "comparisonerror.h"

#include "params/modelform.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsubdoc.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QThread>

namespace ui::wksp::diff {

namespace {

// Joins several lambdas into one visitor for std::visit. The using line brings every operator()
// into one overload set, so that the alternative held picks the matching lambda.
template <class... Ts>
struct sddOverloaded : Ts...
{
    using Ts::operator()...;
};
// Lets the template arguments be deduced from the lambdas in sddOverloaded{...}.
template <class... Ts>
sddOverloaded(Ts...) -> sddOverloaded<Ts...>;

// The shared empty sets: each made once, on first use, by comparing two empty sides (the first
// use may come from any thread; function statics are initialised once).
const ui::param::model::Form& sddEmptyForm()
{
    // The static is a plain pointer and the form is never deleted, so no destructor runs for it at
    // program exit.
    static const ui::param::model::Form* form = [] {
        auto* f = new ui::param::model::Form;
        // The first call may come from a worker thread, and the form would then belong to a thread
        // that can end long before it. The move has to happen here, since Qt lets an object be
        // pushed to another thread only from the thread it belongs to. Without an application
        // object the form stays where it was made.
        if (QCoreApplication::instance() && f->thread() != QCoreApplication::instance()->thread())
            f->moveToThread(QCoreApplication::instance()->thread());
        return f;
    }();
    return *form;
}
const Parameters<ModifiedParameterProperties>& sddEmptyParameters()
{
    // Both sides are the same empty form, so the set has nothing to report.
    static const auto set = Parameters<ModifiedParameterProperties>::compare(sddEmptyForm(), sddEmptyForm(), false,
                                                                             false, QString(), QString(), {}, {});
    return set;
}
const Parameters<ModifiedUserParameterProperties>& sddEmptyUserParameters()
{
    static const Parameters<ModifiedUserParameterProperties> set(sddEmptyForm(), sddEmptyForm(), false, false,
                                                                 QString(), QString(), {}, {}, {}, {});
    return set;
}
const Datasets& emptyReaderDataset()
{
    // The last argument is the only thing that sets this apart from the writer set below, which
    // passes false; hence two sets rather than one.
    static const Datasets set({}, {}, true);
    return set;
}
const Datasets& emptyWriterDataset()
{
    static const Datasets set({}, {}, false);
    return set;
}
const Records& emptyRecords()
{
    // Records takes no reader or writer flag, so this one set serves both getReaderRecords and
    // getWriterRecords.
    static const Records set({}, {});
    return set;
}
const TransformersT<ModifiedTransformerProperties>& sddEmptyTransformers()
{
    static const TransformersT<ModifiedTransformerProperties> set({}, {});
    return set;
}
const TransformersT<ModifiedJunctionProperties>& sddEmptyJunctions()
{
    static const TransformersT<ModifiedJunctionProperties> set({}, {});
    return set;
}
const Links& sddEmptyLinks()
{
    static const Links set({}, {});
    return set;
}
const LoopNodes& sddEmptyLoops()
{
    static const LoopNodes set({}, {});
    return set;
}

const SuperDocumentMixin& sddBase(const SuperDocumentDiff& diff)
{
    // The written return type matters twice: std::visit needs the same type from both
    // alternatives, and a deduced one would return a copy instead of a reference into the diff.
    return std::visit([](const auto& d) -> const SuperDocumentMixin& { return d; }, diff);
}

const MainDocument* sddMain(const SuperDocumentDiff& diff)
{
    const auto* w = std::get_if<Workspace>(&diff);
    // Null has two meanings here: the diff is not a Workspace, or it is one without a main
    // document comparison. sddPrimarySub works the same way for a CustomTransformer.
    return w && w->mainDocument() ? &*w->mainDocument() : nullptr;
}

const SubDocument* sddPrimarySub(const SuperDocumentDiff& diff)
{
    const auto* c = std::get_if<CustomTransformer>(&diff);
    return c && c->primaryDocument() ? &*c->primaryDocument() : nullptr;
}

// Calls main(MainDocument) or sub(SubDocument) on the primary comparison; `none` without one.
template <class R, class M, class S, class N>
R sddPrimary(const SuperDocumentDiff& diff, M main, S sub, N none)
{
    // The variant holds one alternative at a time, so at most one of the two lookups succeeds and
    // their order does not affect the result. `none` is a callable rather than a value, so an
    // empty set is built, or an exception thrown, only when it is really needed.
    if (const MainDocument* m = sddMain(diff))
        return main(*m);
    if (const SubDocument* s = sddPrimarySub(diff))
        return sub(*s);
    return none();
}

} // namespace

QString documentTitle(const DocumentDiff& diff)
{
    // A DocumentDiff holds reference wrappers, hence get() before the call. One generic lambda is
    // enough, as both document kinds name this method alike.
    return std::visit([](const auto& d) { return d.get().docTitle(); }, diff);
}

TLDoc* documentBefore(const DocumentDiff& diff)
{
    // Each kind needs its own lambda because the constness is cast away from a different document
    // class. Both then state TLDoc* as return type, as std::visit accepts only one result type.
    // The caller receives a writable pointer to a document that the comparison holds as const.
    return std::visit(sddOverloaded{[](const std::reference_wrapper<const MainDocument>& d) -> TLDoc* {
                                        return const_cast<TLMainDoc*>(&d.get().beforeDocument());
                                    },
                                    [](const std::reference_wrapper<const SubDocument>& d) -> TLDoc* {
                                        return const_cast<TLSubDoc*>(&d.get().beforeDocument());
                                    }},
                      diff);
}

TLDoc* documentAfter(const DocumentDiff& diff)
{
    return std::visit(sddOverloaded{[](const std::reference_wrapper<const MainDocument>& d) -> TLDoc* {
                                        return const_cast<TLMainDoc*>(&d.get().afterDocument());
                                    },
                                    [](const std::reference_wrapper<const SubDocument>& d) -> TLDoc* {
                                        return const_cast<TLSubDoc*>(&d.get().afterDocument());
                                    }},
                      diff);
}

bool isAddDeleteSubDocument(const DocumentDiff& diff)
{
    const auto* sub = std::get_if<std::reference_wrapper<const SubDocument>>(&diff);
    // A main document gives false, since get_if finds no sub-document in it. So does a
    // sub-document of type Modified, even one without any changes.
    return sub && (sub->get().type() == Type::Added || sub->get().type() == Type::Deleted);
}

const Parameters<ModifiedUserParameterProperties>& userParams(const DocumentDiff& diff)
{
    // Two lambdas are needed, as the accessor is called userGlobalParameters on one kind and
    // userParameters on the other.
    return std::visit(
        sddOverloaded{
            [](const std::reference_wrapper<const MainDocument>& d)
                -> const Parameters<ModifiedUserParameterProperties>& { return d.get().userGlobalParameters(); },
            [](const std::reference_wrapper<const SubDocument>& d)
                -> const Parameters<ModifiedUserParameterProperties>& { return d.get().userParameters(); }},
        diff);
}

const Parameters<ModifiedParameterProperties>& metaParams(const DocumentDiff& diff)
{
    return std::visit(
        [](const auto& d) -> const Parameters<ModifiedParameterProperties>& { return d.get().metaParameters(); }, diff);
}

int countInDoc(const DocumentDiff& diff, TypeMask mask)
{
    // Counts the document passed in, which may be any sub-document, not only the primary one.
    return std::visit([mask](const auto& d) { return d.get().count(mask); }, diff);
}

QString beforeFilename(const SuperDocumentDiff& diff)
{
    return sddBase(diff).beforeFilename();
}

QString afterFilename(const SuperDocumentDiff& diff)
{
    return sddBase(diff).afterFilename();
}

const TLSuperDoc& beforeSuperDoc(const SuperDocumentDiff& diff)
{
    return sddBase(diff).beforeSuperDoc();
}

const TLSuperDoc& afterSuperDoc(const SuperDocumentDiff& diff)
{
    return sddBase(diff).afterSuperDoc();
}

std::optional<std::reference_wrapper<const SubDocumentChange>> findDeletedSubDoc(const SuperDocumentDiff& diff,
                                                                                 const QString& title)
{
    return sddBase(diff).deletedSubDoc(title);
}

std::optional<std::reference_wrapper<const SubDocumentChange>> findAddedSubDoc(const SuperDocumentDiff& diff,
                                                                               const QString& title)
{
    return sddBase(diff).addedSubDoc(title);
}

std::optional<std::reference_wrapper<const SubDocumentChange>> findModifiedSubDoc(const SuperDocumentDiff& diff,
                                                                                  const QString& title)
{
    return sddBase(diff).modifiedSubDoc(title);
}

std::optional<DocumentDiff> findDocument(const SuperDocumentDiff& diff, const TLDoc& doc)
{
    // This visits the alternative itself instead of going through sddBase, so the findDocument of
    // the concrete file kind is the one called.
    return std::visit([&doc](const auto& d) { return d.findDocument(doc); }, diff);
}

DocumentDiff getPrimaryDocument(const SuperDocumentDiff& diff)
{
    // The result wraps a reference to the comparison inside `diff`; it copies nothing and must not
    // be used after `diff` is gone.
    return sddPrimary<DocumentDiff>(
        diff, [](const MainDocument& m) { return DocumentDiff(std::cref(m)); },
        [](const SubDocument& s) { return DocumentDiff(std::cref(s)); },
        [&diff]() -> DocumentDiff {
            throw ComparisonError(beforeFilename(diff), QStringLiteral("the primary documents"),
                                  QStringLiteral("one side has no main or definition document"));
        });
}

bool hasChanges(const SuperDocumentDiff& diff)
{
    // Asks the primary comparison only. Without one the answer is false, where getPrimaryDocument
    // would throw, so false can also mean that there was nothing to compare.
    return sddPrimary<bool>(
        diff, [](const MainDocument& m) { return m.hasChanges(); }, [](const SubDocument& s) { return s.hasChanges(); },
        [] { return false; });
}

const Modified<TLSubDoc, SubDocument>& getIdenticalSubDocs(const SuperDocumentDiff& diff)
{
    // Sub-document lists come from the shared base, so this and the next three functions work for
    // both file kinds and also without a primary comparison.
    return sddBase(diff).identicalSubDocs();
}

const Modified<TLSubDoc, SubDocument>& getAddedSubDocs(const SuperDocumentDiff& diff)
{
    return sddBase(diff).addedSubDocs();
}

const Modified<TLSubDoc, SubDocument>& getDeletedSubDocs(const SuperDocumentDiff& diff)
{
    return sddBase(diff).deletedSubDocs();
}

const Modified<TLSubDoc, SubDocument>& getModifiedSubDocs(const SuperDocumentDiff& diff)
{
    return sddBase(diff).modifiedSubDocs();
}

// Defines one accessor per use. The expressions passed in must call their document `m` or `s`, the
// lambda parameters here. Each lambda spells out its reference return type; a deduced one would
// return a copy, and the accessor would hand out a reference to a temporary.
#define ZYV_SDD_ACCESSOR(Result, name, mainCall, subCall, empty)                                                       \
    const Result& name(const SuperDocumentDiff& diff)                                                                  \
    {                                                                                                                  \
        return sddPrimary<const Result&>(                                                                              \
            diff, [](const MainDocument& m) -> const Result& { return mainCall; },                                     \
            [](const SubDocument& s) -> const Result& { return subCall; }, []() -> const Result& { return empty; });   \
    }

// A part that only main documents have passes (void(s), set) for the sub-document case: void(s)
// uses the parameter, and the comma operator then yields the empty set. The outer parentheses keep
// that comma from splitting the macro argument. For a custom transformer, getReaderRecords thus
// returns emptyRecords().
ZYV_SDD_ACCESSOR(Parameters<ModifiedUserParameterProperties>, getUserGlobalParameters, m.userGlobalParameters(),
                 s.userParameters(), sddEmptyUserParameters())
ZYV_SDD_ACCESSOR(Parameters<ModifiedParameterProperties>, getMetaParameters, m.metaParameters(), s.metaParameters(),
                 sddEmptyParameters())
ZYV_SDD_ACCESSOR(Parameters<ModifiedParameterProperties>, getServerParameters, m.serverGlobalParameters(),
                 (void(s), sddEmptyParameters()), sddEmptyParameters())
ZYV_SDD_ACCESSOR(Datasets, getReaderDatasets, m.readerDatasets(), (void(s), emptyReaderDataset()), emptyReaderDataset())
ZYV_SDD_ACCESSOR(Datasets, getWriterDatasets, m.writerDatasets(), (void(s), emptyWriterDataset()), emptyWriterDataset())
ZYV_SDD_ACCESSOR(Records, getReaderRecords, m.readerRecords(), (void(s), emptyRecords()), emptyRecords())
ZYV_SDD_ACCESSOR(Records, getWriterRecords, m.writerRecords(), (void(s), emptyRecords()), emptyRecords())
ZYV_SDD_ACCESSOR(TransformersT<ModifiedTransformerProperties>, getTransformers, m.transformers(), s.transformers(),
                 sddEmptyTransformers())
ZYV_SDD_ACCESSOR(TransformersT<ModifiedJunctionProperties>, getJunctions, m.junctions(), s.junctions(),
                 sddEmptyJunctions())
ZYV_SDD_ACCESSOR(Links, getLinks, m.links(), s.links(), sddEmptyLinks())
ZYV_SDD_ACCESSOR(LoopNodes, getLoopNodes, m.loopNodes(), s.loopNodes(), sddEmptyLoops())

#undef ZYV_SDD_ACCESSOR

QList<TLNetworkNode*> getAddedNodes(const SuperDocumentDiff& diff)
{
    // Unlike the accessors above, the node lists are returned by value, so a fresh empty list
    // serves when there is no primary comparison.
    return sddPrimary<QList<TLNetworkNode*>>(
        diff, [](const MainDocument& m) { return m.addedNodes(); }, [](const SubDocument& s) { return s.addedNodes(); },
        [] { return QList<TLNetworkNode*>(); });
}

QList<TLNetworkNode*> getDeletedNodes(const SuperDocumentDiff& diff)
{
    return sddPrimary<QList<TLNetworkNode*>>(
        diff, [](const MainDocument& m) { return m.deletedNodes(); },
        [](const SubDocument& s) { return s.deletedNodes(); }, [] { return QList<TLNetworkNode*>(); });
}

QList<TLNetworkNode*> getModifiedNodes(const SuperDocumentDiff& diff, bool before)
{
    return sddPrimary<QList<TLNetworkNode*>>(
        diff, [before](const MainDocument& m) { return m.modifiedNodes(before); },
        [before](const SubDocument& s) { return s.modifiedNodes(before); }, [] { return QList<TLNetworkNode*>(); });
}

} // namespace ui::wksp::diff
