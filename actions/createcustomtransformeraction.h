// "Create Custom Transformer...": turns canvas objects into a new custom transformer and leaves one
// instance of it where they were; with nothing to take it makes an empty one. The objects are the ones
// given (a single bookmark or loop brings its contents, a loop also the connections that touch it),
// else the canvas selection without feature types, input and output nodes and ports. A container whose
// contents may not move into a custom transformer is refused with the list of such containers. The new
// transformer's properties come from the create dialog; one undo step names it.
//
// Two forms: the context form, built by the canvas menus for one canvas and the objects of the menu,
// and the document tab area's form in the main window's menu bar, which follows the current canvas
// and carries Ctrl+T.
#pragma once

#include "actions/tlcanvasaction.h"
#include "commands/iaddtotoolbaraction.h"

#include <QHash>
#include <QSet>
#include <QStringList>

class TLDoc;
class TLObject;
class TLSuperDocView;

class CreateCustomTransformerAction : public TLCanvasAction, public IAddToToolBarAction
{
    Q_OBJECT

public:
    // Kinds that never move into a custom transformer out of a container: input and output nodes,
    // feature types, feature and attribute ports.
    static constexpr unsigned kKeptOutOfContainers = 0xc30;
    // Longest container name the refusal lists before it is cut with an ellipsis.
    static constexpr int kMaxListedName = 200;

    // What a trigger takes, worked out before the dialog opens.
    struct Gathered
    {
        QList<unsigned long long> asked; // the given identifiers, else the kept selection
        QSet<TLObject*> objects; // what moves (containers widened)
        QStringList offending; // names of refused containers, in identifier order
        unsigned offendingKind = 0x20; // kind of the last offending member met (feature type at first)
        QString defaultTitle; // a container's name when the objects are exactly its contents
    };

    // The document tab area's form (main window): follows the view's current canvas.
    explicit CreateCustomTransformerAction(TLSuperDocView* view);
    // The context form; `parent` null makes the canvas the Qt parent.
    CreateCustomTransformerAction(TLCanvas* canvas, const QList<unsigned long long>& ids, QObject* parent);

    // The objects that a trigger on `doc` takes for `asked` (see Gathered).
    static Gathered gather(TLDoc* doc, const QList<unsigned long long>& asked);
    // The refusal's text and informative text for gathered offending containers.
    static QString refusalText(const Gathered& gathered);
    static QString refusalInformativeText(const Gathered& gathered);

    void updateState() override;

public Q_SLOTS:
    void canvasChanged(TLCanvas* canvas);
    void onTriggered() override;

private:
    void initialize();
    // The identifiers asked for: those given, else the selected objects that may move.
    QList<unsigned long long> askedIds() const;
};
