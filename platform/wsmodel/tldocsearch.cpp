// TLDocSearch, and the search services of the documents and node kinds.
#include "tldocsearch.h"

#include "datasetindexiblenode.h"
#include "datasetmgr.h"
#include "globalparametermgr.h"
#include "indexresultset.h"
#include "tlannotationnode.h"
#include "tlattribute.h"
#include "tlbookmarknode.h"
#include "tlcommentnode.h"
#include "tldoc.h"
#include "tlfeaturetype.h"
#include "tlloopnode.h"
#include "tlmaindoc.h"
#include "tlrecordnode.h"
#include "tlsubdocionode.h"
#include "tlsuperdoc.h"
#include "tltransformernode.h"

#include "params/defparameter.h"
#include "params/parametersettings.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <QtGui/QTextDocumentFragment>

#include <algorithm>

// These names are both the keys of the result map and the titles handed out by getContext and
// TLSuperDoc, so both sides must take them from here or lookups by context find nothing.
QString TLDocSearch::transformersContext()
{
    return QStringLiteral("Transformers");
}
QString TLDocSearch::ioNodesContext()
{
    return QStringLiteral("Custom Transformer Inputs and Outputs");
}
QString TLDocSearch::featureTypesContext()
{
    return QStringLiteral("Feature Types");
}
QString TLDocSearch::bookmarksContext()
{
    return QStringLiteral("Bookmarks");
}
QString TLDocSearch::loopsContext()
{
    return QStringLiteral("Loops");
}
QString TLDocSearch::annotationsContext()
{
    return QStringLiteral("Annotations");
}
QString TLDocSearch::datasetsContext()
{
    return QStringLiteral("Readers and Writers");
}
QString TLDocSearch::parameterNamesContext()
{
    return QStringLiteral("Parameter Names");
}
QString TLDocSearch::parameterValuesContext()
{
    return QStringLiteral("Parameter Values");
}
QString TLDocSearch::attributeNamesContext()
{
    return QStringLiteral("Attribute Names");
}

namespace {

// The terms and operators of an advanced query.
class DocSearchQuery
{
public:
    explicit DocSearchQuery(const QString& text) { tokenize(text); }

    // Fails on an empty query and on leftover tokens, such as a closing parenthesis without an
    // opening one. The matcher may have been written even when this returns false, so the caller
    // must go by the return value.
    bool parse(TLDocSearch::Matcher& matcher)
    {
        if (tokens_.isEmpty())
            return false;
        pos_ = 0;
        if (!parseOr(matcher, 0) || pos_ != tokens_.size())
            return false;
        return true;
    }

private:
    struct Token
    {
        enum Kind { Term, And, Or, Not, Open, Close } kind;
        QString text;
    };

    // Splits the text into parentheses, quoted terms and words. A quoted operator becomes an
    // ordinary term, which is how the word AND itself can be searched for.
    void tokenize(const QString& text)
    {
        qsizetype i = 0;
        while (i < text.size()) {
            const QChar c = text[i];
            if (c.isSpace()) {
                ++i;
            } else if (c == QLatin1Char('(') || c == QLatin1Char(')')) {
                tokens_.append({c == QLatin1Char('(') ? Token::Open : Token::Close, QString()});
                ++i;
            } else if (c == QLatin1Char('"')) {
                const qsizetype end = text.indexOf(QLatin1Char('"'), i + 1);
                // A quote left open takes the rest of the text as its term; i then passes the end
                // and the loop stops.
                const qsizetype stop = end < 0 ? text.size() : end;
                tokens_.append({Token::Term, text.mid(i + 1, stop - i - 1)});
                i = stop + 1;
            } else {
                qsizetype end = i;
                // A quote mark inside a word does not end it: ab"c is one term that includes the
                // mark.
                while (end < text.size() && !text[end].isSpace() && text[end] != QLatin1Char('(')
                       && text[end] != QLatin1Char(')'))
                    ++end;
                const QString word = text.mid(i, end - i);
                // Operators count in capitals alone; a lower-case "and" is a term like other
                // words.
                if (word == QLatin1String("AND"))
                    tokens_.append({Token::And, word});
                else if (word == QLatin1String("OR"))
                    tokens_.append({Token::Or, word});
                else if (word == QLatin1String("NOT"))
                    tokens_.append({Token::Not, word});
                else
                    tokens_.append({Token::Term, word});
                i = end;
            }
        }
    }

