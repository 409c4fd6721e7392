// Base of the "Attach to ..." entries of an annotation's menu: the user picks an object of one kind (a
// connection, a transformer, a feature type or a bookmark) in a dialog and the annotation is attached to
// it as one undoable step; for a connection the dialog also asks where along it (a slider from 0 to 1,
// half way to start with). The entry is disabled while the document has no object of the kind. The
// candidates are read from the document when the entry is chosen.
#pragma once

#include "actions/runnodeselectdlg.h"
#include "actions/tlcanvasaction.h"
#include "operations/commentattachdetachoperation.h"
#include "wsmodel/tldoc.h"

#include <QCoreApplication>

#include <functional>

template <class T>
class AbstractAttachAction : public TLCanvasAction
{
public:
    using Candidates = std::function<QList<T*>(const TLDoc*)>;

    AbstractAttachAction(TLCanvas* canvas, unsigned long long annotationId, Candidates candidates,
                         const QString& objectName, const QString& kindWord, QObject* parent)
        : TLCanvasAction(objectName, parent),
          annotationId_(annotationId),
          candidates_(std::move(candidates))
    {
        editTargets().setCanvas(canvas);
        setToolTip(QCoreApplication::translate("QObject", "Attach the Annotation to a %0...")
                       .arg(QCoreApplication::translate("QObject", kindWord.toUtf8().constData())));
        const TLDoc* doc = targets().document();
        setEnabled(doc && !candidates_(doc).isEmpty());
    }

    void updateState() override { }

    void onTriggered() override
    {
        TLDoc* doc = targets().document();
        if (!doc || !doc->objectWithID(annotationId_))
            return;
        const QList<T*> candidates = candidates_(doc);
        QList<QString> extraLines;
        QHash<QString, QString> defaults;
        const bool position = !candidates.isEmpty() && candidates.first()->objectType() == TLObjProps::FeatureLink;
        if (position) {
            extraLines.append(QStringLiteral("GUI RANGE_SLIDER ANCHOR_POSITION 0%1%2%ON%INCR,0.01 ")
                              + QCoreApplication::translate("QObject", "Position"));
            defaults.insert(QStringLiteral("ANCHOR_POSITION"), QStringLiteral("0.5"));
        }
        QHash<QString, QString> results;
        T* chosen = RunNodeSelectDlg<T>(QCoreApplication::translate("QObject", "Attach Annotation"),
                                        QCoreApplication::translate("QObject", "Attach to:"), candidates, extraLines,
                                        defaults, &results);
        if (!chosen || !doc->objectWithID(annotationId_) || !doc->objectWithID(chosen->id()))
            return;
        targets().endEdits();
        auto* op = new CommentAttachDetachOperation(doc, annotationId_, chosen->id(), false);
        if (position) {
            bool ok = false;
            const double where = results.value(QStringLiteral("ANCHOR_POSITION"), QStringLiteral("-1.0")).toDouble(&ok);
            if (ok && where >= 0)
                op->setAnchorPosition(where);
        }
        TLCanvasActionTargets::execute(op, QCoreApplication::translate("QObject", "Attach Annotation to '%0'")
                                               .arg(chosen->name()));
    }

    unsigned long long annotationId() const { return annotationId_; }

private:
    unsigned long long annotationId_;
    Candidates candidates_;
};
