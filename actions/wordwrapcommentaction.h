// "Word Wrap" of one annotation: checked while its text wraps at the note's width; switching it is one
// step ("Enable Word Wrap in Annotation" or "Disable Word Wrap in Annotation").
#pragma once

#include "widgets/qzyvabstracttoggledaction.h"
#include "wsmodel/tlobjpropsrecord.h"

#include <QPointer>

class TLCanvas;

class WordWrapCommentAction : public QZYVAbstractToggledAction
{
    Q_OBJECT

public:
    WordWrapCommentAction(TLCanvas* canvas, const TLObjProps* annotation, QObject* parent);

    void updateState() override;

public Q_SLOTS:
    void onToggled(bool on) override;

private:
    QPointer<TLCanvas> canvas_;
    TLObjPropsRecord annotation_;
};