    bool at(Token::Kind kind) const { return pos_ < tokens_.size() && tokens_[pos_].kind == kind; }

    // OR binds loosest, then AND, then NOT: a OR b NOT c reads as a OR (b AND (NOT c)).
    bool parseOr(TLDocSearch::Matcher& out, int depth)
    {
        // Each parenthesis and each NOT adds one to the depth. 32 nested groups still parse and
        // the 33rd fails the query, which bounds the recursion through groups.
        if (depth > 32)
            return false;
        TLDocSearch::Matcher left;
        if (!parseAnd(left, depth))
            return false;
        while (at(Token::Or)) {
            ++pos_;
            TLDocSearch::Matcher right;
            if (!parseAnd(right, depth))
                return false;
            // Both sides are captured by copy because left is being replaced; a reference to it
            // would make the new matcher call itself.
            left = [l = left, r = right](const QString& s) { return l(s) || r(s); };
        }
        out = left;
        return true;
    }

    bool parseAnd(TLDocSearch::Matcher& out, int depth)
    {
        TLDocSearch::Matcher left;
        if (!parseNot(left, depth))
            return false;
        // Neighbouring terms are joined as if AND stood between them, so "a b" equals "a AND b".
        // An AND with nothing after it fails in parseNot.
        while (pos_ < tokens_.size() && !at(Token::Or) && !at(Token::Close)) {
            if (at(Token::And))
                ++pos_;
            TLDocSearch::Matcher right;
            if (!parseNot(right, depth))
                return false;
            left = [l = left, r = right](const QString& s) { return l(s) && r(s); };
        }
        out = left;
        return true;
    }

    // NOT takes just the next term or group, so "NOT a b" means b without a. Calling itself lets
    // NOT be repeated.
    bool parseNot(TLDocSearch::Matcher& out, int depth)
    {
        if (at(Token::Not)) {
            ++pos_;
            TLDocSearch::Matcher inner;
            if (!parseNot(inner, depth + 1))
                return false;
            // The negation applies to one text at a time: an item is found as soon as one of its
            // searched texts lacks the term, even if another text contains it.
            out = [i = inner](const QString& s) { return !i(s); };
            return true;
        }
        if (at(Token::Open)) {
            ++pos_;
            // parseOr stops at a closing parenthesis without consuming it, so a missing one shows
            // up here and fails the query.
            if (!parseOr(out, depth + 1) || !at(Token::Close))
                return false;
            ++pos_;
            return true;
        }
        if (!at(Token::Term))
            return false;
        const QString term = tokens_[pos_++].text;
        out = [term](const QString& s) { return s.contains(term, Qt::CaseInsensitive); };
        return true;
    }

    QList<Token> tokens_;
    qsizetype pos_ = 0;
};

// Strips the two-character prefix that selects the search mode in compile, leaving what the user
// sees as the search text.
QString docSearchDisplay(const QString& text)
{
    if (text.startsWith(QLatin1String("**")) || text.startsWith(QLatin1String("''")))
        return text.mid(2);
    return text;
}

} // namespace

// The prefix picks the mode: ** for a wildcard pattern, '' for a query with operators, and neither
// for a plain substring. All three ignore case. An empty matcher is returned for a query that
// cannot be compiled, and callers must test for it before use.
TLDocSearch::Matcher TLDocSearch::compile(const QString& query)
{
    if (query.startsWith(QLatin1String("**"))) {
        QString pattern;
        // Characters other than the two wildcards are escaped so that they match themselves. The
        // query **road* becomes road.* and, being anchored, matches "Roads_2" but not "my road".
        for (QChar c : query.mid(2)) {
            if (c == QLatin1Char('*'))
                pattern += QStringLiteral(".*");
            else if (c == QLatin1Char('?'))
                pattern += QLatin1Char('.');
            else
                pattern += QRegularExpression::escape(QString(c));
        }
        const QRegularExpression re(QRegularExpression::anchoredPattern(pattern),
                                    QRegularExpression::CaseInsensitiveOption
                                        | QRegularExpression::DotMatchesEverythingOption);
        if (!re.isValid())
            return {};
        // A pattern matches one whole name or value of an item (its texts are lines).
        return [re](const QString& s) {
            for (const QString& part : s.split(QLatin1Char('\n')))
                if (re.match(part).hasMatch())
                    return true;
            return false;
        };
    }
    if (query.startsWith(QLatin1String("''"))) {
        Matcher matcher;
        if (!DocSearchQuery(query.mid(2)).parse(matcher))
            return {};
        return matcher;
    }
    const QString text = query;
    return [text](const QString& s) { return s.contains(text, Qt::CaseInsensitive); };
}

