// Gives a bookmark another name, colour (with the palette entry it comes from), navigator setting and
// sticky flag as one undoable step; its contents are worked out again after the change. Undo gives back
// what the bookmark had when the step was done, its stored contents included, so that the workspace is
// as it was.
#pragma once

#include "uicore/colour.h"
#include "wsmodel/nodeoperation.h"
#include "wsmodel/tlbookmarknode.h"

#include <QString>

class BookmarkSetPropertiesOperation : public NodeOperation<TLBookmarkNode>
{
public:
    // The new values, as the bookmark editor reads them.
    struct Values
    {
        QString name;
        ui::core::Colour<int> colour;
        QString paletteName;
        int navigatorSetting = 0;
        bool sticky = false;
    };

    BookmarkSetPropertiesOperation(TLDoc* doc, TLBookmarkNode* bookmark, const Values& values);

    bool affectsCacheState() const override { return false; }
    bool affectsNetworkAttributes() const override { return false; }
    bool affectsObjectIndex() const override { return true; }
    void doOperation(TLBookmarkNode* bookmark) override;
    void undoOperation(TLBookmarkNode* bookmark) override;

    // Whether the values differ from what the bookmark holds now.
    static bool differs(const TLBookmarkNode* bookmark, const Values& values);

private:
    static Values valuesOf(const TLBookmarkNode* bookmark);
    static void apply(TLBookmarkNode* bookmark, const Values& values);

    Values old_;
    QList<TLObjectID> oldContents_;
    Values new_;
};
