// Helpers of the compare-mode tests: the whole editor in the test process (its main window owns the
// compare-mode manager) and pairs of workspace files that differ in known ways.
#pragma once

#include "app/tlapp.h"

#include <QString>
#include <QStringList>

#include <memory>

class QTemporaryDir;
class TLDiffManager;
class TLMainWindow;
class TLSuperDoc;

namespace diffmode {

struct DiffEditor
{
    explicit DiffEditor(const QStringList& arguments = {});
    ~DiffEditor();
    TLMainWindow* window() const;
    TLDiffManager& manager() const;

    std::unique_ptr<TLApp> app;
    bool ok = false;
};

// Files written into a folder: the small network on the left; on the right the Sorter "Sort" sorts by
// another attribute (one modified transformer) and an unconnected Counter "Extra" is added (one added
// transformer). The base, when asked for, is the left side again.
struct FilePair
{
    QString left;
    QString right;
    QString base;
};
FilePair writePair(const QTemporaryDir& dir, bool withBase = false);
// The same with one difference only: the right side's "Sort" sorts by another attribute.
FilePair writeOneChangePair(const QTemporaryDir& dir);
// Writes the network as it is to path; true when written.
bool writeNetwork(const QString& path);
// Writes a protected workspace (password "secret") to path.
bool writeProtected(const QString& path, const QString& password);

} // namespace diffmode