// With the text gone as well, a later refreshDataset has no matcher and adds nothing.
void TLDocSearch::clear()
{
    text_.clear();
    results_.clear();
}

QString TLDocSearch::text(bool display) const
{
    return display ? docSearchDisplay(text_) : text_;
}

QStringList TLDocSearch::contexts() const
{
    QStringList names;
    // refreshDataset can leave a context whose lists are all empty; such a context is not offered.
    for (auto it = results_.cbegin(); it != results_.cend(); ++it)
        if (std::any_of(it.value().cbegin(), it.value().cend(), [](const auto& run) { return !run.isEmpty(); }))
            names.append(it.key());
    names.sort();
    return names;
}

// Joins the separate lists of a context into one; an unknown context gives an empty list.
QList<unsigned long long> TLDocSearch::results(const QString& context) const
{
    QList<unsigned long long> ids;
    const auto it = results_.constFind(context);
    if (it != results_.cend())
        for (const QList<unsigned long long>& run : it.value())
            ids += run;
    return ids;
}

// A password's value is never searched: a match would tell what it holds.
static bool docSearchIsSecret(const TLParameterOwner* owner, const QString& name)
{
    // A parameter without a definition counts as not being a password.
    const ui::param::def::Parameter* def = owner->getParameterDefinition(name);
    return def && def->holds<ui::param::def::PasswordSettings>();
}

// Each parameter of an owner: its name, and its value unless it is a password.
static void docSearchOwner(const TLParameterOwner* owner, unsigned long long id, const TLDocSearch::Matcher& matches,
                           const std::function<void(const QString&, unsigned long long)>& found)
{
    // All parameters of an owner report under the same id, so the found callback has to drop
    // repeats.
    for (const QString& name : owner->parameterNames()) {
        if (matches(name))
            found(TLDocSearch::parameterNamesContext(), id);
        // Whether it is a password is asked only of a matching value.
        if (matches(owner->getParameterValue(name)) && !docSearchIsSecret(owner, name))
            found(TLDocSearch::parameterValuesContext(), id);
    }
}

TLDocSearch::Matcher TLDocSearch::matcherFor(const QString& text)
{
    // A query that is blank once its prefix is removed gives an empty matcher, so a bare ** or a
    // few spaces find nothing instead of matching widely.
    if (text.isEmpty() || docSearchDisplay(text).trimmed().isEmpty())
        return {};
    return compile(text);
}

// Shared by run and refreshDataset, which differ in how their found callback stores an id: run
// appends, refreshDataset inserts in order. A keyword without a dataset manager reports nothing.
void TLDocSearch::matchDataset(const TLMainDoc* main, const QString& keyword, unsigned long long id,
                               const Matcher& matches, const Found& found)
{
    DatasetMgr* d = main->datasetMgr(keyword);
    if (!d)
        return;
    // One item, one text: terms may match its keyword, format or dataset.
    if (matches(keyword + QLatin1Char('\n') + d->getFormatName() + QLatin1Char('\n') + d->dataset()))
        found(datasetsContext(), id);
    docSearchOwner(d, id, matches, found);
}

