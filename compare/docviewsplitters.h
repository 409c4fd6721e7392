// The two splitters of a comparison's sides (navigator beside document tabs), kept at the same
// proportions: moving one moves the other, a side whose navigator shows no canvas folds its
// navigator away without dragging the other along, and a navigator that comes back gets the width
// last used on either side.
#pragma once

#include <QList>
#include <QSplitter>

class DocViewSplitters
{
public:
    enum SplitterStates { Unknown = 0, CanvasShown = 1, NoCanvas = 2 };

    struct Splitter
    {
        QSplitter* splitter = nullptr;
        SplitterStates state = Unknown;
        QList<int> savedSizes;
    };

    DocViewSplitters(QSplitter* left, QSplitter* right);

    void updateState(SplitterStates newState, bool left);
    void syncSplitterSizes(Splitter& from, Splitter& to);
    // A quarter of the splitter's width for the navigator, the rest for the tabs.
    static QList<int> defaultSizes(const QSplitter* splitter);

    Splitter& left() { return left_; }
    Splitter& right() { return right_; }

private:
    void saveSizes(Splitter& from, Splitter& to);

    Splitter left_;
    Splitter right_;
};
