// The editor with a small workspace open on its canvas, for the run commands: a reader "R" feeding the
// transformers "A" and "B" into the writer "W", and a disabled branch "X" off the reader. Objects are
// found and described by name: a node by its name, a feature link as "<from>><to>", a loop as "loop".
#pragma once

#include "app/tlapp.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

class TLCanvas;
class TLMainDoc;
class TLMainWindow;
class TLNetworkNode;
class TLObject;

struct RunActionFixture
{
    RunActionFixture();
    ~RunActionFixture();

    TLMainWindow* window() const;
    TLMainDoc* mainDoc() const;
    TLCanvas* canvas() const;
    TLNetworkNode* node(const QString& name) const;
    // Selects the named objects on the canvas (only them).
    void select(const QStringList& names);
    // The objects' descriptions, sorted.
    static QStringList describe(const QSet<TLObject*>& objects);
    // Sets the cache states of the named node's output ports (recorded and run).
    void setCached(const QString& name, int recorded, int run);
    // Writes complete caches of the named node's output ports into the workspace's cache folder and
    // reads every cache's state again: what a run reads as up to date.
    bool storeCaches(const QString& name);
    void setWorkspaceParameter(const QString& name, const QString& value);

    std::unique_ptr<TLApp> app;
    QTemporaryDir folder;
    bool ok = false;
};