void TLDocSearch::run(const TLDoc* doc, const QString& text)
{
    // The text is kept even if it compiles to no matcher, so that it can still be shown, and
    // refreshDataset later searches with it again.
    text_ = text;
    results_.clear();
    if (!doc)
        return;
    const Matcher matches = matcherFor(text);
    if (!matches)
        return;
    // Each id is searched in one stretch (an object, then each parameter, dataset and user parameter
    // in turn), so a result already listed for it is the last one of its run.
    Run run = Objects;
    // The current run is captured by reference: assigning run further down is what sends later
    // finds to another list.
    const Found found = [&](const QString& context, unsigned long long id) {
        QList<unsigned long long>& list = results_[context][run];
        if (list.isEmpty() || list.last() != id)
            list.append(id);
    };
    for (TLObject* o : doc->topLevelObjects()) {
        const unsigned long long id = o->id();
        // An object's kind fixes its class: the kinds are told apart by their type, not by casts.
        const TLParameterOwner* owner = nullptr;
        const TLNetworkNode* network = nullptr;
        switch (unsigned(o->objectType())) {
        case TLObjProps::Transformer: {
            auto* t = static_cast<TLTransformerNode*>(o);
            owner = t;
            network = t;
            // One item, one text: terms may match its name or its type.
            if (matches(t->name() + QLatin1Char('\n') + t->transformerTypeName()))
                found(transformersContext(), id);
            break;
        }
        case TLObjProps::RecordNode: {
            // The static casts here and below rely on objectType matching the class, so a class
            // that reports one of these types must derive from the class cast to.
            auto* r = static_cast<TLRecordNode*>(o);
            owner = r;
            network = r;
            if (matches(r->name()))
                found(featureTypesContext(), id);
            break;
        }
        case TLObjProps::SubDocumentIONode: {
            // Only network is set for this kind, so its attributes are searched but no parameters
            // are. Bookmarks are treated the same way.
            auto* io = static_cast<TLSubDocIONode*>(o);
            network = io;
            if (matches(io->name()))
                found(ioNodesContext(), id);
            break;
        }
        case TLObjProps::Loop: {
            auto* l = static_cast<TLLoopNode*>(o);
            owner = l;
            network = l;
            if (matches(l->name()))
                found(loopsContext(), id);
            break;
        }
        case TLObjProps::Bookmark: {
            auto* b = static_cast<TLBookmarkNode*>(o);
            network = b;
            if (matches(b->name()))
                found(bookmarksContext(), id);
            break;
        }
        case TLObjProps::Annotation:
        case TLObjProps::SummaryAnnotation: {
            auto* c = static_cast<TLCommentNode*>(o);
            // The text is stored as HTML and is reduced to plain text first, so that tag names and
            // markup do not match.
            if (matches(QTextDocumentFragment::fromHtml(c->text()).toPlainText()))
                found(annotationsContext(), id);
            break;
        }
        case TLObjProps::FeatureLink:
        case TLObjProps::AttributeLink: break; // a link has no name, parameters or attributes to search
        // Other kinds have no context for their own names; their parameters and attributes are
        // searched if they derive from the two bases, and a failed cast leaves null.
        default:
            owner = dynamic_cast<TLParameterOwner*>(o);
            network = dynamic_cast<TLNetworkNode*>(o);
            break;
        }
        if (owner)
            docSearchOwner(owner, id, matches, found);
        // An attribute is filed under the id of its node, so a node with several matching
        // attributes is listed once.
        if (network)
            for (TLFeatureType* ft : network->featureTypes())
                for (TLAttribute* a : ft->attributes())
                    if (matches(a->name()))
                        found(attributeNamesContext(), id);
    }
    run = WorkspaceParameters;
    const QStringList workspace = doc->parameterNames();
    for (int i = 0; i < workspace.size(); ++i) {
        // The id is a base plus the place in the name list: the third parameter gets the base plus
        // 2. workspaceParameterName reverses this, so ids hold just as long as the list keeps its
        // order.
        const unsigned long long id = kWorkspaceParameterBase + i;
        if (matches(workspace[i]))
            found(parameterNamesContext(), id);
        if (!docSearchIsSecret(doc, workspace[i]) && matches(doc->getParameterValue(workspace[i])))
            found(parameterValuesContext(), id);
    }
    run = Datasets;
    // Datasets are searched on a main document alone; for another kind of document the cast gives
    // null and this part is skipped.
    if (auto* main = dynamic_cast<const TLMainDoc*>(doc)) {
        const QStringList keywords = main->keywords();
        for (int i = 0; i < keywords.size(); ++i)
            matchDataset(main, keywords[i], kDatasetBase + i, matches, found);
    }
    run = GlobalParameters;
    const GlobalParameterMgr* mgr = doc->globalParameterManager();
    const QStringList globals = mgr->parameterNames();
    for (int i = 0; i < globals.size(); ++i) {
        // Numbered from a base of its own, which globalParameterName subtracts again to find the
        // name.
        const unsigned long long id = kGlobalParameterBase + i;
        if (matches(globals[i]))
            found(parameterNamesContext(), id);
        if (!docSearchIsSecret(mgr, globals[i]) && matches(mgr->getParameterValue(globals[i])))
            found(parameterValuesContext(), id);
    }
}

