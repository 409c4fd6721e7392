// The navigator of one side of a comparison: the ordinary navigator, whose trees show what changed.
// The first time a document's tree becomes the active one, the comparison states of the document's
// datasets and parameters are written into it, and the tree's model gets colour and font callbacks:
// a changed entry takes the colour of its change, and every entry above a changed one shows the
// modified colour with an underlined name. Trees of a custom transformer present on one side only
// keep their ordinary look.
#pragma once

#include "compare/superdocumentdiff.h"
#include "navigator/tlnavigatorview.h"

#include <QBrush>
#include <QFont>
#include <QHash>
#include <QSet>

#include <optional>

class TLDoc;
class TLMainDoc;
class TLWorkspaceDocumentItem;
class TLWorkspaceDocumentModel;
class TLWorkspaceDocumentRootItem;

class TLDiffNavigatorView : public TLNavigatorView
{
    Q_OBJECT

public:
    struct PropagatedDiffType
    {
        int diffType = 0;
        // Some entry below has a change.
        bool propagated = false;
    };
    using PropagatedMap = QHash<QString, PropagatedDiffType>;

    TLDiffNavigatorView(TLSuperDocView* view, const ui::wksp::diff::SuperDocumentDiff& comparison, bool readOnly,
                        QWidget* parent);
    ~TLDiffNavigatorView() override;

    bool isConfigured(const TLWorkspaceDocumentModel* model) const;

    QBrush itemBackground(const TLWorkspaceDocumentItem& item, const TLDoc& doc);
    QBrush itemForeground(const TLWorkspaceDocumentItem& item, const TLDoc& doc);
    QFont itemFont(const TLWorkspaceDocumentItem& item, const TLDoc& doc);
    // The entry's own change (0 none, 1 added, 2 deleted, 3 modified, 4 identical).
    int itemDiffType(const TLWorkspaceDocumentItem& item, const TLDoc& doc) const;
    PropagatedDiffType queryPropagatedDiffType(const TLWorkspaceDocumentItem& item, const TLDoc& doc);
    // The change the entry shows: modified for an unchanged entry with changes below.
    int queryDiffType(const TLWorkspaceDocumentItem& item, const TLDoc& doc);

public Q_SLOTS:
    void onActiveViewChanged(TLWorkspaceDocumentView* view);

private:
    void configureDatasets(TLMainDoc& doc);
    void configureZYVServerParams(TLMainDoc& doc, const ui::wksp::diff::DocumentDiff& documentComparison);
    void configureUserParams(TLDoc& doc, const ui::wksp::diff::DocumentDiff& documentComparison);
    void configureMetaParams(TLDoc& doc, const ui::wksp::diff::DocumentDiff& documentComparison);
    void buildDocTitleToDiffTypeCache(const TLWorkspaceDocumentRootItem& root, const TLDoc& doc);
    void markPropagatedChanges(const TLWorkspaceDocumentItem& item, const TLDoc& doc, PropagatedMap& map,
                               bool& changed) const;
    void buildPropagatedChangeMap(const TLWorkspaceDocumentItem& item, const TLDoc& doc, PropagatedMap& map,
                                  bool& changed, bool propagated) const;
    const ui::wksp::diff::MainDocument* mainDocumentComparison() const;

    const ui::wksp::diff::SuperDocumentDiff& comparison_;
    QSet<TLWorkspaceDocumentModel*> configuredModels_;
    std::optional<QHash<QString, PropagatedMap>> diffTypeCache_;
};
