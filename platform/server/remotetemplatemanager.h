// The example workspaces of the downloaded Pellox catalogue, for the examples browser. A fetch reads
// the list from the catalogue the cache holds and ends from the event loop with finishedRemoteFetch;
// the first instance() starts one, and so does every re-read of the catalogue. Without a catalogue the
// list is empty (a finished fetch of nothing). GUI thread only.
#pragma once

#include "server/templateinfo.h"

#include <QtCore/QList>
#include <QtCore/QObject>

namespace zyv::pellox_rest_api {

class RemoteTemplateManager : public QObject
{
    Q_OBJECT

public:
    static RemoteTemplateManager* instance();

    // Whether a fetch has ended (the list is what it found).
    bool finished() const { return finished_; }
    QList<TemplateInfo> templateList() const { return templates_; }
    // Starts another fetch (nothing when one is under way).
    void fetch();

    // Where the examples' files are: the setting "Pellox/Depot" when it is set, else
    // <Pellox cache folder>/depot. Empty when neither can be had.
    static QString depotFolder();

Q_SIGNALS:
    void finishedRemoteFetch();

private:
    RemoteTemplateManager();
    void finishFetch();

    QList<TemplateInfo> templates_;
    bool finished_ = false;
    bool fetching_ = false;
};

} // namespace zyv::pellox_rest_api