// Searches one dataset again with the stored text and leaves the other results alone. Nothing
// happens without a usable search text, for a document that is not a main one, or for an unknown
// keyword.
void TLDocSearch::refreshDataset(const TLDoc* doc, const QString& keyword)
{
    auto* main = dynamic_cast<const TLMainDoc*>(doc);
    const Matcher matches = matcherFor(text_);
    if (!main || !matches)
        return;
    const int place = main->keywordIdx(keyword);
    if (place < 0)
        return;
    const unsigned long long id = kDatasetBase + place;
    // Old finds are taken out of all contexts first, since the dataset may no longer match where
    // it did before.
    for (Runs& runs : results_)
        runs[Datasets].removeAll(id);
    matchDataset(main, keyword, id, matches, [&](const QString& context, unsigned long long found) {
        // Datasets are listed by place.
        QList<unsigned long long>& list = results_[context][Datasets];
        // With places 0 and 2 listed, a find for place 1 goes between them. A second find of the
        // same id in one context lands on the existing entry and is not inserted again.
        const auto at = std::lower_bound(list.begin(), list.end(), found);
        if (at == list.end() || *at != found)
            list.insert(at, found);
    });
}

// --- documents ----------------------------------------------------------------------------------

void TLDoc::search(const QString& text)
{
    // Created on the first search; until then the getters below answer with empty values.
    if (!search_)
        search_ = std::make_shared<TLDocSearch>();
    search_->run(this, text);
}

void TLDoc::addObjectToIndex(const DatasetIndexibleNode& node)
{
    // Builds no index: it just refreshes an existing search, and only for a node of this very
    // document.
    if (search_ && node.document() == this)
        search_->refreshDataset(this, node.keyword());
}

QString TLDoc::searchString(bool display) const
{
    return search_ ? search_->text(display) : QString();
}

void TLDoc::clearSearchResults()
{
    if (search_)
        search_->clear();
}

QStringList TLDoc::uniqueSearchContexts() const
{
    return search_ ? search_->contexts() : QStringList();
}

void TLDoc::searchResultsForContext(zyv::pellox_rest_api::IndexResultSet& results, const QString& context) const
{
    // Cleared before the search is looked at, so the caller does not keep old ids when there has
    // been no search.
    results.clear();
    if (search_)
        for (unsigned long long id : search_->results(context))
            results.append(id);
}

QString TLDoc::workspaceParameterName(int id) const
{
    const int index = id - TLDocSearch::kWorkspaceParameterBase;
    const QStringList names = parameterNames();
    // The bound on id keeps the ranges apart: from the dataset base upwards an id does not name a
    // workspace parameter, however long the list is. An id below the workspace base gives a
    // negative index and an empty name.
    return index >= 0 && index < names.size() && id < TLDocSearch::kDatasetBase ? names[index] : QString();
}

QString TLDoc::globalParameterName(int id) const
{
    const int index = id - TLDocSearch::kGlobalParameterBase;
    const QStringList names = globalParameters_->parameterNames();
    // No upper bound on id is tested besides the list length, unlike in the two sibling lookups.
    return index >= 0 && index < names.size() ? names[index] : QString();
}

// Turns a dataset id from the search back into its keyword. Ids under the dataset base, past the
// list or from the global parameter base upwards give an empty string.
QString TLMainDoc::keywordFromId(int id) const
{
    const int index = id - TLDocSearch::kDatasetBase;
    const QStringList list = keywords();
    return index >= 0 && index < list.size() && id < TLDocSearch::kGlobalParameterBase ? list[index] : QString();
}

QString TLSuperDoc::searchGroupParameterNamesTitle()
{
    return TLDocSearch::parameterNamesContext();
}
QString TLSuperDoc::searchGroupParameterValuesTitle()
{
    return TLDocSearch::parameterValuesContext();
}
QString TLSuperDoc::searchGroupAttributeNamesTitle()
{
    return TLDocSearch::attributeNamesContext();
}

// Names the context under which TLDocSearch::run files matches on this kind of node; the
// getContext methods below do the same for theirs.
QString TLTransformerNode::getContext()
{
    return TLDocSearch::transformersContext();
}
QString TLSubDocIONode::getContext()
{
    return TLDocSearch::ioNodesContext();
}
QString TLRecordNode::getContext()
{
    return TLDocSearch::featureTypesContext();
}
QString TLBookmarkNode::getContext()
{
    return TLDocSearch::bookmarksContext();
}
QString TLLoopNode::getContext()
{
    return TLDocSearch::loopsContext();
}
// Summary annotations are filed under this context too, as run handles both kinds in one case.
QString TLAnnotationNode::getContext()
{
    return TLDocSearch::annotationsContext();
}
