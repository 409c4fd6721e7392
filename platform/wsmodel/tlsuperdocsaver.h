// Writes a super document, or part of one, through a component writer: the whole workspace (the
// file, the recovery file, the run's translation file, the JSON export) or a clip (the objects of
// a copy, a duplication or a deletion's snapshot, with the datasets, user parameters and custom
// transformer definitions they need).
//
// In a workspace, objects are named by their place in their document (1, 2, ...; components as
// "3.2"), so the file holds no process-specific numbers. In a clip they are named by their own
// identifiers, so that a clip loaded back can give objects their former ids, and a paste can map
// the clip's ids to the new ones.
#pragma once

#include "tlabstractsuperdocsaver.h"

#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QStringList>

class TLMainDoc;

class TLSuperDocSaver : public TLAbstractSuperDocSaver
{
public:
    // `forExecution`: the output is the translation file of a run; the object set, when given,
    // names the objects the run is restricted to (written as the RUN_OBJECTS header tag).
    TLSuperDocSaver(TLSuperDoc* superDoc, ZQWComponentWriter& writer, bool forExecution = false);
    ~TLSuperDocSaver() override;

    bool saveAll() override;
    // A clip of `objects` of `doc` (components stand for their top-level objects).
    bool saveClip(const QSet<TLObject*>& objects, TLDoc* doc);
    // ... with the datasets named by `datasetKeywords` besides those of the objects.
    bool saveClip(const QSet<TLObject*>& objects, const QList<QString>& datasetKeywords, TLDoc* doc);
    // A clip of whole datasets: their settings, their feature types and the links at those.
    bool saveDatasetClip(const QSet<QString>& keywords, TLDoc* doc);

    // Tags that replace the document's own header tags of the same names, or follow them.
    void setExtraHeaderTags(const QList<QPair<QString, QString>>& tags) { extraTags_ = tags; }

    // The header tags of a save: the primary document's values whose names can be header names,
    // the password in its stored form, LAST_SAVE_BUILD first when the document has none.
    static QList<QPair<QString, QString>> headerTags(TLSuperDoc* superDoc, bool forAssistant = false);
    // Replaces clear passwords of the documents by their hashes (not an undoable edit). Throws
    // vxk::Exception when a hash cannot be made.
    static void protectPasswords(TLSuperDoc* superDoc);
    // The header lines of datasets as a clip carries them: for each keyword the lines the header
    // manager holds for its section, or a section made from the dataset ("#! START_SOURCE_HEADER
    // <format> <keyword>", "DEFAULT_MACRO <name> <value>" for each user parameter it uses,
    // "#! END_HEADER").
    static QStringList datasetHeaderLines(TLMainDoc* doc, const QStringList& keywords);

private:
    // Writes the workspace element through `body`, then finishes the output; a failure is kept as the
    // error string (`failure` when the output cannot be finished).
    template <class Body>
    bool writeWorkspace(const QString& failure, Body body);
    bool saveClipOf(const QSet<TLObject*>& objects, const QList<QString>& datasetKeywords, TLDoc* doc,
                    bool datasetForm);

    bool forExecution_;
    QList<QPair<QString, QString>> extraTags_;
};
