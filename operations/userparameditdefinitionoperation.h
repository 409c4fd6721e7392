// Replaces the definitions of user parameters of one document, matched by position, as one undoable
// step: renames (names may be exchanged between parameters: a parameter whose new name is still held
// is parked under a temporary name, a UUID in braces, until the name is free), new settings, new GUI
// types and new default values, which become the parameters' values. Renaming a published parameter
// of a custom transformer empties the instances that held a value of their own for it. References to a
// renamed parameter follow it; owners of a parameter whose default changed re-read their references.
// Undo puts the old definitions, names, GUI types (those the manager held as lines of their own),
// values and the instances' values back. Definitions whose parameter is gone are skipped.
#pragma once

#include "params/guitype.h"
#include "wsmodel/tldocoperation.h"
#include "wsmodel/tlparameterdef.h"

#include <QHash>
#include <QList>

class TLParameterEditOperation;

class UserParamEditDefinitionOperation : public TLDocOperation<TLDoc>
{
public:
    UserParamEditDefinitionOperation(TLDoc* doc, const QList<TLParameterDef>& newDefinitions,
                                     const QList<TLParameterDef>& oldDefinitions,
                                     const QList<ui::param::def::guitype::Type>* newGuiTypes);
    ~UserParamEditDefinitionOperation() override;

    bool affectsCacheState() const override { return true; }
    bool affectsNetworkAttributes() const override { return true; }
    void doOperation(TLDoc* doc) override;
    void undoOperation(TLDoc* doc) override;
    using TLDocOperation<TLDoc>::doOperation;
    using TLDocOperation<TLDoc>::undoOperation;

    // The GUI types of the old definitions that undo applies (empty when all were derived).
    const QList<ui::param::def::guitype::Type>& oldGuiTypes() const { return oldGuiTypes_; }

private:
    void init(const QList<TLParameterDef>& newDefinitions, const QList<TLParameterDef>& oldDefinitions,
              const QList<ui::param::def::guitype::Type>* newGuiTypes);
    void clearMembers();
    // Answers the name each entry has afterwards (empty for a parameter that is gone).
    QList<QString> realDoOperation(TLDoc* doc, const QList<TLParameterDef>& toDefinitions,
                                   const QList<TLParameterDef>& fromDefinitions,
                                   const QList<ui::param::def::guitype::Type>& guiTypes, bool captureUses);
    // Renames one parameter; answers the name it has afterwards (a temporary one when the wanted name
    // is still held, or its own when the wanted name can name no parameter).
    QString doParameterOperation(TLDoc* doc, const QString& oldName, const QString& newName,
                                 const QString& oldDefault, bool captureUses);
    // `park`: a name still held sends the parameter to a temporary name; otherwise it stays.
    QString doRenameParameter(TLDoc* doc, const QString& oldName, const QString& newName, bool park);

    QList<TLParameterDef> newDefinitions_;
    QList<TLParameterDef> oldDefinitions_;
    QList<ui::param::def::guitype::Type> newGuiTypes_;
    QList<ui::param::def::guitype::Type> oldGuiTypes_;
    QList<TLParameterEditOperation*> ownerValueEdits_;
    // The values the parameters had before the last do, by old name (a value need not equal the
    // definition's default).
    QHash<QString, QString> oldValues_;
    // The name each entry got from the last do.
    QList<QString> finalNames_;
    bool nameChanged_ = false;
};
